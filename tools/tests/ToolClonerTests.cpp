/*
 * Checks that copying a tool through a visitor gives an equal but separate object, and that
 * turning-tool helpers read the right solid or fail in a fixed way. A cloner is built on a pointer
 * owned by the test, the source tool accepts it, and the result appears in that pointer. Source
 * and copy are then compared by classification, by measures and by the addresses of their parts.
 * The helper tests pass tools, solids and outlines straight to free or static functions and
 * compare results, error codes or exact message texts.
 */
#include <gtest/gtest.h>

#include "tools/classify/hbToolFinder.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dPoint.h"
#include "tools/cloner/hbMinCornerRadius.h"
#include "tools/cloner/hbToolCloner.h"
#include "tools/cloner/hbTurningToolHelper.h"
#include "tools/tests/AllToolKinds.h"
#include "tools/tests/ToolTestSupport.h"

using namespace cadcam;
using tooltest::CodeOf;
using tooltest::ErrorOf;

namespace {

struct Classification {
    int32_t code = -1, family = -1, typed = -1;
};

// The finder gets the addresses of the three fields and fills them while the tool accepts it, so
// `c` has to be read after Accept. A field still at -1 shows that the visit wrote nothing there.
Classification Classify(const hbTool& tool) {
    Classification c;
    hbToolFinder finder(&c.code, &c.family, &c.typed);
    tool.Accept(finder);
    return c;
}

// The solid of a part of the tool, or null when the kind has no such part.
const void* HolderSolid(const hbTool& tool) {
    // A kind without a holder announces it by throwing hbException, which becomes null here; other
    // exception types still reach the test. The result is a void pointer because callers only
    // compare addresses or test for null.
    try {
        return tool.GetHolder().GetSolidDefinition().get();
    } catch (const misc::hbException&) {
        return nullptr;
    }
}

} // namespace

TEST(ToolCloner, CopiesEveryKind) {
    for (const auto& kind : tooltest::AllToolKinds()) {
        SCOPED_TRACE(kind.name);
        misc::hbAutoPointer<hbTool> target;
        hbToolCloner cloner(target);
        kind.tool->Accept(cloner);
        // This has to be an ASSERT: the lines below dereference the pointer, so the test must stop
        // here if the cloner left it empty.
        ASSERT_NE(target.get(), nullptr);
        EXPECT_NE(target.get(), kind.tool.get());
        const Classification c = Classify(*target);
        EXPECT_EQ(c.code, kind.typeCode);
        EXPECT_EQ(c.family, kind.family);
        EXPECT_EQ(target->GetUnitSystem(), kind.tool->GetUnitSystem());
        // Lengths are not compared for the generic sawing tool, while its code, family and unit
        // system still are. The name must match the table's spelling exactly, or the exclusion
        // stops working.
        if (kind.name != "generic sawing tool") {
            EXPECT_EQ(target->GetToolLength(), kind.tool->GetToolLength());
            EXPECT_EQ(target->GetCuttingLength(), kind.tool->GetCuttingLength());
        }
        // Parts held by value are copied with their solids.
        if (const void* solid = HolderSolid(*kind.tool)) {
            EXPECT_NE(HolderSolid(*target), solid);
        }
    }
}

TEST(ToolCloner, ReplacesTheTargetAndKeepsItOnFailure) {
    const auto kinds = tooltest::AllToolKinds();
    // The returned reference points at a tool held by `kinds`, so that list must outlive its uses.
    // An unknown name throws, so a misspelt or renamed kind fails the test.
    const auto find = [&](const std::string& name) -> const hbTool& {
        for (const auto& kind : kinds)
            if (kind.name == name)
                return *kind.tool;
        throw std::logic_error(name);
    };
    // The target starts as a drill so that the replacement can be seen. The cloner is built on
    // `target` itself, so the later Accept changes this variable and the code goes from 3 to 19.
    misc::hbAutoPointer<hbTool> target = CloneTool(find("drill"));
    EXPECT_EQ(Classify(*target).code, 3);
    hbToolCloner cloner(target);
    find("bull mill").Accept(cloner);
    EXPECT_EQ(Classify(*target).code, 19);
    // A cast to a reference throws std::bad_cast when the copy has another dynamic type, so the
    // copy must really be a bull mill and not just carry its code.
    const auto& bull = dynamic_cast<const hbBullMill&>(*target);
    EXPECT_EQ(bull.GetKindParameter1(), 2);
    EXPECT_EQ(bull.GetShoulderDefinition().GetShoulderDiameter(), 10);

    // The address is noted before the failing visit. Finding the same address afterwards shows
    // that the error with code 2339 left the bull mill in place, neither cleared nor exchanged.
    const hbTool* before = target.get();
    const tooltest::TestRevolvedTool abstractKind(CreateCylindricalHolder(20, 50, 1), CreateCylindricalArbor(10, 30, 1),
                                                  1);
    EXPECT_EQ(CodeOf([&] { abstractKind.Accept(cloner); }), 2339);
    EXPECT_EQ(target.get(), before);
}

// Both halves of a placed part, the part and its matrix, have the same address in source and copy.
// Changing either object in place would therefore show in both tools, unlike the revolved tool in
// the next test.
TEST(ToolCloner, GenericToolCopySharesItsParts) {
    const hbGenericTool tool = tooltest::OnePartGenericTool();
    const misc::hbAutoPointer<hbTool> copy = CloneTool(tool);
    const auto& generic = dynamic_cast<const hbGenericTool&>(*copy);
    ASSERT_EQ(generic.GetCuttingParts().size(), 1u);
    EXPECT_EQ(generic.GetCuttingParts()[0].first.get(), tool.GetCuttingParts()[0].first.get());
    EXPECT_EQ(generic.GetCuttingParts()[0].second.get(), tool.GetCuttingParts()[0].second.get());
}

