/*
 * Checks the tangent direction that GetDirection returns at a parameter t on lines, arcs and
 * contours, and the errors it raises for input it refuses. The expected vectors are not unit
 * length: a line gives its end minus its start, an arc a vector as long as its radius. The main
 * test runs a table of cases through ExpectNear, while the other tests turn exceptions into values
 * with RangeErrorOf or ErrorOf and compare those.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

#include "foundation/hbRangeException.h"
#include "geometry/construction/hb2dGeometryTangentCalc.h"
#include "geometry/tests/PlanarTestSupport.h"

using namespace cadcam;
using namespace planar_test;

namespace {

using Calc = hb2dGeometryTangentCalc<double>;

const Error notImplemented{0, L"Not implemented"};

// The range exception of action as (minimum, maximum, value); NaNs when none.
std::tuple<double, double, double> RangeErrorOf(auto&& action) {
    try {
        action();
    } catch (const misc::hbRangeException<double>& e) {
        return {e.GetMinValue(), e.GetMaxValue(), e.GetValue()};
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, nan, nan};
}

void ExpectNear(const P& actual, const P& expected, const char* name) {
    EXPECT_NEAR(actual.x, expected.x, 1e-12) << name;
    EXPECT_NEAR(actual.y, expected.y, 1e-12) << name;
}

} // namespace

TEST(TangentDirectionTest, LinesArcsAndContours) {
    const double r = std::sqrt(2.0);
    // The quarter runs from (2, 0) to (0, 2). After Reverse it starts at (0, 2) and runs
    // clockwise, so its start direction is (2, 0).
    hb2dArc<double> reversedQuarter({0, 0}, 2, 0, 90);
    reversedQuarter.Reverse();
    const hb2dContour<double> corner = Chain({{0, 0}, {1, 0}, {1, 3}});
    hb2dContour<double> nested;
    nested.AddGeometry(Arc({0, 0}, 1, 0, 90));
    nested.AddGeometry(Pointer(new hb2dContour<double>(Chain({{0, 1}, {-1, 1}}))));

    struct Case {
        const char* name;
        // Held by reference, so the geometries must be named objects that outlive the table.
        const hb2dGeometry<double>& geometry;
        double t;
        P direction;
    };
    const hb2dLine<double> line({0, 0}, {3, 4});
    const hb2dArc<double> quarter({0, 0}, 2, 0, 90);
    const hb2dArc<double> clockwiseHalf({5, 5}, 1, 180, -180);
    // An arc's direction is its radius vector turned by 90 degrees towards the sweep: the middle
    // of the quarter is (r, r), which gives (-r, r). A contour divides t by length: corner has
    // members of length 1 and 3, so t = 0.5 means length 2, which is (2 - 1) / 3 = 1/3 along the
    // second member. At t = 0.25 the joint still belongs to the first member.
    const Case cases[] = {
        {"line at 0", line, 0, {3, 4}},
        {"line at 0.7", line, 0.7, {3, 4}},
        {"quarter at its start", quarter, 0, {0, 2}},
        {"quarter at its end", quarter, 1, {-2, 0}},
        {"quarter in its middle", quarter, 0.5, {-r, r}},
        {"quarter within 1e-12 of its end", quarter, 1 - 1e-13, {-2, 0}},
        {"reversed quarter at its start", reversedQuarter, 0, {2, 0}},
        {"reversed quarter at its end", reversedQuarter, 1, {0, -2}},
        {"clockwise half in its middle", clockwiseHalf, 0.5, {1, 0}},
        {"contour: second member at 1/3", corner, 0.5, {0, 3}},
        {"contour: first member at its end", corner, 0.25, {1, 0}},
        {"contour: start", corner, 0, {1, 0}},
        {"contour: end", corner, 1, {0, 3}},
        {"nested contour member", nested, 0.9, {-1, 0}},
    };
    for (const Case& c : cases) {
        ExpectNear(Calc::GetDirection(c.geometry, c.t), c.direction, c.name);
    }
}

TEST(TangentDirectionTest, ParameterOutsideTheUnitRangeRaisesTheRangeError) {
    const hb2dLine<double> line({0, 0}, {3, 4});
    // The tuple is compared exactly, so the exception must carry the limits and the rejected
    // parameter unrounded.
    EXPECT_EQ(RangeErrorOf([&] { Calc::GetDirection(line, 1.5); }), std::make_tuple(0.0, 1.0, 1.5));
    EXPECT_EQ(RangeErrorOf([&] { Calc::GetDirection(line, -0.1); }), std::make_tuple(0.0, 1.0, -0.1));
}

TEST(TangentDirectionTest, UnsupportedKindsAndEmptyContoursRaise) {
    EXPECT_EQ(ErrorOf([] { Calc::GetDirection(hb2dPolyLine<double>({{0, 0}, {1, 0}}), 0.5); }), notImplemented);
    EXPECT_EQ(ErrorOf([] { Calc::GetDirection(hb2dPoint<double>(P(1, 1)), 0.5); }), notImplemented);
    hb2dClosedContour<double> closed;
    EXPECT_EQ(ErrorOf([&] { Calc::GetDirection(closed, 0.5); }), notImplemented);
    EXPECT_EQ(ErrorOf([] { Calc::GetDirection(hb2dContour<double>(), 0.5); }),
              Error(0, L"Can't determine tangent for empty contour"));
}

TEST(TangentDirectionTest, ArcWhoseStartIsItsCentreRaisesAtInnerParameters) {
    // A zero-radius arc: the start radius vector is (0, 0).
    const hb2dArc<double> dot({2, 2}, 0, 0, 90);
    EXPECT_EQ(ErrorOf([&] { Calc::GetDirection(dot, 0.5); }), Error(2189, L"Can't normalize null vector."));
    // The start needs no normalization, so the same arc gives a null direction here instead of an
    // error.
    ExpectNear(Calc::GetDirection(dot, 0), P(0, 0), "zero-radius arc at its start");
}
