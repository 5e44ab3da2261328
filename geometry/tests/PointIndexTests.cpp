/*
 * Compares hbPointIndex box queries with a plain linear scan over the same points. Scan walks the
 * points in input order, so its result is ascending, and comparing whole vectors demands that
 * order from the index too, not just the same set. The remaining checks cover an empty index and
 * boxes that hold nothing.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "geometry/planar/hbPointIndex.h"
#include "geometry/tests/PlanarTestSupport.h"

namespace {

using namespace planar_test;

cadcam::hb2dBoundingBox<double> Box(P min, P max) {
    cadcam::hb2dBoundingBox<double> box;
    box.min = min;
    box.max = max;
    return box;
}

// The indices a scan of all points finds, borders included.
std::vector<std::size_t> Scan(const std::vector<P>& points, const cadcam::hb2dBoundingBox<double>& box) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (box.min.x <= points[i].x && points[i].x <= box.max.x && box.min.y <= points[i].y &&
            points[i].y <= box.max.y) {
            found.push_back(i);
        }
    }
    return found;
}

TEST(PointIndex, FindsWhatAScanFinds) {
    // Rows and columns of equal coordinates, duplicates and scattered points; boxes whose
    // borders pass through points.
    std::mt19937_64 random(9);
    std::uniform_int_distribution<int> grid(0, 20);
    std::uniform_real_distribution<double> coordinate(-1, 21);
    std::vector<P> points;
    for (int i = 0; i < 3000; ++i) {
        // Taking y modulo 3 packs the grid points onto rows 0, 1 and 2, so 3000 points must share
        // many positions. Where i is a multiple of 28 both coordinates are scattered.
        points.emplace_back(i % 4 == 0 ? coordinate(random) : grid(random), i % 7 == 0 ? coordinate(random) : grid(random) % 3);
    }
    const cadcam::hbPointIndex index(points);
    EXPECT_EQ(index.GetSize(), points.size());
    for (int round = 0; round < 500; ++round) {
        // Even rounds take an indexed point as one corner, so the box border runs exactly through
        // it. Sorting the corners with min and max keeps the box from being inverted.
        const P a = round % 2 == 0 ? points[random() % points.size()] : P(coordinate(random), coordinate(random));
        const P b(coordinate(random), coordinate(random));
        const auto box = Box(P(std::min(a.x, b.x), std::min(a.y, b.y)), P(std::max(a.x, b.x), std::max(a.y, b.y)));
        ASSERT_EQ(index.IndicesInBox(box), Scan(points, box)) << "round " << round;
    }
    // A box of one point finds every copy of it.
    EXPECT_EQ(index.IndicesInBox(Box(points[0], points[0])), Scan(points, Box(points[0], points[0])));
}

TEST(PointIndex, EmptyIndexAndEmptyBoxesFindNothing) {
    EXPECT_TRUE(cadcam::hbPointIndex().IndicesInBox(Box(P(-1, -1), P(1, 1))).empty());
    EXPECT_EQ(cadcam::hbPointIndex().GetSize(), 0u);
    const cadcam::hbPointIndex index({P(0, 0), P(1, 1)});
    EXPECT_TRUE(index.IndicesInBox(cadcam::hb2dBoundingBox<double>()).empty());
    // With min above max no coordinate can satisfy both bounds, although both points are corners.
    EXPECT_TRUE(index.IndicesInBox(Box(P(1, 1), P(0, 0))).empty());
    EXPECT_EQ(index.IndicesInBox(Box(P(0, 0), P(1, 1))), (std::vector<std::size_t>{0, 1}));
}

} // namespace
