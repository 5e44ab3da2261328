// The half-space polyhedron mesher, the three-plane intersector and the two point clean-up
// passes, in float and double.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mesh/tests/MeshTestHelpers.h"
#include "mesh/tests/support/hbMeshValidation.h"
#include "toolmesh/diamond/hbConvexMeshFromPlanes.h"
#include "toolmesh/diamond/hbMeshPointCleanup.h"
#include "toolmesh/diamond/hbPlaneIntersector.h"

namespace {

using namespace cadcam;
using meshtest::ErrorOf;

template <class T>
class PlaneMeshTests : public ::testing::Test {
protected:
    using P = hbTPoint3d<T>;
    using Planes = std::vector<hbPlane<T>>;
    static constexpr T eps = intersect::hbPlaneIntersector<T>::epsilon;

    // The unit cube [0, 1]^3: three planes through the origin, three through (1, 1, 1).
    static Planes Cube() {
        return {{P(-1, 0, 0), 0}, {P(0, -1, 0), 0}, {P(0, 0, -1), 0},
                {P(1, 0, 0), 1},  {P(0, 1, 0), 1},  {P(0, 0, 1), 1}};
    }
    static const hbPlane<T> noSplit;
};

template <class T>
const hbPlane<T> PlaneMeshTests<T>::noSplit{hbTPoint3d<T>(0, 0, 1), 100};

using Coordinates = ::testing::Types<float, double>;
TYPED_TEST_SUITE(PlaneMeshTests, Coordinates);

TYPED_TEST(PlaneMeshTests, ThreePlanesMeetInOnePoint) {
    using T = TypeParam;
    using P = hbTPoint3d<T>;
    P point(7, 7, 7);
    ASSERT_TRUE(intersect::hbPlaneIntersector<T>::TryIntersectThreePlanes(P(1, 0, 0), 2, P(0, 1, 0), 3, P(0, 0, 1), -4,
                                                                          point));
    EXPECT_EQ(point, P(2, 3, -4));
    // Oblique planes: the point lies on all three.
    const std::vector<hbPlane<T>> oblique = {BuildPlane(P(1, 1, 0), P(1, 2, 3)), BuildPlane(P(0, 1, 1), P(1, 2, 3)),
                                             BuildPlane(P(1, 0, 2), P(1, 2, 3))};
    intersect::hbPlaneIntersector<T>::IntersectThreePlanes(point, oblique[0], oblique[1], oblique[2]);
    EXPECT_NEAR(point.x, 1, 10 * this->eps);
    EXPECT_NEAR(point.y, 2, 10 * this->eps);
    EXPECT_NEAR(point.z, 3, 10 * this->eps);
}

// Two parallel planes (or three planes through one line) give no point: the Try form reports
// false and leaves the point; the raising form names itself and leaves (0, 0, 0).
TYPED_TEST(PlaneMeshTests, PlanesWithoutACommonPoint) {
    using T = TypeParam;
    using P = hbTPoint3d<T>;
    using I = intersect::hbPlaneIntersector<T>;
    const std::wstring failed = std::is_same_v<T, float>
                                    ? L"intersect::hbPlaneIntersector<float>::IntersectThreePlanes: failed"
                                    : L"intersect::hbPlaneIntersector<double>::IntersectThreePlanes: failed";
    struct Case {
        std::string name;
        hbPlane<T> a, b, c;
    };
    const std::vector<Case> cases = {
        {"parallel pair", {P(1, 0, 0), 0}, {P(1, 0, 0), 2}, {P(0, 0, 1), 0}},
        {"opposite pair", {P(0, 1, 0), 1}, {P(0, 0, 1), 0}, {P(0, -1, 0), 1}},
        {"repeated plane", {P(0, 1, 0), 1}, {P(0, 1, 0), 1}, {P(0, 0, 1), 0}},
        {"three planes through the z axis", {P(1, 0, 0), 0}, {P(0, 1, 0), 0}, BuildPlane(P(1, 1, 0), P(0, 0, 0))},
    };
    for (const Case& c : cases) {
        P point(7, 7, 7);
        EXPECT_FALSE(I::TryIntersectThreePlanes(c.a.normal, c.a.d, c.b.normal, c.b.d, c.c.normal, c.c.d, point))
            << c.name;
        EXPECT_EQ(point, P(7, 7, 7)) << c.name;
        EXPECT_EQ(ErrorOf([&] { I::IntersectThreePlanes(point, c.a, c.b, c.c); }), std::make_pair(0, failed))
            << c.name;
        EXPECT_EQ(point, P(0, 0, 0)) << c.name;
    }
}

// The unit cube: 12 hull triangles on 36 points, outward, volume 1; split at a face, that face's
// two triangles go (the split plane negated too), the points stay.
TYPED_TEST(PlaneMeshTests, UnitCube) {
    using T = TypeParam;
    using P = hbTPoint3d<T>;
    const auto cube = BuildConvexMeshFromPlanes(this->Cube(), this->noSplit, 2);
    EXPECT_EQ(cube->GetTriangleCount(), 12u);
    EXPECT_EQ(cube->GetPoints().size(), 36u);
    EXPECT_EQ(cube->GetUnitSystem(), 2u);
    for (const auto& triangle : cube->GetTriangles())
        EXPECT_EQ(triangle.normal, P(0, 0, 0));
    const auto report = meshtest::ExpectClosedOutwardMesh(*cube, "unit cube");
    EXPECT_NEAR(report.Volume(), 1, 1e-5);
    // Every triangle winds counterclockwise seen from outside: its right-hand normal points away
    // from the centre.
    for (std::size_t t = 0; t < cube->GetTriangleCount(); ++t) {
        const P a = cube->GetTriangleVertex(t, 0), b = cube->GetTriangleVertex(t, 1), c = cube->GetTriangleVertex(t, 2);
        EXPECT_GT(Dot(Cross(b - a, c - a), a - P(0.5, 0.5, 0.5)), 0) << "triangle " << t;
    }

    for (const hbPlane<T>& split : {hbPlane<T>{P(0, 0, 1), 1}, hbPlane<T>{P(0, 0, -1), -1}}) {
        const auto open = BuildConvexMeshFromPlanes(this->Cube(), split, 1);
        EXPECT_EQ(open->GetTriangleCount(), 10u);
        EXPECT_EQ(open->GetPoints().size(), 36u);
        for (std::size_t t = 0; t < open->GetTriangleCount(); ++t)
            EXPECT_FALSE(open->GetTriangleVertex(t, 0).z == 1 && open->GetTriangleVertex(t, 1).z == 1 &&
                         open->GetTriangleVertex(t, 2).z == 1);
        meshtest::ExpectValidMesh(*open, "cube open at z = 1", 1, 1);
    }
}

// A candidate outside a plane by no more than epsilon counts as inside: a seventh plane half an
// epsilon inside the face x = 1 keeps the face's corners; one two epsilons inside drops them.
TYPED_TEST(PlaneMeshTests, PointsWithinEpsilonOfAPlaneCountAsInside) {
    using T = TypeParam;
    using P = hbTPoint3d<T>;
    for (const T within : {T(0.5), T(2)}) {
        auto planes = this->Cube();
        planes.push_back({P(1, 0, 0), 1 - within * this->eps});
        const auto mesh = BuildConvexMeshFromPlanes(planes, this->noSplit, 1);
        bool cornerAtOne = false;
        for (const P& p : mesh->GetPoints())
            cornerAtOne |= p.x == 1;
        EXPECT_EQ(cornerAtOne, within < 1) << within << " epsilon inside";
        meshtest::ExpectClosedOutwardMesh(*mesh, "cube with a seventh plane");
    }
}

// Redundant and repeated planes change nothing; half-spaces without common volume give an
// empty mesh, no error.
TYPED_TEST(PlaneMeshTests, RedundantAndEmptyPlaneLists) {
    using T = TypeParam;
    using P = hbTPoint3d<T>;
    auto planes = this->Cube();
    planes.push_back(planes[3]);
    planes.push_back({P(1, 0, 0), 5});
    planes.push_back(BuildPlane(P(1, 1, 1), P(2, 2, 2)));
    const auto mesh = BuildConvexMeshFromPlanes(planes, this->noSplit, 1);
    EXPECT_NEAR(meshtest::ExpectClosedOutwardMesh(*mesh, "cube with redundant planes").Volume(), 1, 1e-5);

    for (const auto& [name, extra] : {std::pair<std::string, hbPlane<T>>{"beyond a face", {P(-1, 0, 0), -2}},
                                      {"flat: x = 1 from both sides", {P(-1, 0, 0), -1}}}) {
        auto none = this->Cube();
        none.push_back(extra);
        const auto empty = BuildConvexMeshFromPlanes(none, this->noSplit, 1);
        EXPECT_EQ(empty->GetTriangleCount(), 0u) << name;
        EXPECT_EQ(empty->GetPoints().size(), 0u) << name;
    }
    EXPECT_EQ(BuildConvexMeshFromPlanes(std::vector<hbPlane<T>>{}, this->noSplit, 1)->GetTriangleCount(), 0u);
}

// The weld joins identical points only at 0 and drops triangles that collapse and points left
// unused; with a reach, the last unique point within it wins.
TYPED_TEST(PlaneMeshTests, WeldMeshPoints) {
    using T = TypeParam;
    using P = hbTPoint3d<T>;
    using Mesh = hbTMesh<T>;
    const auto triangle = [](uint32_t a, uint32_t b, uint32_t c, T tag) {
        typename Mesh::Triangle t;
        t.vertexIndices[0] = a;
        t.vertexIndices[1] = b;
        t.vertexIndices[2] = c;
        t.normal = P(tag, 0, 0);
        return t;
    };
    const T tiny = 10 * this->eps;
    // 0 and 3 are identical, 4 lies tiny away from 1, 5 is used by no triangle.
    const typename Mesh::PointVector points = {P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(0, 0, 0), P(1 + tiny, 0, 0),
                                               P(5, 5, 5), P(0, 0, 1)};
    const typename Mesh::TriangleVector triangles = {triangle(0, 1, 2, 1), triangle(3, 4, 6, 2),
                                                     triangle(0, 3, 2, 3), triangle(2, 1, 6, 4)};
    Mesh exact(points, triangles, 1);
    WeldMeshPoints(exact, T(0));
    // 3 joins 0 (triangle 3 collapses); 4 stays apart from 1; 5 goes.
    ASSERT_EQ(exact.GetPoints(), (typename Mesh::PointVector{P(0, 0, 0), P(1, 0, 0), P(0, 1, 0),
                                                             P(1 + tiny, 0, 0), P(0, 0, 1)}));
    ASSERT_EQ(exact.GetTriangleCount(), 3u);
    EXPECT_EQ(exact.GetTriangles()[0], triangle(0, 1, 2, 1));
    EXPECT_EQ(exact.GetTriangles()[1], triangle(0, 3, 4, 2));
    EXPECT_EQ(exact.GetTriangles()[2], triangle(2, 1, 4, 4));

    Mesh reached(points, triangles, 1);
    WeldMeshPoints(reached, 4 * tiny * tiny);
    // 4 now joins 1: triangle 1 becomes (0, 1, 6).
    ASSERT_EQ(reached.GetPoints(),
              (typename Mesh::PointVector{P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(0, 0, 1)}));
    ASSERT_EQ(reached.GetTriangleCount(), 3u);
    EXPECT_EQ(reached.GetTriangles()[1], triangle(0, 1, 3, 2));

    // Of two unique points within reach, the later one wins.
    Mesh later({P(0, 0, 0), P(2, 0, 0), P(1, 0, 0), P(1, 5, 0), P(1, 0, 5)},
               {triangle(2, 3, 4, 1), triangle(0, 1, 3, 2)}, 1);
    WeldMeshPoints(later, T(1));
    EXPECT_EQ(later.GetTriangles()[0].vertexIndices[0], 1u);

    Mesh bad(points, {triangle(0, 1, 9, 1)}, 1);
    EXPECT_EQ(meshtest::IndexErrorOf([&] { WeldMeshPoints(bad, T(0)); }), std::make_pair(6ull, 9ull));
    EXPECT_EQ(bad.GetPoints(), points);
}

// Unused points go, the others numbered in the order the triangles first use them; a mesh that
// uses every point keeps its order even when the triangles use them in another order.
TYPED_TEST(PlaneMeshTests, RemoveUnusedMeshPoints) {
    using T = TypeParam;
    using P = hbTPoint3d<T>;
    using Mesh = hbTMesh<T>;
    const auto triangle = [](uint32_t a, uint32_t b, uint32_t c) {
        typename Mesh::Triangle t;
        t.vertexIndices[0] = a;
        t.vertexIndices[1] = b;
        t.vertexIndices[2] = c;
        return t;
    };
    const typename Mesh::PointVector points = {P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(0, 0, 1)};
    Mesh full(points, {triangle(3, 1, 2), triangle(0, 2, 1)}, 1);
    RemoveUnusedMeshPoints(full);
    EXPECT_EQ(full.GetPoints(), points);
    EXPECT_EQ(full.GetTriangles()[0], triangle(3, 1, 2));

    Mesh sparse({P(9, 9, 9), P(1, 0, 0), P(0, 1, 0), P(0, 0, 1), P(8, 8, 8)}, {triangle(3, 1, 2)}, 1);
    RemoveUnusedMeshPoints(sparse);
    EXPECT_EQ(sparse.GetPoints(), (typename Mesh::PointVector{P(0, 0, 1), P(1, 0, 0), P(0, 1, 0)}));
    EXPECT_EQ(sparse.GetTriangles()[0], triangle(0, 1, 2));

    Mesh bad(points, {triangle(0, 1, 4)}, 1);
    EXPECT_EQ(meshtest::IndexErrorOf([&] { RemoveUnusedMeshPoints(bad); }), std::make_pair(3ull, 4ull));
}

} // namespace
