/*
 * Tests the extruded tools: the typed turning tools first, then the generic tool made from a
 * cutting part and a holder. For the turning tools it covers stored fields, the default insert
 * depth, the error codes of bad input, unit changes and copies. For the generic tool it follows
 * how the overall length is taken from the extents and heights of the two parts, using the
 * rectangles built by the local helpers. Changes of unit are made on the tool and then read back
 * through its parts, so they also show that holder, arbor and cutting part follow along.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/solids/hbExtrudedSolidDefinition.h"
#include "tools/tests/AllToolKinds.h"
#include "tools/tests/ToolTestSupport.h"

using namespace cadcam;
using tooltest::CodeChainOf;
using tooltest::CodeOf;
using tooltest::ContourTurningHolder;
using tooltest::TurningHolder;
using Chain = std::vector<int32_t>;

namespace {

const double notANumber = std::nan("");

// A holder whose solid is an extruded rectangle of width 10 (y from -2 to 8) and depth h.
hbHolderDefinition<double> ExtrudedHolder(double depth, double bottom = -2, double top = 8) {
    hbExtrudedSolidDefinition<double>::ContourSection section;
    section.geometries = {tooltest::LineContour({{0, bottom}, {4, bottom}, {4, top}, {0, top}, {0, bottom}})};
    return hbHolderDefinition<double>(hbExtrudedSolidDefinition<double>(section, {0, 0, depth}, 1));
}

// Built from the same rectangle as the default holder, so its extent in y is 8 - (-2) = 10
// whatever the depth is.
hbCuttingPartDefinition<double> ExtrudedCuttingPart(double depth) {
    hbExtrudedSolidDefinition<double>::ContourSection section;
    section.geometries = {tooltest::LineContour({{0, -2}, {4, -2}, {4, 8}, {0, 8}, {0, -2}})};
    return hbCuttingPartDefinition<double>(hbExtrudedSolidDefinition<double>(section, {0, 0, depth}, 1));
}

} // namespace

TEST(TurningTools, FieldsInsertDepthAndLengths) {
    const hbTriangleTurningTool triangle(TurningHolder(), 0.4, 9.525, 1);
    EXPECT_EQ(triangle.GetCornerRadius(), 0.4);
    EXPECT_EQ(triangle.GetInscribedCircleDiameter(), 9.525);
    // The depth is not a constructor argument, so this is the default that goes with a metric
    // tool.
    EXPECT_EQ(triangle.GetInsertDepth(), 3.0);
    // The square takes its diameter before its corner radius, the reverse of the triangle above.
    // Both are plain doubles, so swapped arguments would still compile.
    const hbSquareTurningTool square(TurningHolder(), 12.7, 0.4, 1);
    EXPECT_EQ(square.GetInscribedCircleDiameter(), 12.7);
    EXPECT_EQ(square.GetCornerRadius(), 0.4);
    const hbRoundTurningTool inchRound(hbHolderDefinition<double>(hbTurningSolidDefinition<double>(measures::inch)),
                                       0.5, measures::inch);
    // The inch default is a number of its own and not the metric one converted, as 3.0 / 25.4
    // would be about 0.118.
    EXPECT_EQ(inchRound.GetInsertDepth(), 0.11);

    // Only the rows with family 1 and typed 1 are looked at. These tools report 0 for all three
    // lengths.
    for (const auto& kind : tooltest::AllToolKinds()) {
        if (kind.family != 1 || kind.typed != 1)
            continue;
        SCOPED_TRACE(kind.name);
        EXPECT_EQ(kind.tool->GetToolLength(), 0);
        EXPECT_EQ(kind.tool->GetOverallLength(), 0);
        EXPECT_EQ(kind.tool->GetCuttingLength(), 0);
    }
}

TEST(TurningTools, InvalidParameters) {
    const hbHolderDefinition<double> turning = TurningHolder();
    const hbHolderDefinition<double> revolved = CreateCylindricalHolder(20, 50, 1);
    // The constructor call is wrapped in a function so that it throws inside CodeChainOf and not
    // while the table is being filled.
    struct Case {
        const char* name;
        std::function<void()> make;
        Chain expected;
    };
    // In each chain the first code goes with the tool class and the second with the cause, so 2163
    // comes back for a negative corner radius on the triangle, the hexagon and the groove. The
    // corner radius must stay below half the inscribed diameter: 6.35 on a 12.7 square is already
    // refused.
    const Case cases[] = {
        {"triangle, revolved holder", [&] { hbTriangleTurningTool(revolved, 0.4, 9.525, 1); }, {2326, 2170}},
        {"triangle, contour holder", [&] { hbTriangleTurningTool(ContourTurningHolder(), 0.4, 9.525, 1); },
         {2326, 3414}},
        {"triangle, negative corner radius", [&] { hbTriangleTurningTool(turning, -0.4, 9.525, 1); }, {2326, 2163}},
        {"triangle, zero inscribed circle", [&] { hbTriangleTurningTool(turning, 0.4, 0, 1); }, {2326, 2343}},
        {"triangle, corner radius too large", [&] { hbTriangleTurningTool(turning, 5, 9.525, 1); }, {2326, 2344}},
        {"diamond, nose angle 180", [&] { hbDiamondTurningTool(turning, 0.8, 12.7, 180, 1); }, {2327, 2221}},
        {"diamond, NaN nose angle", [&] { hbDiamondTurningTool(turning, 0.8, 12.7, notANumber, 1); }, {2327, 2221}},
        {"parallelogram, zero width", [&] { hbParallelogramTurningTool(turning, 0.4, 55, 0, 12, 1); }, {2328, 2347}},
        {"parallelogram, zero length", [&] { hbParallelogramTurningTool(turning, 0.4, 55, 6, 0, 1); }, {2328, 2348}},
        {"square, corner radius too large", [&] { hbSquareTurningTool(turning, 12.7, 6.35, 1); }, {2329, 2344}},
        {"pentagonal, zero inscribed circle", [&] { hbPentagonalTurningTool(turning, 0.4, 0, 1); }, {2330, 2343}},
        {"hexagonal, negative corner radius", [&] { hbHexagonalTurningTool(turning, -1, 10, 1); }, {2333, 2163}},
        {"octagonal, corner radius too large", [&] { hbOctagonalTurningTool(turning, 5, 10, 1); }, {2332, 2344}},
        {"round, zero diameter", [&] { hbRoundTurningTool(turning, 0, 1); }, {2331, 2349}},
        {"groove, type 5", [&] { hbGrooveTurningTool(turning, 5, 0.2, 3, 4, 5, 6, 10, 1); }, {2334, 2276}},
        {"groove, negative corner radius", [&] { hbGrooveTurningTool(turning, 1, -0.2, 3, 4, 5, 6, 10, 1); },
         {2334, 2163}},
        {"contour, turning holder",
         [&] { hbContourTurningTool(turning, tooltest::LineContour({{0, 0}, {1, 0}}), 1); }, {2325, 2030}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CodeChainOf(c.make), c.expected);
    }
    // The diameter of 10 is valid here, so the unit system 3 alone causes the error.
    EXPECT_EQ(CodeOf([&] { hbRoundTurningTool(turning, 10, 3); }), 2141);
}

TEST(TurningTools, UnitChangeConvertsInsertLengthsOnly) {
    hbDiamondTurningTool diamond(TurningHolder(), 0.8, 12.7, 80, 1);
    // The second argument false asks for the numbers to be converted along with the unit.
    diamond.ChangeUnits(measures::inch, false);
    EXPECT_DOUBLE_EQ(diamond.GetCornerRadius(), 0.8 / 25.4);
    EXPECT_DOUBLE_EQ(diamond.GetInscribedCircleDiameter(), 12.7 / 25.4);
    EXPECT_EQ(diamond.GetNoseAngle(), 80);
    // The depth is converted from 3.0 and not reset to the inch default of 0.11.
    EXPECT_DOUBLE_EQ(diamond.GetInsertDepth(), 3.0 / 25.4);
    EXPECT_EQ(diamond.GetHolder().GetUnitSystem(), measures::inch);
    EXPECT_EQ(diamond.GetArbor().GetUnitSystem(), measures::inch);
    diamond.ChangeUnits(measures::metric, false);
    // Dividing by 25.4 and multiplying back can change the last bits, so the round trip is
    // compared with a tolerance.
    EXPECT_NEAR(diamond.GetCornerRadius(), 0.8, 1e-15);
    EXPECT_NEAR(diamond.GetInsertDepth(), 3.0, 1e-15);

    hbParallelogramTurningTool parallelogram(TurningHolder(), 0.4, 55, 6, 12, 1);
    parallelogram.ChangeUnits(measures::inch, false);
    EXPECT_DOUBLE_EQ(parallelogram.GetCornerRadius(), 0.4 / 25.4);
    EXPECT_EQ(parallelogram.GetNoseAngle(), 55);
    EXPECT_DOUBLE_EQ(parallelogram.GetWidth(), 6 / 25.4);
    EXPECT_DOUBLE_EQ(parallelogram.GetLength(), 12 / 25.4);

    hbGrooveTurningTool groove(TurningHolder(), 1, 0.2, 3, 4, 5, 6, 10, 1);
    groove.ChangeUnits(measures::inch, false);
    EXPECT_EQ(groove.GetGrooveType(), 1);
    EXPECT_DOUBLE_EQ(groove.GetCornerRadius(), 0.2 / 25.4);
    EXPECT_DOUBLE_EQ(groove.GetParameterA(), 3 / 25.4);
    EXPECT_DOUBLE_EQ(groove.GetParameterD(), 6 / 25.4);
    // The last groove number is an angle and keeps its value, while the lengths before it are
    // divided by 25.4.
    EXPECT_EQ(groove.GetAngleE(), 10);

    hbContourTurningTool contour(ContourTurningHolder(), tooltest::LineContour({{0, 0}, {25.4, 0}, {0, 50.8}}), 1);
    contour.ChangeUnits(measures::inch, false);
    ASSERT_EQ(contour.GetContour().GetMemberCount(), 2u);
    // Three points give two lines, and the end point is the last of them: 50.8 / 25.4 = 2 in y.
    const auto end = contour.GetContour().GetEndPoint();
    EXPECT_NEAR(end.x, 0, 1e-12);
    EXPECT_NEAR(end.y, 2, 1e-12);
}

TEST(TurningTools, CopiesTakeUnitsPartsDepthAndFields) {
    hbHexagonalTurningTool tool(TurningHolder(), 0.4, 10, 1);
    // The unit is changed before copying, so a copy that went back to its defaults would differ in
    // both unit and insert depth.
    tool.ChangeUnits(measures::inch, false);
    const hbHexagonalTurningTool copy(tool);
    EXPECT_EQ(copy.GetUnitSystem(), measures::inch);
    EXPECT_EQ(copy.GetInsertDepth(), tool.GetInsertDepth());
    EXPECT_EQ(copy.GetCornerRadius(), tool.GetCornerRadius());
    EXPECT_EQ(copy.GetInscribedCircleDiameter(), tool.GetInscribedCircleDiameter());
    // Different pointers show that the copy owns a holder solid of its own.
    EXPECT_NE(copy.GetHolder().GetSolidDefinition().get(), tool.GetHolder().GetSolidDefinition().get());
    EXPECT_EQ(copy.GetHolder().GetHeight(), tool.GetHolder().GetHeight());
}

TEST(GenericExtrudedTool, OverallLength) {
    // A holder of height 0: the cutting part's planar extent (y from -2 to 8).
    const hbGenericExtrudedTool flatHolder(ExtrudedCuttingPart(3), ExtrudedHolder(0), 1);
    EXPECT_EQ(flatHolder.GetOverallLength(), 10);
    // A holder with height and box: its planar extent minus its height.
    const hbGenericExtrudedTool holder(ExtrudedCuttingPart(3), ExtrudedHolder(4, 0, 30), 1);
    // The extent in y is 30 - 0 and the height is 4, so 30 - 4 = 26.
    EXPECT_EQ(holder.GetOverallLength(), 26);
    // Nothing measurable: 0.
    const hbGenericExtrudedTool none(ExtrudedCuttingPart(0), ExtrudedHolder(0), 1);
    // Both rectangles still span 10 in y, so it is the zero depth of the two parts that makes the
    // result 0.
    EXPECT_EQ(none.GetOverallLength(), 0);
    EXPECT_EQ(holder.GetToolLength(), 0);
    EXPECT_EQ(holder.GetCuttingLength(), 0);
    // The arbor is an empty cylinder in millimetres.
    EXPECT_EQ(holder.GetArbor().GetHeight(), 0);
    EXPECT_EQ(holder.GetArbor().GetUnitSystem(), measures::metric);
}

TEST(GenericExtrudedTool, CopyAndUnitChange) {
    hbGenericExtrudedTool tool(ExtrudedCuttingPart(3), ExtrudedHolder(4, 0, 30), 1);
    const hbGenericExtrudedTool copy(tool);
    EXPECT_NE(copy.GetCuttingPart().GetSolidDefinition().get(), tool.GetCuttingPart().GetSolidDefinition().get());
    tool.ChangeUnits(measures::inch, false);
    EXPECT_NEAR(tool.GetOverallLength(), 26 / 25.4, 1e-12);
    EXPECT_NEAR(tool.GetCuttingPart().GetHeight(), 3 / 25.4, 1e-12);
    EXPECT_EQ(tool.GetCuttingPart().GetUnitSystem(), measures::inch);
    // The copy was taken before the unit change and must not follow it.
    EXPECT_EQ(copy.GetOverallLength(), 26);
    tool.ChangeUnits(measures::metric, false);
    EXPECT_NEAR(tool.GetOverallLength(), 26, 1e-12);
}
