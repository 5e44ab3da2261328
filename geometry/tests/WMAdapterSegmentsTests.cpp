/*
 * Checks the adapter that intersects two line segments through the Wild Magic library, and the
 * segment form it passes on. A single common point gives true and that point, segments on one line
 * give false and the ends of the first, and a miss gives false and no points. A caller must
 * therefore look at the list as well as the result to tell the last two apart.
 */
#include <gtest/gtest.h>

#include <vector>

#include "geometry/tests/PlanarTestSupport.h"
#include "geometry/wildmagic/hbWMAdapterSegments.h"

namespace {

using namespace planar_test;
using L = cadcam::hb2dLine<double>;

TEST(WMAdapterSegments, ThreeOutcomes) {
    struct Case {
        const char* name;
        L first;
        L second;
        bool hit;
        std::vector<P> points;
    };
    // Parallelism is judged on unit directions with the limit 1e-8. A rise of 1e-9 over length 1
    // stays below it, while 0.001 over 10 is 1e-4 and counts as crossing lines that meet far
    // outside the segments. A zero-length segment has a null direction and so passes as parallel
    // to anything; its position then decides.
    const std::vector<Case> cases = {
        {"crossing", L({0, 0}, {2, 2}), L({0, 2}, {2, 0}), true, {{1, 1}}},
        {"touching at an end", L({0, 0}, {1, 0}), L({1, -1}, {1, 1}), true, {{1, 0}}},
        {"missing", L({0, 0}, {1, 0}), L({2, -1}, {2, 1}), false, {}},
        {"parallel on different lines", L({0, 0}, {1, 0}), L({0, 1}, {1, 1}), false, {}},
        // Collinear segments: one case, whatever their overlap, the first line's ends.
        {"collinear, overlapping", L({0, 0}, {2, 0}), L({1, 0}, {3, 0}), false, {{0, 0}, {2, 0}}},
        {"collinear, touching end to end", L({0, 0}, {1, 0}), L({1, 0}, {3, 0}), false, {{0, 0}, {1, 0}}},
        {"collinear, apart", L({0, 0}, {1, 0}), L({2, 0}, {3, 0}), false, {{0, 0}, {1, 0}}},
        {"collinear, the second inside the first", L({4, 0}, {0, 0}), L({1, 0}, {2, 0}), false, {{4, 0}, {0, 0}}},
        {"collinear, opposite directions", L({0, 0}, {2, 2}), L({3, 3}, {1, 1}), false, {{0, 0}, {2, 2}}},
        {"nearly collinear, within 1e-8", L({0, 0}, {1, 0}), L({2, 0}, {3, 1e-9}), false, {{0, 0}, {1, 0}}},
        {"nearly parallel, beyond 1e-8", L({0, 0}, {10, 0}), L({0, 1}, {10, 1.001}), false, {}},
        {"zero length on the other line", L({0.5, 0}, {0.5, 0}), L({0, 0}, {1, 0}), false, {{0.5, 0}, {0.5, 0}}},
        {"zero length beside the other line", L({0.5, 1}, {0.5, 1}), L({0, 0}, {1, 0}), false, {}},
    };
    for (const Case& c : cases) {
        // Needs to be new for each case, because the adapter adds to the list without clearing it.
        std::vector<P> points;
        EXPECT_EQ(WMAdapter::IntersectLineSegments(c.first, c.second, points), c.hit) << c.name;
        EXPECT_EQ(points, c.points) << c.name;
    }
}

TEST(WMAdapterSegments, AppendsToWhatTheListHolds) {
    std::vector<P> points{{7, 7}};
    EXPECT_TRUE(WMAdapter::IntersectLineSegments(L({0, 0}, {2, 2}), L({0, 2}, {2, 0}), points));
    EXPECT_EQ(points, (std::vector<P>{{7, 7}, {1, 1}}));
}

TEST(WMAdapterSegments, SegmentForm) {
    Wm5::Segment2<double> segment;
    // The difference is (3, 4) with length 5, hence direction (0.6, 0.8), half length 2.5 and
    // centre (2.5, 4).
    WMAdapter::ToSegment2(segment, L({1, 2}, {4, 6}));
    EXPECT_EQ(segment.Center.X(), 2.5);
    EXPECT_EQ(segment.Center.Y(), 4);
    EXPECT_DOUBLE_EQ(segment.Direction.X(), 0.6);
    EXPECT_DOUBLE_EQ(segment.Direction.Y(), 0.8);
    EXPECT_EQ(segment.Extent, 2.5);
    // A segment of length at most 1e-8 has no direction.
    WMAdapter::ToSegment2(segment, L({1, 2}, {1 + 5e-9, 2}));
    // The segment is reused, so these zeros also show that the earlier direction and extent were
    // overwritten.
    EXPECT_EQ(segment.Direction.X(), 0);
    EXPECT_EQ(segment.Direction.Y(), 0);
    EXPECT_EQ(segment.Extent, 0);
}

} // namespace
