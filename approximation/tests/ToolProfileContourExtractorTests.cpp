// The approximation creator and the profile contour extractor: what each tool kind gives, the
// end mill's contours, the laser's ball-ended profile and the lifetimes of what they hand out.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>
#include <numbers>
#include <string>

#include "approximation/hbRevolvedToolApproximationCreator.h"
#include "approximation/hbToolProfileContourExtractor.h"
#include "approximation/kinds/hbSpherMillApproximation.h"
#include "approximation/tests/MillTools.h"
#include "tools/base/hbWireTool.h"
#include "tools/tests/TestTools.h"
#include "approximation/tests/ProfileChecks.h"
#include "approximation/tests/ProfileSegments.h"
#include "approximation/tests/ProfileVolume.h"
#include "tools/tests/AllToolKinds.h"
#include "tools/tests/ToolTestSupport.h"

using namespace cadcam;
using namespace approximationtest;
using tooltest::ErrorOf;
using Point = hbTPoint2d<double>;

namespace {

Segment Seg(Point a, Point b) { return {a, b}; }

const hbToolPartSelection cutting{.cuttingPart = true};
const hbToolPartSelection nonCutting{.nonCuttingPart = true};

enum class Outcome { contour, empty, error };

struct Expected {
    Outcome outcome;
    int code = -1;
    std::wstring message;
};

const std::wstring notImplemented = L"hbToolProfileContourExtractor: not implemented yet";
const std::wstring noVisit = L"Visitor's method 'Visit' is not implemented.";

// What the extractor gives for each tool of tooltest::AllToolKinds, by name; every kind not
// named gives a contour. The barrel, face and chamfer mills of that list have no profile:
// their approximation's errors leave the extractor's constructor.
Expected ExpectedOf(const std::string& name) {
    static const std::map<std::string, Expected> table{
        {"contour turning tool", {Outcome::error, 0, notImplemented}},
        {"speed-shape tool", {Outcome::error, 0, notImplemented}},
        {"optic-diamond tool", {Outcome::error, 0, notImplemented}},
        {"generic tool", {Outcome::error, 2020, noVisit}},
        {"diamond turning tool", {Outcome::error, 0, notImplemented}},
        {"groove turning tool", {Outcome::error, 0, notImplemented}},
        {"hexagonal turning tool", {Outcome::error, 0, notImplemented}},
        {"octagonal turning tool", {Outcome::error, 0, notImplemented}},
        {"round turning tool", {Outcome::error, 0, notImplemented}},
        {"pentagonal turning tool", {Outcome::error, 0, notImplemented}},
        {"square turning tool", {Outcome::error, 0, notImplemented}},
        {"parallelogram turning tool", {Outcome::error, 0, notImplemented}},
        {"triangle turning tool", {Outcome::error, 0, notImplemented}},
        {"chain saw", {Outcome::empty, -1, L""}},
        {"generic sawing tool", {Outcome::empty, -1, L""}},
        {"wire", {Outcome::empty, -1, L""}},
        {"generic extruded tool", {Outcome::empty, -1, L""}},
        {"advanced barrel mill",
         {Outcome::error, 2295, L"Error computing fillet parameters for a hbBarrelAdvancedMill tool"}},
        // D 10, outer diameter 60, flank at 15 degrees to the axis: the flank rises 93 in a tool
        // 50 long, and the profile runs back down to the tool length.
        {"face mill", {Outcome::error, 2243, L"Tool part contour not valid"}},
        // D 10 with an upper diameter of 8: the flank runs inwards below the tip.
        {"chamfer mill", {Outcome::error, 2243, L"Tool part contour not valid"}},
        {"barrel mill",
         {Outcome::error, 0,
          L"cadcam::hbBarrelMillApproximation<double>::Build: the barrel circle (profile radius, kind parameter 3) "
          L"cannot reach the upper radius (kind parameter 1) from its centre at the maximum radius (kind parameter 2)"}},
    };
    const auto found = table.find(name);
    return found == table.end() ? Expected{Outcome::contour, -1, L""} : found->second;
}

// Every kind of the tool model, with barrel, face and chamfer mills that have a profile added.
std::vector<tooltest::ToolKind> Kinds() {
    std::vector<tooltest::ToolKind> kinds = tooltest::AllToolKinds();
    kinds.push_back({"barrel mill with a profile",
                     misc::hbAutoPointer<hbTool>(new hbBarrelMill(*BarrelMill(20, 5, 10, 25, 1, 15, 15, 40))), 0, 0, 0});
    kinds.push_back({"chamfer mill with a profile",
                     misc::hbAutoPointer<hbTool>(new hbChamferMill(*ChamferMill(10, 1, 45, 14, 30, 50))), 0, 0, 0});
    kinds.push_back({"face mill with a profile",
                     misc::hbAutoPointer<hbTool>(new hbFaceMill(*FaceMill(10, 1, 60, 20, 30, 50))), 0, 0, 0});
    kinds.push_back({"advanced barrel mill with a profile",
                     misc::hbAutoPointer<hbTool>(
                         new hbBarrelAdvancedMill(*BarrelAdvancedMill(20, 25, 1, 10, 0, -15, 15, 40))),
                     0, 0, 0});
    return kinds;
}

} // namespace

