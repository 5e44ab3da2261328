/*
 * Checks construction, lengths, copying and unit changes of sawing tools and two special tools.
 * The tests build their tools from one shared holder and arbor, followed by the tool's own values
 * and, last, the unit system. Constructors report bad values as a chain of error codes, outermost
 * first. The unit tests take a copy, convert the original and then look at both, which shows that
 * lengths are scaled, angles and type numbers are not, and the copy keeps its own data.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/sawing/hbChainSawTool.h"
#include "tools/sawing/hbGenericSawingTool.h"
#include "tools/special/hbOpticDiamondTool.h"
#include "tools/special/hbSpeedShapeTool.h"
#include "tools/tests/TestTools.h"
#include "tools/tests/ToolTestSupport.h"

using namespace cadcam;
using tooltest::CodeChainOf;
using tooltest::CodeOf;
using Chain = std::vector<int32_t>;

namespace {

// Shared by the tests below, so converting a tool must never change these two: the diamond tool
// test still expects heights of 60 and 40 after other tools were converted to inches.
const hbHolderDefinition<double> holder = CreateCylindricalHolder(40, 60, 1);
const hbArborDefinition<double> arbor = CreateCylindricalArbor(20, 40, 1);

} // namespace

// This tool has no length to report, so all three getters raise the same error instead of
// returning a number.
TEST(GenericSawingTool, LengthsAreNotDefined) {
    const hbGenericSawingTool saw(holder, arbor, 2, 1);
    EXPECT_EQ(CodeOf([&] { saw.GetToolLength(); }), 2685);
    EXPECT_EQ(CodeOf([&] { saw.GetOverallLength(); }), 2685);
    EXPECT_EQ(CodeOf([&] { saw.GetCuttingLength(); }), 2685);
    EXPECT_EQ(tooltest::ErrorOf([&] { saw.GetToolLength(); }).second, L"This functionality is not implemented yet");
}

TEST(SawingTools, InvalidParameters) {
    // The first segment runs from x = 5 to x = 3, towards the axis. The profile's own chain {2243,
    // 2319} therefore appears below the tool's 2300.
    const hbHolderDefinition<double> badHolder(tooltest::RevolvedSolid({{5, 0}, {3, 0}, {3, 10}}));
    struct Case {
        const char* name;
        // Wrapped in a function because the constructor itself throws, and it may do so only once
        // CodeChainOf is ready to catch it.
        std::function<void()> make;
        Chain expected;
    };
    // Each row spoils one argument of an otherwise valid call. First and third width share the
    // code 2303, while blade thickness and tool height have their own.
    const Case cases[] = {
        {"generic, zero blade thickness", [&] { hbGenericSawingTool(holder, arbor, 0, 1); }, {2300, 2302}},
        {"generic, invalid holder profile", [&] { hbGenericSawingTool(badHolder, arbor, 2, 1); },
         {2300, 2243, 2319}},
        {"chain saw, zero blade thickness", [&] { hbChainSawTool(holder, arbor, 0, 10, 1, 2, 12, 300, 5, 14, 1); },
         {2300, 2302}},
        {"chain saw, zero first width", [&] { hbChainSawTool(holder, arbor, 2, 0, 1, 2, 12, 300, 5, 14, 1); },
         {2300, 2303}},
        {"chain saw, zero third width", [&] { hbChainSawTool(holder, arbor, 2, 10, 1, 2, 12, 300, 5, 0, 1); },
         {2300, 2303}},
        {"chain saw, zero tool height", [&] { hbChainSawTool(holder, arbor, 2, 10, 1, 2, 12, 0, 5, 14, 1); },
         {2300, 2304}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CodeChainOf(c.make), c.expected);
    }
    // The last argument is the unit system, and 0 is not a valid one.
    EXPECT_EQ(CodeOf([&] { hbGenericSawingTool(holder, arbor, 2, 0); }), 2141);
}

TEST(ChainSaw, LengthsAndUnitChange) {
    // After holder and arbor come blade thickness 2, first width 10, shape types 1 and 2, second
    // width 12, tool height 300, lower parameter 5, third width 14 and the unit system. The tool
    // height serves as all three lengths.
    hbChainSawTool saw(holder, arbor, 2, 10, 1, 2, 12, 300, 5, 14, 1);
    EXPECT_EQ(saw.GetToolLength(), 300);
    EXPECT_EQ(saw.GetOverallLength(), 300);
    EXPECT_EQ(saw.GetCuttingLength(), 300);
    EXPECT_FALSE(saw.IsSpecialBlade());
    // Has to be taken before the conversion, since the checks at the end expect the metric values
    // in it.
    const hbChainSawTool copy(saw);

    saw.ChangeUnits(measures::inch, false);
    EXPECT_DOUBLE_EQ(saw.GetFirstWidth(), 10 / 25.4);
    EXPECT_DOUBLE_EQ(saw.GetSecondWidth(), 12 / 25.4);
    EXPECT_DOUBLE_EQ(saw.GetThirdWidth(), 14 / 25.4);
    EXPECT_DOUBLE_EQ(saw.GetToolHeight(), 300 / 25.4);
    EXPECT_DOUBLE_EQ(saw.GetLowerParameter(), 5 / 25.4);
    EXPECT_DOUBLE_EQ(saw.GetBladeThickness(), 2 / 25.4);
    // Shape types are plain numbers without a unit, so the conversion leaves them alone.
    EXPECT_EQ(saw.GetFirstShapeType(), 1);
    EXPECT_EQ(saw.GetSecondShapeType(), 2);
    EXPECT_EQ(saw.GetHolder().GetUnitSystem(), measures::inch);
    EXPECT_EQ(saw.GetArbor().GetUnitSystem(), measures::inch);
    saw.ChangeUnits(measures::metric, false);
    // Dividing by 25.4 and multiplying again may leave a rounding error, hence the tolerance.
    EXPECT_NEAR(saw.GetToolHeight(), 300, 1e-12);

    EXPECT_EQ(copy.GetToolHeight(), 300);
    EXPECT_EQ(copy.GetFirstShapeType(), 1);
    EXPECT_EQ(copy.GetLowerParameter(), 5);
    // The copy owns a solid of its own; with a shared one, converting the tool would also change
    // the copy's holder.
    EXPECT_NE(copy.GetHolder().GetSolidDefinition().get(), saw.GetHolder().GetSolidDefinition().get());
}

TEST(OpticDiamondTool, LengthsCopyAndUnitChange) {
    // The values 5, 25, 6 and 7 are lengths and get divided by 25.4 below; 30, 40 and 50 are
    // angles, and 1 and 0 are switches, which stay as they are.
    hbOpticDiamondTool tool(holder, arbor, 5, 30, 1, 40, 50, 0, 25, 6, 7, 1);
    EXPECT_EQ(tool.GetToolLength(), 25);
    EXPECT_EQ(tool.GetOverallLength(), 25);
    EXPECT_EQ(tool.GetCuttingLength(), 25);
    EXPECT_EQ(tool.GetHolder().GetHeight(), 60);
    EXPECT_EQ(tool.GetArbor().GetHeight(), 40);
    const hbOpticDiamondTool copy(tool);
    EXPECT_NE(copy.GetHolder().GetSolidDefinition().get(), tool.GetHolder().GetSolidDefinition().get());
    EXPECT_EQ(copy.GetAngle3(), 50);
    EXPECT_EQ(copy.GetSwitch1(), 1);

    tool.ChangeUnits(measures::inch, false);
    EXPECT_DOUBLE_EQ(tool.GetLength1(), 5 / 25.4);
    EXPECT_DOUBLE_EQ(tool.GetToolLength(), 25 / 25.4);
    EXPECT_DOUBLE_EQ(tool.GetLength2(), 6 / 25.4);
    EXPECT_DOUBLE_EQ(tool.GetLength3(), 7 / 25.4);
    EXPECT_EQ(tool.GetAngle1(), 30);
    EXPECT_EQ(tool.GetAngle2(), 40);
    EXPECT_EQ(tool.GetAngle3(), 50);
    EXPECT_EQ(tool.GetSwitch2(), 0);
    EXPECT_NEAR(tool.GetHolder().GetHeight(), 60 / 25.4, 1e-12);
    EXPECT_EQ(tool.GetArbor().GetUnitSystem(), measures::inch);
    EXPECT_EQ(copy.GetToolLength(), 25);
    // A unit system of 9 is refused with the same code as the 0 given to the generic saw.
    EXPECT_EQ(CodeOf([&] { hbOpticDiamondTool(holder, arbor, 5, 30, 1, 40, 50, 0, 25, 6, 7, 9); }), 2141);
}

TEST(SpeedShapeTool, LengthsCopyAndUnitChange) {
    hbSpeedShapeTool tool(holder, arbor, 8, 30, 2, 10, 20, 35, 1, 1);
    EXPECT_EQ(tool.GetToolLength(), 30);
    EXPECT_EQ(tool.GetOverallLength(), 30);
    EXPECT_EQ(tool.GetCuttingLength(), 30);
    const hbSpeedShapeTool copy(tool);
    EXPECT_NE(copy.GetArbor().GetSolidDefinition().get(), tool.GetArbor().GetSolidDefinition().get());

    tool.ChangeUnits(measures::inch, false);
    // Five lengths are scaled here, the two radii among them, while the angles 20 and 35 keep
    // their values.
    EXPECT_DOUBLE_EQ(tool.GetWidth(), 8 / 25.4);
    EXPECT_DOUBLE_EQ(tool.GetToolLength(), 30 / 25.4);
    EXPECT_DOUBLE_EQ(tool.GetRadius1(), 2 / 25.4);
    EXPECT_DOUBLE_EQ(tool.GetHeight(), 10 / 25.4);
    EXPECT_DOUBLE_EQ(tool.GetRadius2(), 1 / 25.4);
    EXPECT_EQ(tool.GetAngle1(), 20);
    EXPECT_EQ(tool.GetAngle2(), 35);
    EXPECT_NEAR(tool.GetArbor().GetHeight(), 40 / 25.4, 1e-12);
    EXPECT_EQ(copy.GetWidth(), 8);
}

// The named getters read the constructor's values in declaration order; every value differs
// so that a getter reading the wrong field shows.
TEST(SpecialTools, NamedGettersFollowDeclarationOrder) {
    // These getters are second names for the values read above by position: the first value was
    // GetLength1 there and is GetNoseRadius here, and the third was GetSwitch1 and is now
    // GetClearanceType.
    const hbOpticDiamondTool diamond(holder, arbor, 1.5, 31, 3, 41, 51, 2, 26, 6.5, 7.5, 1);
    EXPECT_EQ(diamond.GetNoseRadius(), 1.5);
    EXPECT_EQ(diamond.GetEdgeHalfAngle(), 31);
    EXPECT_EQ(diamond.GetClearanceType(), 3);
    EXPECT_EQ(diamond.GetClearanceAngle(), 41);
    EXPECT_EQ(diamond.GetRakeAngle(), 51);
    EXPECT_EQ(diamond.GetEdgeSide(), 2);
    EXPECT_EQ(diamond.GetToolLength(), 26);
    EXPECT_EQ(diamond.GetShankWidth(), 6.5);
    EXPECT_EQ(diamond.GetShankThickness(), 7.5);

    const hbSpeedShapeTool shape(holder, arbor, 8.5, 30.5, 2.5, 10.5, 20.5, 35.5, 1.25, 1);
    EXPECT_EQ(shape.GetTipWidth(), 8.5);
    EXPECT_EQ(shape.GetToolLength(), 30.5);
    EXPECT_EQ(shape.GetCornerRadius(), 2.5);
    EXPECT_EQ(shape.GetProfileHeight(), 10.5);
    EXPECT_EQ(shape.GetSideAngle(), 20.5);
    EXPECT_EQ(shape.GetClearanceAngle(), 35.5);
    EXPECT_EQ(shape.GetSideRadius(), 1.25);

    // The order is not the one the names suggest: the second width, here GetBladeWidth, follows
    // the two shape types, and the third, GetBladeUpperWidth, comes after the height and the lower
    // parameter.
    const hbChainSawTool saw(holder, arbor, 2.5, 10.5, 3, 4, 12.5, 301, 5.5, 14.5, 1);
    EXPECT_EQ(saw.GetBladeThickness(), 2.5);
    EXPECT_EQ(saw.GetNoseRadius(), 10.5);
    EXPECT_EQ(saw.GetFirstShapeType(), 3);
    EXPECT_EQ(saw.GetSecondShapeType(), 4);
    EXPECT_EQ(saw.GetBladeWidth(), 12.5);
    EXPECT_EQ(saw.GetOverallLength(), 301);
    EXPECT_EQ(saw.GetLowerParameter(), 5.5);
    EXPECT_EQ(saw.GetBladeUpperWidth(), 14.5);
}
