/*
 * Tests which triangles the mesh builder accepts and what it stores for them. A triangle with
 * coincident corners or without area is dropped silently, while one with a coordinate beyond the
 * limit raises an error; coincidence is tested first. An accepted triangle adds three new points
 * and either a computed or a given normal. Points are not shared at this stage, so a triangle's
 * indices follow directly from its position.
 */
#include <gtest/gtest.h>

#include <limits>

#include "mesh/hbMeshBuilder.h"
#include "mesh/tests/MeshTestHelpers.h"

using namespace cadcam;
using meshtest::ErrorOf;

template <class T>
class MeshBuilderTest : public ::testing::Test {
protected:
    using P = hbTPoint3d<T>;
    static constexpr T tol = hbDefaultMeshTolerance<T>;
};
using Coordinates = ::testing::Types<float, double>;
TYPED_TEST_SUITE(MeshBuilderTest, Coordinates);

TYPED_TEST(MeshBuilderTest, AddTriangleStoresTheUnnormalisedCrossProduct) {
    using P = typename TestFixture::P;
    hbMeshBuilder<TypeParam> builder(TestFixture::tol);
    builder.AddTriangle(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0));
    builder.AddTriangle(P(0, 0, 0), P(0, 2, 0), P(2, 0, 0));  // clockwise seen from +z, area 2
    ASSERT_EQ(builder.GetTriangles().size(), 2u);
    EXPECT_EQ(builder.GetTriangles()[0].normal, P(0, 0, 1));
    // The normal's length is twice the area and its sign follows the corner order: (0, 2, 0) x (2,
    // 0, 0) gives (0, 0, -4) for an area of 2.
    EXPECT_EQ(builder.GetTriangles()[1].normal, P(0, 0, -4));
}

TYPED_TEST(MeshBuilderTest, EveryAcceptedTriangleBringsThreePointsOfItsOwn) {
    using P = typename TestFixture::P;
    hbMeshBuilder<TypeParam> builder(TestFixture::tol);
    const P a(0, 0, 0), b(1, 0, 0), c(0, 1, 0), d(1, 1, 0);
    builder.AddTriangle(a, b, c);
    builder.AddTriangle(a, b, b);  // dropped: coincident corners
    builder.AddTriangle(b, d, c);  // shares an edge with the first
    builder.AddTriangle(a, b, c);  // the same triangle again
    const auto& points = builder.GetPoints();
    const auto& triangles = builder.GetTriangles();
    // Three accepted triangles give nine points, although only four positions differ. The dropped
    // one adds none, so corner c of triangle t stays at index 3 * t + c.
    ASSERT_EQ(points.size(), 9u);
    ASSERT_EQ(triangles.size(), 3u);
    for (uint32_t t = 0; t < 3; ++t) {
        for (uint32_t c = 0; c < 3; ++c)
            EXPECT_EQ(triangles[t].GetVertexIndex(c), 3 * t + c) << "triangle " << t << " corner " << c;
    }
    EXPECT_EQ(points[3], b);
    EXPECT_EQ(points[4], d);
    EXPECT_EQ(points[5], c);
}

TYPED_TEST(MeshBuilderTest, GivenNormalIsKeptExactly) {
    using P = typename TestFixture::P;
    hbMeshBuilder<TypeParam> builder(TestFixture::tol);
    // A zero normal is stored as given: it neither causes a recomputation nor gets the triangle
    // dropped.
    builder.AddTriangleWithNormal(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(0, 0, 0));
    builder.AddTriangleWithNormal(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(5, -3, 2));
    ASSERT_EQ(builder.GetTriangles().size(), 2u);
    EXPECT_EQ(builder.GetTriangles()[0].normal, P(0, 0, 0));
    EXPECT_EQ(builder.GetTriangles()[1].normal, P(5, -3, 2));
}

TYPED_TEST(MeshBuilderTest, CoincidentCornersAreDroppedWithTheLimitIncluded) {
    using P = typename TestFixture::P;
    using T = TypeParam;
    const T t = TestFixture::tol;
    // The tolerance step in T, and the next T above it.
    const T above = std::nextafter(t, T(1));
    struct Case {
        const char* name;
        P first, second, third;
        bool kept;
    };
    // Corners coincide when they differ by at most t on every axis, not by distance: (0, 0, 0) and
    // (t, t, t) lie about 1.73 t apart and still count as coincident. The first three cases cover
    // each of the three corner pairs once.
    const Case cases[] = {
        {"first and second exactly t apart on every axis", P(0, 0, 0), P(t, t, t), P(5, 0, 0), false},
        {"second and third exactly t apart on one axis", P(5, 5, 5), P(0, 0, 0), P(0, t, 0), false},
        {"third and first equal", P(1, 2, 3), P(4, 0, 0), P(1, 2, 3), false},
        {"just above t on one axis", P(0, 0, 0), P(above, 0, 0), P(0, 1, 0), true},
        {"negative side just above t", P(0, 0, 0), P(0, -above, 0), P(1, 0, 0), true},
    };
    for (const Case& c : cases) {
        hbMeshBuilder<T> builder(t);
        builder.AddTriangle(c.first, c.second, c.third);
        EXPECT_EQ(builder.GetTriangles().size(), c.kept ? 1u : 0u) << c.name;
        EXPECT_EQ(builder.GetPoints().size(), c.kept ? 3u : 0u) << c.name;
    }
}