TEST(ToolProfileContourExtractor, OutcomeByToolKind) {
    for (const tooltest::ToolKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const Expected expected = ExpectedOf(kind.name);
        if (expected.outcome == Outcome::error) {
            EXPECT_EQ(ErrorOf([&] { hbToolProfileContourExtractor extractor(*kind.tool); }),
                      std::make_pair(expected.code, expected.message));
            continue;
        }
        const hbToolProfileContourExtractor extractor(*kind.tool);
        const auto cuttingContour = extractor.GetContour(cutting, false);
        const auto nonCuttingContour = extractor.GetContour(nonCutting, false);
        if (expected.outcome == Outcome::empty) {
            EXPECT_TRUE(cuttingContour.IsNull());
            EXPECT_TRUE(nonCuttingContour.IsNull());
            continue;
        }
        ASSERT_FALSE(cuttingContour.IsNull());
        ASSERT_FALSE(nonCuttingContour.IsNull());
        ASSERT_FALSE(cuttingContour->IsEmpty());
        EXPECT_EQ(cuttingContour->GetStartPoint().x, 0);
        EXPECT_TRUE(IsHalfProfile(*cuttingContour));
        // The same contours as the tool's own approximation at tolerances 0.
        hbRevolvedToolApproximationCreator<double> creator(0, 0);
        kind.tool->Accept(creator);
        EXPECT_TRUE(SegmentsNear(SegmentsOf(*cuttingContour),
                                 SegmentsOf(creator.GetApproximation()->BuildContour(cutting, false)), 0));
        EXPECT_TRUE(SegmentsNear(SegmentsOf(*nonCuttingContour),
                                 SegmentsOf(creator.GetApproximation()->BuildContour(nonCutting, false)), 0));
    }
}

TEST(ToolProfileContourExtractor, AbstractToolIsRefused) {
    const tooltest::TestRevolvedTool abstract(Holder(), Arbor(), 1);
    EXPECT_EQ(ErrorOf([&] { hbToolProfileContourExtractor extractor(abstract); }),
              std::make_pair(0, std::wstring(L"Can't extract contour from abstract tool.")));
    // The creator makes nothing for it.
    hbRevolvedToolApproximationCreator<double> creator(0.01, 0);
    abstract.Accept(creator);
    EXPECT_TRUE(creator.GetApproximation().IsNull());
}

TEST(ToolProfileContourExtractor, EndMillWithoutShoulder) {
    // D 10, flute length 20, tool length 30: the non-cutting part starts off the axis and gets
    // a line from the axis.
    const auto mill = EndMill(10, 20, 30);
    const hbToolProfileContourExtractor extractor(*mill);
    EXPECT_TRUE(SegmentsNear(SegmentsOf(*extractor.GetContour(cutting, false)),
                             {Seg({0, 0}, {5, 0}), Seg({5, 0}, {5, 20})}, 0));
    EXPECT_TRUE(SegmentsNear(SegmentsOf(*extractor.GetContour(nonCutting, false)),
                             {Seg({0, 20}, {5, 20}), Seg({5, 20}, {5, 30})}, 0));
    // In its own frame the non-cutting part starts at y = 0.
    EXPECT_TRUE(SegmentsNear(SegmentsOf(*extractor.GetContour(nonCutting, true)),
                             {Seg({0, 0}, {5, 0}), Seg({5, 0}, {5, 10})}, 0));
}

