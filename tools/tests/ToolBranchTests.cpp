/*
 * Checks how wire, generic, revolved, extruded and sawing tools measure themselves, change units
 * and guard their parts. A generic tool is built from lists of parts paired with placement
 * matrices, and its lengths come from the extents of those lists. The other solid-carrying tools
 * own one holder and one arbor. Copies of a generic tool share their parts until one of them
 * converts, so the tests compare addresses as well as values.
 */
#include <gtest/gtest.h>

#include "geometry/hbMatrix4x4.h"
#include "tools/base/hbGenericTool.h"
#include "tools/base/hbWireTool.h"
#include "tools/parts/hbCuttingPartDefinition.h"
#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/parts/hbNonCuttingPartDefinition.h"
#include "foundation/hbRangeException.h"
#include "geometry/planar/hb2dArc.h"
#include "tools/solids/hbContourTurningSolidDefinition.h"
#include "tools/solids/hbExtrudedSolidDefinition.h"
#include "tools/solids/hbWireSolidDefinition.h"
#include "tools/tests/TestTools.h"
#include "tools/tests/ToolTestSupport.h"
#include "tools/validation/hbIsIsometric.h"

using namespace cadcam;
using tooltest::CodeChainOf;
using tooltest::CodeOf;
using tooltest::ErrorOf;
using tooltest::RevolvedSolid;

namespace {

using PartPointer = misc::hbAutoPointer<hbToolPartDefinition<double>>;
using MatrixPointer = misc::hbAutoPointer<hbMatrix4x4<double>>;

// A cutting part whose solid spans y from 0 to height, placed with its base at z.
hbGenericTool::PlacedPart CuttingPartAt(double z, double height) {
    hbMatrix4x4<double> placement;
    // Row 2, column 3 holds the z translation; the rest of the matrix stays the identity.
    placement[2][3] = z;
    return {PartPointer(new hbCuttingPartDefinition<double>(RevolvedSolid({{5, 0}, {5, height}}))),
            MatrixPointer(new hbMatrix4x4<double>(placement))};
}

// Takes the whole matrix, for tests that care about the placement and not about the part's size.
hbGenericTool::PlacedPart PlacedAt(const hbMatrix4x4<double>& placement) {
    return {PartPointer(new hbCuttingPartDefinition<double>(RevolvedSolid({{5, 0}, {5, 1}}))),
            MatrixPointer(new hbMatrix4x4<double>(placement))};
}

} // namespace

TEST(WireTool, LengthsAndUnitChange) {
    hbWireTool wire(0.3f, 100.0f, 1, true);
    EXPECT_EQ(wire.GetToolLength(), 100);
    EXPECT_EQ(wire.GetOverallLength(), 100);
    EXPECT_EQ(wire.GetCuttingLength(), 100);
    EXPECT_TRUE(wire.IsWire());
    wire.ChangeUnits(measures::inch, false);
    // The wire keeps its values as float. The expected value repeats the same steps, a division in
    // double and then rounding to float, so it can be compared exactly.
    EXPECT_EQ(wire.GetToolLength(), static_cast<double>(static_cast<float>(100.0f / 25.4)));
    EXPECT_EQ(wire.GetWireDiameter(), static_cast<float>(0.3f / 25.4));
    wire.ChangeUnits(measures::metric, false);
    // After two roundings to float only about seven digits can be relied on, hence the wider
    // tolerances.
    EXPECT_NEAR(wire.GetWireLength(), 100.0f, 1e-4f);
    EXPECT_NEAR(wire.GetWireDiameter(), 0.3f, 1e-6f);

    const hbWireTool laser(wire);
    EXPECT_FALSE(hbWireTool(0.1f, 5.0f, 1, false).IsWire());
    EXPECT_EQ(laser.GetWireLength(), wire.GetWireLength());
    // Unit 0 is neither metric (1) nor inch (2), and the constructor refuses it with 2141.
    EXPECT_EQ(CodeOf([] { hbWireTool(1, 1, 0, true); }), 2141);
}

