// The extruded branch's mesh: the ten typed turning kinds converted at the chord tolerance on
// every GetMesh, generic extruded tools as they are; cutting part, arbor and holder in that
// order; the non-cutting part never.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mesh/tests/MeshTestHelpers.h"
#include "tools/extruded/hbGenericExtrudedTool.h"
#include "tools/parts/hbCuttingPartDefinition.h"
#include "tools/revolved/hbEndMill.h"
#include "toolmesh/hbExtrudedToolMeshCreator.h"
#include "toolmesh/tests/BranchTools.h"
#include "toolmesh/tests/ToolMeshTestTools.h"

namespace {

using namespace cadcam;
using namespace toolmeshtest;
using meshtest::ErrorOf;

template <class T>
typename hbToolMeshBase<T>::MeshPointer MeshOf(const hbTool& tool, int flags, T tolerance = T(drawingTolerance)) {
    hbExtrudedToolMeshCreator<T> creator(tool, tolerance, T(0), flags, {});
    typename hbToolMeshBase<T>::MeshPointer mesh;
    creator.GetMesh(mesh, false);
    return mesh;
}

// The corner points of the triangles from first on, in order.
template <class T>
std::vector<hbTPoint3d<T>> Corners(const hbTMesh<T>& mesh, std::size_t first, std::size_t count) {
    std::vector<hbTPoint3d<T>> corners;
    for (std::size_t t = first; t < first + count; ++t)
        for (std::size_t k = 0; k < 3; ++k)
            corners.push_back(mesh.GetTriangleVertex(t, k));
    return corners;
}

template <class T>
void ExpectTurningKindMeshes(const TurningKind& kind, const std::string& form) {
    const std::string name = kind.name + ", " + form;
    const auto cutting = MeshOf<T>(*kind.tool, 1);
    const auto holder = MeshOf<T>(*kind.tool, 8);
    const auto cuttingReport = meshtest::ExpectClosedOutwardMesh(*cutting, name + ", insert");
    const auto holderReport =
        meshtest::ExpectClosedOutwardMesh(*holder, name + ", holder", meshtest::ValidateMesh(*holder).shells.size());
    EXPECT_GT(cuttingReport.Volume(), 0) << name;
    EXPECT_GT(holderReport.Volume(), 0) << name;
    // The converted tool's arbor has no size and a generic extruded tool no non-cutting part.
    EXPECT_EQ(MeshOf<T>(*kind.tool, 2)->GetTriangleCount(), 0u) << name;
    EXPECT_EQ(MeshOf<T>(*kind.tool, 4)->GetTriangleCount(), 0u) << name;
    // Insert first, then holder, whatever other bits are set.
    for (const int flags : {9, 13, 15}) {
        const auto both = MeshOf<T>(*kind.tool, flags);
        const std::string flagName = name + ", flags " + std::to_string(flags);
        ASSERT_EQ(both->GetTriangleCount(), cutting->GetTriangleCount() + holder->GetTriangleCount()) << flagName;
        EXPECT_EQ(Corners(*both, 0, cutting->GetTriangleCount()), Corners(*cutting, 0, cutting->GetTriangleCount()))
            << flagName;
        EXPECT_EQ(Corners(*both, cutting->GetTriangleCount(), holder->GetTriangleCount()),
                  Corners(*holder, 0, holder->GetTriangleCount()))
            << flagName;
        meshtest::ExpectClosedOutwardMesh(*both, flagName, 1 + holderReport.shells.size());
    }
}

TEST(ExtrudedToolMeshCreatorTests, EveryTurningKindGivesAClosedInsertAndHolder) {
    for (const TurningKind& kind : TurningKinds()) {
        ExpectTurningKindMeshes<double>(kind, "double");
        ExpectTurningKindMeshes<float>(kind, "float");
    }
}

// The insert is extruded from y = 0 to -depth, the holder from 0.005 behind it.
TEST(ExtrudedToolMeshCreatorTests, TheInsertIsExtrudedByTheInsertDepth) {
    for (const TurningKind& kind : TurningKinds()) {
        const auto cutting = MeshOf<double>(*kind.tool, 1);
        const auto& box = cutting->GetBoundingBox();
        EXPECT_NEAR(box.max.y, 0, 1e-12) << kind.name;
        EXPECT_NEAR(box.min.y, -kind.tool->GetInsertDepth(), 1e-12) << kind.name;
        // The holder starts 0.005 behind the insert's face.
        EXPECT_NEAR(MeshOf<double>(*kind.tool, 8)->GetBoundingBox().max.y, -0.005, 1e-12) << kind.name;
        // Float meshes the same triangles, corners within float rounding.
        const auto single = MeshOf<float>(*kind.tool, 9);
        const auto twin = MeshOf<double>(*kind.tool, 9);
        ASSERT_EQ(single->GetTriangleCount(), twin->GetTriangleCount()) << kind.name;
        for (std::size_t t = 0; t < twin->GetTriangleCount(); ++t)
            for (std::size_t k = 0; k < 3; ++k) {
                const auto a = single->GetTriangleVertex(t, k);
                const auto b = twin->GetTriangleVertex(t, k);
                ASSERT_NEAR(a.x, b.x, 1e-4) << kind.name;
                ASSERT_NEAR(a.y, b.y, 1e-4) << kind.name;
                ASSERT_NEAR(a.z, b.z, 1e-4) << kind.name;
            }
    }
}

// A typed tool is converted anew by every GetMesh: a unit change made between two calls shows.
TEST(ExtrudedToolMeshCreatorTests, EveryGetMeshConvertsTheToolAsItIsThen) {
    hbRoundTurningTool tool(TurningHolder(5, 8), 10, 1);
    hbExtrudedToolMeshCreator<double> creator(tool, drawingTolerance, 0, 1, {});
    hbToolMeshBase<double>::MeshPointer millimetres, again, inches;
    creator.GetMesh(millimetres, false);
    creator.GetMesh(again, false);
    EXPECT_NE(millimetres.get(), again.get());
    EXPECT_EQ(millimetres->GetPoints(), again->GetPoints());
    tool.ChangeUnits(2, false);
    creator.GetMesh(inches, false);
    EXPECT_EQ(inches->GetUnitSystem(), 2);
    const auto& mm = millimetres->GetBoundingBox();
    const auto& in = inches->GetBoundingBox();
    // The chord tolerance stays 0.0047589, now in inches.
    EXPECT_NEAR(in.max.x - in.min.x, (mm.max.x - mm.min.x) / 25.4, 2 * drawingTolerance);
    meshtest::ExpectClosedOutwardMesh(*inches, "inches");
}

TEST(ExtrudedToolMeshCreatorTests, AGenericExtrudedToolIsMeshedAsItIs) {
    const hbGenericExtrudedTool tool(
        hbCuttingPartDefinition<double>(tooltest::RevolvedSolid({{0, 0}, {5, 0}, {5, 20}, {0, 20}})),
        CreateCylindricalHolder(40, 60, 1), 1);
    for (const int flags : {1, 8, 9}) {
        const std::string name = "flags " + std::to_string(flags);
        const auto mesh = MeshOf<double>(tool, flags);
        const std::size_t shells = (flags & 1) + ((flags & 8) ? 1 : 0);
        const auto report = meshtest::ExpectClosedOutwardMesh(*mesh, name, shells);
        double volume = 0;
        if (flags & 1)
            volume += Cylinder(5, 20);
        if (flags & 8)
            volume += Cylinder(20, 60);
        EXPECT_NEAR(report.Volume(), volume, 2 * drawingTolerance * (report.shells[0].area + report.shells.back().area))
            << name;
    }
    hbExtrudedToolMeshCreator<double> creator(tool, drawingTolerance, 0, 1, {});
    hbToolMeshBase<double>::MeshPointer mesh;
    creator.GetMesh(mesh, false);
    EXPECT_TRUE(creator.partMeshGenerated);
}

TEST(ExtrudedToolMeshCreatorTests, ErrorsNameWhatIsWrong) {
    const auto chainSaw = ChainSaw({});
    EXPECT_EQ(ErrorOf([&] { MeshOf<float>(chainSaw, 1); }),
              (std::pair<int32_t, std::wstring>{
                  0, L"cadcam::hbExtrudedToolMeshCreator<float>::Default: hbExtrudedToolMeshCreator: unexpected tool"}));
    const hbEndMill endMill(10, CreateCylindricalHolder(40, 60, 1), 50, 30, CreateCylindricalArbor(20, 40, 1), 1);
    EXPECT_EQ(ErrorOf([&] { MeshOf<double>(endMill, 1); }),
              (std::pair<int32_t, std::wstring>{
                  0, L"cadcam::hbExtrudedToolMeshCreator<double>::Default: hbExtrudedToolMeshCreator: unexpected tool"}));

    // The conversion refuses a chord tolerance of 0.
    const hbRoundTurningTool round(TurningHolder(5, 8), 10, 1);
    EXPECT_EQ(ErrorOf([&] { MeshOf<double>(round, 1, 0.0); }),
              (std::pair<int32_t, std::wstring>{0, L"cadcam::hbTypedExtrudedToGenericExtrudedConverter::Convert: "
                                                   L"Profile tolerance must be greater than zero."}));

    // A generic extruded tool whose holder is a turning solid: refused only when the holder is asked for.
    const hbGenericExtrudedTool turningHolder(
        hbCuttingPartDefinition<double>(tooltest::RevolvedSolid({{0, 0}, {5, 0}, {5, 20}, {0, 20}})),
        TurningHolder(5, 8), 1);
    EXPECT_EQ(ErrorOf([&] { MeshOf<double>(turningHolder, 8); }).first, 2030);
    EXPECT_EQ(ErrorOf([&] { MeshOf<double>(turningHolder, 1); }), meshtest::noError);

    // A part in inches in a millimetre tool.
    const hbGenericExtrudedTool inches(
        hbCuttingPartDefinition<double>(tooltest::RevolvedSolid({{0, 0}, {5, 0}, {5, 20}, {0, 20}}, 2)),
        CreateCylindricalHolder(40, 60, 1), 1);
    hbExtrudedToolMeshCreator<double> creator(inches, drawingTolerance, 0, 1, {});
    hbToolMeshBase<double>::MeshPointer out;
    EXPECT_EQ(ErrorOf([&] { creator.GetMesh(out, false); }), meshtest::unitsDiffer);
    EXPECT_TRUE(out.IsNull());
}

} // namespace
