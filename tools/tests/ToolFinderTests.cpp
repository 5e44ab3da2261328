/*
 * Checks the visitors and queries that sort tools and solid definitions into kinds. Most tests
 * loop over a shared table of tool kinds, let each tool accept a fresh visitor and compare what it
 * recorded with the table's numbers. Generic tools need more, since whether they count as turning
 * tools depends on their parts and placements, so small ones are built here by hand. Abstract
 * kinds and illegal casts must end in an error with a fixed message.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "geometry/hbMatrix4x4.h"
#include "mesh/hbTMesh.h"
#include "tools/classify/hbCastingToGenericToolChecker.h"
#include "tools/classify/hbSolidDefinitionTypeFinder.h"
#include "tools/classify/hbToolFinder.h"
#include "tools/classify/hbToolTypeQuery.h"
#include "tools/solids/hbExtrudedSolidDefinition.h"
#include "tools/solids/hbMeshSolidDefinition.h"
#include "tools/solids/hbWireSolidDefinition.h"
#include "tools/tests/AllToolKinds.h"
#include "tools/tests/ToolTestSupport.h"
#include "tools/visitors/hbToolBranchVisitor.h"

using namespace cadcam;
using tooltest::ErrorOf;

namespace {

using PartPointer = misc::hbAutoPointer<hbToolPartDefinition<double>>;
using MatrixPointer = misc::hbAutoPointer<hbMatrix4x4<double>>;

// The outline is a 4 by 2 rectangle whose first point is repeated at the end to close it.
hbExtrudedSolidDefinition<double> ExtrudedSolid() {
    hbExtrudedSolidDefinition<double>::ContourSection section;
    section.geometries = {tooltest::LineContour({{0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 0}})};
    return hbExtrudedSolidDefinition<double>(section, {0, 0, 3}, 1);
}

// The placement is copied into a new matrix and the part is built from the solid, then both go
// into the fourth list of the constructor. The test for non-cutting parts fills the third list
// instead.
hbGenericTool GenericWithCuttingPart(const hbSolidDefinition<double>& solid, const hbMatrix4x4<double>& placement) {
    const hbGenericTool::PlacedPart part{PartPointer(new hbCuttingPartDefinition<double>(solid)),
                                         MatrixPointer(new hbMatrix4x4<double>(placement))};
    return hbGenericTool({}, {}, {}, {part}, 1);
}

} // namespace

TEST(ToolFinder, TableForEveryKind) {
    for (const auto& kind : tooltest::AllToolKinds()) {
        SCOPED_TRACE(kind.name);
        // Starting at -1 lets a value that the finder never wrote show up as a mismatch, as long
        // as the table itself holds no -1.
        int32_t code = -1, family = -1, typed = -1;
        hbToolFinder finder(&code, &family, &typed);
        kind.tool->Accept(finder);
        EXPECT_EQ(code, kind.typeCode);
        EXPECT_EQ(family, kind.family);
        EXPECT_EQ(typed, kind.typed);

        // The query object wraps the same classification, so it has to agree with the finder for
        // each kind. IsWireTool must hold for family 2 and for no other family in the table.
        const hbToolTypeQuery query(*kind.tool);
        EXPECT_EQ(query.GetFamily(), kind.family);
        EXPECT_EQ(query.IsTyped(), kind.typed);
        EXPECT_EQ(IsWireTool(*kind.tool), kind.family == 2);
    }
}

TEST(ToolFinder, AbstractClassesAreRejected) {
    const tooltest::TestRevolvedTool abstractKind(CreateCylindricalHolder(20, 50, 1), CreateCylindricalArbor(10, 30, 1),
                                                  1);
    int32_t code = 0, family = 0, typed = 0;
    // The same abstract tool goes through the finder, the query's constructor and IsTurningTool.
    // All three must let the visitor's error through rather than return a default answer.
    hbToolFinder finder(&code, &family, &typed);
    EXPECT_EQ(ErrorOf([&] { abstractKind.Accept(finder); }).second, L"Unable to visit abstract class");
    EXPECT_EQ(ErrorOf([&] { hbToolTypeQuery query(abstractKind); }).second, L"Unable to visit abstract class");
    EXPECT_EQ(ErrorOf([&] { IsTurningTool(abstractKind); }).second, L"Unable to visit abstract class");
}

TEST(IsTurningTool, KindsAndGenericTools) {
    for (const auto& kind : tooltest::AllToolKinds()) {
        SCOPED_TRACE(kind.name);
        // Family 20 is left out because a generic tool has no fixed answer; the cases below settle
        // it part by part. For the other families, turning means exactly family 1.
        if (kind.family != 20) {
            EXPECT_EQ(IsTurningTool(*kind.tool), kind.family == 1);
        }
    }
    // Only the entries that differ are set, so these cases rely on a new matrix being the
    // identity. The shift sits in the last column: 5 along x and -3 along z.
    hbMatrix4x4<double> translation;
    translation[0][3] = 5;
    translation[2][3] = -3;
    EXPECT_TRUE(IsTurningTool(GenericWithCuttingPart(ExtrudedSolid(), translation)));
    // This is a quarter turn about z: the first column becomes (0, 1), so the x axis maps to y.
    // The solid is the one accepted above, which leaves the rotation as the sole reason for the
    // refusal.
    hbMatrix4x4<double> rotated;
    rotated[0][0] = 0;
    rotated[0][1] = -1;
    rotated[1][0] = 1;
    rotated[1][1] = 0;
    EXPECT_FALSE(IsTurningTool(GenericWithCuttingPart(ExtrudedSolid(), rotated)));
    // Here the placement is the accepted one and the solid is revolved, so the solid alone
    // decides. The next line covers a tool with no parts, which is not a turning tool either.
    EXPECT_FALSE(IsTurningTool(GenericWithCuttingPart(tooltest::RevolvedSolid({{5, 0}, {5, 20}}), translation)));
    EXPECT_FALSE(IsTurningTool(hbGenericTool({}, {}, {}, {}, 1)));
    // A non-cutting extruded part does not make a turning tool.
    const hbGenericTool::PlacedPart nonCutting{PartPointer(new hbNonCuttingPartDefinition<double>(ExtrudedSolid())),
                                               MatrixPointer(new hbMatrix4x4<double>())};
    EXPECT_FALSE(IsTurningTool(hbGenericTool({}, {}, {nonCutting}, {}, 1)));
}

TEST(SolidDefinitionTypeFinder, EveryKind) {
    const auto typeOf = [](const hbSolidDefinition<double>& solid) {
        // Each solid gets its own finder because the result is kept inside the visitor. A finder
        // that has visited nothing reports 0, which stays distinct from the codes 1 to 6.
        hbSolidDefinitionTypeFinder finder;
        solid.Accept(finder);
        return finder.GetResult();
    };
    EXPECT_EQ(hbSolidDefinitionTypeFinder().GetResult(), 0);
    EXPECT_EQ(typeOf(tooltest::RevolvedSolid({{5, 0}, {5, 20}})), 1);
    EXPECT_EQ(typeOf(ExtrudedSolid()), 2);
    EXPECT_EQ(typeOf(hbMeshSolidDefinition<double>(hbTMesh<double>(1))), 3);
    EXPECT_EQ(typeOf(hbTurningSolidDefinition<double>(1)), 4);
    EXPECT_EQ(typeOf(hbWireSolidDefinition<double>(0.3, 100, 1, false)), 5);
    EXPECT_EQ(typeOf(hbContourTurningSolidDefinition<double>(hb2dContour<double>(), 1)), 6);
}

TEST(CastingToGenericToolChecker, AcceptsOnlyGenericTools) {
    for (const auto& kind : tooltest::AllToolKinds()) {
        SCOPED_TRACE(kind.name);
        hbToolCaster::hbCastingToGenericToolChecker checker;
        const auto [code, message] = ErrorOf([&] { kind.tool->Accept(checker); });
        if (kind.family == 20) {
            // Here -1 stands for a visit that ended without an error. Zero cannot mean success,
            // because the refusal in the other branch carries code 0 along with its message.
            EXPECT_EQ(code, -1);
        } else {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(message, L"cadcam::hbToolCaster::hbCastingToGenericToolChecker::Default: "
                               L"hbCastingToGenericToolChecker: Illegal casting");
        }
    }
}

namespace {

// Records which branch operation a tool reaches.
class BranchRecorder : public hbToolBranchVisitor {
public:
    std::string branch;
    void Visit(const hbSpeedShapeTool&) override { branch = "speed shape"; }
    void Visit(const hbOpticDiamondTool&) override { branch = "optic diamond"; }
    void Visit(const hbGenericTool&) override { branch = "generic"; }
    void Visit(const hbSawingTool&) override { branch = "sawing"; }
    void Visit(const hbWireTool&) override { branch = "wire"; }
    void Visit(const hbExtrudedTool&) override { branch = "extruded"; }
    void Visit(const hbRevolvedTool&) override { branch = "revolved"; }
    // No family in the map below leads to "tool", so a kind that falls through to this most
    // general operation fails the test.
    void Visit(const hbTool&) override { branch = "tool"; }
};

} // namespace

TEST(ToolBranchVisitor, EveryKindReachesTheOperationOfItsFamily) {
    // The lookup uses at(), which throws for a missing key, so a kind with a new family needs an
    // entry here before the loop can pass.
    const std::map<int32_t, std::string> branchOfFamily = {{0, "revolved"}, {1, "extruded"},      {2, "wire"},
                                                           {3, "sawing"},   {4, "optic diamond"}, {5, "speed shape"},
                                                           {20, "generic"}};
    for (const auto& kind : tooltest::AllToolKinds()) {
        SCOPED_TRACE(kind.name);
        BranchRecorder recorder;
        kind.tool->Accept(recorder);
        EXPECT_EQ(recorder.branch, branchOfFamily.at(kind.family));
    }
}