TYPED_TEST(MeshBuilderTest, InfiniteCoordinatesOfEitherSignRaise3514) {
    using P = typename TestFixture::P;
    using T = TypeParam;
    // For float, 3.1e38 is still a finite number but already lies past the builder's limit, so the
    // check is stricter than a test for infinity.
    const T beyond = std::is_same_v<T, float> ? T(3.1e38f) : T(std::numeric_limits<double>::infinity());
    const T limit = hbMeshBuilder<T>::infinityLimit;
    hbMeshBuilder<T> builder(TestFixture::tol);
    builder.AddTriangle(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0));
    EXPECT_EQ(ErrorOf([&] { builder.AddTriangle(P(0, 0, 0), P(beyond, 0, 0), P(0, 1, 0)); }), meshtest::infinityPoints);
    EXPECT_EQ(ErrorOf([&] { builder.AddTriangle(P(0, 0, 0), P(1, 0, 0), P(0, 0, -beyond)); }), meshtest::infinityPoints);
    EXPECT_EQ(ErrorOf([&] { builder.AddTriangleWithNormal(P(-beyond, 0, 0), P(1, 0, 0), P(0, 1, 0), P()); }),
              meshtest::infinityPoints);
    // The limit itself is finite enough.
    EXPECT_EQ(ErrorOf([&] { builder.AddTriangleWithNormal(P(-limit, 0, 0), P(limit, 0, 0), P(0, limit, 0), P()); }),
              meshtest::noError);
    EXPECT_EQ(builder.GetTriangles().size(), 2u);  // the triangles before the errors and the one at the limit
    // The three refused calls leave no points behind either: two triangles of three points each
    // make six.
    EXPECT_EQ(builder.GetPoints().size(), 6u);
}

TYPED_TEST(MeshBuilderTest, CoincidenceIsTestedBeforeInfinity) {
    using P = typename TestFixture::P;
    using T = TypeParam;
    hbMeshBuilder<T> builder(TestFixture::tol);
    const T huge = std::numeric_limits<T>::infinity();
    // The first two corners are equal, so the triangle is dropped before its infinite third corner
    // is looked at.
    EXPECT_EQ(ErrorOf([&] { builder.AddTriangle(P(1, 1, 1), P(1, 1, 1), P(huge, 0, 0)); }), meshtest::noError);
    EXPECT_TRUE(builder.GetTriangles().empty());
}

TYPED_TEST(MeshBuilderTest, TrianglesWithoutAreaAreDropped) {
    using P = typename TestFixture::P;
    using T = TypeParam;
    hbMeshBuilder<T> builder(TestFixture::tol);
    // The corners lie well apart, so the coincidence test lets them through and only the missing
    // area rules the triangle out.
    builder.AddTriangle(P(0, 0, 0), P(1, 1, 1), P(2, 2, 2));     // collinear
    builder.AddTriangle(P(-3, 0, 0), P(0, 0, 0), P(5, 0, 0));    // collinear, middle corner inside
    EXPECT_TRUE(builder.GetTriangles().empty());
    // A sliver whose cross product is tiny but not below sqrt of the smallest normalised value.
    const T small = std::is_same_v<T, float> ? T(1e-9f) : T(1e-70);
    // The edges (1, 0, 0) and (0.5, small, 0) have the cross product (0, 0, small). For float that
    // is 1e-9, far above the root of the smallest normalised value, about 1e-19, so the triangle
    // stays.
    builder.AddTriangle(P(0, 0, 0), P(1, 0, 0), P(0.5, small, 0));
    EXPECT_EQ(builder.GetTriangles().size(), 1u);
}

TEST(MeshBuilderFloat, CoincidenceUsesDoubleDifferencesOfFloatCoordinates) {
    // t - (-1e-20) is above t, but rounds to t in float: the double difference keeps the corners
    // apart.
    using P = hbTPoint3d<float>;
    const float t = 1e-6f;
    // Confirms that float arithmetic really loses the 1e-20; otherwise the next triangle would not
    // tell float differences from double ones.
    ASSERT_EQ(t - (-1e-20f), t);
    hbMeshBuilder<float> builder(t);
    builder.AddTriangle(P(t, 0, 0), P(-1e-20f, 0, 0), P(0, 1, 0));
    EXPECT_EQ(builder.GetTriangles().size(), 1u);
    // Here the difference is exactly t in double too, so the triangle is dropped and the count
    // stays at 1.
    builder.AddTriangle(P(t, 0, 0), P(0, 0, 0), P(0, 1, 0));
    EXPECT_EQ(builder.GetTriangles().size(), 1u);
}