TEST(ToolBranches, HolderAndArborAccess) {
    const hbWireTool wire(0.3f, 100.0f, 1, true);
    // Asking for a part that the tool does not have raises an error instead of returning an empty
    // holder.
    EXPECT_EQ(ErrorOf([&] { wire.GetHolder(); }).second, L"WireTool has no holder!");
    EXPECT_EQ(ErrorOf([&] { wire.GetArbor(); }).second, L"WireTool has no arbor!");
    const hbGenericTool generic({}, {}, {}, {}, 1);
    EXPECT_EQ(ErrorOf([&] { generic.GetHolder(); }).second, L"GetHolder's result is undefined for a GenericTool.");
    EXPECT_EQ(ErrorOf([&] { generic.GetArbor(); }).second, L"GetArbor's result is undefined for a GenericTool.");

    const tooltest::TestSawingTool saw(CreateCylindricalHolder(20, 50, 1), CreateCylindricalArbor(10, 30, 1), 2, 1);
    EXPECT_EQ(saw.GetHolder().GetHeight(), 50);
    EXPECT_EQ(saw.GetArbor().GetHeight(), 30);
    EXPECT_EQ(saw.GetBladeThickness(), 2);
}

TEST(GenericTool, LengthsAreExtentsOverTheLists) {
    const hbGenericTool one({}, {}, {}, {CuttingPartAt(5, 20)}, 1);
    EXPECT_EQ(one.GetCuttingLength(), 20);
    // The parts cover 5..25 and -3..1, so the extent is 25 - (-3) = 28. Summing the heights would
    // give only 24.
    const hbGenericTool two({}, {}, {}, {CuttingPartAt(5, 20), CuttingPartAt(-3, 4)}, 1);
    EXPECT_EQ(two.GetCuttingLength(), 28);
    EXPECT_EQ(two.GetToolLength(), 28);

    // From the tip upwards the cutting part covers 0..30, the next list 30..60, the arbor 60..100
    // and the holder 100..150. The tool length ends below the arbor at 60, and the overall length
    // includes the arbor but not the holder, giving 100.
    const hbGenericTool assembled({CuttingPartAt(100, 50)}, {CuttingPartAt(60, 40)}, {CuttingPartAt(30, 30)},
                                  {CuttingPartAt(0, 30)}, 1);
    EXPECT_EQ(assembled.GetCuttingLength(), 30);
    EXPECT_EQ(assembled.GetToolLength(), 60);
    EXPECT_EQ(assembled.GetOverallLength(), 100);
    EXPECT_EQ(assembled.GetHoldersLength(), 50);
    EXPECT_EQ(assembled.GetArborsLength(), 40);
}

TEST(GenericTool, EmptyListsMeasureZero) {
    // The only part is a holder, which counts for none of the other lengths; an empty list
    // measures 0 and raises no error.
    const hbGenericTool empty({CuttingPartAt(100, 50)}, {}, {}, {}, 1);
    EXPECT_EQ(empty.GetToolLength(), 0);
    EXPECT_EQ(empty.GetCuttingLength(), 0);
    EXPECT_EQ(empty.GetOverallLength(), 0);
    EXPECT_EQ(empty.GetArborsLength(), 0);
    EXPECT_EQ(empty.GetHoldersLength(), 50);
}

TEST(GenericTool, PlacementsMustBeIsometric) {
    hbMatrix4x4<double> scaled;
    // A uniform scale keeps all angles but doubles distances, so it is not isometric.
    scaled[0][0] = scaled[1][1] = scaled[2][2] = 2;
    const std::wstring message = L"Non isometric matrix passed to hbGenericTool";
    EXPECT_EQ(ErrorOf([&] { hbGenericTool({}, {}, {}, {PlacedAt(scaled)}, 1); }).second, message);
    // The check covers the holder list as well as the cutting parts.
    EXPECT_EQ(ErrorOf([&] { hbGenericTool({PlacedAt(scaled)}, {}, {}, {}, 1); }).second, message);

    hbMatrix4x4<double> lastRow;
    // An unusual last element alone does not make a placement fail the check.
    lastRow[3][3] = 5;
    const hbMatrix4x4<double> rotated = MakeRotation4x4<double>({0, 1, 0}, 30) * MakeTranslation4x4<double>({1, 2, 3});
    EXPECT_EQ(CodeOf([&] { hbGenericTool({}, {PlacedAt(lastRow)}, {PlacedAt(rotated)}, {}, 1); }), -1);

    hbGenericTool::PlacedPart withoutPlacement = CuttingPartAt(0, 1);
    // A part without a matrix must raise the null pointer error, not be taken as placed at the
    // origin.
    withoutPlacement.second.Reset();
    EXPECT_EQ(ErrorOf([&] { hbGenericTool({}, {}, {withoutPlacement}, {}, 1); }).second, tooltest::nullPointer);
}

