/*
 * Checks how a revolved tool derives its measures from a shaft, a holder and an arbor, and who
 * owns the shaft parts. Every test uses the same two-part shaft, whose parts are stacked in list
 * order. Construction validates its input and shares the part objects with the caller, while
 * copying the tool or changing its units leaves the original parts alone.
 */
#include <gtest/gtest.h>

#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/revolved/hbGenericRevolvedTool.h"
#include "tools/tests/TestTools.h"
#include "tools/tests/ToolTestSupport.h"

using namespace cadcam;
using tooltest::CodeChainOf;
using tooltest::CodeOf;
using tooltest::RevolvedSolid;

namespace {

using PartPointer = hbToolShaft::PartPointer;

// A cutting part of radius 5 and height 20 under a non-cutting part of radius 4 and height 30.
hbToolShaft::Shaft TwoPartShaft() {
    // Each profile starts at height 0 in its own coordinates; the tool does the stacking, so the
    // second part is not drawn at 20 here.
    return {PartPointer(new hbCuttingPartDefinition<double>(RevolvedSolid({{0, 0}, {5, 0}, {5, 20}, {0, 20}}))),
            PartPointer(new hbNonCuttingPartDefinition<double>(RevolvedSolid({{0, 0}, {4, 0}, {4, 30}, {0, 30}})))};
}

} // namespace

TEST(GenericRevolvedTool, MeasuresComeFromTheShaft) {
    const hbToolShaft::Shaft shaft = TwoPartShaft();
    const hbGenericRevolvedTool tool(CreateCylindricalHolder(40, 60, 1), CreateCylindricalArbor(20, 40, 1), shaft, 1);
    // Length is 20 + 30 = 50 and the diameter is twice the larger radius, 2 * 5 = 10. The overall
    // length adds the arbor height of 40 to give 90; the holder's 60 does not enter.
    EXPECT_EQ(tool.GetToolLength(), 50);
    EXPECT_EQ(tool.GetCuttingLength(), 20);
    EXPECT_EQ(tool.GetDiameter(), 10);
    EXPECT_EQ(tool.GetOverallLength(), 90);
    EXPECT_EQ(tool.GetShaftLowestPoint(), 0);
    // The tool shares the given parts.
    ASSERT_EQ(tool.GetShaftParts().size(), 2u);
    EXPECT_EQ(tool.GetShaftParts()[0].first.get(), shaft.front().get());
    // The second value of the pair is the height at which the part starts, here the 20 of the part
    // below it.
    EXPECT_EQ(tool.GetShaftParts()[1].second, 20);
    EXPECT_EQ(tool.GetCuttingParts().size(), 1u);
    EXPECT_EQ(tool.GetNonCuttingParts().size(), 1u);
}

TEST(GenericRevolvedTool, OverallLengthAddsTheArborsLowestPoint) {
    const hbArborDefinition<double> lowered(RevolvedSolid({{10, -5}, {10, 35}}));
    const hbGenericRevolvedTool tool(CreateCylindricalHolder(40, 60, 1), lowered, TwoPartShaft(), 1);
    // The arbor spans -5 to 35, so its height is still 40 and its lowest point takes off 5, giving
    // 85.
    EXPECT_EQ(tool.GetOverallLength(), 50 + 40 - 5);
    // An arbor without profile has an empty box: nothing is added for its lowest point.
    const hbGenericRevolvedTool bare(CreateCylindricalHolder(40, 60, 1), CreateCylindricalArbor(0, 0, 1),
                                     TwoPartShaft(), 1);
    EXPECT_EQ(bare.GetOverallLength(), 50);
}

TEST(GenericRevolvedTool, ShaftChecks) {
    const hbHolderDefinition<double> holder = CreateCylindricalHolder(40, 60, 1);
    const hbArborDefinition<double> arbor = CreateCylindricalArbor(20, 40, 1);
    hbToolShaft::Shaft withHolder = TwoPartShaft();
    withHolder.push_back(PartPointer(new hbHolderDefinition<double>(holder)));
    EXPECT_EQ(CodeOf([&] { hbGenericRevolvedTool(holder, arbor, withHolder, 1); }), 2232);
    hbToolShaft::Shaft withArbor = TwoPartShaft();
    withArbor.push_front(PartPointer(new hbArborDefinition<double>(arbor)));
    EXPECT_EQ(CodeOf([&] { hbGenericRevolvedTool(holder, arbor, withArbor, 1); }), 2231);
    // The shaft is the accepted one here, so the code comes from the holder, whose profile the
    // constructor checks too.
    const hbHolderDefinition<double> badHolder(RevolvedSolid({{5, 0}, {3, 0}, {3, 10}}));
    EXPECT_EQ(CodeChainOf([&] { hbGenericRevolvedTool(badHolder, arbor, TwoPartShaft(), 1); }).front(), 2106);
}

TEST(GenericRevolvedTool, CopyClonesTheShaft) {
    const hbGenericRevolvedTool tool(CreateCylindricalHolder(40, 60, 1), CreateCylindricalArbor(20, 40, 1),
                                     TwoPartShaft(), 1);
    const hbGenericRevolvedTool copy(tool);
    ASSERT_EQ(copy.GetShaft().size(), 2u);
    // Both levels must be new objects: a cloned part that still pointed to the same solid would
    // leave the two tools sharing geometry.
    EXPECT_NE(copy.GetShaft().front().get(), tool.GetShaft().front().get());
    EXPECT_NE(copy.GetShaft().front()->GetSolidDefinition().get(), tool.GetShaft().front()->GetSolidDefinition().get());
    EXPECT_EQ(copy.GetToolLength(), 50);
    EXPECT_EQ(copy.GetDiameter(), 10);
}

TEST(GenericRevolvedTool, UnitRoundTrip) {
    const hbToolShaft::Shaft shaft = TwoPartShaft();
    hbGenericRevolvedTool tool(CreateCylindricalHolder(40, 60, 1), CreateCylindricalArbor(20, 40, 1), shaft, 1);
    // The tool starts out holding the caller's own part objects, so it has to convert copies and
    // not scale them in place. With false as the second argument the lengths are divided by 25.4.
    tool.ChangeUnits(measures::inch, false);
    EXPECT_NEAR(tool.GetToolLength(), 50 / 25.4, 1e-12);
    EXPECT_NEAR(tool.GetCuttingLength(), 20 / 25.4, 1e-12);
    EXPECT_NEAR(tool.GetDiameter(), 10 / 25.4, 1e-12);
    EXPECT_NEAR(tool.GetOverallLength(), 90 / 25.4, 1e-12);
    for (const auto& part : tool.GetShaft())
        EXPECT_EQ(part->GetUnitSystem(), measures::inch);
    // The parts given to the constructor are not converted.
    EXPECT_EQ(shaft.front()->GetUnitSystem(), measures::metric);
    EXPECT_EQ(shaft.front()->GetHeight(), 20);
    tool.ChangeUnits(measures::metric, false);
    EXPECT_NEAR(tool.GetToolLength(), 50, 1e-12);
    EXPECT_NEAR(tool.GetOverallLength(), 90, 1e-12);
}
