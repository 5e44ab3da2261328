// hbkSectionClearance: whether a convex region of the half-plane, folded onto r >= 0, comes
// within a margin of a turned section's material; SweptHull: the region a convex outline sweeps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/hbkSectionClearance.h"
#include "engine/hbkTurnedSection.h"

namespace calvex {
namespace {

std::vector<hbkVec2> Box(double a0, double r0, double a1, double r1) { return {{a0, r0}, {a1, r0}, {a1, r1}, {a0, r1}}; }

TEST(SectionClearance, ARegionIsNearWhenItOrItsMirrorComesWithinTheMarginOfTheMaterial) {
    // a tube about the axis: a in [0, 30], r in [4, 10], with a groove 2 deep at a in [10, 12]
    hbkTurnedSection tube(2, 0, 30, 4, 10);
    tube.SubtractMove(Box(10, 8, 12, 12), {0, 0});
    const hbkSectionClearance section(tube.Loops());
    struct Case {
        const char* name;
        std::vector<hbkVec2> region;
        double margin;
        bool near;
    };
    const std::vector<Case> cases = {
        {"above the tube, 2 away", Box(5, 12, 8, 20), 1, false},
        {"above the tube, 2 away, the margin 2", Box(5, 12, 8, 20), 2, true},
        {"in the groove, clear of its walls and floor", Box(10.5, 8.5, 11.5, 11), 0.4, false},
        {"in the groove, the margin reaching its floor", Box(10.5, 8.5, 11.5, 11), 0.6, true},
        {"wholly inside the material", Box(2, 5, 3, 6), 0, true},
        {"in the bore", Box(2, 1, 3, 3), 0.5, false},
        {"in the bore, the margin reaching the bore's wall", Box(2, 1, 3, 3), 1.5, true},
        {"below the axis: its mirror lies in the material", Box(2, -6, 3, -5), 0, true},
        {"across the axis in the bore", Box(2, -3, 3, 3), 0.5, false},
        {"beyond the end face, touching it", Box(30, 5, 35, 6), 0, true},
        {"beyond the end face, 0.5 away", Box(30.5, 5, 35, 6), 0.4, false},
        {"beyond the end face, 0.5 away, the margin 0.6", Box(30.5, 5, 35, 6), 0.6, true},
        {"a triangle whose nearest corner lies 1 beyond the tube's rim", {{31, 10}, {40, 10}, {40, 19}}, 0.5, false},
        {"a triangle lying on the tube's top by its rim", {{29.5, 10}, {40, 10}, {40, 20.5}}, 0, true},
        {"a point on the outer surface", {{20, 10}}, 0, true},
        {"a point above it", {{20, 10.5}}, 0.4, false},
        {"a region enclosing the whole tube", Box(-5, -15, 35, 15), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(section.Near(c.region, c.margin), c.near);
        std::vector<hbkVec2> reversed(c.region.rbegin(), c.region.rend());
        EXPECT_EQ(section.Near(reversed, c.margin), c.near) << "the other orientation";
    }
}

TEST(SectionClearance, InsideCountsTheMaterialOfEveryLoop) {
    // a bar with a hole in its section: an inner loop, clockwise
    const std::vector<hbkLoop2> loops = {Box(0, 0, 20, 10), {{5, 3}, {5, 6}, {15, 6}, {15, 3}}};
    const hbkSectionClearance section(loops);
    EXPECT_TRUE(section.Inside({2, 5}));
    EXPECT_FALSE(section.Inside({10, 4})) << "in the hole";
    EXPECT_TRUE(section.Inside({10, 8}));
    EXPECT_FALSE(section.Inside({25, 5})) << "beyond the bar";
    EXPECT_FALSE(section.Inside({10, 12})) << "above it";
    const hbkSectionClearance none({});
    EXPECT_FALSE(none.Inside({10, 5}));
    EXPECT_FALSE(none.Near(Box(0, 0, 1, 1), 1));
}

// Many short edges along a profile, long edges across all bins: every bin's edges are found.
TEST(SectionClearance, AWavyProfileIsFoundAlongItsWholeLength) {
    hbkLoop2 profile{{0, 0}, {100, 0}};
    for (int k = 0; k <= 2000; ++k) {
        const double a = 100 - 0.05 * k;
        profile.push_back({a, 10 + std::sin(a)});
    }
    const hbkSectionClearance section({profile});
    for (double a = 0.5; a < 100; a += 7.3) {
        SCOPED_TRACE("a = " + std::to_string(a));
        const double r = 10 + std::sin(a);
        EXPECT_TRUE(section.Near(Box(a, r + 0.05, a + 0.01, r + 1), 0.06));
        EXPECT_FALSE(section.Near(Box(a, r + 0.1, a + 0.01, r + 1), 0.02));
    }
}

TEST(SweptHull, IsTheConvexHullOfTheOutlineAtBothEnds) {
    const std::vector<hbkVec2> square = Box(0, 0, 1, 1);
    const std::vector<hbkVec2> hull = SweptHull(square, {2, 1});
    // the unit square swept by (2, 1): a hexagon, the square's area and 2 * 1 + 1 * 1 more
    EXPECT_EQ(hull.size(), 6u);
    EXPECT_NEAR(LoopArea(hull), 1 + 3, 1e-12);
    for (const hbkVec2& p : square) {
        const hbkVec2 moved = p + hbkVec2{2, 1};
        bool start = false, end = false;
        for (const hbkVec2& q : hull) {
            start = start || (q.x == p.x && q.y == p.y);
            end = end || (q.x == moved.x && q.y == moved.y);
        }
        EXPECT_TRUE(start || end);
    }
    // not moving: the outline's own hull
    EXPECT_NEAR(LoopArea(SweptHull({{0, 0}, {2, 0}, {1, 0.5}, {2, 2}, {0, 2}}, {0, 0})), 4, 1e-12);
}

} // namespace
} // namespace calvex
