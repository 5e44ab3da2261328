/*
 * Checks a solid backed by a triangle mesh: its extents, its ownership of the mesh and how code
 * meant for revolved solids reacts to it. Clones and solids built from a pointer share one mesh,
 * and a unit change must leave a mesh with other owners alone. Since a mesh has no profile, the
 * extractor, the cast and the part validation refuse it.
 */
#include <gtest/gtest.h>

#include "mesh/hbTMesh.h"
#include "tools/parts/hbCuttingPartDefinition.h"
#include "tools/solids/hbMeshSolidDefinition.h"
#include "tools/solids/hbRevolvedSolidExtractor.h"
#include "tools/shaft/hbToolShaft.h"
#include "tools/solids/hbSolidDefinitionCloner.h"
#include "tools/tests/TestTools.h"
#include "tools/tests/ToolTestSupport.h"
#include "tools/validation/hbCastToRevolvedSolid.h"
#include "tools/validation/hbPartProfileValidators.h"

using namespace cadcam;
using tooltest::CodeOf;
using tooltest::ErrorOf;
using Mesh = hbTMesh<double>;
using Point3 = hbTPoint3d<double>;

namespace {

// One triangle spanning x 1..4, y 0..2, z -1..5, and an unused point far away.
Mesh Triangle(measures::hbUnitSystem units = 1) {
    // The fourth point belongs to no triangle; it would stretch the box to 100 if the extents were
    // taken from the point list.
    Mesh::PointVector points{{1, 0, -1}, {4, 2, 0}, {2, 1, 5}, {100, 100, 100}};
    Mesh::TriangleVector triangles(1);
    triangles[0].vertexIndices[0] = 0;
    triangles[0].vertexIndices[1] = 1;
    triangles[0].vertexIndices[2] = 2;
    return Mesh(points, triangles, units);
}

} // namespace

TEST(MeshSolid, ExtentsComeFromTheMeshBox) {
    const hbMeshSolidDefinition<double> solid(Triangle(2));
    EXPECT_EQ(solid.GetUnitSystem(), measures::inch);
    // Height is the z range, 5 - (-1) = 6, and the planar box pairs x with z, leaving y out: (1,
    // -1) to (4, 5).
    EXPECT_EQ(solid.GetHeight(), 6);
    const hb2dBoundingBox<double> planar = solid.GetPlanarBoundingBox();
    EXPECT_EQ(planar.min, (hbTPoint2d<double>(1, -1)));
    EXPECT_EQ(planar.max, (hbTPoint2d<double>(4, 5)));
    EXPECT_EQ(solid.GetBoundingBox3d().max, (Point3{4, 2, 5}));
    EXPECT_TRUE(solid.GetPlanarContour().IsNull());
}

TEST(MeshSolid, MeshesWithoutExtent) {
    const hbMeshSolidDefinition<double> empty(Mesh(1));
    EXPECT_EQ(empty.GetHeight(), 0);
    EXPECT_FALSE(empty.GetPlanarBoundingBox().IsInitialized());
    // A mesh with points but no triangles has no box either, yet asking for its height throws
    // where the empty mesh gives 0.
    const hbMeshSolidDefinition<double> pointsOnly(Mesh({{1, 2, 3}}, {}, 1));
    EXPECT_EQ(ErrorOf([&] { pointsOnly.GetHeight(); }), (std::pair<int32_t, std::wstring>{0, L"Uninitialized bounding box used"}));
    EXPECT_FALSE(pointsOnly.GetPlanarBoundingBox().IsInitialized());
    EXPECT_EQ(ErrorOf([] { hbMeshSolidDefinition<double>(hbMeshSolidDefinition<double>::MeshPointer()); }).second,
              tooltest::nullPointer);
}