TEST(ToolProfileContourExtractor, ContoursOutliveTheExtractorAndTheTool) {
    misc::hbAutoPointer<hb2dContour<double>> contour;
    {
        const auto mill = EndMill(10, 20, 30);
        const hbToolProfileContourExtractor extractor(*mill);
        contour = extractor.GetContour({.cuttingPart = true, .nonCuttingPart = true, .arbor = true, .holder = true},
                                       false);
    }
    EXPECT_EQ(contour.GetCount(), 1);
    EXPECT_EQ(contour->GetEndPoint(), Point(20, 130));
}

TEST(ToolProfileContourExtractor, LaserIsABallEndedBeam) {
    // A beam of diameter 0.5 and length 10: the profile of a spherical mill of those sizes, with
    // no arbor and holder; its volume the ball-ended cylinder's.
    const hbWireTool laser(0.5f, 10.0f, 1, false);
    const hbToolProfileContourExtractor extractor(laser);
    const auto all = extractor.GetContour({.cuttingPart = true, .nonCuttingPart = true, .arbor = true, .holder = true},
                                          false);
    const auto ball = SpherMill(0.5, 10, 10);
    const hbSpherMillApproximation<double> expected(*ball, 0, 0);
    EXPECT_TRUE(SegmentsNear(SegmentsOf(*all), SegmentsOf(expected.BuildContour({.cuttingPart = true}, false)), 0));
    const double r = 0.25;
    EXPECT_NEAR(RevolvedVolume(*all), std::numbers::pi * r * r * (10 - r) + 2 * std::numbers::pi * r * r * r / 3, 1e-12);
}

TEST(ToolProfileContourExtractor, LaserApproximationOwnsItsSubstitute) {
    // The creator and the beam are gone; the approximation's tool is still there to read.
    hbRevolvedToolApproximationCreator<double>::ApproximationPointer approximation;
    {
        const auto laser = std::make_unique<const hbWireTool>(0.5f, 10.0f, 1, false);
        hbRevolvedToolApproximationCreator<double> creator(0.01, 0);
        laser->Accept(creator);
        approximation = creator.GetApproximation();
    }
    ASSERT_FALSE(approximation.IsNull());
    const hbTool& substitute = approximation->GetTool();
    EXPECT_EQ(substitute.GetToolLength(), 10);
    EXPECT_EQ(substitute.GetCuttingLength(), 10);
    EXPECT_TRUE(approximation->GetArborContour().IsEmpty());
    EXPECT_TRUE(approximation->GetHolderContour().IsEmpty());
    EXPECT_NEAR(approximation->GetCuttingPartContour().GetEndPoint().x, 0.25, 1e-12);
}

TEST(ToolProfileContourExtractor, CreatorVisitsReplaceOrKeepTheApproximation) {
    hbRevolvedToolApproximationCreator<double> creator(0.01, 0.01);
    EXPECT_TRUE(creator.GetApproximation().IsNull());
    const auto mill = EndMill(10, 20, 30);
    mill->Accept(creator);
    const auto first = creator.GetApproximation();
    ASSERT_FALSE(first.IsNull());
    EXPECT_EQ(first->GetProfileTolerance(), 0.01);
    EXPECT_EQ(first->GetTolerance(), 0.01);
    // A failing construction keeps the held approximation.
    const auto barrel = BarrelMill(20, 5, 40, 10, 1, 15, 15, 40);
    EXPECT_EQ(ErrorOf([&] { barrel->Accept(creator); }).first, 0);
    EXPECT_EQ(creator.GetApproximation().get(), first.get());
    // A kind without an approximation keeps it too.
    const hbWireTool wire(0.5f, 10.0f, 1, true);
    wire.Accept(creator);
    EXPECT_EQ(creator.GetApproximation().get(), first.get());
    // A new approximation replaces it.
    const auto ball = SpherMill(10, 20, 30);
    ball->Accept(creator);
    EXPECT_NE(creator.GetApproximation().get(), first.get());
    EXPECT_EQ(&creator.GetApproximation()->GetTool(), ball.get());
}
