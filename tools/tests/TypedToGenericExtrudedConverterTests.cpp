#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tools/conversion/hbTypedToGenericExtrudedConverter.h"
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
#include "tools/solids/hbExtrudedSolidDefinition.h"
#include "tools/solids/hbRevolvedSolidDefinition.h"
#include "tools/solids/hbTurningHolderDefaults.h"
#include "tools/solids/hbTurningSolidDefinition.h"
#include "tools/tests/AllToolKinds.h"
#include "tools/tests/ToolTestSupport.h"
#include "tools/tests/TurningOutlineTestHelpers.h"
#include "tools/turning/hbTurningToolContours.h"

using namespace cadcam;
using namespace turningtest;

namespace {

hbHolderDefinition<double> Holder(int32_t insertType, int32_t holderType, measures::hbUnitSystem units = 1) {
    hbTurningHolderParameters numbers;
    numbers.insertType = insertType;
    numbers.holderType = holderType;
    numbers.units = units;
    SetDefaultParameters(numbers);
    return hbHolderDefinition<double>(hbTurningSolidDefinition<double>(numbers));
}

struct TurningCase {
    const char* name;
    std::shared_ptr<hbTypedExtrudedTool> tool;
};

// One tool of each of the ten typed turning kinds; the holder types vary so that turned and
// unturned holders both occur.
std::vector<TurningCase> TurningKinds() {
    return {
        {"triangle", std::make_shared<hbTriangleTurningTool>(Holder(0, 3), 0.4, 9.525, 1)},
        {"diamond", std::make_shared<hbDiamondTurningTool>(Holder(1, 0), 0.8, 12.7, 80, 1)},
        {"parallelogram", std::make_shared<hbParallelogramTurningTool>(Holder(2, 0), 0.4, 55, 6, 12, 1)},
        {"square", std::make_shared<hbSquareTurningTool>(Holder(3, 0), 12.7, 0.4, 1)},
        {"pentagonal", std::make_shared<hbPentagonalTurningTool>(Holder(4, 8), 0.5, 10, 1)},
        {"round", std::make_shared<hbRoundTurningTool>(Holder(5, 8), 10, 1)},
        {"octagonal", std::make_shared<hbOctagonalTurningTool>(Holder(6, 8), 0.3, 10, 1)},
        {"hexagonal", std::make_shared<hbHexagonalTurningTool>(Holder(7, 8), 0.6, 10, 1)},
        {"groove", std::make_shared<hbGrooveTurningTool>(Holder(8, 2), 0, 0.2, 10, 4, 3, 3, 0, 1)},
        {"contour", std::make_shared<hbContourTurningTool>(tooltest::ContourTurningHolder(),
                                                           tooltest::LineContour({{0, 0}, {3, 0}, {0, 3}, {0, 0}}),
                                                           1)},
    };
}

const hbExtrudedSolidDefinition<double>& ExtrudedSolidOf(const hbToolPartDefinition<double>& part) {
    const auto* solid = dynamic_cast<const hbExtrudedSolidDefinition<double>*>(part.GetSolidDefinition().get());
    if (!solid)
        throw std::runtime_error("the part's solid is not an extruded solid");
    return *solid;
}

double Perimeter(const Contour& contour) {
    double length = 0;
    for (const auto& member : contour)
        length += member->GetLength();
    return length;
}

// The extruded solid holds one contour, the outline mirrored in y (the default mirror flag)
// and polygonized within the tolerance: the corner points (ends of the outline's members)
// are vertices of it, and its area is the outline's within tolerance x perimeter, its
// orientation reversed by the mirror. The extrusion runs from the start position along -z.
void ExpectExtrudedOutline(const hbExtrudedSolidDefinition<double>& solid, const Contour& outline, double depth,
                           double startPosition, double tolerance, const std::string& what) {
    SCOPED_TRACE(what);
    const auto& section = solid.GetContourSection();
    ASSERT_EQ(section.geometries.size(), 1u);
    EXPECT_EQ(section.startPosition, startPosition);
    EXPECT_EQ(section.direction, hbTPoint3d<double>(0, 1, 0));
    EXPECT_EQ(solid.GetExtrusionVector(), hbTPoint3d<double>(0, 0, -depth));
    EXPECT_EQ(solid.GetHeight(), -depth);

    const Contour& polygon = section.geometries.front();
    ExpectClosedChain(polygon, what);
    EXPECT_TRUE(Arcs(polygon).empty());
    EXPECT_NEAR(SignedArea(polygon), -SignedArea(outline), tolerance * Perimeter(outline));

    std::vector<Point> vertices;
    for (const auto& member : polygon)
        vertices.push_back(member->GetStartPoint());
    for (const auto& member : outline) {
        const Point corner{member->GetStartPoint().x, -member->GetStartPoint().y};
        bool found = false;
        for (const Point& v : vertices)
            found = found || (std::abs(v.x - corner.x) < 1e-9 && std::abs(v.y - corner.y) < 1e-9);
        EXPECT_TRUE(found) << "corner (" << corner.x << ", " << corner.y << ") missing";
    }
}

} // namespace