TEST(ToolCloner, GenericRevolvedToolCopyClonesItsShaft) {
    // The profile runs from y = 0 to y = 20. The tool length of 20 expected below thus matches the
    // shaft, not the holder's 60 or the arbor's 40.
    hbToolShaft::Shaft shaft{misc::hbAutoPointer<hbToolPartDefinition<double>>(
        new hbCuttingPartDefinition<double>(tooltest::RevolvedSolid({{0, 0}, {5, 0}, {5, 20}, {0, 20}})))};
    const hbGenericRevolvedTool tool(CreateCylindricalHolder(40, 60, 1), CreateCylindricalArbor(20, 40, 1), shaft, 1);
    const misc::hbAutoPointer<hbTool> copy = CloneTool(tool);
    const auto& generic = dynamic_cast<const hbGenericRevolvedTool&>(*copy);
    EXPECT_NE(generic.GetShaft().front().get(), tool.GetShaft().front().get());
    EXPECT_EQ(generic.GetToolLength(), 20);
}

TEST(TurningToolHelper, HolderSolids) {
    const hbTriangleTurningTool triangle(tooltest::TurningHolder(), 0.4, 9.525, 1);
    const hbTurningSolidDefinition<double> holderSolid = GetHolderTurningSolidDefinition(triangle);
    EXPECT_EQ(holderSolid.GetHeight(), triangle.GetHolder().GetHeight());
    // Each helper serves one sort of holder solid: the triangle tool's holder is refused as a
    // contour solid with 2030, and the contour tool's holder is refused as a plain one with 3414.
    EXPECT_EQ(CodeOf([&] { GetHolderContourTurningSolidDefinition(triangle); }), 2030);

    const hbContourTurningTool contour(tooltest::ContourTurningHolder(),
                                       tooltest::LineContour({{0, 0}, {3, 0}, {0, 3}, {0, 0}}), 1);
    EXPECT_EQ(GetHolderContourTurningSolidDefinition(contour).GetContour().GetMemberCount(), 4u);
    EXPECT_EQ(CodeOf([&] { GetHolderTurningSolidDefinition(contour); }), 3414);

    const hbEndMill mill(10, CreateCylindricalHolder(40, 60, 1), 50, 30, CreateCylindricalArbor(20, 40, 1), 1);
    EXPECT_EQ(CodeOf([&] { GetHolderTurningSolidDefinition(mill); }), 2170);
    const hbWireTool wire(0.3f, 100, 1, true);
    // The wire tool is checked by its message and the mill by its code, so rewording this text
    // breaks the test.
    EXPECT_EQ(ErrorOf([&] { GetHolderTurningSolidDefinition(wire); }).second, L"WireTool has no holder!");
}

TEST(TurningToolHelper, TypedExtrudedSolid) {
    const hbTriangleTurningTool triangle(tooltest::TurningHolder(), 0.4, 9.525, 1);
    const hbSolidDefinition<double>& solid = *triangle.GetHolder().GetSolidDefinition();
    // Equal addresses show that the helper returns the very object it was given under a more
    // specific type. The result therefore lives only as long as the solid passed in.
    EXPECT_EQ(&GetTypedExtrudedSolidDefinition(solid), &solid);
    EXPECT_EQ(GetTypedExtrudedSolidDefinition(solid).GetMirrorFlag(), 1);
    const hbHolderDefinition<double> contourHolder = tooltest::ContourTurningHolder();
    const hbSolidDefinition<double>& contourSolid = *contourHolder.GetSolidDefinition();
    EXPECT_EQ(&GetTypedExtrudedSolidDefinition(contourSolid), &contourSolid);
    EXPECT_EQ(ErrorOf([] { GetTypedExtrudedSolidDefinition(tooltest::RevolvedSolid({{5, 0}, {5, 20}})); }).second,
              L"`anonymous-namespace'::TypedExtrudedSolidDefinitionGetter::Default: Unexpected solid!");
}

TEST(TurningToolHelper, MinCornerRadiusOfAnInsertOutline) {
    const auto arc = [](double radius) {
        return hb2dContour<double>::GeometryPointer(new hb2dArc<double>({0, 0}, radius, 0, 90));
    };
    hb2dContour<double> outline = tooltest::LineContour({{0, 0}, {4, 0}, {4, 2}});
    // The smallest radius is added between two larger ones, so code that took the first arc (0.8)
    // or the last (1.2) would fail. The straight lines have no say in the result.
    outline.AddGeometry(arc(0.8));
    outline.AddGeometry(arc(0.4));
    outline.AddGeometry(arc(1.2));
    EXPECT_EQ(hbTurningToolHelper::GetMinCornerRadius(outline), 0.4);

    // An outline of lines alone has no radius to report, and the helper throws instead of
    // returning zero.
    const hb2dContour<double> sharp = tooltest::LineContour({{0, 0}, {4, 0}, {4, 2}, {0, 0}});
    EXPECT_EQ(ErrorOf([&] { hbTurningToolHelper::GetMinCornerRadius(sharp); }).second,
              L"cadcam::hbTurningToolHelper::GetMinCornerRadius: No arc found!");
    // The copy differs from `sharp` by one point, yet the message changes from the missing arc to
    // "Not implemented". The point is thus refused when it is met, before the search can end
    // without an arc.
    hb2dContour<double> withPoint = sharp;
    withPoint.AddGeometry(hb2dContour<double>::GeometryPointer(new hb2dPoint<double>(hbTPoint2d<double>{1, 1})));
    EXPECT_EQ(ErrorOf([&] { hbTurningToolHelper::GetMinCornerRadius(withPoint); }).second, L"Not implemented");
}