TEST(MeshSolid, ConstructionCopiesOrShares) {
    const Mesh mesh = Triangle();
    const hbMeshSolidDefinition<double> copied(mesh);
    // A mesh passed by reference is copied, so the solid does not depend on the caller's object.
    EXPECT_NE(copied.GetMesh().get(), &mesh);
    const hbMeshSolidDefinition<double>::MeshPointer shared(new Mesh(mesh));
    const hbMeshSolidDefinition<double> sharing(shared);
    EXPECT_EQ(sharing.GetMesh().get(), shared.get());
}

TEST(MeshSolid, ClonesShareTheMeshUntilAUnitChange) {
    const hbMeshSolidDefinition<double> source(Triangle());
    misc::hbAutoPointer<hbSolidDefinition<double>> copy;
    // The cloner writes its result into copy, which therefore holds no solid until Accept has run.
    hbSolidDefinitionCloner<double> cloner(copy);
    source.Accept(cloner);
    auto& clone = dynamic_cast<hbMeshSolidDefinition<double>&>(*copy);
    EXPECT_EQ(clone.GetMesh().get(), source.GetMesh().get());

    clone.ChangeUnits(measures::inch, false);
    EXPECT_NE(clone.GetMesh().get(), source.GetMesh().get());
    EXPECT_EQ(clone.GetUnitSystem(), measures::inch);
    EXPECT_EQ(clone.GetMesh()->GetUnitSystem(), measures::inch);
    EXPECT_NEAR(clone.GetHeight(), 6 / 25.4, 1e-6);
    // The source and its mesh are untouched.
    EXPECT_EQ(source.GetHeight(), 6);
    EXPECT_EQ(source.GetMesh()->GetUnitSystem(), measures::metric);

    // A mesh held by this solid alone is converted in place; the round trip comes back within
    // the single-precision factor of the mesh conversion.
    const Mesh* own = clone.GetMesh().get();
    // The raw pointer own adds no owner; a MeshPointer kept here would make the mesh shared, and
    // the change would then have to produce a new one.
    clone.ChangeUnits(measures::metric, false);
    EXPECT_EQ(clone.GetMesh().get(), own);
    EXPECT_NEAR(clone.GetHeight(), 6, 1e-5);
    // With true the unit is changed without scaling: the height stays 6, where false would give
    // about 0.236.
    clone.ChangeUnits(measures::inch, true);
    EXPECT_NEAR(clone.GetHeight(), 6, 1e-5);
}

TEST(MeshSolid, IsNotARevolvedSolid) {
    const hbMeshSolidDefinition<double> solid(Triangle());
    hbRevolvedSolidExtractor<double> extractor;
    EXPECT_EQ(CodeOf([&] { solid.Accept(extractor); }), 2172);
    EXPECT_EQ(ErrorOf([&] { CastToRevolvedSolid(solid); }).second,
              L"Illegal conversion of hbMeshSolidDefinition& to hbRevolvedSolidDefinition& type object");
    EXPECT_EQ(CodeOf([&] { ValidateCuttingPart(hbCuttingPartDefinition<double>(solid)); }), 2172);
}

TEST(MeshSolid, MeshHolderIsAcceptedUncheckedMeshShaftPartIsNot) {
    const hbMeshSolidDefinition<double> solid(Triangle());
    // Code -1 stands for no exception: the tool takes a mesh as holder and arbor although neither
    // has a profile to check.
    EXPECT_EQ(CodeOf([&] {
                  tooltest::TestRevolvedTool(hbHolderDefinition<double>(solid), hbArborDefinition<double>(solid), 1);
              }),
              -1);
    const hbToolShaft::Shaft shaft{hbToolShaft::PartPointer(new hbCuttingPartDefinition<double>(solid))};
    EXPECT_EQ(CodeOf([&] { hbToolShaft::MakeValidatedShaft(shaft); }), 2172);
    // Analysis without prior validation fails too, but with the text of the cast.
    EXPECT_EQ(ErrorOf([&] { hbToolShaft::AnalyseShaft(shaft); }).second,
              L"Illegal conversion of hbMeshSolidDefinition& to hbRevolvedSolidDefinition& type object");
}
