/*
 * Checks a point set that merges nearly equal coordinates on each axis and then answers lookups
 * and box queries. Points are inserted first, Finalize builds the merged set, and after that Find,
 * GetPoints and GetPointsInBox may be used; calls in the wrong order raise errors. Stored points
 * come back sorted by y and then by x. The last test compares box queries with a plain scan over
 * random points.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "geometry/planar/hbUniquePointsSet.h"
#include "geometry/tests/PlanarTestSupport.h"

namespace {

using namespace planar_test;
using Set = cadcam::hbUniquePointsSet<double>;

// Start of the messages expected in Failures, which name the class and the method that raised.
const std::wstring where = L"cadcam::hbUniquePointsSet<double>::";

// Insert must come before Finalize, and queries after it, so tests that need a usable set build it
// here.
Set Finalized(double tolerance, const std::vector<P>& points) {
    Set set(tolerance);
    for (const P& p : points) {
        set.Insert(p);
    }
    set.Finalize();
    return set;
}

cadcam::hb2dBoundingBox<double> MakeBox(P a, P b) {
    cadcam::hb2dBoundingBox<double> box;
    box.SetFromPoints(a, b);
    return box;
}

TEST(UniquePointsSet, RunsCollapseIntoTheirSmallestValue) {
    // 0.12 is more than 0.1 from 0.0 and starts a new run; 0.2 joins that run.
    const Set set = Finalized(0.1, {{0.0, 0}, {0.05, 0}, {0.12, 0}, {0.2, 0}});
    struct Case {
        double x;
        double representative;
    };
    for (const Case c : {Case{0.0, 0.0}, Case{0.05, 0.0}, Case{0.12, 0.12}, Case{0.2, 0.12}, Case{0.1, 0.0}}) {
        EXPECT_EQ(set.Find({c.x, 0}), P(c.representative, 0)) << c.x;
    }
    EXPECT_EQ(set.GetPoints(), (std::vector<P>{{0.0, 0}, {0.12, 0}}));
}

TEST(UniquePointsSet, EachAxisMergesOnItsOwn) {
    const Set set = Finalized(0.1, {{0, 0}, {0.05, 1}});
    // x = 0.05 merges into 0 while y = 0 and y = 1 stay apart. The second point is therefore
    // stored as (0, 1), a point that was not inserted in that form.
    EXPECT_EQ(set.GetPoints(), (std::vector<P>{{0, 0}, {0, 1}}));
    EXPECT_EQ(set.Find({0.05, 1}), P(0, 1));
}

TEST(UniquePointsSet, MergedDuplicatesAreStoredOnce) {
    const Set set = Finalized(1e-6, {{1, 2}, {1 + 1e-7, 2 - 1e-7}, {1, 2}, {3, 4}});
    // The smallest x comes from one input and the smallest y from another, so the stored point (1,
    // 2 - 1e-7) equals none of the inserted ones.
    EXPECT_EQ(set.GetPoints(), (std::vector<P>{{1, 2 - 1e-7}, {3, 4}}));
}

TEST(UniquePointsSet, ExactSetWithToleranceZero) {
    const Set set = Finalized(0.0, {{2, 1}, {1, 1}, {1, 0}});
    // The order is by y first: (1, 0) precedes the two points with y = 1, which are then ordered
    // by x.
    EXPECT_EQ(set.GetPoints(), (std::vector<P>{{1, 0}, {1, 1}, {2, 1}}));
    EXPECT_EQ(set.Find({2, 1}), P(2, 1));
}

TEST(UniquePointsSet, Failures) {
    struct Case {
        const char* name;
        std::function<void()> action;
        std::wstring message;
    };
    // A lookup takes the nearest stored value at or below the coordinate. So -0.05 fails although
    // 0 is within 0.1 of it, and 0.15 fails because it is more than 0.1 above 0. For (0, 1) both
    // axis values exist, but no stored point combines them.
    const std::vector<Case> cases = {
        {"insert after finalize",
         [] { Finalized(0.1, {{0, 0}}).Insert({1, 1}); },
         where + L"Insert: The set is already finalized and you can't add any more points."},
        {"find before finalize",
         [] { Set(0.1).Find({0, 0}); },
         where + L"ValidateFinalization: The set isn't finalized. You can't use find before finalizing"},
        {"points before finalize",
         [] { Set(0.1).GetPoints(); },
         where + L"ValidateFinalization: The set isn't finalized. You can't use find before finalizing"},
        {"coordinate below every value",
         [] { Finalized(0.1, {{0, 0}}).Find({-0.05, 0}); },
         where + L"UnifyValue: not existing value in unique array"},
        {"coordinate beyond the tolerance",
         [] { Finalized(0.1, {{0, 0}}).Find({0.15, 0}); },
         where + L"UnifyValue: not existing value in unique array"},
        {"both coordinates known, point not stored",
         [] { Finalized(0.1, {{0, 0}, {1, 1}}).Find({0, 1}); },
         where + L"Find: a point near the provided point doesn't appear in the set."},
        {"find in an empty set",
         [] { Finalized(0.1, {}).Find({0, 0}); },
         where + L"UnifyValue: not existing value in unique array"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf(c.action), (Error{0, c.message})) << c.name;
    }
}

TEST(UniquePointsSet, PointsInBoxAreStrictlyInside) {
    const Set set = Finalized(0.0, {{0, 0}, {1, 1}, {2, 1}, {1, 2}, {3, 3}, {0.5, 1.5}});
    // The corners (0, 0) and (3, 3) lie on the border and are left out.
    EXPECT_EQ(set.GetPointsInBox(MakeBox({0, 0}, {3, 3})), (std::vector<P>{{1, 1}, {2, 1}, {0.5, 1.5}, {1, 2}}));
    // The border passes exactly through (1, 1) and (1, 2).
    EXPECT_EQ(set.GetPointsInBox(MakeBox({1, 0.5}, {2.5, 2.5})), (std::vector<P>{{2, 1}}));
    EXPECT_TRUE(set.GetPointsInBox(cadcam::hb2dBoundingBox<double>()).empty());
    EXPECT_TRUE(Finalized(0.0, {}).GetPoints().empty());
}

TEST(UniquePointsSet, PointsInBoxEqualAScanOfAllPoints) {
    // Many points on a few rows and columns (a box query must not depend on how many share
    // them) and scattered ones; boxes with borders on the rows, columns and points.
    std::mt19937_64 random(5);
    std::uniform_int_distribution<int> grid(0, 40);
    std::uniform_real_distribution<double> coordinate(-1, 41);
    std::vector<P> points;
    for (int i = 0; i < 2000; ++i) {
        // Grid values give 41 columns at steps of 0.5 and four rows at 0, 10, 20 and 30. Every
        // third x and every fifth y is drawn freely instead.
        points.emplace_back(i % 3 == 0 ? coordinate(random) : grid(random) / 2.0,
                            i % 5 == 0 ? coordinate(random) : (grid(random) % 4) * 10.0);
    }
    const Set set = Finalized(0.0, points);
    std::vector<P> all = points;
    // Same order as the set's own, so that results can be compared element by element. With
    // tolerance zero no coordinate changes, and removing exact duplicates is enough.
    std::sort(all.begin(), all.end(), [](const P& a, const P& b) { return a.y < b.y || (a.y == b.y && a.x < b.x); });
    all.erase(std::unique(all.begin(), all.end()), all.end());
    for (int round = 0; round < 300; ++round) {
        // Odd rounds put one corner on an inserted point and every third round puts the other on a
        // row and a column, so the strict comparison meets points exactly on the border.
        const P a = round % 2 == 0 ? P(coordinate(random), coordinate(random)) : points[random() % points.size()];
        const P b = round % 3 == 0 ? P(grid(random) / 2.0, (grid(random) % 4) * 10.0)
                                   : P(coordinate(random), coordinate(random));
        const cadcam::hb2dBoundingBox<double> box = MakeBox(a, b);
        std::vector<P> expected;
        for (const P& p : all) {
            if (box.min.x < p.x && p.x < box.max.x && box.min.y < p.y && p.y < box.max.y) {
                expected.push_back(p);
            }
        }
        ASSERT_EQ(set.GetPointsInBox(box), expected) << "round " << round;
    }
    EXPECT_EQ(set.GetPoints(), all);
}

} // namespace
