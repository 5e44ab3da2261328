/*
 * Checks a visitor that picks the mesh out of a solid definition. A solid's Accept calls back into
 * the getter, which records whether the solid was a mesh and, if so, holds its own copy of it. The
 * flag describes the latest visit, while the held mesh outlives later visits to other kinds of
 * solid. Callers therefore have to read isMesh before they trust GetMesh.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "mesh/hbTMesh.h"
#include "tools/solids/hbContourTurningSolidDefinition.h"
#include "tools/solids/hbExtrudedSolidDefinition.h"
#include "tools/solids/hbMeshSolidDefinition.h"
#include "tools/solids/hbSolidDefMeshVisitorGetter.h"
#include "tools/solids/hbTurningSolidDefinition.h"
#include "tools/solids/hbWireSolidDefinition.h"
#include "tools/tests/TestTools.h"

using namespace cadcam;
using Mesh = hbTMesh<double>;

namespace {

// The normal is simply set here and is not derived from the three points.
Mesh Triangle(measures::hbUnitSystem units) {
    Mesh::PointVector points{{1, 0, -1}, {4, 2, 0}, {2, 1, 5}};
    Mesh::TriangleVector triangles(1);
    triangles[0].vertexIndices[0] = 0;
    triangles[0].vertexIndices[1] = 1;
    triangles[0].vertexIndices[2] = 2;
    triangles[0].normal = {0, 0, 1};
    return Mesh(points, triangles, units);
}

} // namespace

TEST(SolidDefMeshVisitorGetter, MeshSolidGivesACopyOfItsMesh) {
    const hbMeshSolidDefinition<double> solid(Triangle(measures::inch));
    hbSolidDefMeshVisitorGetter<double> getter;
    // Before any visit the getter reports no mesh and its pointer tests false.
    EXPECT_FALSE(getter.isMesh);
    EXPECT_FALSE(getter.GetMesh());

    solid.Accept(getter);
    ASSERT_TRUE(getter.isMesh);
    const misc::hbAutoPointer<Mesh> mesh = getter.GetMesh();
    ASSERT_TRUE(mesh);
    // Different addresses with equal points, triangles, units and tolerance show a deep copy
    // rather than a shared mesh.
    EXPECT_NE(mesh.get(), solid.GetMesh().get());
    EXPECT_EQ(mesh->GetPoints(), solid.GetMesh()->GetPoints());
    EXPECT_EQ(mesh->GetTriangles(), solid.GetMesh()->GetTriangles());
    EXPECT_EQ(mesh->GetUnitSystem(), measures::inch);
    EXPECT_EQ(mesh->GetTolerance(), solid.GetMesh()->GetTolerance());

    // The copy is the caller's: changing it leaves the solid's mesh alone.
    mesh->GetPoints()[0] = {7, 7, 7};
    EXPECT_EQ(solid.GetMesh()->GetPoints()[0], (hbTPoint3d<double>(1, 0, -1)));

    // A second visit replaces the held mesh by a new copy.
    solid.Accept(getter);
    EXPECT_NE(getter.GetMesh().get(), mesh.get());
    EXPECT_EQ(getter.GetMesh()->GetPoints()[0], (hbTPoint3d<double>(1, 0, -1)));
}

TEST(SolidDefMeshVisitorGetter, OtherKindsAreNoMeshAndKeepTheHeldMesh) {
    const hbMeshSolidDefinition<double> meshSolid(Triangle(measures::metric));
    const auto revolved = tooltest::RevolvedSolid({{5, 0}, {5, 10}});
    const hbWireSolidDefinition<double> wire(1, 1, 1, false);
    const hbTurningSolidDefinition<double> turning(1);
    const hbContourTurningSolidDefinition<double> contourTurning(hb2dContour<double>(), 1);
    const hbExtrudedSolidDefinition<double> extruded({}, {0, 0, 1}, 1);
    // The last entry calls Visit through a base reference. That selects the overload for the plain
    // base, whereas Accept on the same wire would select the wire's overload.
    const std::vector<std::function<void(hbSolidDefMeshVisitorGetter<double>&)>> visits = {
        [&](auto& g) { revolved.Accept(g); },
        [&](auto& g) { wire.Accept(g); },
        [&](auto& g) { turning.Accept(g); },
        [&](auto& g) { contourTurning.Accept(g); },
        [&](auto& g) { extruded.Accept(g); },
        [&](auto& g) { g.Visit(static_cast<const hbSolidDefinition<double>&>(wire)); },
    };
    for (std::size_t i = 0; i < visits.size(); ++i) {
        hbSolidDefMeshVisitorGetter<double> fresh;
        visits[i](fresh);
        EXPECT_FALSE(fresh.isMesh) << i;
        EXPECT_FALSE(fresh.GetMesh()) << i;

        hbSolidDefMeshVisitorGetter<double> used;
        meshSolid.Accept(used);
        // The getter keeps the mesh alive, so the bare address can be compared after the next
        // visit to show that the very same object is still held.
        const Mesh* held = used.GetMesh().get();
        visits[i](used);
        EXPECT_FALSE(used.isMesh) << i;
        EXPECT_EQ(used.GetMesh().get(), held) << i;
    }
}
