/*
 * Simplifies polylines at a tolerance and checks the points that remain in two ways: random walks
 * are tested against general rules, and a table pins exact results for chosen shapes. Simplified
 * wraps the in-place call for both. The last test listens to the reported progress and calls two
 * lower-level functions directly at their smallest ranges.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "contour/hbPolyLineSimplification.h"
#include "geometry/evaluation/hbMinSquaredDistance.h"
#include "geometry/hbMathKernels.h"
#include "geometry/tests/PlanarTestSupport.h"

using namespace cadcam;
using namespace planar_test;

namespace {

using Points = std::vector<P>;

Points Simplified(const Points& points, double t, bool keepStart) {
    hb2dPolyLine<double> polyLine(points);
    SimplifyPolyLineInPlace(polyLine, t, keepStart);
    return polyLine.GetPoints();
}

// A random walk of n points: straight stretches with noise of about t across them, and turns.
Points RandomPolyLine(std::mt19937& random, std::size_t n, double t) {
    std::uniform_real_distribution<double> unit(-1, 1);
    Points points = {{0, 0}};
    double direction = 0;
    while (points.size() < n) {
        // True for about one point in five; the turn is then up to 90 degrees either way.
        if (unit(random) > 0.6) {
            direction += 90 * unit(random);
        }
        const double step = 0.5 + unit(random) * 0.4;
        // Up to 2t to either side, so some offsets exceed the tolerance and others stay within it.
        const double noise = 2 * t * unit(random);
        const P along(CosDeg(direction), SinDeg(direction));
        points.push_back(points.back() + step * along + noise * P(-along.y, along.x));
    }
    return points;
}

class RecordedProgress : public hbPolyLineSimplificationProgress {
public:
    explicit RecordedProgress(std::vector<double>& values) : values(values) {}
    void SetProgress(double fraction) override { values.push_back(fraction); }

private:
    // Held by reference, so the vector must outlive this object.
    std::vector<double>& values;
};

} // namespace

TEST(PolyLineSimplificationTest, RandomPolyLinesStayWithinTheToleranceOfTheResult) {
    for (const double t : {1e-6, 1e-3, 0.2}) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            std::mt19937 random(seed);
            const Points input = RandomPolyLine(random, 60, t);
            const Points result = Simplified(input, t, false);
            const std::string where = "t " + std::to_string(t) + ", seed " + std::to_string(seed);
            ASSERT_GE(result.size(), 2u) << where;
            EXPECT_EQ(result.front(), input.front()) << where;
            EXPECT_EQ(result.back(), input.back()) << where;
            // The result is a subsequence of the input, and every input point between two kept
            // points lies within t of the segment joining them.
            std::size_t previous = 0;
            for (std::size_t k = 1; k < result.size(); ++k) {
                // The search only moves forward from the last match, so a result point that is out
                // of order or not in the input runs off the end and fails below.
                std::size_t next = previous + 1;
                while (next < input.size() && !(input[next] == result[k])) {
                    ++next;
                }
                ASSERT_LT(next, input.size()) << where << ": result point " << k << " is not an input point";
                for (std::size_t i = previous; i <= next; ++i) {
                    // Compared squared, with no allowance for rounding beyond t * t.
                    EXPECT_LE(hbMinSquaredDistance::PointToSegment(input[i], result[k - 1], result[k]), t * t)
                        << where << ", input point " << i;
                }
                previous = next;
            }
            EXPECT_EQ(previous, input.size() - 1) << where;
            if (t == 0.2) {
                EXPECT_LT(result.size(), input.size()) << where << ": a wide band drops points";
            }
        }
    }
}

TEST(PolyLineSimplificationTest, Cases) {
    struct Case {
        const char* name;
        Points input;
        double tolerance;
        bool keepStart;
        Points expected;
    };
    const double r = 100;
    // At a distance of 100 this point is 0.01745 high; the chord to it from (-100, 0) passes the
    // origin at half that, 0.0087, far beyond the tolerance of 1e-7.
    const P turned = r * P(CosDeg(0.01), SinDeg(0.01));
    // Order counts as well as distance: (2, 0) and (1, 0) lie on the segment from (0, 0) to (3,
    // 0), but both stay because they run back. When a closing vertex is dropped, the next point
    // becomes the start and is repeated at the end, so the polyline stays closed. Points within
    // 1e-12 of each other shrink to a single point, so a result can have fewer than two; the
    // two-point input comes back as it is, though its points are equal.
    const std::vector<Case> cases = {
        {"collinear points", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 1e-6, false, {{0, 0}, {3, 0}}},
        {"bend of 1e-7 within 1e-6", {{0, 0}, {1, 0}, {2, 1e-7}}, 1e-6, false, {{0, 0}, {2, 1e-7}}},
        {"bend of 1e-7 beyond 1e-8", {{0, 0}, {1, 0}, {2, 1e-7}}, 1e-8, false, {{0, 0}, {1, 0}, {2, 1e-7}}},
        {"two points", {{0, 0}, {0, 0}}, 1, false, {{0, 0}, {0, 0}}},
        {"points running back stay: they are off every forward chord", {{0, 0}, {2, 0}, {1, 0}, {3, 0}}, 1e-6, false,
         {{0, 0}, {2, 0}, {1, 0}, {3, 0}}},
        {"square starting mid-side starts at the next corner",
         {{0.5, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {0.5, 0}}, 1e-6, false,
         {{1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 0}}},
        {"the same square keeping its start",
         {{0.5, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {0.5, 0}}, 1e-6, true,
         {{0.5, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {0.5, 0}}},
        {"closing vertex 1e-8 off the straight run is dropped",
         {{0, 0}, {1, 1e-8}, {1, 5}, {-1, 5}, {-1, 1e-8}, {0, 0}}, 1e-7, false,
         {{1, 1e-8}, {1, 5}, {-1, 5}, {-1, 1e-8}, {1, 1e-8}}},
        // The vertex turns by 0.01 degrees between two sides of 100 and lies 0.0087 off the
        // segment between its neighbours: it is a corner, not part of a straight run.
        {"closing vertex turning by 0.01 degrees is kept",
         {{0, 0}, turned, {0, 500}, {-r, 0}, {0, 0}}, 1e-7, false, {{0, 0}, turned, {0, 500}, {-r, 0}, {0, 0}}},
        {"a triangle there and back keeps its closing point", {{0, 0}, {1e-8, 0}, {0, 0}}, 1e-7, false,
         {{0, 0}, {1e-8, 0}, {0, 0}}},
        {"points within 1e-12 of each other", {{0, 0}, {1e-13, 0}, {2e-13, 0}}, 1e-6, false, {{0, 0}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Simplified(c.input, c.tolerance, c.keepStart), c.expected) << c.name;
    }
}

TEST(PolyLineSimplificationTest, ProgressRunsThroughTheGivenRange) {
    std::mt19937 random(7);
    const hb2dPolyLine<double> polyLine(RandomPolyLine(random, 200, 0.1));
    std::vector<double> values;
    // The vector is declared before the recorder that writes into it, so it is destroyed after it.
    const hbPolyLineSimplificationProgressPointer progress(new RecordedProgress(values));
    SimplifyPolyLine(polyLine, 0.1, false, progress, 0.5, 0.75);
    // Stops here when nothing was reported, since values.back() below needs an element.
    ASSERT_FALSE(values.empty());
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_GE(values[i], 0.5);
        EXPECT_LE(values[i], 0.75);
        if (i > 0) {
            EXPECT_GE(values[i], values[i - 1]);
        }
    }
    EXPECT_GT(values.back(), 0.74);

    // Of 200 points only the last, index 199, follows 198, so the search must return it. From 5 to
    // 5 there is nothing between the ends, so even a tolerance of 0 holds.
    EXPECT_EQ(FindFarthestPointWithinTolerance(polyLine, 198, 0.1, {}, 0, 1), 199u);
    EXPECT_TRUE(ArePointsWithinTolerance(polyLine.GetPoints(), 5, 5, 0));
}
