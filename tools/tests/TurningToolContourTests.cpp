/*
 * Checks the insert and holder outlines that turning tools give, and the smallest corner radius
 * read from an insert. Kinds builds one table row per tool kind, holding a finished tool, an area
 * worked out apart from the code under test, and builders called with the same numbers. The main
 * test walks that table and reads each tool through the general entry points, so a number handed
 * on in the wrong place can show up as a different outline or area. The other tests cover inputs
 * without an answer: an insert with no arcs, a tool that does no turning and a holder with an
 * empty contour.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "tools/cloner/hbMinCornerRadius.h"
#include "tools/extruded/hbContourTurningTool.h"
#include "tools/extruded/hbDiamondTurningTool.h"
#include "tools/extruded/hbGrooveTurningTool.h"
#include "tools/extruded/hbHexagonalTurningTool.h"
#include "tools/extruded/hbOctagonalTurningTool.h"
#include "tools/extruded/hbParallelogramTurningTool.h"
#include "tools/extruded/hbPentagonalTurningTool.h"
#include "tools/extruded/hbRoundTurningTool.h"
#include "tools/extruded/hbSquareTurningTool.h"
#include "tools/extruded/hbTriangleTurningTool.h"
#include "tools/parts/hbToolPartDefinition.h"
#include "tools/solids/hbContourTurningSolidDefinition.h"
#include "tools/solids/hbTurningSolidDefinition.h"
#include "tools/tests/AllToolKinds.h"
#include "tools/tests/ToolTestSupport.h"
#include "tools/tests/TurningOutlineTestHelpers.h"
#include "tools/turning/hbGrooveInsertContour.h"
#include "tools/turning/hbTurningHolderContours.h"
#include "tools/turning/hbTurningInsertContours.h"
#include "tools/turning/hbTurningToolContours.h"

using namespace cadcam;
using namespace turningtest;

namespace {

constexpr double pi = std::numbers::pi;

// The holder numbers of the given insert and holder types with their metric defaults.
hbTurningHolderParameters HolderNumbers(int32_t insertType, int32_t holderType) {
    // The two types are set before the call to SetDefaultParameters, which works on this same
    // object and so can see which pair it is filling in.
    hbTurningHolderParameters numbers;
    numbers.insertType = insertType;
    numbers.holderType = holderType;
    SetDefaultParameters(numbers);
    return numbers;
}

// Wraps the default numbers of the pair in a turning solid. A tool built on this holder and a
// builder given HolderNumbers of the same pair therefore start from equal input, which the holder
// comparison relies on.
hbHolderDefinition<double> Holder(int32_t insertType, int32_t holderType) {
    return hbHolderDefinition<double>(hbTurningSolidDefinition<double>(HolderNumbers(insertType, holderType)));
}

// A regular n-gon of inscribed radius R with corners rounded by r.
double RoundedRegular(int n, double R, double r) { return n * std::tan(pi / n) * (R * R - r * r) + pi * r * r; }

// A rhombus or parallelogram of area a with angles N and 180 - N, corners rounded by r.
double RoundedParallelogram(double area, double N, double r) {
    // A corner of angle N loses a kite of area r * r / tan(N / 2) and gets back a circular sector.
    // The two corners of 180 - N give r * r * tan(N / 2) each, and the four sectors add up to one
    // full circle, pi * r * r.
    const double half = Deg(N) / 2;
    return area - r * r * (2 / std::tan(half) + 2 * std::tan(half)) + pi * r * r;
}

// Same members in the same order: kind, end points and arc radii.
void ExpectSameOutline(const Contour& actual, const Contour& expected, const std::string& what) {
    // The count is asserted first because the loop tests only the expected iterator, so a shorter
    // actual outline would be read past its end. A failed ASSERT leaves this helper only, and the
    // calling test goes on.
    ASSERT_EQ(actual.GetMemberCount(), expected.GetMemberCount()) << what;
    auto a = actual.begin();
    for (auto e = expected.begin(); e != expected.end(); ++e, ++a) {
        ExpectPoint((*a)->GetStartPoint(), (*e)->GetStartPoint(), what + ", start");
        ExpectPoint((*a)->GetEndPoint(), (*e)->GetEndPoint(), what + ", end");
        // Both members must agree on being an arc before a radius is read, since AsArc gives null
        // for other members.
        ASSERT_EQ(AsArc(*a) != nullptr, AsArc(*e) != nullptr) << what;
        if (AsArc(*e)) {
            EXPECT_NEAR(AsArc(*a)->GetRadius(), AsArc(*e)->GetRadius(), 1e-12) << what;
        }
    }
}

// The tool is held by shared_ptr because the rows are copied out of an initializer list, which a
// unique_ptr would not allow.
struct KindCase {
    const char* name;
    std::shared_ptr<hbTool> tool;
    double insertArea;   // hand-computed
    // Zero stands for an outline without arcs, and the test then expects an error in place of a
    // radius.
    double minRadius;    // smallest arc of the insert outline
    std::function<Contour()> insert; // the builder called with the numbers written out
    std::function<Contour()> holder;
};

// RoundedRegular supplies most of the areas from half the inscribed diameter. For the square that
// is 4 * (6.35 * 6.35 - 0.4 * 0.4) + pi * 0.16, about 161.153.
std::vector<KindCase> Kinds() {
    // Two rectangles, 3 by 7 and 4 by 3, make 33. Two corners rounded by 0.2 each lose 0.04 * (1 -
    // pi / 4), about 0.0172 together, which leaves about 32.983.
    const double grooveArea = 3 * 7 + 4 * 3 - 2 * 0.04 * (1 - pi / 4);
    // These must stay equal, in the same order, to the numbers given to the groove tool in its
    // row. The lambdas capture a copy because they run after this function has returned.
    const hbGrooveInsertParameters groove{0, 0.2, 10, 4, 3, 3, 0};
    // The turned kinds use holder types that turn them (diamond, parallelogram and square:
    // holder type 0 with angle F; triangle: holder type 3).
    return {
        {"triangle", std::make_shared<hbTriangleTurningTool>(Holder(0, 3), 0.4, 9.525, 1),
         RoundedRegular(3, 9.525 / 2, 0.4), 0.4,
         [] { return BuildTriangleInsertContour(0.4, 9.525, HolderNumbers(0, 3)); },
         [] { return BuildTriangleHolderContour(HolderNumbers(0, 3), 0.4, 9.525); }},
        {"diamond", std::make_shared<hbDiamondTurningTool>(Holder(1, 0), 0.8, 12.7, 80, 1),
         RoundedParallelogram(12.7 * 12.7 / std::sin(Deg(80)), 80, 0.8), 0.8,
         [] { return BuildDiamondInsertContour(0.8, 12.7, 80, HolderNumbers(1, 0)); },
         [] { return BuildDiamondHolderContour(HolderNumbers(1, 0), 0.8, 12.7, 80); }},
        {"parallelogram", std::make_shared<hbParallelogramTurningTool>(Holder(2, 0), 0.4, 55, 6, 12, 1),
         RoundedParallelogram(6 * 12, 55, 0.4), 0.4,
         [] { return BuildParallelogramInsertContour(0.4, 55, 6, 12, HolderNumbers(2, 0)); },
         [] { return BuildParallelogramHolderContour(HolderNumbers(2, 0), 0.4, 55, 6, 12); }},
        {"square", std::make_shared<hbSquareTurningTool>(Holder(3, 0), 12.7, 0.4, 1), RoundedRegular(4, 6.35, 0.4),
         0.4, [] { return BuildSquareInsertContour(12.7, 0.4, HolderNumbers(3, 0)); },
         [] { return BuildSquareHolderContour(HolderNumbers(3, 0), 12.7, 0.4); }},
        {"pentagonal", std::make_shared<hbPentagonalTurningTool>(Holder(4, 8), 0.5, 10, 1),
         RoundedRegular(5, 5, 0.5), 0.5, [] { return BuildPentagonalInsertContour(0.5, 10); },
         [] { return BuildPentagonalHolderContour(HolderNumbers(4, 8), 0.5, 10); }},
        {"round", std::make_shared<hbRoundTurningTool>(Holder(5, 8), 10, 1), pi * 25, 5,
         [] { return BuildRoundInsertContour(10); }, [] { return BuildRoundHolderContour(HolderNumbers(5, 8), 10); }},
        {"octagonal", std::make_shared<hbOctagonalTurningTool>(Holder(6, 8), 0.3, 10, 1),
         RoundedRegular(8, 5, 0.3), 0.3, [] { return BuildOctagonalInsertContour(0.3, 10); },
         [] { return BuildOctagonalHolderContour(HolderNumbers(6, 8), 0.3, 10); }},
        {"hexagonal", std::make_shared<hbHexagonalTurningTool>(Holder(7, 8), 0.6, 10, 1),
         RoundedRegular(6, 5, 0.6), 0.6, [] { return BuildHexagonalInsertContour(0.6, 10); },
         [] { return BuildHexagonalHolderContour(HolderNumbers(7, 8), 0.6, 10); }},
        {"groove", std::make_shared<hbGrooveTurningTool>(Holder(8, 2), 0, 0.2, 10, 4, 3, 3, 0, 1), grooveArea, 0.2,
         [groove] { return BuildGrooveInsertContour(groove, 2); },
         [groove] { return BuildGrooveHolderContour(HolderNumbers(8, 2), groove); }},
        {"contour", std::make_shared<hbContourTurningTool>(tooltest::ContourTurningHolder(),
                                                           tooltest::LineContour({{0, 0}, {3, 0}, {0, 3}, {0, 0}}), 1),
         4.5, 0, [] { return tooltest::LineContour({{0, 0}, {3, 0}, {0, 3}, {0, 0}}); },
         [] { return tooltest::LineContour({{0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 0}}); }},
    };
}

} // namespace

// Each kind read through the entry points: the insert outline encloses the hand-computed area
// and matches the builder given the tool's numbers in their order; the holder outline matches
// its builder; the smallest corner radius is the tool's.
TEST(TurningToolContours, EveryKindThroughTheEntryPoints) {
    for (const KindCase& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const Contour insert = cadcam::GetTurningInsertContour(*kind.tool);
        ExpectClosedChain(insert, kind.name);
        // The sign of the area depends on the direction of travel, which this test leaves open, so
        // only the size is compared.
        EXPECT_NEAR(std::abs(SignedArea(insert)), kind.insertArea, 1e-9);
        ExpectSameOutline(insert, kind.insert(), std::string(kind.name) + " insert");
        ExpectSameOutline(cadcam::GetTurningHolderContour(*kind.tool), kind.holder(),
                          std::string(kind.name) + " holder");
        // Only the contour row takes the other branch: its triangle is made of three lines, with
        // area 3 * 3 / 2 = 4.5.
        if (kind.minRadius > 0) {
            EXPECT_NEAR(hbTurningToolHelper::GetMinCornerRadius(*kind.tool), kind.minRadius, 1e-12);
        } else {
            EXPECT_EQ(MessageOf([&] { hbTurningToolHelper::GetMinCornerRadius(*kind.tool); }),
                      L"cadcam::hbTurningToolHelper::GetMinCornerRadius: No arc found!");
        }
    }
}

// A sharp insert has no arc, so it has no smallest corner radius.
TEST(TurningToolContours, SharpInsertHasNoCornerRadius) {
    // With a corner radius of 0 the square outline is just its four sides, hence the member count
    // of 4.
    const hbSquareTurningTool square(Holder(3, 4), 12.7, 0, 1);
    EXPECT_EQ(cadcam::GetTurningInsertContour(square).GetMemberCount(), 4u);
    EXPECT_EQ(MessageOf([&] { hbTurningToolHelper::GetMinCornerRadius(square); }),
              L"cadcam::hbTurningToolHelper::GetMinCornerRadius: No arc found!");
}

TEST(TurningToolContours, OtherToolsAreRefused) {
    const hbGenericTool generic = tooltest::OnePartGenericTool();
    EXPECT_EQ(MessageOf([&] { cadcam::GetTurningInsertContour(generic); }),
              L"cadcam::`anonymous-namespace'::TypeExtrudedToolCuttingPartDefinitionGetter::Default: Unsupported "
              L"hbTypedExtrudedTool tool");
    // The message is the same as for the insert outline, so the radius lookup ends in the same
    // getter for an unsupported tool.
    EXPECT_EQ(MessageOf([&] { hbTurningToolHelper::GetMinCornerRadius(generic); }),
              L"cadcam::`anonymous-namespace'::TypeExtrudedToolCuttingPartDefinitionGetter::Default: Unsupported "
              L"hbTypedExtrudedTool tool");
    EXPECT_EQ(tooltest::CodeOf([&] { cadcam::GetTurningHolderContour(generic); }), 2020);
}

TEST(TurningToolContours, ContourHolderWithoutMembersIsRefused) {
    // The tool can be built on an empty holder contour. The error comes only when the holder
    // outline is asked for, and the insert outline can still be read afterwards.
    const hbHolderDefinition<double> emptyHolder(hbContourTurningSolidDefinition<double>(Contour(), measures::metric));
    const hbContourTurningTool tool(emptyHolder, tooltest::LineContour({{0, 0}, {3, 0}, {0, 3}, {0, 0}}), 1);
    EXPECT_EQ(MessageOf([&] { cadcam::GetTurningHolderContour(tool); }),
              L"cadcam::`anonymous-namespace'::TypedExtrudedToolHolderConverter::Visit: Solid can't be empty!");
    EXPECT_EQ(cadcam::GetTurningInsertContour(tool).GetMemberCount(), 3u);
}
