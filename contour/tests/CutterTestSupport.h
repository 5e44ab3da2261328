#pragma once
// Helpers shared by the cutter and trimming tests.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "contour/hb2dCutter.h"
#include "contour/hbParameterIntervals.h"
#include "geometry/tests/PlanarTestSupport.h"

namespace cutter_test {

using planar_test::P;
using List = std::vector<double>;
using ArcD = cadcam::hb2dArc<double>;
using LineD = cadcam::hb2dLine<double>;

// The kept intervals after the geometry accepted the cutter.
inline List KeptBy(intersect::hb2dCutter<double>& cutter, const cadcam::hb2dGeometry<double>& geometry) {
    geometry.Accept(cutter);
    return cutter.GetKeptIntervals();
}

// Interval lists equal within an absolute tolerance, entry by entry.
inline ::testing::AssertionResult ListsNear(const List& actual, const List& expected, double tolerance) {
    if (actual.size() == expected.size()) {
        bool near = true;
        for (std::size_t i = 0; i < actual.size(); ++i) {
            near = near && std::abs(actual[i] - expected[i]) <= tolerance;
        }
        if (near) {
            return ::testing::AssertionSuccess();
        }
    }
    auto failure = ::testing::AssertionFailure() << "got {";
    for (double v : actual) {
        failure << " " << v;
    }
    failure << " }, expected {";
    for (double v : expected) {
        failure << " " << v;
    }
    return failure << " }";
}

// Seeded random numbers for the randomized cutter tests.
class Random {
public:
    explicit Random(unsigned seed) : engine(seed) {}
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(engine); }
    P Direction() {
        const double a = Uniform(0, 2 * std::numbers::pi);
        return P(std::cos(a), std::sin(a));
    }

private:
    std::mt19937 engine;
};

// The closed wavy outline r = 10 + 1.5 sin 7t (radii jittered by up to 0.02) of count
// corners about (shift, 0): the first corner repeated at the end.
inline std::vector<P> WavyOutline(Random& random, int count, double shift) {
    std::vector<P> points;
    for (int i = 0; i < count; ++i) {
        const double a = 2 * std::numbers::pi * i / count;
        const double r = 10 + 1.5 * std::sin(7 * a) + random.Uniform(-0.02, 0.02);
        points.push_back(P(shift + r * std::cos(a), r * std::sin(a)));
    }
    points.push_back(points.front());
    return points;
}

} // namespace cutter_test
