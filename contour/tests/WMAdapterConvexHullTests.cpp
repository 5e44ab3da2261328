/*
 * Runs WMAdapter::ConvexHull3 on float and double coordinates and tests the ordering of index
 * triples. The hull arrives as a flat list of corner points, three per triangle, so the fixture
 * maps the corners back to indices of the input points before it tests closedness, orientation and
 * enclosure. Input without volume must leave the list empty, and a non-finite coordinate must
 * raise and leave it empty too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "contour/hbWMAdapterConvexHull.h"
#include "geometry/tests/PlanarTestSupport.h"

namespace {

using WMAdapter::hbTriangleIndices;

template <class T>
class WMAdapterConvexHullTest : public ::testing::Test {
public:
    using Point = cadcam::hbTPoint3d<T>;
    using Points = std::vector<Point>;

    // The index of every corner in the points (the points are distinct).
    static std::vector<hbTriangleIndices> IndexTriples(const Points& points, const Points& corners) {
        std::vector<hbTriangleIndices> triples;
        // Adding 2 to c avoids size() - 2, which would wrap to a huge unsigned value on an empty
        // list. An incomplete last triple is skipped, so callers check the size themselves.
        for (std::size_t c = 0; c + 2 < corners.size(); c += 3) {
            hbTriangleIndices triple{};
            for (std::size_t k = 0; k < 3; ++k) {
                const auto found = std::find(points.begin(), points.end(), corners[c + k]);
                EXPECT_NE(found, points.end());
                triple[k] = static_cast<int32_t>(found - points.begin());
            }
            triples.push_back(triple);
        }
        return triples;
    }

    // Checks that the corners form a closed surface around every point: every point lies on the
    // inner side of every triangle's plane (within tol), no triangle repeats a corner, and every
    // directed edge is met exactly once in each direction.
    static void ExpectClosedHull(const Points& points, const Points& corners, double tol) {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(corners.size() % 3, 0u);
        ASSERT_FALSE(corners.empty());
        // Neighbouring triangles that turn the same way run through their shared edge in opposite
        // directions, so (a, b) and (b, a) each occur once. A gap leaves an edge without its
        // reverse, and a flipped triangle brings a count to 2.
        std::map<std::pair<int32_t, int32_t>, int> edges;
        for (const hbTriangleIndices& t : IndexTriples(points, corners)) {
            EXPECT_TRUE(t[0] != t[1] && t[1] != t[2] && t[2] != t[0]);
            for (std::size_t k = 0; k < 3; ++k) {
                ++edges[{t[k], t[(k + 1) % 3]}];
            }
            // The check computes in double for float points too, so its own rounding stays far
            // below tol.
            const cadcam::hbTPoint3d<double> a(points[t[0]]), b(points[t[1]]), c(points[t[2]]);
            cadcam::hbTPoint3d<double> normal = Cross(b - a, c - a);
            // With unit length the dot product below is a distance, in the same unit as tol;
            // positive means outside.
            normal /= Length(normal);
            for (const Point& p : points) {
                EXPECT_LE(Dot(cadcam::hbTPoint3d<double>(p) - a, normal), tol);
            }
        }
        for (const auto& [edge, count] : edges) {
            EXPECT_EQ(count, 1);
            EXPECT_EQ(edges.count({edge.second, edge.first}), 1u);
        }
    }
};

using CoordinateTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE(WMAdapterConvexHullTest, CoordinateTypes);

TYPED_TEST(WMAdapterConvexHullTest, CubeGivesTwelveSortedOutwardTriangles) {
    using T = TypeParam;
    typename TestFixture::Points cube;
    for (int i = 0; i < 8; ++i) {
        // The bits of i are the coordinates: i = 5 gives (1, 0, 1).
        cube.push_back({T(i & 1), T((i >> 1) & 1), T((i >> 2) & 1)});
    }
    // A point inside is not a hull vertex.
    cube.push_back({T(0.5), T(0.5), T(0.5)});
    typename TestFixture::Points corners;
    WMAdapter::ConvexHull3<T>(cube, corners, 0);
    // Six square faces of two triangles each make 12 triangles, hence 36 corners.
    ASSERT_EQ(corners.size(), 36u);
    const std::vector<hbTriangleIndices> triples = TestFixture::IndexTriples(cube, corners);
    EXPECT_TRUE(std::is_sorted(triples.begin(), triples.end(), WMAdapter::TriangleIndicesLess));
    // Comparing neighbours is enough to find duplicates, because the triples are sorted.
    EXPECT_EQ(std::adjacent_find(triples.begin(), triples.end()), triples.end());
    for (const hbTriangleIndices& t : triples) {
        EXPECT_NE(t[0], 8);
        EXPECT_NE(t[1], 8);
        EXPECT_NE(t[2], 8);
    }
    // Tolerance 0 works here because 0, 0.5 and 1 and the unit normals of the faces are exact in
    // binary.
    TestFixture::ExpectClosedHull(cube, corners, 0);
}

TYPED_TEST(WMAdapterConvexHullTest, RandomPointsLieInsideEveryFace) {
    using T = TypeParam;
    std::mt19937 random(39);
    std::uniform_real_distribution<double> coordinate(-50, 50);
    for (int run = 0; run < 5; ++run) {
        typename TestFixture::Points points;
        for (int i = 0; i < 300; ++i) {
            // The box is 100 x 20 x 100, moved to z = 1000, where float is coarse. Rounding to T
            // happens before the hull is built, so hull and check see the same points.
            points.push_back({T(coordinate(random)), T(coordinate(random) * 0.2), T(coordinate(random) + 1000)});
        }
        typename TestFixture::Points corners;
        WMAdapter::ConvexHull3<T>(points, corners, 0);
        // The library decides on a grid of 2^20 steps along the largest extent (100).
        TestFixture::ExpectClosedHull(points, corners, 100.0 / (1 << 20));
    }
}

TYPED_TEST(WMAdapterConvexHullTest, SetsWithoutVolumeGiveNothing) {
    using T = TypeParam;
    using Points = typename TestFixture::Points;
    Points tilted;
    for (int i = 0; i < 40; ++i) {
        // Every point satisfies z = x - 2y + 0.25, but 1.3 and 0.7 are not exact in binary, so the
        // points are coplanar only up to rounding. For i = 9, x = 2.6, y = 0.7 and z = 1.45.
        const T x = T(i % 7) * T(1.3);
        const T y = T(i / 7) * T(0.7);
        tilted.push_back({x, y, x - 2 * y + T(0.25)});
    }
    struct Case {
        const char* name;
        Points points;
    };
    const std::vector<Case> cases = {
        {"no point", {}},
        {"one point", {{1, 2, 3}}},
        {"two points", {{1, 2, 3}, {4, 5, 6}}},
        {"three points", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
        {"four equal points", Points(4, {1, 2, 3})},
        {"collinear points", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {T(0.5), T(0.5), T(0.5)}, {5, 5, 5}}},
        {"coplanar square", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
        {"coplanar in a tilted plane", tilted},
    };
    for (const Case& c : cases) {
        // The stale corner shows that the call clears the output, not merely that it adds nothing.
        Points corners = {{9, 9, 9}};
        WMAdapter::ConvexHull3<T>(c.points, corners, 0);
        EXPECT_TRUE(corners.empty()) << c.name;
    }
}

TYPED_TEST(WMAdapterConvexHullTest, NonFinitePointsRaise) {
    using T = TypeParam;
    const std::vector<T> bad = {std::numeric_limits<T>::quiet_NaN(), std::numeric_limits<T>::infinity()};
    for (const T value : bad) {
        // The bad value sits in the fourth point, which the message calls Point 3, counting from
        // 0.
        typename TestFixture::Points points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, value}, {1, 1, 1}};
        typename TestFixture::Points corners = {{9, 9, 9}};
        EXPECT_EQ(planar_test::ErrorOf([&] { WMAdapter::ConvexHull3<T>(points, corners, 0); }),
                  planar_test::Error(
                      0, L"WMAdapter::ConvexHull3: Point 3 has a coordinate that is not a finite number."));
        EXPECT_TRUE(corners.empty());
    }
}

TEST(WMAdapterConvexHull, TriangleIndicesLess) {
    struct Case {
        hbTriangleIndices a;
        hbTriangleIndices b;
        bool less;
    };
    // The first differing index decides, as in {0, 5, 9} before {1, 0, 0}. An equal pair must give
    // false, since std::is_sorted needs a strict ordering.
    const std::vector<Case> cases = {
        {{0, 5, 9}, {1, 0, 0}, true},  {{1, 0, 0}, {0, 5, 9}, false}, {{2, 3, 9}, {2, 4, 0}, true},
        {{2, 4, 0}, {2, 3, 9}, false}, {{2, 4, 1}, {2, 4, 2}, true},  {{2, 4, 2}, {2, 4, 1}, false},
        {{2, 4, 2}, {2, 4, 2}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WMAdapter::TriangleIndicesLess(c.a, c.b), c.less)
            << c.a[0] << c.a[1] << c.a[2] << " < " << c.b[0] << c.b[1] << c.b[2];
    }
}

} // namespace
