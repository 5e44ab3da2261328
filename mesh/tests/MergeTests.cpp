/*
 * Tests the two ways of joining meshes. Merge shares points that lie within the tolerance and
 * copies the normals, while Append adds the other mesh's points as they are, shifts its indices
 * and recomputes its normals. Most tests build small welded squares, join them and compare corner
 * coordinates, because point indices may change on the way. Unit, precision and index errors must
 * be raised before the target is touched. MergePoints and ReserveGrown are also tested directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "mesh/hbMeshBuilder.h"
#include "mesh/hbPointMerging.h"
#include "mesh/hbPointOrders.h"
#include "mesh/hbReserveGrown.h"
#include "mesh/hbTMesh.h"
#include "mesh/tests/MeshTestHelpers.h"

using namespace cadcam;
using meshtest::ErrorOf;

namespace {

template <class T>
using Corner3 = std::array<hbTPoint3d<T>, 3>;

// Replaces each triangle's indices by the coordinates they stand for, so meshes can be compared
// before and after their points are renumbered. Triangle order and corner order still count.
template <class T>
std::vector<Corner3<T>> Corners(const hbContainerMesh<T>& mesh) {
    std::vector<Corner3<T>> result;
    for (std::size_t t = 0; t < mesh.GetTriangleCount(); ++t)
        result.push_back({mesh.GetTriangleVertex(t, 0), mesh.GetTriangleVertex(t, 1), mesh.GetTriangleVertex(t, 2)});
    return result;
}

// A welded mesh of the unit square in the plane z = height, split along its diagonal, shifted
// by dx along x.
template <class T>
hbTMesh<T> Square(T dx, T height = 0) {
    using P = hbTPoint3d<T>;
    hbMeshBuilder<T> builder(hbDefaultMeshTolerance<T>);
    builder.AddTriangle(P(dx, 0, height), P(dx + 1, 0, height), P(dx + 1, 1, height));
    builder.AddTriangle(P(dx, 0, height), P(dx + 1, 1, height), P(dx, 1, height));
    hbTMesh<T> mesh(measures::metric);
    // The builder holds six points, three per triangle. Welding joins the two copies of each
    // diagonal end, which leaves four.
    mesh.WeldFrom(builder);
    return mesh;
}

} // namespace

template <class T>
class MergeTest : public ::testing::Test {
protected:
    using P = hbTPoint3d<T>;
};
using Coordinates = ::testing::Types<float, double>;
TYPED_TEST_SUITE(MergeTest, Coordinates);

TYPED_TEST(MergeTest, MeshesSharingAnEdgeShareItsPoints) {
    using T = TypeParam;
    hbTMesh<T> mesh = Square<T>(0);
    const hbTMesh<T> right = Square<T>(1);
    const auto corners = Corners<T>(mesh);
    const auto rightCorners = Corners<T>(right);
    mesh.Merge(right);
    // The squares meet along x = 1, so (1, 0, 0) and (1, 1, 0) are held once.
    EXPECT_EQ(mesh.GetPoints().size(), 4u + 4u - 2u);
    ASSERT_EQ(mesh.GetTriangleCount(), 4u);
    auto expected = corners;
    expected.insert(expected.end(), rightCorners.begin(), rightCorners.end());
    EXPECT_EQ(Corners<T>(mesh), expected);
    // The merged points come out in lexical order, so the target's own indices may have been
    // renumbered too.
    EXPECT_TRUE(std::is_sorted(mesh.GetPoints().begin(), mesh.GetPoints().end(), hbPointLexicalLess<T>()));
    EXPECT_EQ(mesh.GetTriangles()[2].normal, right.GetTriangles()[0].normal);  // normals copied
}

TYPED_TEST(MergeTest, MeshesSharingOnePointGiveNPlusMMinusOne) {
    using T = TypeParam;
    using P = typename TestFixture::P;
    hbTMesh<T> mesh = Square<T>(0);
    hbTMesh<T> corner = Square<T>(1, 0);
    corner.Transform(MakeTranslation4x4(P(0, 1, 0)));  // touches the first square at (1, 1, 0) only
    mesh.Merge(corner);
    EXPECT_EQ(mesh.GetPoints().size(), 7u);
    EXPECT_EQ(mesh.GetTriangleCount(), 4u);
}

TYPED_TEST(MergeTest, PointsWithinToleranceAreSharedOncePerPoint) {
    using P = typename TestFixture::P;
    using T = TypeParam;
    const T t = hbDefaultMeshTolerance<T>;
    // Both (-t/2, 0, 0) and (t/2, 0, 0) lie within t of the own point (0, 0, 0): only the first
    // is shared with it, and the second stays a point of its own.
    const std::vector<P> own = {P(0, 0, 0), P(0, 5, 0)};
    // With t as tolerance, the second point lies exactly t from (0, 5, 0) and is shared, so the
    // limit is included. The third lies 3t away and stays separate.
    const std::vector<P> other = {P(-t / 2, 0, 0), P(0, 5, t), P(0, 5, 3 * t), P(t / 2, 0, 0)};
    const hbMergedPoints<T> merged = MergePoints(own, other, t);
    // A shared point keeps the coordinates of the own mesh: (0, 0, 0) stands here, not (-t/2, 0,
    // 0).
    EXPECT_EQ(merged.points, (std::vector<P>{P(0, 0, 0), P(0, 5, 0), P(0, 5, 3 * t), P(t / 2, 0, 0)}));
    EXPECT_EQ(merged.ownRemap, (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(merged.otherRemap, (std::vector<uint32_t>{0, 1, 2, 3}));
}

TYPED_TEST(MergeTest, SharingDoesNotDependOnTheOrderOfTheInputs) {
    using P = typename TestFixture::P;
    using T = TypeParam;
    const T t = hbDefaultMeshTolerance<T>;
    // Not in any order a merge walk could rely on.
    const std::vector<P> own = {P(3, 0, 0), P(t / 4, 5, 0), P(0, 0, 0), P(0, 9, 1)};
    // In lexical order (t/4, 5, 0) falls between (0, 0, 0) and (t/2, 0, 0), which must still be
    // shared. Comparing only neighbours in that order would miss the pair.
    const std::vector<P> other = {P(0, 9, 1), P(t / 2, 0, 0), P(7, 7, 7)};
    const hbMergedPoints<T> merged = MergePoints(own, other, t);
    // Four own points and three others, less the two shared pairs, give five.
    EXPECT_EQ(merged.points.size(), 5u);
    EXPECT_EQ(merged.otherRemap[0], merged.ownRemap[3]);
    EXPECT_EQ(merged.otherRemap[1], merged.ownRemap[2]);
    EXPECT_EQ(merged.points[merged.otherRemap[2]], P(7, 7, 7));
}

TYPED_TEST(MergeTest, MergeIntoAnEmptyMeshCopiesTheOtherExactly) {
    using P = typename TestFixture::P;
    using T = TypeParam;
    hbTMesh<T> other = Square<T>(2);
    other.GetTriangles()[1].normal = P(1, 2, 3);  // not a recomputed normal
    hbTMesh<T> mesh(measures::metric);
    mesh.Merge(other);
    // Equality covers order as well: with no own points to combine, the other mesh's points and
    // indices are taken over unchanged.
    EXPECT_EQ(mesh.GetPoints(), other.GetPoints());
    EXPECT_EQ(mesh.GetTriangles(), other.GetTriangles());
}

TYPED_TEST(MergeTest, MergeWithItselfDoublesTheTrianglesOnly) {
    using T = TypeParam;
    hbTMesh<T> mesh = Square<T>(0);
    const auto corners = Corners<T>(mesh);
    // Source and target are one object. Each point finds itself as partner, so no point is added,
    // but repeated triangles are not filtered out.
    mesh.Merge(mesh);
    EXPECT_EQ(mesh.GetPoints().size(), 4u);
    auto expected = corners;
    expected.insert(expected.end(), corners.begin(), corners.end());
    EXPECT_EQ(Corners<T>(mesh), expected);
}

TYPED_TEST(MergeTest, AppendShiftsIndicesAndRecomputesNormals) {
    using P = typename TestFixture::P;
    using T = TypeParam;
    hbTMesh<T> mesh = Square<T>(0);
    hbTMesh<T> other = Square<T>(1);
    other.GetTriangles()[0].normal = P(0, 0, 9);
    const auto own = Corners<T>(mesh);
    const auto added = Corners<T>(other);
    mesh.Append(other);
    EXPECT_EQ(mesh.GetPoints().size(), 8u);  // no point shared
    auto expected = own;
    expected.insert(expected.end(), added.begin(), added.end());
    EXPECT_EQ(Corners<T>(mesh), expected);
    // The target had four points, so each added index moves up by 4.
    EXPECT_EQ(mesh.GetTriangles()[2].vertexIndices[0], other.GetTriangles()[0].vertexIndices[0] + 4);
    // The stored (0, 0, 9) is not taken over: the edges (1, 0, 0) and (1, 1, 0) have the cross
    // product (0, 0, 1).
    EXPECT_EQ(mesh.GetTriangles()[2].normal, P(0, 0, 1));
    EXPECT_EQ(other.GetTriangles()[0].normal, P(0, 0, 9));
}

TYPED_TEST(MergeTest, AppendOntoAnEmptyMeshRecomputesEveryNormal) {
    using P = typename TestFixture::P;
    using T = TypeParam;
    hbTMesh<T> other({P(0, 0, 0), P(2, 0, 0), P(0, 2, 0)}, {{{0, 1, 2}, P(0, 0, 0)}}, measures::metric);
    hbTMesh<T> mesh(measures::metric);
    mesh.Append(other);
    EXPECT_EQ(mesh.GetPoints(), other.GetPoints());
    // An empty target gets no plain copy, unlike with Merge. The edges (2, 0, 0) and (0, 2, 0)
    // give (0, 0, 4), which is not normalised.
    EXPECT_EQ(mesh.GetTriangles()[0].normal, P(0, 0, 4));
}

TYPED_TEST(MergeTest, AppendOfAMeshWithoutPointsChangesNothing) {
    using P = typename TestFixture::P;
    using T = TypeParam;
    // The triangle refers to points that do not exist. With no points in the source, Append adds
    // nothing and raises no index error.
    hbTMesh<T> other({}, {{{0, 1, 2}, P(0, 0, 1)}}, measures::metric);
    hbTMesh<T> mesh = Square<T>(0);
    const auto before = mesh.GetTriangles();
    mesh.Append(other);
    EXPECT_EQ(mesh.GetTriangles(), before);
    EXPECT_EQ(mesh.GetPoints().size(), 4u);
}

TYPED_TEST(MergeTest, AppendToItself) {
    using T = TypeParam;
    hbTMesh<T> mesh = Square<T>(0);
    const auto corners = Corners<T>(mesh);
    // The vectors being read are also the ones that grow, so the original sizes have to decide
    // what is added: the two triangles appear twice, not more.
    mesh.Append(mesh);
    EXPECT_EQ(mesh.GetPoints().size(), 8u);
    auto expected = corners;
    expected.insert(expected.end(), corners.begin(), corners.end());
    EXPECT_EQ(Corners<T>(mesh), expected);
}

TYPED_TEST(MergeTest, DifferentUnitsOrPrecisionRaiseBeforeAnythingChanges) {
    using T = TypeParam;
    hbTMesh<T> mesh = Square<T>(0);
    const auto before = mesh.GetPoints();
    hbTMesh<T> inch = Square<T>(1);
    inch.ChangeUnits(measures::inch, true);
    const T coarse = std::is_same_v<T, float> ? T(1e-5f) : T(1e-11);
    // This mesh has no points or triangles, yet the precision error is still expected, so the
    // check may not be skipped for an empty source.
    hbContainerMesh<T> rough(measures::metric, coarse);
    hbContainerMesh<T> close(measures::metric, hbDefaultMeshTolerance<T> * 2);  // within the limit
    EXPECT_EQ(ErrorOf([&] { mesh.Merge(inch); }), meshtest::unitsDiffer);
    EXPECT_EQ(ErrorOf([&] { mesh.Append(inch); }), meshtest::unitsDiffer);
    EXPECT_EQ(ErrorOf([&] { mesh.Merge(rough); }), meshtest::precisionDiffers);
    EXPECT_EQ(ErrorOf([&] { mesh.Append(rough); }), meshtest::precisionDiffers);
    EXPECT_EQ(mesh.GetPoints(), before);
    EXPECT_EQ(ErrorOf([&] { mesh.Merge(close); }), meshtest::noError);
}

TYPED_TEST(MergeTest, BrokenVertexIndexRaisesBeforeAnythingChanges) {
    using P = typename TestFixture::P;
    using T = TypeParam;
    hbTMesh<T> mesh = Square<T>(0);
    const auto before = mesh.GetTriangles();
    // Three points allow indices 0 to 2, so corner index 3 must be reported as maximum 2, given 3.
    hbTMesh<T> broken({P(0, 0, 0), P(1, 0, 0), P(0, 1, 0)}, {{{0, 1, 3}, P(0, 0, 1)}}, measures::metric);
    EXPECT_EQ(meshtest::IndexErrorOf([&] { mesh.Merge(broken); }), std::make_pair(2ull, 3ull));
    EXPECT_EQ(meshtest::IndexErrorOf([&] { mesh.Append(broken); }), std::make_pair(2ull, 3ull));
    hbTMesh<T> empty(measures::metric);
    // Appending to an empty mesh must check the indices as well, not only the path that joins two
    // filled meshes.
    EXPECT_EQ(meshtest::IndexErrorOf([&] { empty.Append(broken); }), std::make_pair(2ull, 3ull));
    EXPECT_EQ(mesh.GetTriangles(), before);
    EXPECT_TRUE(empty.GetTriangles().empty());
}

TYPED_TEST(MergeTest, SharedVectorsOfOtherHoldersAreLeftAlone) {
    using T = TypeParam;
    using M = hbTMesh<T>;
    const M source = Square<T>(0);
    for (const bool append : {false, true}) {
        // Both meshes below hold the same two vectors. Joining into one of them must not write
        // through to the other, so the changed data needs vectors of its own.
        const typename M::PointPointer points(new typename M::PointVector(source.GetPoints()));
        const typename M::TrianglePointer triangles(new typename M::TriangleVector(source.GetTriangles()));
        M bystander(measures::metric);
        M mesh(measures::metric);
        bystander.SetData(points, triangles);
        mesh.SetData(points, triangles);
        const M right = Square<T>(1);
        if (append) {
            mesh.Append(right);
        } else {
            mesh.Merge(right);
        }
        EXPECT_EQ(mesh.GetTriangleCount(), 4u) << (append ? "Append" : "Merge");
        EXPECT_EQ(bystander.GetPoints(), source.GetPoints()) << (append ? "Append" : "Merge");
        EXPECT_EQ(bystander.GetTriangles(), source.GetTriangles()) << (append ? "Append" : "Merge");
    }
}

TEST(ReserveGrown, GrowsByAFifthOrToTheAskedSize) {
    struct Case {
        const char* name;
        std::size_t capacity;
        std::size_t asked;
        std::size_t reserved;
    };
    // A fifth more than 100 is 120. Asking for 101 therefore reserves 120, asking for 150 exceeds
    // that and reserves 150, and asking for 80 leaves the capacity as it is. From 0 a fifth adds
    // nothing, so the asked 7 counts.
    const Case cases[] = {
        {"a little more grows by a fifth", 100, 101, 120},
        {"much more is reserved as asked", 100, 150, 150},
        {"enough already", 100, 80, 100},
        {"from nothing", 0, 7, 7},
    };
    for (const Case& c : cases) {
        std::vector<int> v;
        v.reserve(c.capacity);
        // The expected numbers hold only if reserve allocates exactly what it is asked for, so the
        // starting capacity is confirmed first.
        ASSERT_EQ(v.capacity(), c.capacity) << c.name;
        ReserveGrown(v, c.asked);
        EXPECT_EQ(v.capacity(), c.reserved) << c.name;
    }
    std::vector<int> v;
    EXPECT_THROW(ReserveGrown(v, v.max_size() + 1), std::length_error);
}