// Every typed turning kind: the cutting part is the insert outline extruded by the insert
// depth from the insert plane, the holder the holder outline extruded by the holder's height
// from 0.005 behind it; both in the tool's units, the arbor the zero-size default.
TEST(TypedToGenericExtruded, EveryTurningKind) {
    constexpr double tolerance = 1e-3;
    for (const TurningCase& kind : TurningKinds()) {
        SCOPED_TRACE(kind.name);
        const hbTypedExtrudedTool& tool = *kind.tool;
        const misc::hbAutoPointer<hbGenericExtrudedTool> generic =
            hbTypedExtrudedToGenericExtrudedConverter::Convert(tool, tolerance);
        ASSERT_TRUE(generic);
        EXPECT_EQ(generic->GetUnitSystem(), tool.GetUnitSystem());
        EXPECT_EQ(tool.GetInsertDepth(), 3.0);

        const hbToolPartDefinition<double>& cutting = generic->GetCuttingPart();
        EXPECT_EQ(cutting.GetUnitSystem(), 1u);
        ExpectExtrudedOutline(ExtrudedSolidOf(cutting), GetTurningInsertContour(tool), tool.GetInsertDepth(), 0,
                              tolerance, "cutting part");

        const double holderHeight = tool.GetHolder().GetSolidDefinition()->GetHeight();
        EXPECT_EQ(holderHeight, 10.0);
        ExpectExtrudedOutline(ExtrudedSolidOf(generic->GetHolder()), GetTurningHolderContour(tool), holderHeight,
                              -0.005, tolerance, "holder");

        EXPECT_EQ(generic->GetArbor().GetHeight(), 0.0);
        EXPECT_EQ(generic->GetArbor().GetUnitSystem(), measures::metric);
    }
}

// The visitor and the free function give the same solids as Convert, and ConvertWithTolerance
// is the same call.
TEST(TypedToGenericExtruded, EntryPointsAgree) {
    const hbDiamondTurningTool tool(Holder(1, 0), 0.8, 12.7, 80, 1);
    const auto direct = hbTypedExtrudedToGenericExtrudedConverter::Convert(tool, 0.01);
    const auto viaMesh = hbTypedExtrudedToGenericExtrudedConverter::ConvertWithTolerance(tool, 0.01);
    const auto viaTool = ConvertToGenericExtruded(tool, 0.01);
    TypedToGenericExtrudedConverter visitor(0.01);
    EXPECT_TRUE(visitor.GetResult().IsNull());
    tool.Accept(visitor);
    for (const auto* other : {&viaMesh, &viaTool, &visitor.GetResult()}) {
        const auto& a = ExtrudedSolidOf(direct->GetCuttingPart()).GetContourSection().geometries.front();
        const auto& b = ExtrudedSolidOf((*other)->GetCuttingPart()).GetContourSection().geometries.front();
        ASSERT_EQ(a.GetMemberCount(), b.GetMemberCount());
        EXPECT_EQ(SignedArea(a), SignedArea(b));
        EXPECT_EQ(ExtrudedSolidOf(direct->GetHolder()).GetPlanarBoundingBox().max,
                  ExtrudedSolidOf((*other)->GetHolder()).GetPlanarBoundingBox().max);
    }
}

