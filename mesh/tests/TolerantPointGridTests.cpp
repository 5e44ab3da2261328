/*
 * Checks the point grid against plain loops over all stored points. Points go into the grid under
 * their index as id, and the same queries are then put to the grid and to the loops, with a list
 * of taken ids keeping the loops in step with what the grid has handed out. The cloud of points is
 * scaled to the tolerance so that answers near the limit occur. A second test covers infinite,
 * undefined and negative values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "mesh/hbPointOrders.h"
#include "mesh/hbTolerantPointGrid.h"

using namespace cadcam;

namespace {

using P = hbTPoint3d<double>;
constexpr uint32_t npos = hbTolerantPointGrid::npos;

// Ids are indices and the loop runs upwards, so the last match that overwrites best is the largest
// id. The result is npos when nothing matches.
uint32_t BruteLargest(const std::vector<P>& stored, const std::vector<bool>& taken, const P& q, double t) {
    uint32_t best = npos;
    for (uint32_t i = 0; i < stored.size(); ++i) {
        if (!taken[i] && ArePointsWithinTolerance(stored[i], q, t))
            best = i;
    }
    return best;
}

uint32_t BruteSmallest(const std::vector<P>& stored, const std::vector<bool>& taken, const P& q, double t) {
    for (uint32_t i = 0; i < stored.size(); ++i) {
        if (!taken[i] && ArePointsWithinTolerance(stored[i], q, t))
            return i;
    }
    return npos;
}

// Random points clustered around a few centres, so that many pairs lie near t apart and many
// straddle cell walls.
std::vector<P> Cloud(std::mt19937& random, double scale, double t, int count) {
    std::uniform_int_distribution<int> centre(-3, 3);
    // Two points of one centre can differ by up to 3.2t on an axis, so pairs fall on both sides of
    // the limit.
    std::uniform_real_distribution<double> offset(-1.6, 1.6);
    std::vector<P> points;
    for (int i = 0; i < count; ++i) {
        points.push_back(P(centre(random) * scale + offset(random) * t, centre(random) * scale + offset(random) * t,
                           centre(random) * scale + offset(random) * t));
    }
    return points;
}

} // namespace

TEST(TolerantPointGrid, FindsWhatABruteForceSearchFinds) {
    std::mt19937 random(7);
    struct Case {
        const char* name;
        double scale;
        double tolerance;
    };
    // The rows stress how coordinates map to cells. Near 1e9 neighbouring doubles are about 1.2e-7
    // apart, so a tolerance of 1e-6 spans only some eight steps; at 1e290 the offsets vanish in
    // rounding unless the centre coordinate is 0.
    const Case cases[] = {
        {"default double tolerance", 1.0, 1e-12},
        {"power-of-two tolerance", 4.0, 0.25},
        {"tolerance just above a power of two", 4.0, std::nextafter(0.25, 1.0)},
        {"coordinates far from the origin", 1e9, 1e-6},
        {"huge coordinates keyed by value", 1e290, 1e-12},
        {"zero tolerance", 1.0, 0.0},
    };
    for (const Case& c : cases) {
        // The floor of 1e-9 keeps points of one centre apart when the tolerance is 0; without it
        // their offsets would all be zero.
        const std::vector<P> stored = Cloud(random, c.scale, std::max(c.tolerance, 1e-9), 300);
        std::vector<P> queries = Cloud(random, c.scale, std::max(c.tolerance, 1e-9), 300);
        // The random queries may match nothing at small tolerances, so 50 stored points are asked
        // for at their exact positions.
        queries.insert(queries.end(), stored.begin(), stored.begin() + 50);
        hbTolerantPointGrid grid(c.tolerance);
        for (uint32_t i = 0; i < stored.size(); ++i)
            grid.Insert(stored[i], i);
        std::vector<bool> taken(stored.size(), false);
        int found = 0;
        for (const P& q : queries) {
            // Both finds come before the take, because they must see the same stored points as the
            // loops do. Only the take removes a point, and taken is updated after the last
            // comparison of the round.
            const uint32_t largest = grid.FindLargestIdWithin(q);
            ASSERT_EQ(largest, BruteLargest(stored, taken, q, c.tolerance)) << c.name;
            ASSERT_EQ(grid.FindSmallestIdWithin(q), BruteSmallest(stored, taken, q, c.tolerance)) << c.name;
            const uint32_t smallest = grid.TakeSmallestIdWithin(q);
            ASSERT_EQ(smallest, BruteSmallest(stored, taken, q, c.tolerance)) << c.name;
            if (smallest != npos) {
                taken[smallest] = true;
                ++found;
            }
        }
        EXPECT_GE(found, 50) << c.name;  // every stored point finds itself at least
        // Taken points are found no more; the rest still are.
        for (uint32_t i = 0; i < stored.size(); ++i) {
            const uint32_t again = grid.TakeSmallestIdWithin(stored[i]);
            ASSERT_EQ(again, BruteSmallest(stored, taken, stored[i], c.tolerance)) << c.name;
            // This sweep removes points too, so taken must follow here as well, or later
            // comparisons would expect ids that are gone.
            if (again != npos)
                taken[again] = true;
        }
    }
}

TEST(TolerantPointGrid, NonFinitePointsAndNegativeTolerancesFindNothing) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    hbTolerantPointGrid grid(1.0);
    // Infinity minus infinity is NaN, and no comparison with NaN holds, so such a point does not
    // even match itself. Storing it must not disturb id 2.
    grid.Insert(P(inf, 0, 0), 0);
    grid.Insert(P(nan, 0, 0), 1);
    grid.Insert(P(0, 0, 0), 2);
    EXPECT_EQ(grid.FindLargestIdWithin(P(inf, 0, 0)), npos);
    EXPECT_EQ(grid.FindLargestIdWithin(P(nan, 0, 0)), npos);
    // The z values differ by exactly 1.0, so the limit itself counts as within the tolerance.
    EXPECT_EQ(grid.FindLargestIdWithin(P(0.5, 0, -1)), 2u);
    hbTolerantPointGrid negative(-1.0);
    negative.Insert(P(0, 0, 0), 0);
    EXPECT_EQ(negative.FindLargestIdWithin(P(0, 0, 0)), npos);
    // With an infinite tolerance any two finite points match, however far apart. Both stored ids
    // qualify: the find gives the larger one and the take the smaller, where 0 is a real id and
    // not a failure.
    hbTolerantPointGrid everything(inf);
    everything.Insert(P(-1e300, 0, 0), 0);
    everything.Insert(P(1e300, 5, 0), 1);
    EXPECT_EQ(everything.FindLargestIdWithin(P(0, 0, 0)), 1u);
    EXPECT_EQ(everything.TakeSmallestIdWithin(P(0, 0, 0)), 0u);
}
