/*
 * Checks the evaluator that turns a parameter into a point on a planar geometry, where 0 is the
 * start, 1 is the end and values between them are shares of the length. Lines and arcs are tested
 * with tables of cases and may be evaluated beyond their ends; contours and polylines are walked
 * member by member from either end and accept only a hair outside the range. Expected points are
 * worked out by hand from member lengths, and failing calls go through ErrorOf, which yields the
 * code and message to compare.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/evaluation/hbPointFromParameter.h"
#include "geometry/tests/PlanarTestSupport.h"

using namespace cadcam;
using namespace cadcam::hbGeometryEvaluator;
using namespace planar_test;

namespace {

// The operation prefix and message must match the evaluator's text character for character.
const std::wstring where = L"cadcam::hbGeometryEvaluator::";
const std::wstring zeroLength = L"Impossible to evaluate zero-length geometry.";

// Evaluator failures carry code 0, and the text names the operation that raised them, so a test
// can tell a check in the outer operation from one in a walk.
Error EvaluatorError(const wchar_t* operation, const std::wstring& message) {
    return {0, where + operation + L": " + message};
}

// The tolerance is absolute and applies to each coordinate separately. A failure is reported at
// these lines and not at the call, so the values printed have to identify the case.
void ExpectNear(const P& actual, const P& expected, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The expected point belongs to the fixed line built in the test below, so changing that line
// means recomputing the whole table.
struct LineCase {
    const char* name;
    double t;
    P expected;
};

} // namespace

class LinePointFromParameterTest : public testing::TestWithParam<LineCase> {};

// The direction of the line is (4, 2), so the point is (1 + 4t, 1 + 2t). For t = 1.5 that gives
// (7, 4), half a length past the end.
TEST_P(LinePointFromParameterTest, MovesLinearlyAndExtrapolates) {
    const hb2dLine<double> line({1, 1}, {5, 3});
    const LineCase& c = GetParam();
    ExpectNear(GetPointFromParameter(line, c.t), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LinePointFromParameterTest,
                         testing::Values(LineCase{"Start", 0, {1, 1}}, LineCase{"Quarter", 0.25, {2, 1.5}},
                                         LineCase{"Middle", 0.5, {3, 2}}, LineCase{"End", 1, {5, 3}},
                                         LineCase{"HalfALengthBeyondTheEnd", 1.5, {7, 4}},
                                         LineCase{"HalfALengthBeforeTheStart", -0.5, {-1, 0}}),
                         [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// Without a length there is no direction to extrapolate in, so only parameters within the range
// tolerance give the point. An excess of 1e-12 is accepted, while 1e-11 below zero raises.
TEST(PointFromParameterTest, ZeroLengthLineIsItsPointOnlyInsideTheAcceptedRange) {
    const hb2dLine<double> line({2, 3}, {2, 3});
    EXPECT_EQ(GetPointFromParameter(line, 0.5), P(2, 3));
    EXPECT_EQ(GetPointFromParameter(line, 1.000000000001), P(2, 3));
    EXPECT_EQ(ErrorOf([&] { GetPointFromParameter(line, 1.5); }), EvaluatorError(L"GetPointFromParameter", zeroLength));
    EXPECT_EQ(ErrorOf([&] { GetPointFromParameter(line, -1e-11); }),
              EvaluatorError(L"GetPointFromParameter", zeroLength));
}

TEST(PointFromParameterTest, ArcPointsComeFromTheNearerStoredEnd) {
    // Stored end points a hair off the computed circle points (within the checked
    // constructor's tolerance): a point computed from an end inherits that end's offset.
    const P start(1, 1e-13);
    const P end(1e-13, 1);
    // This constructor takes the end points as given, which makes it possible to see which of them
    // a result was turned from.
    const hb2dArc<double> arc({0, 0}, 1, 0, 90, start, end);
    const double c = std::cos(std::numbers::pi / 8);
    const double s = std::sin(std::numbers::pi / 8);
    // t = 0.25: start turned by 22.5 degrees.
    ExpectNear(GetPointFromParameter(arc, 0.25), {c - 1e-13 * s, s + 1e-13 * c}, 1e-15);
    // t = 0.75: end turned back by 22.5 degrees.
    ExpectNear(GetPointFromParameter(arc, 0.75), {1e-13 * c + s, c - 1e-13 * s}, 1e-15);
    // At the ends the stored points come back unchanged, so the comparison is exact. The variant
    // working from the end counts its parameter backwards: 0 is the end and 1 the start.
    EXPECT_EQ(GetPointFromParameter(arc, 1), end);
    EXPECT_EQ(GetPointFromParameter(arc, 0), start);
    EXPECT_EQ(GetPointFromParameterFromEnd(arc, 0), end);
    EXPECT_EQ(GetPointFromParameterFromEnd(arc, 1), start);
    EXPECT_EQ(GetPointFromParameterFromStart(arc, 1), end);
}

// The arc is held by value, so reversed arcs have to be prepared before they go into the table.
struct ArcCase {
    const char* name;
    hb2dArc<double> arc;
    double t;
    P expected;
};

class ArcPointFromParameterTest : public testing::TestWithParam<ArcCase> {};

// The turn is the signed sweep times t, applied about the centre. A clockwise arc from 180 degrees
// with sweep -90 and t = 1/3 turns by -30 degrees to 150, giving (1 - sqrt(0.75), 1.5) around the
// centre (1, 1).
TEST_P(ArcPointFromParameterTest, TurnsTheStartPointBySweepTimesT) {
    const ArcCase& c = GetParam();
    ExpectNear(GetPointFromParameter(c.arc, c.t), c.expected);
}

namespace {

// Works on its own copy and returns it, so a reversed arc can be written as an expression inside
// the case table.
hb2dArc<double> Reversed(hb2dArc<double> arc) {
    arc.Reverse();
    return arc;
}

const double r2 = std::numbers::sqrt2;

} // namespace

// Reversing the half circle makes it run from 180 degrees to 0, so t = 0.25 lies at 135 degrees
// and t = 0.75 at 45. The last case shows that an arc goes on turning past its end: t = 2 with a
// sweep of 90 reaches 180 degrees.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArcPointFromParameterTest,
    testing::Values(ArcCase{"CounterclockwiseMiddle", hb2dArc<double>({0, 0}, 2, 0, 90), 0.5, {r2, r2}},
                    ArcCase{"ClockwiseMiddle", hb2dArc<double>({0, 0}, 2, 90, -90), 0.5, {r2, r2}},
                    ArcCase{"ClockwiseThird", hb2dArc<double>({1, 1}, 1, 180, -90), 1.0 / 3, {1 - std::sqrt(0.75), 1.5}},
                    ArcCase{"ReversedQuarter", Reversed(hb2dArc<double>({0, 0}, 1, 0, 180)), 0.25, {-std::sqrt(0.5), std::sqrt(0.5)}},
                    ArcCase{"ReversedNearEnd", Reversed(hb2dArc<double>({0, 0}, 1, 0, 180)), 0.75, {std::sqrt(0.5), std::sqrt(0.5)}},
                    ArcCase{"FullCircleHalfWay", hb2dArc<double>({0, 0}, 1, 0, 360), 0.5, {-1, 0}},
                    ArcCase{"KeepsTurningBeyondTheEnd", hb2dArc<double>({0, 0}, 1, 0, 90), 2, {-1, 0}}),
    [](const testing::TestParamInfo<ArcCase>& info) { return info.param.name; });

// A radius of zero makes the length zero despite the sweep of 90 degrees. Inside the range the
// centre is returned; outside it each of the three entry points raises under its own name.
TEST(PointFromParameterTest, ZeroLengthArcRaisesOutsideTheAcceptedRange) {
    const hb2dArc<double> arc({1, 1}, 0, 0, 90);
    EXPECT_EQ(GetPointFromParameter(arc, 0.3), P(1, 1));
    EXPECT_EQ(ErrorOf([&] { GetPointFromParameter(arc, 2); }), EvaluatorError(L"GetPointFromParameter", zeroLength));
    EXPECT_EQ(ErrorOf([&] { GetPointFromParameterFromStart(arc, 2); }),
              EvaluatorError(L"GetPointFromParameterFromStart", zeroLength));
    EXPECT_EQ(ErrorOf([&] { GetPointFromParameterFromEnd(arc, -2); }),
              EvaluatorError(L"GetPointFromParameterFromEnd", zeroLength));
}

TEST(PointFromParameterTest, ContourMiddleIsFoundFromTheEnd) {
    // Members of lengths 1 and 3: t = 0.5 lies 2 from the end, at 1/3 of the second member.
    const hb2dContour<double> contour = Chain({{0, 0}, {1, 0}, {1, 3}});
    ExpectNear(GetPointFromParameter(contour, 0.5), {1, 1});
    // At t = 0.5 the distance to both ends is the same, so the two walks must reach the same point
    // from opposite directions.
    ExpectNear(GetContPointFromParameterFromEndTemplate(contour, 0.5), {1, 1});
    ExpectNear(GetContPointFromParameterFromStartTemplate(contour, 0.5), {1, 1});
    // Here the walk stays in the first member: 0.125 of the total length 4 is 0.5 along the line.
    ExpectNear(GetPointFromParameter(contour, 0.125), {0.5, 0});
    EXPECT_EQ(GetPointFromParameter(contour, 1), P(1, 3));
}

TEST(PointFromParameterTest, ContourWithArcAndNestedContour) {
    // Line (0,0)-(pi,0), half circle of radius 1 to (pi+2,0) clockwise over the top, then a
    // nested contour of one line of length pi.
    const double pi = std::numbers::pi;
    hb2dContour<double> contour;
    contour.AddGeometry(Line({0, 0}, {pi, 0}));
    contour.AddGeometry(Arc({pi + 1, 0}, 1, 180, -180));
    const hb2dContour<double> nested = Chain({{pi + 2, 0}, {pi + 2, -pi}});
    // A member is passed by pointer, so the contour returned by value from Chain is first copied
    // onto the heap.
    contour.AddGeometry(Pointer(new hb2dContour<double>(nested)));
    // The total length is 3 pi. Half of it, 1.5 pi, is the middle of the arc at its top, and 5/6
    // of it, 2.5 pi, is halfway down the nested line.
    ExpectNear(GetPointFromParameter(contour, 0.5), {pi + 1, 1});
    ExpectNear(GetPointFromParameter(contour, 0.25), {0.75 * pi, 0});
    ExpectNear(GetPointFromParameter(contour, 5.0 / 6), {pi + 2, -pi / 2});
}

// Zero-length members at either end must be passed over and not returned as the answer. With a
// tolerance of 1e-20, a result of exactly (0, 0) for t = 1e-14 would fail, and near x = 1 the
// result has to be the very same double.
TEST(PointFromParameterTest, ZeroLengthMembersAndSegmentsHoldNoPosition) {
    hb2dContour<double> contour;
    contour.AddGeometry(Line({0, 0}, {0, 0}));
    contour.AddGeometry(Point({0, 0}));
    contour.AddGeometry(Line({0, 0}, {1, 0}));
    contour.AddGeometry(Line({1, 0}, {1, 0}));
    ExpectNear(GetPointFromParameter(contour, 1e-14), {1e-14, 0}, 1e-20);
    ExpectNear(GetPointFromParameter(contour, 1 - 1e-14), {1 - 1e-14, 0}, 1e-20);
    // The segments are 0, 2, 0 and 2 long, total 4, so t = 0.25 is 1 along the first real segment
    // and t = 0.75 is 1 up the second.
    const hb2dPolyLine<double> polyLine({{0, 0}, {0, 0}, {2, 0}, {2, 0}, {2, 2}});
    ExpectNear(GetPointFromParameter(polyLine, 0.25), {1, 0});
    ExpectNear(GetPointFromParameter(polyLine, 0.75), {2, 1});
    ExpectNear(GetPointFromParameter(polyLine, 1e-14), {4e-14, 0}, 1e-20);
}

// The range is checked for both walking directions, but a parameter 1e-13 past the end passes.
TEST(PointFromParameterTest, PolyLineWalkAcceptsTheRangeTolerance) {
    const hb2dPolyLine<double> polyLine({{0, 0}, {0.5, 0}, {1, 0}});
    const wchar_t* operation = L"GetPolyPointFromParameterFromStartOrEndTemplate";
    EXPECT_EQ(ErrorOf([&] { GetPolyPointFromParameterFromStartOrEndTemplate(polyLine, 1.1, true); }),
              EvaluatorError(operation, L"Param should be within [0, 1] range"));
    EXPECT_EQ(ErrorOf([&] { GetPolyPointFromParameterFromStartOrEndTemplate(polyLine, -0.1, false); }),
              EvaluatorError(operation, L"Param should be within [0, 1] range"));
    // The accepted excess is not clamped: the point lands just beyond the last vertex, along the
    // direction of the last segment.
    const P beyond = GetPolyPointFromParameterFromStartOrEndTemplate(polyLine, 1 + 1e-13, true);
    EXPECT_GT(beyond.x, 1.0);
    EXPECT_NEAR(beyond.x, 1 + 1e-13, 1e-16);
    // With false the parameter counts from the end, so 0.25 on a total length of 1 gives x = 0.75,
    // and 0 gives the last point exactly.
    ExpectNear(GetPolyPointFromParameterFromStartOrEndTemplate(polyLine, 0.25, false), {0.75, 0});
    EXPECT_EQ(GetPolyPointFromParameterFromStartOrEndTemplate(polyLine, 0, false), P(1, 0));
}

TEST(PointFromParameterTest, LengthPositionThatNoMemberHoldsIsAnError) {
    // On a contour of length 100 a parameter 1e-13 beyond the end is accepted by the range
    // check but lies 1e-11 beyond the last member, more than the 1e-12 length tolerance.
    const hb2dContour<double> contour = Chain({{0, 0}, {100, 0}});
    // The error names the walk from the end, which shows that the general operation took that
    // direction for a parameter near 1.
    EXPECT_EQ(ErrorOf([&] { GetPointFromParameter(contour, 1 + 1e-13); }),
              EvaluatorError(L"GetContPointFromParameterFromEndTemplate", L"Calculation failed"));
    const hb2dPolyLine<double> polyLine({{0, 0}, {100, 0}});
    EXPECT_EQ(ErrorOf([&] { GetPointFromParameter(polyLine, 1 + 1e-13); }),
              EvaluatorError(L"GetPolyPointFromParameterFromStartOrEndTemplate", L"Calculation failed"));
}

// Each operation makes its own checks: called directly, a walk reports the problem under its own
// name, while the general contour and polyline operations refuse a zero length before starting a
// walk.
TEST(PointFromParameterTest, RangeAndZeroLengthErrorsOfTheContourWalks) {
    const hb2dContour<double> contour = Chain({{0, 0}, {1, 0}});
    EXPECT_EQ(ErrorOf([&] { GetContPointFromParameterFromStartTemplate(contour, 1.01); }),
              EvaluatorError(L"GetContPointFromParameterFromStartTemplate", L"Param should be within [0, 1] range"));
    const hb2dContour<double> degenerate = Chain({{1, 1}, {1, 1}});
    EXPECT_EQ(ErrorOf([&] { GetContPointFromParameterTemplate(degenerate, 0.5); }),
              EvaluatorError(L"GetContPointFromParameterTemplate", zeroLength));
    EXPECT_EQ(ErrorOf([&] { GetContPointFromParameterFromEndTemplate(degenerate, 0.5); }),
              EvaluatorError(L"GetContPointFromParameterFromEndTemplate", zeroLength));
    EXPECT_EQ(ErrorOf([&] { GetPolyPointFromParameterTemplate(hb2dPolyLine<double>({{1, 1}}), 0.5); }),
              EvaluatorError(L"GetPolyPointFromParameterTemplate", zeroLength));
}

// A closed contour still gives its start for t = 0, but a position inside it raises a message
// without the operation prefix. A point and an empty contour are both refused as having zero
// length.
TEST(PointFromParameterTest, GenericOperationRefusesPointsAndClosedContours) {
    const hb2dPoint<double> point({1, 2});
    EXPECT_EQ(ErrorOf([&] { GetPointFromParameter(static_cast<const hb2dGeometry<double>&>(point), 0.5); }),
              EvaluatorError(L"GetPointFromParameter", zeroLength));
    hb2dClosedContour<double> closed(Chain({{0, 0}, {1, 0}, {1, 1}}));
    closed.Close();
    const hb2dGeometry<double>& geometry = closed;
    EXPECT_EQ(GetPointFromParameter(geometry, 0), P(0, 0));
    EXPECT_EQ(ErrorOf([&] { GetPointFromParameter(geometry, 0.5); }), Error(0, L"Not implemented"));
    EXPECT_EQ(ErrorOf([&] { GetPointFromParameter(hb2dContour<double>(), 0.5); }),
              EvaluatorError(L"GetPointFromParameter", zeroLength));
}