// A coarser tolerance gives fewer chords on the round insert; every vertex lies on the
// mirrored circle and every chord stays within the tolerance of it.
TEST(TypedToGenericExtruded, ToleranceSetsTheChords) {
    const hbRoundTurningTool tool(Holder(5, 8), 10, 1);
    const Contour insert = GetTurningInsertContour(tool);
    const auto arcs = Arcs(insert);
    ASSERT_FALSE(arcs.empty());
    const Point centre{arcs.front()->GetCentre().x, -arcs.front()->GetCentre().y};
    const double radius = arcs.front()->GetRadius();
    EXPECT_EQ(radius, 5.0);
    std::size_t previousCount = 0;
    for (double tolerance : {0.1, 0.01, 0.001, 0.0001}) {
        SCOPED_TRACE(tolerance);
        const auto generic = hbTypedExtrudedToGenericExtrudedConverter::Convert(tool, tolerance);
        const Contour& polygon = ExtrudedSolidOf(generic->GetCuttingPart()).GetContourSection().geometries.front();
        EXPECT_GT(polygon.GetMemberCount(), previousCount);
        previousCount = polygon.GetMemberCount();
        for (const auto& member : polygon) {
            const Point& a = member->GetStartPoint();
            const Point& b = member->GetEndPoint();
            EXPECT_NEAR(std::hypot(a.x - centre.x, a.y - centre.y), radius, 1e-9);
            const double mid = std::hypot((a.x + b.x) / 2 - centre.x, (a.y + b.y) / 2 - centre.y);
            EXPECT_LE(radius - mid, tolerance + 1e-12);
        }
        EXPECT_NEAR(SignedArea(polygon), -SignedArea(insert), tolerance * Perimeter(insert));
    }
}

// The default mirror flag 1 maps (x, y) to (x, -y): the triangle (0, 0), (3, 0), (0, 3) of a
// contour tool becomes (0, 0), (3, 0), (0, -3), not the half-turned (-3, 0), (0, -3).
TEST(TypedToGenericExtruded, MirrorFlagMirrorsInY) {
    const hbContourTurningTool tool(tooltest::ContourTurningHolder(),
                                    tooltest::LineContour({{0, 0}, {3, 0}, {0, 3}, {0, 0}}), 1);
    const auto generic = ConvertToGenericExtruded(tool, 0.01);
    const Contour& insert = ExtrudedSolidOf(generic->GetCuttingPart()).GetContourSection().geometries.front();
    std::vector<Point> corners;
    for (const auto& member : insert)
        corners.push_back(member->GetStartPoint());
    ExpectPoints(corners, {{0, 0}, {3, 0}, {0, -3}}, "insert", 1e-12);
    // The holder rectangle (0, 0)..(4, 2) becomes (0, 0)..(4, -2).
    const hb2dBoundingBox<double> holderBox = ExtrudedSolidOf(generic->GetHolder()).GetPlanarBoundingBox();
    ExpectPoint(holderBox.min, {0, -2}, "holder min", 1e-12);
    ExpectPoint(holderBox.max, {4, 0}, "holder max", 1e-12);
}

// The tolerance must exceed 1e-12: 1e-12, 0, negative and NaN tolerances fail before any
// outline is built; 1.1e-12 proceeds (a tool of lines only, so the chords stay few).
TEST(TypedToGenericExtruded, ToleranceLimit) {
    const hbContourTurningTool tool(tooltest::ContourTurningHolder(),
                                    tooltest::LineContour({{0, 0}, {3, 0}, {0, 3}, {0, 0}}), 1);
    const std::wstring message =
        L"cadcam::hbTypedExtrudedToGenericExtrudedConverter::Convert: Profile tolerance must be greater than zero.";
    for (double tolerance : {1e-12, 0.0, -1.0, std::nan("")}) {
        SCOPED_TRACE(tolerance);
        EXPECT_EQ(tooltest::ErrorOf([&] { hbTypedExtrudedToGenericExtrudedConverter::Convert(tool, tolerance); }),
                  std::make_pair(0, message));
        EXPECT_EQ(tooltest::ErrorOf([&] { ConvertToGenericExtruded(tool, tolerance); }), std::make_pair(0, message));
    }
    const auto generic = hbTypedExtrudedToGenericExtrudedConverter::Convert(tool, 1.1e-12);
    ASSERT_TRUE(generic);
    EXPECT_EQ(ExtrudedSolidOf(generic->GetCuttingPart()).GetContourSection().geometries.front().GetMemberCount(), 3u);
}

