/*
 * Checks squared distances from a point to segments, arcs, polylines, contours and single points,
 * together with the position of the nearest point. Most calls return the squared distance and fill
 * output arguments with a parameter t, the nearest point and, for composite shapes, the nearest
 * segment or member. The same query is often made twice, once on the concrete type and once
 * through the geometry base class, which goes through a visitor and can fail with a different
 * error. Short tests of point distances and plane construction close the set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/evaluation/hbMinSquaredDistance.h"
#include "geometry/evaluation/hbPointDistances.h"
#include "geometry/hbPlane.h"
#include "geometry/tests/PlanarTestSupport.h"

using namespace cadcam;
using namespace cadcam::hbMinSquaredDistance;
using namespace planar_test;

namespace {

// Message prefix shared by the expected errors below. Messages are compared whole, so prefix,
// wording and spelling must match the thrown text letter for letter.
const std::wstring where = L"cadcam::hbMinSquaredDistance::CalculateToGeometry: ";
const Error emptyContour{0, where + L"Impossible to calculate distance to empty contour"};
const Error emptyPolyLine{0, where + L"Impossible to calculate distance to epmty polyline"};

void ExpectNear(const P& actual, const P& expected, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// One query: the segment runs from a to b, and p is the point measured from. t is the fraction of
// the way from a to b, kept within 0 to 1, and q is the nearest point at that fraction.
struct SegmentCase {
    const char* name;
    P a;
    P b;
    P p;
    double t;
    P q;
    double squaredDistance;
};

} // namespace

class PointToSegmentTest : public testing::TestWithParam<SegmentCase> {};

TEST_P(PointToSegmentTest, NearestPointParameterAndDistance) {
    const SegmentCase& c = GetParam();
    // The outputs start at values no case expects, so a function that fails to write them is
    // noticed.
    double t = -1;
    P q(-9, -9);
    EXPECT_DOUBLE_EQ(PointToSegment(c.p, c.a, c.b, t, q), c.squaredDistance);
    EXPECT_DOUBLE_EQ(t, c.t);
    EXPECT_EQ(q, c.q);
    // The overload without outputs and the call on a line object must give the same distance as
    // the full form.
    EXPECT_DOUBLE_EQ(PointToSegment(c.p, c.a, c.b), c.squaredDistance);
    EXPECT_DOUBLE_EQ(ToGeometry(c.p, hb2dLine<double>(c.a, c.b)), c.squaredDistance);
}

// For AboveTheInside, the projection of (1, 3) is 4 / 16 = 0.25, so q is (1, 0) and the squared
// distance is 9. BeyondTheEnd projects to 1.5, is held at 1, and gives 4 + 1 = 5. The segment of
// zero length has no direction to project on and reports its start with t = 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointToSegmentTest,
    testing::Values(SegmentCase{"BeforeTheStart", {0, 0}, {4, 0}, {-1, 1}, 0, {0, 0}, 2},
                    SegmentCase{"BeyondTheEnd", {0, 0}, {4, 0}, {6, -1}, 1, {4, 0}, 5},
                    SegmentCase{"AboveTheInside", {0, 0}, {4, 0}, {1, 3}, 0.25, {1, 0}, 9},
                    SegmentCase{"OnTheSegment", {0, 0}, {4, 4}, {2, 2}, 0.5, {2, 2}, 0},
                    SegmentCase{"ZeroLengthSegment", {1, 1}, {1, 1}, {4, 5}, 0, {1, 1}, 25}),
    [](const testing::TestParamInfo<SegmentCase>& info) { return info.param.name; });

namespace {

// As for segments, but t is the fraction of the sweep travelled from the arc's own start, so it
// depends on the arc's direction.
struct ArcCase {
    const char* name;
    hb2dArc<double> arc;
    P p;
    double squaredDistance;
    double t;
    P q;
};

// Takes the arc by value, so the shared constant passed in keeps its direction.
hb2dArc<double> Reversed(hb2dArc<double> arc) {
    arc.Reverse();
    return arc;
}

// The middle of an arc of radius 2 from 0 to 90 degrees is (r2, r2).
const double r2 = std::numbers::sqrt2;
// Quarter arc of radius 2 about the origin, counterclockwise from (2, 0) to (0, 2).
const hb2dArc<double> quarter({0, 0}, 2, 0, 90);
// The same course clockwise, from (0, 2) to (2, 0).
const hb2dArc<double> clockwiseQuarter({0, 0}, 2, 90, -90);

} // namespace

class PointToArcTest : public testing::TestWithParam<ArcCase> {};

TEST_P(PointToArcTest, DistanceParameterAndNearestPoint) {
    const ArcCase& c = GetParam();
    double t = -1;
    P q(-9, -9);
    EXPECT_NEAR(ToGeometryWithClosestPoint(c.p, c.arc, t, q), c.squaredDistance, 1e-12);
    EXPECT_NEAR(t, c.t, 1e-12);
    ExpectNear(q, c.q);
    EXPECT_NEAR(ToGeometry(c.p, c.arc), c.squaredDistance, 1e-12);
    // The same through the visitor.
    double anyT = -1;
    P anyQ(-9, -9);
    // The cast to the base class selects the overload that finds the concrete type through the
    // visitor.
    EXPECT_NEAR(ToGeometryWithClosestPoint(c.p, static_cast<const hb2dGeometry<double>&>(c.arc), anyT, anyQ),
                c.squaredDistance, 1e-12);
    EXPECT_NEAR(anyT, c.t, 1e-12);
    ExpectNear(anyQ, c.q);
}

// In ClockwiseWithinTheSweep the point lies at 30 degrees and radius 3. The arc starts at 90
// degrees, so it has covered 60 of its 90 degrees there, t = 2/3, and the squared distance is (3 -
// 2)^2 = 1. Outside the sweep the nearer end point wins. From (-1, -1) both ends are at 10, and
// the tie goes to the end. At the centre all points are equally near, and the start is reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointToArcTest,
    testing::Values(ArcCase{"OnTheArc", quarter, {r2, r2}, 0, 0.5, {r2, r2}},
                    ArcCase{"InsideWithinTheSweep", quarter, {r2 / 2, r2 / 2}, 1, 0.5, {r2, r2}},
                    ArcCase{"OutsideWithinTheSweep", quarter, {1.5 * r2, 1.5 * r2}, 1, 0.5, {r2, r2}},
                    ArcCase{"AtTheStartPoint", quarter, {2, 0}, 0, 0, {2, 0}},
                    ArcCase{"AtTheCentre", quarter, {0, 0}, 4, 0, {2, 0}},
                    ArcCase{"OutsideTheSweepNearerTheEnd", quarter, {-2, 0}, 8, 1, {0, 2}},
                    ArcCase{"OutsideTheSweepNearerTheStart", quarter, {0, -3}, 13, 0, {2, 0}},
                    ArcCase{"OutsideTheSweepEquallyFarGoesToTheEnd", quarter, {-1, -1}, 10, 1, {0, 2}},
                    ArcCase{"ClockwiseWithinTheSweep", clockwiseQuarter, {3 * std::sqrt(0.75), 1.5}, 1, 2.0 / 3,
                            {2 * std::sqrt(0.75), 1}},
                    ArcCase{"ClockwiseOutsideNearerItsEnd", clockwiseQuarter, {3, -1}, 2, 1, {2, 0}},
                    ArcCase{"ReversedWithinTheSweep", Reversed(quarter), {3 * std::sqrt(0.75), 1.5}, 1, 2.0 / 3,
                            {2 * std::sqrt(0.75), 1}},
                    ArcCase{"TinySweepIsItsStartPoint", hb2dArc<double>({0, 0}, 2, 0, 1e-13), {2, 3}, 9, 0, {2, 0}}),
    [](const testing::TestParamInfo<ArcCase>& info) { return info.param.name; });

TEST(MinSquaredDistanceTest, AtTheCentreEveryDirectionGivesTheSquaredRadius) {
    for (double start : {0.0, 45.0, 170.0, 300.0}) {
        for (double sweep : {30.0, -30.0, 200.0, -359.0}) {
            // The queried point is the centre itself, so start angle, sweep length and direction
            // must not matter.
            const hb2dArc<double> arc({1, -2}, 3, start, sweep);
            EXPECT_NEAR(ToGeometry({1, -2}, arc), 9, 1e-12) << start << " " << sweep;
        }
    }
}

TEST(MinSquaredDistanceTest, PolyLineReportsTheFirstOfEquallyNearSegments) {
    const hb2dPolyLine<double> polyLine({{0, 0}, {1, 1}, {2, 0}});
    std::size_t segment = 9;
    double t = -1;
    P q;
    // From (1, 0) the feet on the two segments are (0.5, 0.5) and (1.5, 0.5), both at squared
    // distance 0.5. The later segment must not replace an equal earlier one.
    EXPECT_DOUBLE_EQ(CalculateToGeometry({1, 0}, polyLine, segment, t, q), 0.5);
    EXPECT_EQ(segment, 0u);
    EXPECT_DOUBLE_EQ(t, 0.5);
    ExpectNear(q, {0.5, 0.5});
    EXPECT_DOUBLE_EQ(CalculateToGeometry({2, 1}, polyLine, segment, t, q), 0.5);
    EXPECT_EQ(segment, 1u);
}

TEST(MinSquaredDistanceTest, PolyLineOfOnePointAndWithoutPoints) {
    std::size_t segment = 9;
    double t = -1;
    P q;
    // A single point forms no segment, yet it is still measured: 9 + 16 = 25, with index and
    // parameter both 0.
    EXPECT_DOUBLE_EQ(CalculateToGeometry({3, 4}, hb2dPolyLine<double>({{0, 0}}), segment, t, q), 25);
    EXPECT_EQ(segment, 0u);
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(q, P(0, 0));
    const hb2dPolyLine<double> empty;
    EXPECT_EQ(ErrorOf([&] { CalculateToGeometry({0, 0}, empty, segment, t, q); }), emptyPolyLine);
    EXPECT_EQ(ErrorOf([&] { ToGeometry({0, 0}, static_cast<const hb2dGeometry<double>&>(empty)); }), emptyPolyLine);
}

TEST(MinSquaredDistanceTest, ContourReportsNearestMemberAndItsParameter) {
    hb2dContour<double> contour = Chain({{0, 0}, {4, 0}, {4, 4}});
    contour.AddGeometry(Arc({2, 4}, 2, 0, 180));
    hb2dContour<double>::ConstIterator member;
    double t = -1;
    // The nearest point is (4, 1), a quarter of the way up the second line. The member is returned
    // as an iterator into the contour, so it is usable only while the contour lives.
    EXPECT_DOUBLE_EQ(CalculateToGeometry({5, 1}, contour, member, t), 1);
    EXPECT_EQ(member, std::next(contour.begin()));
    EXPECT_DOUBLE_EQ(t, 0.25);
    // The arc has centre (2, 4) and radius 2, so its top (2, 6) is one unit away and halfway along
    // the sweep.
    EXPECT_NEAR(CalculateToGeometry({2, 7}, contour, member, t), 1, 1e-12);
    EXPECT_EQ(member, std::next(contour.begin(), 2));
    EXPECT_NEAR(t, 0.5, 1e-12);
    EXPECT_NEAR(ToGeometry({2, 7}, contour), 1, 1e-12);
}

TEST(MinSquaredDistanceTest, ContourNearestPointIsOnTheNearestMember) {
    const hb2dContour<double> contour = Chain({{0, 0}, {4, 0}, {4, 4}});
    const hb2dGeometry<double>& geometry = contour;
    double t = -1;
    P q;
    EXPECT_DOUBLE_EQ(ToGeometryWithClosestPoint({5, 1}, geometry, t, q), 1);
    // The parameter belongs to the nearest member alone. Measured along the whole path of length 8
    // the same point would be at 5 / 8.
    EXPECT_DOUBLE_EQ(t, 0.25);
    EXPECT_EQ(q, P(4, 1));
    const hb2dPolyLine<double> polyLine({{0, 0}, {4, 0}, {4, 4}});
    EXPECT_DOUBLE_EQ(ToGeometryWithClosestPoint({5, 1}, static_cast<const hb2dGeometry<double>&>(polyLine), t, q), 1);
    EXPECT_DOUBLE_EQ(t, 0.25);
    EXPECT_EQ(q, P(4, 1));
}

TEST(MinSquaredDistanceTest, EmptyClosedAndPointGeometries) {
    const hb2dContour<double> empty;
    hb2dContour<double>::ConstIterator member;
    double t = -1;
    EXPECT_EQ(ErrorOf([&] { ToGeometry({0, 0}, empty); }), emptyContour);
    EXPECT_EQ(ErrorOf([&] { CalculateToGeometry({0, 0}, empty, member, t); }), emptyContour);
    // Through the base class an empty contour fails with another code and message than the direct
    // calls above, so callers cannot rely on one error for both routes.
    EXPECT_EQ(ErrorOf([&] { ToGeometry({0, 0}, static_cast<const hb2dGeometry<double>&>(empty)); }),
              Error(2229, L"Empty contour doesn't have start/end points"));
    hb2dClosedContour<double> closed(Chain({{0, 0}, {1, 0}, {1, 1}}));
    closed.Close();
    // A closed contour is refused on this route even though it has members.
    EXPECT_EQ(ErrorOf([&] { ToGeometry({0, 0}, static_cast<const hb2dGeometry<double>&>(closed)); }),
              Error(0, L"Not implemented"));
    const hb2dPoint<double> point({1, 1});
    P q;
    EXPECT_DOUBLE_EQ(ToGeometryWithClosestPoint({4, 5}, point, t, q), 25);
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(q, P(1, 1));
    // An empty nested contour is never the nearest member.
    hb2dContour<double> withEmpty = Chain({{0, 0}, {1, 0}});
    withEmpty.AddGeometry(Pointer(new hb2dContour<double>()));
    // Unlike an empty contour queried directly, an empty member raises no error and is passed
    // over. The line gives 2 * 2 = 4.
    EXPECT_DOUBLE_EQ(CalculateToGeometry({0.5, 2}, withEmpty, member, t), 4);
    EXPECT_EQ(member, withEmpty.begin());
}

TEST(MinSquaredDistanceTest, VisitorStartsUnmeasured) {
    const TSquaredDistanceCalculateVisitor<hb2dTraits<double>> visitor({1, 1});
    // A squared distance cannot be negative, so -1 marks a visitor that has not yet visited a
    // geometry.
    EXPECT_EQ(visitor.GetSquaredDistance(), -1.0);
    EXPECT_EQ(visitor.GetParameter(), -1.0);
}

TEST(PointDistanceTest, SquaredDistancesOfTwoPoints) {
    EXPECT_EQ(SquaredDistance2d({1, 2}, {4, 6}), 25.0);
    EXPECT_EQ(SquaredDistance3d<float>({1, 2, 3}, {2, 4, 6}), 14.0f);
}

TEST(PlaneTest, BuildPlaneNormalisesAndRefusesDegenerateNormals) {
    const hbPlane<double> plane = BuildPlane<double>({0, 0, 2}, {5, 6, 7});
    EXPECT_EQ(plane.normal, hbTPoint3d<double>(0, 0, 1));
    // d is the dot product of the unit normal with the given point, here 1 * 7. For the tilted
    // plane the normal is divided by 5, and d = 0.6 + 0.8 = 1.4.
    EXPECT_EQ(plane.d, 7.0);
    const hbPlane<float> tilted = BuildPlane<float>({3, 0, 4}, {1, 1, 1});
    EXPECT_FLOAT_EQ(tilted.normal.x, 0.6f);
    EXPECT_FLOAT_EQ(tilted.normal.z, 0.8f);
    EXPECT_FLOAT_EQ(tilted.d, 1.4f);
    const Error cannot{0, L"Can't build plane."};
    EXPECT_EQ(ErrorOf([] { BuildPlane<double>({0, 0, 1e-13}, {1, 1, 1}); }), cannot);
    // The smallest accepted normal length depends on the number type: 1e-7 is refused in float but
    // accepted in double, where 1e-13 is refused.
    EXPECT_EQ(ErrorOf([] { BuildPlane<float>({0, 0, 1e-7f}, {1, 1, 1}); }), cannot);
    EXPECT_EQ(ErrorOf([] { BuildPlane<double>({0, 0, 1e-7}, {1, 1, 1}); }), noError);
}
