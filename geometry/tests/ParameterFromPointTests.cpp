/*
 * Checks the evaluator that turns a point on a planar geometry into its parameter, the share of
 * the length from the start: 0 at the start and 1 at the end. A parameterized suite feeds points
 * from GetPointFromParameter back through GetParameterFromPoint, while the other tests pin down
 * exact results at the ends, the distance tolerance, zero-length input and projections outside the
 * geometry. Failing calls run through ErrorOf and are compared by code and full message, so the
 * operation named in an expectation also shows which helper raised the error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "geometry/evaluation/hbParameterFromPoint.h"
#include "geometry/evaluation/hbPointFromParameter.h"
#include "geometry/tests/PlanarTestSupport.h"

using namespace cadcam;
using namespace cadcam::hbGeometryEvaluator;
using namespace planar_test;

namespace {

// Error texts are compared whole, so a renamed operation or a reworded message in the evaluator
// breaks these tests. The unnamed namespace lets another test source define constants with the
// same names without a clash.
const std::wstring where = L"cadcam::hbGeometryEvaluator::";
const std::wstring zeroLength = L"Impossible to evaluate zero-length geometry.";
const std::wstring notOnGeometry = L"Point is not on the given geometry.";

// Puts together the code and text ErrorOf returns for an evaluator failure: code 0 and the
// qualified operation name, a colon, a space and the message.
Error EvaluatorError(const wchar_t* operation, const std::wstring& message) {
    return {0, where + operation + L": " + message};
}

// The sweep describes the arc before Reverse: a start of 300 with a sweep of 100 gives an arc that
// is then run from 40 degrees back to 300.
Pointer ReversedArc(P centre, double radius, double start, double sweep) {
    Pointer arc = Arc(centre, radius, start, sweep);
    arc->Reverse();
    return arc;
}

// Members are added in the given order, and consecutive ones should share an end point, because a
// parameter is measured along the joined length.
Pointer Contour(const std::vector<Pointer>& members) {
    auto* contour = new hb2dContour<double>();
    for (const Pointer& member : members) {
        contour->AddGeometry(member);
    }
    return Pointer(contour);
}

// The name becomes the suffix of the generated test name, so googletest needs it to be unique in
// the suite and free of spaces and punctuation. The geometry comes from a factory, so it is built
// inside the running test and not shared between tests.
struct InverseCase {
    const char* name;
    std::function<Pointer()> make;
};

const double pi = std::numbers::pi;

} // namespace

class InversePairTest : public testing::TestWithParam<InverseCase> {};

// The parameter of the point at t is t again, and the point at that parameter is the point.
TEST_P(InversePairTest, ParameterOfPointAtParameterIsTheParameter) {
    // Both directions are called on the base class here, so these cases go through the generic
    // operations and not the overloads for one concrete type.
    const Pointer geometry = GetParam().make();
    // Besides both ends, the values close in on the middle from either side (0.4, 0.5, 0.6), since
    // points may be computed from the nearer end and the two halves have to agree.
    for (double t : {0.0, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 1.0}) {
        SCOPED_TRACE(t);
        const P point = GetPointFromParameter(*geometry, t);
        const double parameter = GetParameterFromPoint(*geometry, point);
        EXPECT_NEAR(parameter, t, 1e-12);
        // The second trip uses the computed parameter instead of t, so an error in it would show
        // up as a shift of the point.
        const P back = GetPointFromParameter(*geometry, parameter);
        EXPECT_NEAR(back.x, point.x, 1e-12);
        EXPECT_NEAR(back.y, point.y, 1e-12);
    }
}

// The arcs cover both turning directions, each also reversed, and some cross zero degrees. The
// polyline has segments of 5, 4, 7 and 2, total 18, so t = 0.5 falls at length 9, exactly on the
// vertex (3, 0).
INSTANTIATE_TEST_SUITE_P(
    Cases, InversePairTest,
    testing::Values(
        InverseCase{"Line", [] { return Line({-1, 2}, {7, -4}); }},
        InverseCase{"CounterclockwiseArc", [] { return Arc({1, 1}, 3, 30, 120); }},
        InverseCase{"ClockwiseArc", [] { return Arc({-2, 0}, 0.5, 350, -200); }},
        InverseCase{"ReversedCounterclockwiseArc", [] { return ReversedArc({0, 0}, 2, 300, 100); }},
        InverseCase{"ReversedClockwiseArc", [] { return ReversedArc({5, 5}, 1, 45, -270); }},
        InverseCase{"ContourOfLinesAndArcs",
                    [] {
                        // The members join end to end: the half circle runs from (pi, 0) over the
                        // top to (pi + 2, 0), and the last arc starts at (pi + 2, -3). Their
                        // lengths are pi, pi, 3 and pi / 2.
                        return Contour({Line({0, 0}, {pi, 0}), Arc({pi + 1, 0}, 1, 180, -180),
                                        Line({pi + 2, 0}, {pi + 2, -3}), Arc({pi + 3, -3}, 1, 180, 90)});
                    }},
        InverseCase{"ContourWithNestedContour",
                    [] {
                        // The nested contour counts as one member of length 4 between a line of
                        // length 1 and a half circle of length pi.
                        return Contour({Line({0, 0}, {1, 0}), Contour({Line({1, 0}, {1, 2}), Line({1, 2}, {3, 2})}),
                                        Arc({3, 3}, 1, 270, 180)});
                    }},
        InverseCase{"PolyLine",
                    [] { return Pointer(new hb2dPolyLine<double>({{0, 0}, {3, 4}, {3, 0}, {10, 0}, {10, 2}})); }}),
    [](const testing::TestParamInfo<InverseCase>& info) { return info.param.name; });

// On a closed geometry the same point is both start and end, and the start wins, giving 0 and not
// 1. The corner (1, 1) of the square lies at length 2 of 4, hence 0.5.
TEST(ParameterFromPointTest, ClosedGeometryEndPointHasParameterZero) {
    const hb2dContour<double> square = Chain({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
    EXPECT_EQ(GetParameterFromPoint(square, {0, 0}), 0.0);
    EXPECT_DOUBLE_EQ(GetParameterFromPoint(square, {1, 1}), 0.5);
    const hb2dArc<double> circle({0, 0}, 1, 0, 360);
    EXPECT_EQ(GetParameterFromPoint(circle, {1, 0}), 0.0);
    const hb2dPolyLine<double> triangle({{0, 0}, {1, 0}, {0, 1}, {0, 0}});
    EXPECT_EQ(GetParameterFromPoint(static_cast<const hb2dGeometry<double>&>(triangle), {0, 0}), 0.0);
}

TEST(ParameterFromPointTest, LengthsFromEitherEndToTheFarEndAreTheTotalExactly) {
    hb2dContour<double> contour = Chain({{0, 0}, {0.1, 0}, {0.1, 0.7}});
    contour.AddGeometry(Arc({0.4, 0.7}, 0.3, 180, -130));
    const double length = contour.GetLength();
    EXPECT_EQ(GetContourLengthFromStartToPointTemplate(contour, contour.GetEndPoint()), length);
    EXPECT_EQ(GetContourLengthFromEndToPointTemplate(contour, contour.GetStartPoint()), length);
    EXPECT_EQ(GetContourLengthFromStartToPointTemplate(contour, contour.GetStartPoint()), 0.0);
    EXPECT_EQ(GetContourLengthFromEndToPointTemplate(contour, contour.GetEndPoint()), 0.0);
    EXPECT_NEAR(GetContourLengthFromStartToPointTemplate(contour, {0.1, 0.5}), 0.6, 1e-15);
    EXPECT_NEAR(GetContourLengthFromEndToPointTemplate(contour, {0.1, 0.5}), length - 0.6, 1e-14);
    const hb2dPolyLine<double> polyLine({{0, 0}, {0.3, 0}, {0.3, 0.4}});
    // The last argument picks the end to measure from: true for the start, false for the end. From
    // the end, (0.3, 0.1) is 0.4 - 0.1 = 0.3 away.
    EXPECT_EQ(GetPolyLengthFromStartOrEndToPointTemplate(polyLine, {0.3, 0.4}, true), polyLine.GetLength());
    EXPECT_EQ(GetPolyLengthFromStartOrEndToPointTemplate(polyLine, {0, 0}, false), polyLine.GetLength());
    EXPECT_NEAR(GetPolyLengthFromStartOrEndToPointTemplate(polyLine, {0.3, 0.1}, false), 0.3, 1e-15);
}

TEST(ParameterFromPointTest, PointOffTheGeometryIsAnError) {
    const hb2dLine<double> line({0, 0}, {10, 0});
    EXPECT_EQ(ErrorOf([&] { GetParameterFromPoint(line, {5, 1e-6}); }),
              EvaluatorError(L"GetParameterFromPointTemplate", notOnGeometry));
    EXPECT_EQ(ErrorOf([&] { GetParameterFromPoint(line, {5, 1e-13}); }), noError);
    // The tolerance grows with the point's coordinates: 1e-12 per unit beyond 1.
    const hb2dLine<double> far({1e6, 0}, {2e6, 0});
    // At x = 1.5e6 the tolerance is about 1.5e-6, so an offset of 5e-7 passes and 5e-6 fails.
    EXPECT_EQ(ErrorOf([&] { GetParameterFromPoint(far, {1.5e6, 5e-7}); }), noError);
    EXPECT_EQ(ErrorOf([&] { GetParameterFromPoint(far, {1.5e6, 5e-6}); }),
              EvaluatorError(L"GetParameterFromPointTemplate", notOnGeometry));
    const hb2dArc<double> arc({0, 0}, 1, 0, 90);
    // The point (-1, 0) lies on the full circle but at 180 degrees, outside the sweep from 0 to
    // 90, so matching the radius is not enough.
    EXPECT_EQ(ErrorOf([&] { GetParameterFromPoint(arc, {-1, 0}); }),
              EvaluatorError(L"GetParameterFromPointTemplate", notOnGeometry));
    const hb2dContour<double> contour = Chain({{0, 0}, {1, 0}, {1, 1}});
    // For contours and polylines the error comes from the length walk that searches the members,
    // so it names that helper and not the parameter operation.
    EXPECT_EQ(ErrorOf([&] { GetParameterFromPoint(contour, {0.5, 0.5}); }),
              EvaluatorError(L"GetContourLengthFromStartToPointTemplate", notOnGeometry));
    EXPECT_EQ(ErrorOf([&] { GetContourLengthFromEndToPointTemplate(contour, {0.5, 0.5}); }),
              EvaluatorError(L"GetContourLengthFromEndToPointTemplate", notOnGeometry));
    const hb2dPolyLine<double> polyLine({{0, 0}, {1, 0}, {1, 1}});
    EXPECT_EQ(ErrorOf([&] { GetParameterFromPoint(static_cast<const hb2dGeometry<double>&>(polyLine), {0.5, 0.5}); }),
              EvaluatorError(L"GetPolyLengthFromStartOrEndToPointTemplate", notOnGeometry));
}

// A point equal to the start is answered with 0 before any division by the length. A point 1e-13
// away is still within tolerance but gets as far as the projection, which raises.
TEST(ParameterFromPointTest, ZeroLengthGeometries) {
    const hb2dLine<double> line({1, 1}, {1, 1});
    EXPECT_EQ(GetParameterFromPoint(line, {1, 1}), 0.0);
    EXPECT_EQ(ErrorOf([&] { GetParameterFromPoint(line, {1, 1 + 1e-13}); }),
              EvaluatorError(L"GetProjectionPointParameter", zeroLength));
    // The cast selects the generic operation, which refuses a zero-length geometry even for its
    // own start point, unlike the line overload above.
    EXPECT_EQ(ErrorOf([&] { GetParameterFromPoint(static_cast<const hb2dGeometry<double>&>(line), {1, 1}); }),
              EvaluatorError(L"GetParameterFromPoint", zeroLength));
    EXPECT_EQ(ErrorOf([&] { GetProjectionPointParameter(hb2dArc<double>({0, 0}, 1, 10, 0), {1, 1}); }),
              EvaluatorError(L"GetProjectionPointParameter", zeroLength));
    EXPECT_EQ(ErrorOf([&] { GetParameterFromPoint(Chain({{2, 2}, {2, 2}}), {2, 2}); }),
              EvaluatorError(L"GetParameterFromPointContourTemplate", zeroLength));
    // A polyline with a single point has no segments, so its length is zero as well.
    EXPECT_EQ(ErrorOf([&] { GetPolyLengthFromStartOrEndToPointTemplate(hb2dPolyLine<double>({{2, 2}}), {2, 2}, true); }),
              EvaluatorError(L"GetPolyLengthFromStartOrEndToPointTemplate", zeroLength));
}

TEST(ParameterFromPointTest, ZeroLengthMembersAndSegmentsContributeNothing) {
    // The point lies 3e-12 off the end: on the geometry (tolerance 4e-12 at x = 4) but not
    // coincident with the zero-length last member's ends (1e-12).
    hb2dContour<double> contour = Chain({{0, 0}, {4, 0}});
    contour.AddGeometry(Line({4, 0}, {4, 0}));
    EXPECT_DOUBLE_EQ(GetParameterFromPoint(contour, {4, 3e-12}), 1.0);
    const hb2dPolyLine<double> polyLine({{0, 0}, {4, 0}, {4, 0}});
    EXPECT_DOUBLE_EQ(GetParameterFromPoint(static_cast<const hb2dGeometry<double>&>(polyLine), {4, 3e-12}), 1.0);
    hb2dContour<double> leading;
    // A point member in front adds no length, so the line still starts at parameter 0 and (1e-13,
    // 0) maps to about 5e-14.
    leading.AddGeometry(Point({0, 0}));
    leading.AddGeometry(Line({0, 0}, {2, 0}));
    EXPECT_NEAR(GetParameterFromPoint(leading, {1e-13, 0}), 0, 1e-13);
}

// The start of a closed contour is still answered, because the end points are tested before the
// type is looked at. Another point on it raises a plain message without the operation prefix, so
// the expectation is built directly and not through EvaluatorError.
TEST(ParameterFromPointTest, GenericOperationRefusesPointsAndClosedContours) {
    const hb2dPoint<double> point({1, 2});
    EXPECT_EQ(ErrorOf([&] { GetParameterFromPoint(static_cast<const hb2dGeometry<double>&>(point), {1, 2}); }),
              EvaluatorError(L"GetParameterFromPoint", zeroLength));
    hb2dClosedContour<double> closed(Chain({{0, 0}, {1, 0}, {1, 1}}));
    closed.Close();
    const hb2dGeometry<double>& geometry = closed;
    EXPECT_EQ(GetParameterFromPoint(geometry, {0, 0}), 0.0);
    EXPECT_EQ(ErrorOf([&] { GetParameterFromPoint(geometry, {0.5, 0}); }), Error(0, L"Not implemented"));
}

namespace {

// The arc is stored by value, and the parameter is the expected projection result, which may
// exceed 1.
struct ProjectionCase {
    const char* name;
    hb2dArc<double> arc;
    P point;
    double parameter;
};

} // namespace

class ArcProjectionTest : public testing::TestWithParam<ProjectionCase> {};

// The result is the angle from the start to the point, taken in the direction of the sweep,
// divided by the sweep. The distance from the centre plays no part, as (5, 5) against a radius of
// 1 shows.
TEST_P(ArcProjectionTest, AngleFromTheStartOverTheSweep) {
    const ProjectionCase& c = GetParam();
    EXPECT_NEAR(GetProjectionPointParameter(c.arc, c.point), c.parameter, 1e-14);
}

// Points outside the sweep give values above 1, not negative ones: (1, -1) lies 315 degrees on
// from the start, and 315 / 90 = 3.5. Clockwise from 90 degrees, (-1, 0) is reached after 270
// degrees, giving 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArcProjectionTest,
    testing::Values(ProjectionCase{"InsideTheSweep", hb2dArc<double>({0, 0}, 1, 0, 90), {5, 5}, 0.5},
                    ProjectionCase{"OppositeTheMiddle", hb2dArc<double>({0, 0}, 1, 0, 90), {-1, -1}, 2.5},
                    ProjectionCase{"JustBeforeTheStartIsFarAround", hb2dArc<double>({0, 0}, 1, 0, 90), {1, -1}, 3.5},
                    ProjectionCase{"ClockwiseInside", hb2dArc<double>({0, 0}, 1, 90, -90), {1, 1}, 0.5},
                    ProjectionCase{"ClockwiseOutside", hb2dArc<double>({0, 0}, 1, 90, -90), {-1, 0}, 3},
                    ProjectionCase{"AcrossZeroDegrees", hb2dArc<double>({0, 0}, 2, 315, 90), {2, 0}, 0.5}),
    [](const testing::TestParamInfo<ProjectionCase>& info) { return info.param.name; });

// A line, unlike an arc, can give a negative parameter: (-2, -3) drops onto x = -2, and -2 / 4 =
// -0.5.
TEST(ParameterFromPointTest, LineProjectionIsNotClamped) {
    const hb2dLine<double> line({0, 0}, {4, 0});
    EXPECT_DOUBLE_EQ(GetProjectionPointParameter(line, {6, 3}), 1.5);
    EXPECT_DOUBLE_EQ(GetProjectionPointParameter(line, {-2, -3}), -0.5);
    const hb2dArc<double> half({0, 0}, 1, 0, 180);
    // The ends must come out exact. An angle that rounding puts just before the start would count
    // as almost a full turn, 360 / 180 = 2, instead of 0.
    EXPECT_EQ(GetProjectionPointParameter(half, half.GetEndPoint()), 1.0);
    EXPECT_EQ(GetProjectionPointParameter(half, half.GetStartPoint()), 0.0);
}

// The comparison is exact, with no tolerance: a point 1e-15 off the end is not an end point. On a
// miss the output argument keeps its old value, which callers may rely on.
TEST(ParameterFromPointTest, StartIsTestedBeforeEnd) {
    double parameter = -1;
    const hb2dLine<double> loop({1, 1}, {1, 1});
    EXPECT_TRUE(IsStartOrEndPoint(loop, {1, 1}, parameter));
    EXPECT_EQ(parameter, 0.0);
    const hb2dLine<double> line({0, 0}, {1, 1});
    EXPECT_TRUE(IsStartOrEndPoint(line, {1, 1}, parameter));
    EXPECT_EQ(parameter, 1.0);
    // Reset because the previous call wrote 1, which would hide a write on the failing path.
    parameter = -1;
    EXPECT_FALSE(IsStartOrEndPoint(line, {1, 1 + 1e-15}, parameter));
    EXPECT_EQ(parameter, -1.0);
}