// Inch tools: insert depth 0.11 and the holder's inch height 0.393, units 2 throughout.
TEST(TypedToGenericExtruded, InchTool) {
    const hbRoundTurningTool tool(Holder(5, 8, measures::inch), 0.5, measures::inch);
    const auto generic = ConvertToGenericExtruded(tool, 1e-4);
    EXPECT_EQ(generic->GetUnitSystem(), measures::inch);
    EXPECT_EQ(generic->GetCuttingPart().GetUnitSystem(), measures::inch);
    EXPECT_EQ(generic->GetHolder().GetUnitSystem(), measures::inch);
    EXPECT_EQ(ExtrudedSolidOf(generic->GetCuttingPart()).GetExtrusionVector(), hbTPoint3d<double>(0, 0, -0.11));
    EXPECT_EQ(ExtrudedSolidOf(generic->GetHolder()).GetExtrusionVector(), hbTPoint3d<double>(0, 0, -0.393));
}

// Converting the same tool twice gives two tools that share nothing.
TEST(TypedToGenericExtruded, ConversionsAreIndependent) {
    const hbSquareTurningTool tool(Holder(3, 0), 12.7, 0.4, 1);
    const auto first = ConvertToGenericExtruded(tool, 0.01);
    const auto second = ConvertToGenericExtruded(tool, 0.01);
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(first->GetCuttingPart().GetSolidDefinition().get(), second->GetCuttingPart().GetSolidDefinition().get());
    EXPECT_NE(first->GetHolder().GetSolidDefinition().get(), second->GetHolder().GetSolidDefinition().get());
    EXPECT_NE(first->GetHolder().GetSolidDefinition().get(), tool.GetHolder().GetSolidDefinition().get());
}

// A generic extruded tool is copied: a new tool with copies of its solids, whatever the
// tolerance (it is not used).
TEST(TypedToGenericExtruded, GenericExtrudedToolIsCopied) {
    const hbGenericExtrudedTool source(hbCuttingPartDefinition<double>(tooltest::RevolvedSolid({{5, 0}, {5, 20}})),
                                       hbHolderDefinition<double>(tooltest::RevolvedSolid({{10, 0}, {10, 30}})), 1);
    const auto copy = ConvertToGenericExtruded(source, 0);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), &source);
    EXPECT_NE(copy->GetCuttingPart().GetSolidDefinition().get(), source.GetCuttingPart().GetSolidDefinition().get());
    EXPECT_NE(dynamic_cast<const hbRevolvedSolidDefinition<double>*>(copy->GetCuttingPart().GetSolidDefinition().get()),
              nullptr);
    EXPECT_EQ(copy->GetOverallLength(), source.GetOverallLength());
    EXPECT_EQ(copy->GetUnitSystem(), source.GetUnitSystem());
}

// Every kind outside the extruded branch is refused by the visitor with its message.
TEST(TypedToGenericExtruded, OtherKindsAreRefused) {
    const std::wstring message = L"cadcam::TypedToGenericExtrudedConverter::Default: Unsupported tool type.";
    int refused = 0;
    for (const auto& kind : tooltest::AllToolKinds()) {
        if (kind.family == 1)
            continue;
        SCOPED_TRACE(kind.name);
        EXPECT_EQ(tooltest::ErrorOf([&] { ConvertToGenericExtruded(*kind.tool, 0.01); }), std::make_pair(0, message));
        ++refused;
    }
    EXPECT_GT(refused, 0);
    // An extruded tool of no concrete kind reaches the abstract-class operation.
    const tooltest::TestExtrudedTool abstractKind(1);
    EXPECT_EQ(tooltest::ErrorOf([&] { ConvertToGenericExtruded(abstractKind, 0.01); }), std::make_pair(0, message));
}
