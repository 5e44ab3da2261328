/*
 * Checks that welding merges points lying within a tolerance and leaves the triangles' geometry
 * and any shared data intact. Some tests call WeldPoints on a plain list of points and inspect its
 * representatives and the remap from input index to representative. Others fill an hbMeshBuilder,
 * pass it to WeldFrom and inspect the resulting mesh. Two helpers support them: Corners turns a
 * mesh into corner points for comparison, and ExpectSoundWeld tests the general properties of a
 * weld. The typed tests run once for float and once for double.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "mesh/hbMeshBuilder.h"
#include "mesh/hbPointOrders.h"
#include "mesh/hbPointWelding.h"
#include "mesh/hbTMesh.h"

using namespace cadcam;

namespace {

// Every triangle of the mesh, as its three corner points.
template <class T>
std::vector<std::array<hbTPoint3d<T>, 3>> Corners(const hbContainerMesh<T>& mesh) {
    // Corner points don't depend on how vertices are numbered, so a mesh before welding can be
    // compared with the same mesh after it, although the indices differ.
    std::vector<std::array<hbTPoint3d<T>, 3>> result;
    for (std::size_t t = 0; t < mesh.GetTriangleCount(); ++t)
        result.push_back({mesh.GetTriangleVertex(t, 0), mesh.GetTriangleVertex(t, 1), mesh.GetTriangleVertex(t, 2)});
    return result;
}

// Checks the weld's promises on points: every input point lies within t of its representative,
// representatives are pairwise further than t apart on some axis, and they are in
// lexicographic order.
template <class T>
void ExpectSoundWeld(const std::vector<hbTPoint3d<T>>& input, const hbWeldedPoints<T>& welded, T t) {
    // The ASSERT checks here and in the loop guard the indexing that follows them; a failure
    // returns from this helper only, and the calling test goes on.
    ASSERT_EQ(welded.remap.size(), input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        ASSERT_LT(welded.remap[i], welded.points.size());
        EXPECT_TRUE(ArePointsWithinTolerance(input[i], welded.points[welded.remap[i]], t)) << "input point " << i;
    }
    const hbPointLexicalLess<T> less;
    // Strict order between neighbours also rules out duplicate representatives. The inner loop
    // still compares all pairs, because points close together on every axis need not be neighbours
    // in lexicographic order. Its cost is quadratic, so inputs should stay small.
    for (std::size_t a = 0; a < welded.points.size(); ++a) {
        if (a > 0) {
            EXPECT_TRUE(less(welded.points[a - 1], welded.points[a])) << "representative " << a;
        }
        for (std::size_t b = a + 1; b < welded.points.size(); ++b)
            EXPECT_FALSE(ArePointsWithinTolerance(welded.points[a], welded.points[b], t)) << a << " and " << b;
    }
}

} // namespace

template <class T>
class WeldTest : public ::testing::Test {
protected:
    using P = hbTPoint3d<T>;
    // The test bodies reach this through TestFixture::, since the base class depends on the type
    // parameter.
    static constexpr T tol = hbDefaultMeshTolerance<T>;
};
using Coordinates = ::testing::Types<float, double>;
TYPED_TEST_SUITE(WeldTest, Coordinates);

// Two triangles over the unit square share the edge from (0, 1, 0) to (1, 0, 0), so the builder's
// six points become four. The normal of length 7 is deliberately not a unit vector, so normalising
// or recomputing it during the weld would show.
TYPED_TEST(WeldTest, TwoTrianglesSharingAnEdgeGiveFourPointsInLexicographicOrder) {
    using P = typename TestFixture::P;
    hbMeshBuilder<TypeParam> builder(TestFixture::tol);
    builder.AddTriangleWithNormal(P(1, 1, 0), P(0, 1, 0), P(1, 0, 0), P(0, 0, 7));
    builder.AddTriangle(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0));
    hbTMesh<TypeParam> mesh(measures::inch);
    // Built straight from the builder's unwelded arrays; equality after the weld proves that the
    // order of triangles and of their corners is kept.
    const auto before = Corners(hbTMesh<TypeParam>(builder.GetPoints(), builder.GetTriangles(), measures::inch));
    mesh.WeldFrom(builder);
    EXPECT_EQ(mesh.GetPoints(), (std::vector<P>{P(0, 0, 0), P(0, 1, 0), P(1, 0, 0), P(1, 1, 0)}));
    ASSERT_EQ(mesh.GetTriangleCount(), 2u);
    EXPECT_EQ(Corners<TypeParam>(mesh), before);
    EXPECT_EQ(mesh.GetTriangles()[0].normal, P(0, 0, 7));  // normals as the builder stored them
    EXPECT_EQ(mesh.GetTriangles()[1].normal, P(0, 0, 1));
    // The triangles run along the shared edge in opposite directions, so corner 1 of one matches
    // corner 2 of the other.
    EXPECT_EQ(mesh.GetTriangles()[0].vertexIndices[1], mesh.GetTriangles()[1].vertexIndices[2]);  // (0, 1, 0)
    EXPECT_EQ(mesh.GetTriangles()[0].vertexIndices[2], mesh.GetTriangles()[1].vertexIndices[1]);  // (1, 0, 0)
    EXPECT_EQ(mesh.GetUnitSystem(), measures::inch);
    // The builder is left as it was.
    EXPECT_EQ(builder.GetPoints().size(), 6u);
    // The builder gives each triangle three points of its own, so the second triangle starts at
    // index 3.
    EXPECT_EQ(builder.GetTriangles()[1].vertexIndices[0], 3u);
}

// The tolerance is inclusive and applies to each axis separately: a difference of exactly t joins,
// even on all three axes at once, while an excess on a single axis keeps the points apart.
TYPED_TEST(WeldTest, PointsWithinAndJustOutsideTheTolerance) {
    using P = typename TestFixture::P;
    using T = TypeParam;
    const T t = TestFixture::tol;
    // The next representable value above t, the smallest excess that must prevent a join.
    const T above = std::nextafter(t, T(1));
    struct Case {
        const char* name;
        P a, b;
        bool joined;
    };
    const Case cases[] = {
        {"equal", P(1, 2, 3), P(1, 2, 3), true},
        {"t apart on x", P(0, 0, 0), P(t, 0, 0), true},
        {"t apart on every axis", P(0, 0, 0), P(-t, t, -t), true},
        {"just over t on x", P(0, 0, 0), P(above, 0, 0), false},
        {"just over t on z only", P(4, 4, 0), P(4, 4, -above), false},
        {"minus and plus zero", P(-0.0, 0, 0), P(0, -0.0, 0), true},
        {"on both sides of a grid wall", P(-t / 2, 3, 3), P(t / 2, 3, 3), true},
        {"near a wall, apart in y", P(-t / 4, 3, 3), P(t / 4, 3 + 2 * t, 3), false},
        {"far apart", P(0, 0, 0), P(1, 0, 0), false},
    };
    for (const Case& c : cases) {
        // A different third point for each triangle, far away from a and b.
        hbMeshBuilder<T> builder(t);
        builder.AddTriangle(c.a, P(10, 0, 0), P(10, 10, 0));
        builder.AddTriangle(c.b, P(20, 0, 0), P(20, 10, 0));
        hbTMesh<T> mesh(measures::metric);
        mesh.WeldFrom(builder);
        // The four filler points are all distinct, so the count is 5 when a and b share a point
        // and 6 when they don't.
        EXPECT_EQ(mesh.GetPoints().size(), c.joined ? 5u : 6u) << c.name;
        EXPECT_EQ(mesh.GetTriangles()[0].vertexIndices[0] == mesh.GetTriangles()[1].vertexIndices[0], c.joined)
            << c.name;
    }
}

// The gaps from 0 to 5e-7 and from 5e-7 to 1.2e-6 are both within 1e-6, but 0 to 1.2e-6 is not.
// Joining through the middle point would collapse all three; measured from the cluster start, the
// middle joins 0 and the last point starts a new cluster.
TEST(WeldFloat, ChainJoinsOnlyWithinToleranceOfTheClusterStart) {
    using P = hbTPoint3d<float>;
    const std::vector<P> chain = {P(0, 0, 0), P(5e-7f, 0, 0), P(1.2e-6f, 0, 0)};
    // Every order of the same points gives the same clusters.
    std::vector<int> order = {0, 1, 2};
    // The order starts sorted, so next_permutation visits all six arrangements before it returns
    // false.
    do {
        std::vector<P> input;
        for (int i : order)
            input.push_back(chain[i]);
        const hbWeldedPoints<float> welded = WeldPoints(input, 1e-6f);
        ASSERT_EQ(welded.points, (std::vector<P>{P(0, 0, 0), P(1.2e-6f, 0, 0)}));
        // order[i] says which chain point sits at input position i; only chain point 2 maps to the
        // second representative.
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(welded.remap[i], order[i] == 2 ? 1u : 0u);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(WeldFloat, ChainThroughTheMeshBuilder) {
    using P = hbTPoint3d<float>;
    hbMeshBuilder<float> builder(1e-6f);
    builder.AddTriangle(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0));
    builder.AddTriangle(P(5e-7f, 0, 0), P(1, 0, 1), P(0, 1, 1));
    builder.AddTriangle(P(1.2e-6f, 0, 0), P(1, 0, 2), P(0, 1, 2));
    hbTMesh<float> mesh(measures::metric);
    mesh.WeldFrom(builder);
    const auto& triangles = mesh.GetTriangles();
    // Nine corners go in and only the first two chain points merge; the other corners differ in x,
    // y or z.
    EXPECT_EQ(mesh.GetPoints().size(), 8u);
    EXPECT_EQ(triangles[0].vertexIndices[0], triangles[1].vertexIndices[0]);
    EXPECT_NE(triangles[1].vertexIndices[0], triangles[2].vertexIndices[0]);
    // The representative is the cluster's lexicographically first point itself, not an average of
    // its members.
    EXPECT_EQ(mesh.GetPoints()[triangles[1].vertexIndices[0]], P(0, 0, 0));
}

TYPED_TEST(WeldTest, PointsNearInXButApartInYDoNotHideAJoin) {
    // Sorting by x alone would put b between a and c; a and c must still be joined.
    using P = typename TestFixture::P;
    using T = TypeParam;
    const T t = TestFixture::tol;
    const std::vector<P> input = {P(0, 0, 0), P(t / 4, 5, 0), P(t / 2, 0, 0)};
    const hbWeldedPoints<T> welded = WeldPoints(input, t);
    // The point b is 5 away in y and remains its own representative.
    EXPECT_EQ(welded.points.size(), 2u);
    EXPECT_EQ(welded.remap[0], welded.remap[2]);
    ExpectSoundWeld(input, welded, t);
}

TYPED_TEST(WeldTest, RandomCloudsAreWeldedSoundlyAndIndependentlyOfOrder) {
    using P = typename TestFixture::P;
    using T = TypeParam;
    // The fixed seed repeats the generator's sequence, but the standard leaves the distributions'
    // algorithms to the library, so the checks below test properties and not particular
    // coordinates.
    std::mt19937 random(12);
    for (const double scale : {1.0, 1e3, 1e-9}) {
        const T t = T(scale * 1e-3);
        // Points on a coarse lattice, each copied a few times with jitter up to about t, so
        // that clusters touch and overlap.
        std::uniform_int_distribution<int> lattice(0, 6);
        // Measured in t, lattice nodes are 1.5 apart and the jitter reaches 0.7 either way. Copies
        // of one node can thus be up to 1.4 t apart on an axis and fail to join, while copies of
        // neighbouring nodes can come as close as 0.1 t and join.
        std::uniform_real_distribution<double> jitter(-0.7, 0.7);
        std::vector<P> input;
        for (int i = 0; i < 400; ++i) {
            const double base[3] = {lattice(random) * 1.5e-3 * scale, lattice(random) * 1.5e-3 * scale,
                                    lattice(random) * 1.5e-3 * scale};
            for (int copy = 0; copy < 3; ++copy)
                input.push_back(P(T(base[0] + jitter(random) * double(t)), T(base[1] + jitter(random) * double(t)),
                                  T(base[2] + jitter(random) * double(t))));
        }
        const hbWeldedPoints<T> welded = WeldPoints(input, t);
        ExpectSoundWeld(input, welded, t);
        std::vector<P> shuffled = input;
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        // Only the representatives are compared, because the remap follows the input order and
        // changes with the shuffle.
        EXPECT_EQ(WeldPoints(shuffled, t).points, welded.points) << "scale " << scale;
    }
}

TYPED_TEST(WeldTest, HugeCoordinatesAndZeroToleranceJoinEqualPointsOnly) {
    using P = typename TestFixture::P;
    using T = TypeParam;
    // Near 1e30 neighbouring floats are about 7.6e22 apart, so even the closest different value
    // lies far outside the tolerance.
    const T huge = std::is_same_v<T, float> ? T(1e30f) : T(1e300);
    const T next = std::nextafter(huge, T(0));
    const std::vector<P> input = {P(huge, 1, 1), P(next, 1, 1), P(huge, 1, 1), P(1, 2, 3), P(1, 2, 3)};
    for (const T t : {TestFixture::tol, T(0)}) {
        const hbWeldedPoints<T> welded = WeldPoints(input, t);
        // The three are huge, next and (1, 2, 3); with a tolerance of zero, equal points still
        // join because the limit is inclusive.
        ASSERT_EQ(welded.points.size(), 3u);
        EXPECT_EQ(welded.remap[0], welded.remap[2]);
        EXPECT_NE(welded.remap[0], welded.remap[1]);
        EXPECT_EQ(welded.remap[3], welded.remap[4]);
        ExpectSoundWeld(input, welded, t);
    }
}

TYPED_TEST(WeldTest, PointsThatAreNotNumbersStayAlone) {
    using P = typename TestFixture::P;
    using T = TypeParam;
    const T nan = std::numeric_limits<T>::quiet_NaN();
    const T inf = std::numeric_limits<T>::infinity();
    const std::vector<P> input = {P(nan, 0, 0), P(1, 1, 1), P(nan, 0, 0), P(inf, 0, 0), P(inf, 0, 0), P(1, 1, 1)};
    const hbWeldedPoints<T> welded = WeldPoints(input, TestFixture::tol);
    // Only the two (1, 1, 1) points merge. Infinity minus infinity is NaN, and NaN fails every <=
    // comparison, so identical-looking infinite points stay separate too.
    EXPECT_EQ(welded.points.size(), 5u);
    EXPECT_EQ(welded.remap[1], welded.remap[5]);
    EXPECT_EQ(welded.points[0], P(1, 1, 1));  // numbers first, then infinity, then NaN
    // NaN compares unequal to itself, so an equality check could not confirm this point.
    EXPECT_TRUE(std::isnan(welded.points[4].x));
    // A negative tolerance joins nothing, not even equal points.
    EXPECT_EQ(WeldPoints(std::vector<P>{P(1, 1, 1), P(1, 1, 1)}, T(-1)).points.size(), 2u);
}

TYPED_TEST(WeldTest, EmptyBuilderLeavesTheMeshAsItWas) {
    using P = typename TestFixture::P;
    using T = TypeParam;
    hbTMesh<T> mesh({P(1, 2, 3), P(4, 5, 6), P(7, 8, 10)}, {{{0, 1, 2}, P(0, 0, 1)}}, measures::metric);
    // Differs from the mesh's default tolerance, so a weld that copied it despite having no
    // triangles would be noticed.
    hbMeshBuilder<T> builder(T(0.5));
    builder.AddTriangle(P(0, 0, 0), P(0, 0, 0), P(0, 0, 0));  // dropped
    mesh.WeldFrom(builder);
    EXPECT_EQ(mesh.GetPoints().size(), 3u);
    EXPECT_EQ(mesh.GetTriangles().size(), 1u);
    EXPECT_EQ(mesh.GetTolerance(), hbDefaultMeshTolerance<T>);
}

TYPED_TEST(WeldTest, WeldTakesTheBuilderTolerance) {
    using P = typename TestFixture::P;
    using T = TypeParam;
    hbMeshBuilder<T> builder(T(0.25));
    builder.AddTriangle(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0));
    // 0.2 away from the first triangle's corner, which is inside 0.25, so six points become five.
    builder.AddTriangle(P(0.2, 0, 0), P(1, 0, 1), P(0, 1, 1));
    hbTMesh<T> mesh(measures::metric);
    mesh.WeldFrom(builder);
    EXPECT_EQ(mesh.GetTolerance(), T(0.25));
    EXPECT_EQ(mesh.GetPoints().size(), 5u);
}

// Both meshes hold the same point and triangle vectors, so the weld has to give its own mesh new
// data instead of writing into the shared vectors.
TYPED_TEST(WeldTest, ASharedMeshIsLeftUntouchedByAnotherMeshsWeld) {
    using P = typename TestFixture::P;
    using T = TypeParam;
    using M = hbTMesh<T>;
    const typename M::PointPointer points(new typename M::PointVector{P(5, 5, 5), P(6, 5, 5), P(5, 6, 5)});
    const typename M::TrianglePointer triangles(new typename M::TriangleVector{{{0, 1, 2}, P(0, 0, 1)}});
    M bystander(measures::metric);
    M welding(measures::metric);
    bystander.SetData(points, triangles);
    welding.SetData(points, triangles);
    hbMeshBuilder<T> builder(TestFixture::tol);
    builder.AddTriangle(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0));
    builder.AddTriangle(P(1, 1, 0), P(0, 1, 0), P(1, 0, 0));
    welding.WeldFrom(builder);
    EXPECT_EQ(welding.GetPoints().size(), 4u);
    EXPECT_EQ(bystander.GetPoints(), (std::vector<P>{P(5, 5, 5), P(6, 5, 5), P(5, 6, 5)}));
    EXPECT_EQ(bystander.GetTriangles().size(), 1u);
    EXPECT_EQ(bystander.GetBoundingBox().max, P(6, 6, 5));
    // Comparing addresses shows that the bystander still refers to the very vector passed to
    // SetData, not to an equal copy.
    EXPECT_EQ(&bystander.GetPoints(), &*points);
}
