#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mesh/hbMeshBuilder.h"
#include "mesh/tests/MeshTestHelpers.h"
#include "mesh/tests/support/hbMeshValidation.h"
#include "toolmesh/hbMergeMeshes.h"

namespace {

using meshtest::ErrorOf;
using Mesh = cadcam::hbTMesh<double>;
using MeshPointer = misc::hbAutoPointer<Mesh>;
using Point = cadcam::hbTPoint3d<double>;

// A mesh of the given triangles welded from a mesh builder, as the tool-mesh pieces are.
MeshPointer Soup(const std::vector<std::array<Point, 3>>& triangles, measures::hbUnitSystem units = measures::metric) {
    Mesh::Builder builder(1e-12);
    for (const auto& t : triangles)
        builder.AddTriangle(t[0], t[1], t[2]);
    MeshPointer mesh(new Mesh(units));
    mesh->WeldFrom(builder);
    return mesh;
}

// The unit square's two triangles at z = 0, facing down, and the four sides and top of the
// unit cube; the two pieces share the square's corners up to the given error.
std::vector<std::array<Point, 3>> Bottom(double error) {
    const Point a{0, 0, 0}, b{1 + error, 0, 0}, c{1, 1 - error, 0}, d{0, 1, error};
    return {{a, c, b}, {a, d, c}};
}

std::vector<std::array<Point, 3>> SidesAndTop() {
    const Point p[8] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    const int faces[5][4] = {{4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    std::vector<std::array<Point, 3>> triangles;
    for (const auto& f : faces) {
        triangles.push_back({p[f[0]], p[f[1]], p[f[2]]});
        triangles.push_back({p[f[0]], p[f[2]], p[f[3]]});
    }
    return triangles;
}

TEST(MergeMeshes, CornersSharedWithinTheToleranceBecomeOnePoint) {
    for (double error : {0.0, 0.9e-12, -0.9e-12}) {
        const std::string name = "error " + std::to_string(error);
        Mesh target(measures::metric);
        const cadcam::hbMeshPointers pieces = {Soup(SidesAndTop()), Soup(Bottom(error)), MeshPointer(new Mesh(1))};
        cadcam::MergeMeshes(target, pieces.begin(), pieces.end());
        EXPECT_EQ(target.GetPoints().size(), 8u) << name;
        EXPECT_EQ(target.GetTriangleCount(), 12u) << name;
        EXPECT_NEAR(meshtest::ExpectClosedOutwardMesh(target, name).Volume(), 1, 1e-11) << name;
        EXPECT_TRUE(target.IsBoundingBoxDirty()) << name;
    }
    // Just beyond the tolerance the corners stay apart.
    Mesh target(measures::metric);
    const cadcam::hbMeshPointers pieces = {Soup(SidesAndTop()), Soup(Bottom(2e-12))};
    cadcam::MergeMeshes(target, pieces.begin(), pieces.end());
    EXPECT_EQ(target.GetPoints().size(), 11u);
}

TEST(MergeMeshes, TrianglesThatArriveCollapsedAreDropped) {
    // WeldFrom joins two corners 1.8e-12 apart that both lie within 1e-12 of a third point, so
    // the second triangle of this piece arrives with a repeated vertex.
    Mesh::Builder builder(1e-12);
    builder.AddTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    builder.AddTriangle({0.5e-12, -0.9e-12, 0}, {0.5e-12, 0.9e-12, 0}, {0.5, 0.5, 1});
    MeshPointer piece(new Mesh(measures::metric));
    piece->WeldFrom(builder);
    ASSERT_EQ(piece->GetTriangleCount(), 2u);
    for (bool emptyTarget : {true, false}) {
        MeshPointer target = emptyTarget ? MeshPointer(new Mesh(measures::metric)) : Soup(SidesAndTop());
        const cadcam::hbMeshPointers pieces = {piece};
        cadcam::MergeMeshes(*target, pieces.begin(), pieces.end());
        EXPECT_EQ(target->GetTriangleCount(), emptyTarget ? 1u : 11u) << emptyTarget;
        EXPECT_EQ(meshtest::ValidateMesh(*target).degenerateTriangles, 0u) << emptyTarget;
    }
}

TEST(MergeMeshes, BadInputsRaiseBeforeTheTargetChanges) {
    struct Case {
        std::string name;
        MeshPointer bad;
        std::pair<int32_t, std::wstring> error;
    };
    MeshPointer coarse = Soup(Bottom(0));
    Mesh::Builder builder(1e-6);
    builder.AddTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    coarse->WeldFrom(builder);
    const std::vector<Case> cases = {
        {"inches", Soup(Bottom(0), measures::inch), meshtest::unitsDiffer},
        {"coarser tolerance", coarse, meshtest::precisionDiffers},
        {"empty pointer", MeshPointer(), meshtest::nullPointer},
    };
    for (const Case& c : cases) {
        MeshPointer target = Soup(SidesAndTop());
        const Mesh before = *target;
        // The bad input comes last: the good ones before it must not have been merged.
        const cadcam::hbMeshPointers pieces = {Soup(Bottom(0)), c.bad};
        EXPECT_EQ(ErrorOf([&] { cadcam::MergeMeshes(*target, pieces.begin(), pieces.end()); }), c.error) << c.name;
        EXPECT_EQ(target->GetPoints(), before.GetPoints()) << c.name;
        EXPECT_EQ(target->GetTriangles(), before.GetTriangles()) << c.name;
    }
    // An empty range leaves the target alone.
    MeshPointer target = Soup(SidesAndTop());
    const cadcam::hbMeshPointers none;
    cadcam::MergeMeshes(*target, none.begin(), none.end());
    EXPECT_EQ(target->GetPoints().size(), 8u);
}

} // namespace