TEST(GenericTool, UnitChangeConvertsOwnCopiesAndKeepsPlacementsIsometric) {
    // With the translation on the left, its values 1, 2 and 5 stand unrotated in the last column,
    // where the checks below look for them.
    const hbMatrix4x4<double> rotated = MakeTranslation4x4<double>({1, 2, 5}) * MakeRotation4x4<double>({1, 0, 0}, 90);
    hbGenericTool::PlacedPart part = CuttingPartAt(0, 20);
    *part.second = rotated;
    hbGenericTool tool({}, {}, {}, {part}, 1);
    const hbGenericTool sharing(tool);
    // Copying a generic tool copies the pointers only, so at this point both tools refer to the
    // same part.
    EXPECT_EQ(sharing.GetCuttingParts()[0].first.get(), tool.GetCuttingParts()[0].first.get());

    tool.ChangeUnits(measures::inch, false);
    // Only the translation column is scaled. Scaling the rotation part too would make the
    // placement non-isometric, and IsIsometric would then reject it.
    const hbMatrix4x4<double>& converted = *tool.GetCuttingParts()[0].second;
    EXPECT_NEAR(converted[0][3], 1 / 25.4, 1e-15);
    EXPECT_NEAR(converted[1][3], 2 / 25.4, 1e-15);
    EXPECT_NEAR(converted[2][3], 5 / 25.4, 1e-15);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(converted[row][column], rotated[row][column]);
    EXPECT_EQ(converted[3][3], 1);
    EXPECT_TRUE(IsIsometric(converted));
    EXPECT_NEAR(tool.GetCuttingParts()[0].first->GetHeight(), 20 / 25.4, 1e-12);
    EXPECT_EQ(tool.GetCuttingParts()[0].first->GetUnitSystem(), measures::inch);

    // The tool that shared the parts keeps its own, unconverted.
    EXPECT_EQ(sharing.GetCuttingParts()[0].first->GetUnitSystem(), measures::metric);
    EXPECT_EQ(sharing.GetCuttingParts()[0].first->GetHeight(), 20);
    EXPECT_EQ(*sharing.GetCuttingParts()[0].second, rotated);
    // The caller's own matrix was handed over by pointer, so it too has to be left alone.
    EXPECT_EQ(*part.second, rotated);

    tool.ChangeUnits(measures::metric, false);
    // With a single part the placement cancels out, and the length is just the part's height.
    EXPECT_NEAR(tool.GetCuttingLength(), 0 + 20, 1e-12);
    EXPECT_NEAR((*tool.GetCuttingParts()[0].second)[2][3], 5, 1e-12);
}

TEST(GenericTool, FailedUnitChangeLeavesTheToolAsItWas) {
    // An inch insert whose arc radius would exceed the largest radius an arc may have in
    // millimetres; the tool's first part converts, the second cannot.
    hb2dContour<double> insert = tooltest::LineContour({{0, 0}, {4, 0}});
    // 1e307 times 25.4 is 2.54e308, beyond the range of a double.
    insert.AddGeometry(hb2dContour<double>::GeometryPointer(new hb2dArc<double>({0, 0}, 1e307, 0, 10)));
    const PartPointer first(new hbCuttingPartDefinition<double>(RevolvedSolid({{5, 0}, {5, 20}}, measures::inch)));
    const PartPointer unscalable(
        new hbCuttingPartDefinition<double>(hbContourTurningSolidDefinition<double>(insert, measures::inch)));
    const MatrixPointer identity(new hbMatrix4x4<double>());
    // Both parts share one identity matrix, and the part that can be converted stands first, so
    // the failure comes after some work has been done.
    hbGenericTool tool({}, {}, {}, {{first, identity}, {unscalable, identity}}, measures::inch);
    EXPECT_THROW(tool.ChangeUnits(measures::metric, false), misc::hbBaseRangeException);
    EXPECT_EQ(tool.GetUnitSystem(), measures::inch);
    // The same address shows that the tool did not swap in the converted first part before the
    // second one failed.
    EXPECT_EQ(tool.GetCuttingParts()[0].first.get(), first.get());
    // The shared part itself was not converted in place either, which would have changed it for
    // its other owners.
    EXPECT_EQ(first->GetUnitSystem(), measures::inch);
    EXPECT_EQ(first->GetHeight(), 20);
    EXPECT_EQ(tool.GetCuttingParts()[1].second.get(), identity.get());
}

