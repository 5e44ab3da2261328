#pragma once
// Helpers shared by the cutter and trimming tests.
#include <gtest/gtest.h>

#include <cmath>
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

} // namespace cutter_test
