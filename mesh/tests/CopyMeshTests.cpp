/*
 * Checks how CopyMesh turns a double mesh into a float or double one: values are cast one by one,
 * vertex indices and order stay, and the units come from the source. The tests run once per
 * coordinate type and start from a target that already holds points, so anything left over would
 * show. The last test covers a source whose vectors are null, where the target is cleared before
 * the error is raised.
 */
#include <gtest/gtest.h>

#include "mesh/hbCopyMesh.h"
#include "mesh/tests/MeshTestHelpers.h"

using namespace cadcam;
using meshtest::ErrorOf;

namespace {

// Two triangles on four points, in inches, with values that single precision rounds and
// normals that are not unit length, so that every converted value can be told apart.
hbTMesh<double> Source() {
    using P = hbTPoint3d<double>;
    hbTMesh<double>::PointVector points = {P(0.1, 0.2, 0.3), P(1.1, 0.2, 0.3), P(1.1, 1.7, 0.3), P(0.1, 1.7, 2.9)};
    hbTMesh<double>::TriangleVector triangles(2);
    triangles[0].vertexIndices[0] = 0;
    triangles[0].vertexIndices[1] = 1;
    triangles[0].vertexIndices[2] = 2;
    triangles[0].normal = P(0, 0, 1.3);
    // The indices run 3, 0, 2 rather than upwards, so a copy that sorted corners would fail the
    // index comparison.
    triangles[1].vertexIndices[0] = 3;
    triangles[1].vertexIndices[1] = 0;
    triangles[1].vertexIndices[2] = 2;
    triangles[1].normal = P(0.7, -0.1, 0.2);
    return hbTMesh<double>(points, triangles, measures::inch);
}

} // namespace

template <class T>
class CopyMeshTest : public ::testing::Test {};
using Coordinates = ::testing::Types<float, double>;
TYPED_TEST_SUITE(CopyMeshTest, Coordinates);

TYPED_TEST(CopyMeshTest, CopiesPointsTrianglesAndUnitsInOrder) {
    using T = TypeParam;
    const hbTMesh<double> source = Source();
    // The target holds a mesh of its own before: it is replaced, not extended.
    hbTMesh<T> target(measures::metric);
    // Seven points and three triangles are more than the source's four and two, so storage kept
    // from before would show in the capacity checks below.
    target.GetPoints().assign(7, hbTPoint3d<T>(9, 9, 9));
    target.GetTriangles().resize(3);

    CopyMesh(source, target);

    EXPECT_EQ(target.GetUnitSystem(), measures::inch);
    EXPECT_EQ(target.GetTolerance(), hbDefaultMeshTolerance<T>);
    ASSERT_EQ(target.GetPoints().size(), 4u);
    EXPECT_EQ(target.GetPoints().capacity(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const hbTPoint3d<double>& p = source.GetPoints()[i];
        EXPECT_EQ(target.GetPoints()[i], hbTPoint3d<T>(static_cast<T>(p.x), static_cast<T>(p.y), static_cast<T>(p.z)))
            << i;
    }
    ASSERT_EQ(target.GetTriangles().size(), 2u);
    EXPECT_EQ(target.GetTriangles().capacity(), 2u);
    for (std::size_t t = 0; t < 2; ++t) {
        const auto& expected = source.GetTriangles()[t];
        const auto& copied = target.GetTriangles()[t];
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_EQ(copied.vertexIndices[c], expected.vertexIndices[c]) << t << ' ' << c;
        // Normals are cast like points and not brought to unit length: (0, 0, 1.3) keeps its
        // length.
        EXPECT_EQ(copied.normal, hbTPoint3d<T>(static_cast<T>(expected.normal.x), static_cast<T>(expected.normal.y),
                                               static_cast<T>(expected.normal.z)));
    }
    // The coordinates are the source's, not scaled by the unit change.
    EXPECT_EQ(target.GetPoints()[3].z, static_cast<T>(2.9));
    EXPECT_TRUE(target.IsBoundingBoxDirty());
    // Height is the extent along y, from 0.2 to 1.7, with both ends rounded to T before the
    // subtraction.
    EXPECT_EQ(target.GetBoundingBox().GetHeight(), static_cast<T>(1.7) - static_cast<T>(0.2));
}

TYPED_TEST(CopyMeshTest, EmptySourceGivesAnEmptyTargetInTheSourceUnits) {
    using T = TypeParam;
    const hbTMesh<double> source(measures::inch);
    hbTMesh<T> target(measures::metric);
    target.GetPoints().assign(3, hbTPoint3d<T>(1, 2, 3));
    CopyMesh(source, target);
    EXPECT_TRUE(target.GetPoints().empty());
    EXPECT_TRUE(target.GetTriangles().empty());
    EXPECT_EQ(target.GetUnitSystem(), measures::inch);
}

TYPED_TEST(CopyMeshTest, SourceWithoutPointsVectorRaisesAfterClearingTheTarget) {
    using T = TypeParam;
    hbTMesh<double> source(measures::metric);
    // Both pointers are null here, unlike in the test above, where the source's vectors exist and
    // are empty.
    source.SetData(hbTMesh<double>::PointPointer(), hbTMesh<double>::TrianglePointer());
    hbTMesh<T> target(measures::metric);
    target.GetPoints().assign(3, hbTPoint3d<T>(1, 2, 3));
    EXPECT_EQ(ErrorOf([&] { CopyMesh(source, target); }), meshtest::nullPointer);
    // A failed copy does not give the old target back: its three points are gone.
    EXPECT_TRUE(target.GetPoints().empty());
}