TEST(RevolvedTool, InvalidHolderOrArborProfileRaises2106) {
    const hbHolderDefinition<double> goodHolder = CreateCylindricalHolder(20, 50, 1);
    const hbArborDefinition<double> goodArbor = CreateCylindricalArbor(10, 30, 1);
    // The first segment runs horizontally towards the axis.
    const hbHolderDefinition<double> badHolder(RevolvedSolid({{5, 0}, {3, 0}, {3, 10}}));
    const hbArborDefinition<double> badArbor(RevolvedSolid({{5, 0}, {3, 0}, {3, 10}}));
    // The chain runs from the outermost error inwards: 2106 from the tool's constructor wraps
    // 2243, which wraps 2319 for the bad first segment. The arbor goes through the same check.
    EXPECT_EQ(CodeChainOf([&] { tooltest::TestRevolvedTool(badHolder, goodArbor, 1); }),
              (std::vector<int32_t>{2106, 2243, 2319}));
    EXPECT_EQ(CodeChainOf([&] { tooltest::TestRevolvedTool(goodHolder, badArbor, 1); }),
              (std::vector<int32_t>{2106, 2243, 2319}));
    EXPECT_EQ(ErrorOf([&] { tooltest::TestRevolvedTool(badHolder, goodArbor, 1); }).second,
              L"Couldn't construct a hbRevolvedTool object.");
    // A holder that is not a revolved solid is not checked.
    const hbHolderDefinition<double> wireHolder(hbWireSolidDefinition<double>(4, -10, 1, false));
    EXPECT_EQ(CodeOf([&] { tooltest::TestRevolvedTool(wireHolder, goodArbor, 1); }), -1);
}

TEST(RevolvedTool, CopiesAreDeepAndUnitChangeConvertsBothParts) {
    tooltest::TestRevolvedTool tool(CreateCylindricalHolder(20, 50, 1), CreateCylindricalArbor(10, 30, 1), 1);
    const tooltest::TestRevolvedTool copy(tool);
    // Unlike a generic tool, a revolved tool copies its solids, so a later conversion of one tool
    // cannot reach the other.
    EXPECT_NE(copy.GetHolder().GetSolidDefinition().get(), tool.GetHolder().GetSolidDefinition().get());
    tool.ChangeUnits(measures::inch, false);
    EXPECT_NEAR(tool.GetHolder().GetHeight(), 50 / 25.4, 1e-12);
    EXPECT_NEAR(tool.GetArbor().GetHeight(), 30 / 25.4, 1e-12);
    EXPECT_EQ(tool.GetHolder().GetUnitSystem(), measures::inch);
    EXPECT_EQ(copy.GetHolder().GetHeight(), 50);
    tool.ChangeUnits(measures::metric, false);
    EXPECT_NEAR(tool.GetHolder().GetHeight(), 50, 1e-12);
    EXPECT_NEAR(tool.GetArbor().GetHeight(), 30, 1e-12);
    // Relabelling has to reach both parts: the numbers stay at 50 and 30 while their unit becomes
    // inch.
    tool.ChangeUnits(measures::inch, true);
    EXPECT_NEAR(tool.GetHolder().GetHeight(), 50, 1e-12);
    EXPECT_EQ(tool.GetArbor().GetUnitSystem(), measures::inch);
}

TEST(ExtrudedTool, DefaultPartsAssignmentAndUnitChange) {
    tooltest::TestExtrudedTool tool(measures::inch);
    // One loop can serve both because the two getters return references to the same type; a braced
    // list of different pointer types would not compile.
    for (const auto* part : {&tool.GetHolder(), &tool.GetArbor()}) {
        // Casting to a reference throws std::bad_cast if the default part is not a revolved solid,
        // so the cast is a check in itself.
        const auto& solid = dynamic_cast<const hbRevolvedSolidDefinition<double>&>(*part->GetSolidDefinition());
        EXPECT_TRUE(solid.GetProfile().IsEmpty());
        EXPECT_EQ(solid.GetUnitSystem(), measures::inch);
    }
    const tooltest::TestExtrudedTool other(CreateCylindricalHolder(20, 50, 1), CreateCylindricalArbor(10, 30, 1), 1);
    // Assignment replaces the inch unit along with the parts, and it copies the solids instead of
    // sharing them.
    tool = other;
    EXPECT_EQ(tool.GetUnitSystem(), measures::metric);
    EXPECT_EQ(tool.GetHolder().GetHeight(), 50);
    EXPECT_NE(tool.GetHolder().GetSolidDefinition().get(), other.GetHolder().GetSolidDefinition().get());
    const tooltest::TestExtrudedTool copy(tool);
    EXPECT_NE(copy.GetArbor().GetSolidDefinition().get(), tool.GetArbor().GetSolidDefinition().get());
    tool.ChangeUnits(measures::inch, false);
    EXPECT_NEAR(tool.GetHolder().GetHeight(), 50 / 25.4, 1e-12);
    EXPECT_NEAR(tool.GetArbor().GetHeight(), 30 / 25.4, 1e-12);
    EXPECT_EQ(copy.GetArbor().GetHeight(), 30);
}

TEST(SawingTool, UnitChangeConvertsHolderArborAndBlade) {
    tooltest::TestSawingTool saw(CreateCylindricalHolder(20, 50, 1), CreateCylindricalArbor(10, 30, 1), 2, 1);
    saw.ChangeUnits(measures::inch, false);
    EXPECT_NEAR(saw.GetHolder().GetHeight(), 50 / 25.4, 1e-12);
    EXPECT_NEAR(saw.GetArbor().GetHeight(), 30 / 25.4, 1e-12);
    // The blade thickness is a plain number beside the two parts, so it needs its own conversion:
    // 2 mm becomes about 0.0787 inch.
    EXPECT_NEAR(saw.GetBladeThickness(), 2 / 25.4, 1e-15);
    saw.ChangeUnits(measures::metric, false);
    EXPECT_NEAR(saw.GetBladeThickness(), 2, 1e-12);
    EXPECT_NEAR(saw.GetArbor().GetHeight(), 30, 1e-12);
}

TEST(SawingTool, ValidateHolderChecksRevolvedProfilesOnly) {
    const tooltest::TestSawingTool saw(CreateCylindricalHolder(20, 50, 1), CreateCylindricalArbor(10, 30, 1), 2, 1);
    EXPECT_EQ(CodeOf([&] { saw.ValidateHolder(saw.GetHolder()); }), -1);
    const hbHolderDefinition<double> negative(RevolvedSolid({{-1, 0}, {-1, 10}}));
    // SetProfile keeps only the part right of the axis: a holder across the axis is cut there.
    EXPECT_EQ(CodeOf([&] { saw.ValidateHolder(negative); }), -1);
    // The last segment runs horizontally away from the axis.
    const hbHolderDefinition<double> outwardEnd(RevolvedSolid({{3, 0}, {3, 10}, {5, 10}}));
    // Called directly, the check gives the chain without the 2106 that the revolved tool's
    // constructor adds. The inner code is 2320 for a bad end, where a bad start gave 2319.
    EXPECT_EQ(CodeChainOf([&] { saw.ValidateHolder(outwardEnd); }), (std::vector<int32_t>{2243, 2320}));
    const hbHolderDefinition<double> wire(hbWireSolidDefinition<double>(4, 10, 1, false));
    // A wire has no revolved profile to examine, so it passes unchecked.
    EXPECT_EQ(CodeOf([&] { saw.ValidateHolder(wire); }), -1);
}
