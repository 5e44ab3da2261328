/*
 * Checks how an arc is broken into a polyline whose segments span at most a given step angle in
 * degrees. The tests count the points for known sweeps, compare inner points with those of the arc
 * interpolator, and measure the angle of each chord on a unit circle. Others cover near-coincident
 * points, rotation of the whole case, and what happens to the caller's polyline on success and on
 * error. Most go through the local Polygonize helper, which starts with an empty polyline; those
 * about old contents call the class directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "OverlayTestSupport.h"
#include "overlays/hbkArcCutInterpolator.h"
#include "overlays/hbkArcCutPolygonalization.h"

using namespace overlaytest;
using CalvexUtil::hbkArcCutPolygonalization;

namespace {

const float pi = 3.14159265f;

hbkVector3 OnUnitCircle(float degrees) { return {std::cos(degrees * pi / 180), std::sin(degrees * pi / 180), 0}; }

std::vector<hbkVector3> Polygonize(const hbkVector3& start, const hbkVector3& end, const hbkVector3& centre,
                                   const hbkVector3& normal, float step = 3) {
    cadcam::hb3dPolyLine<float> polyline;
    hbkArcCutPolygonalization::Polygonize(start, end, centre, normal, step, polyline);
    return polyline.GetPoints();
}

} // namespace

TEST(ArcCutPolygonalization, SegmentCountsOfTheTable) {
    struct Case {
        const char* name;
        hbkVector3 start, end, normal;
        float step;
        std::size_t points;
    };
    // The segment count is the sweep divided by the step, rounded up, and the points are one more:
    // 100 / 3 gives 34 segments and 35 points, while 90 / 3 divides evenly into 30 and 31. A sweep
    // of 5 degrees gives 2 segments and so one inner point. With no sweep the end is added only if
    // it differs from the start, which leaves 2 points or 1.
    const Case cases[] = {
        {"100 degrees at 3 degrees: 34 segments", OnUnitCircle(0), OnUnitCircle(100), {0, 0, 1}, 3, 35},
        {"90 degrees at 3 degrees: 30 segments", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 3, 31},
        {"the other way round: 270 degrees", {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 3, 91},
        {"below one step: start and end", OnUnitCircle(0), OnUnitCircle(2), {0, 0, 1}, 3, 2},
        {"two steps: one inner point", OnUnitCircle(0), OnUnitCircle(5), {0, 0, 1}, 3, 3},
        {"same direction: start and the different end", {1, 0, 0}, {2, 0, 0}, {0, 0, 1}, 3, 2},
        {"same point: the end is not repeated", {1, 0, 0}, {1, 0, 0}, {0, 0, 1}, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<hbkVector3> points = Polygonize(c.start, c.end, {0, 0, 0}, c.normal, c.step);
        ASSERT_EQ(points.size(), c.points);
        EXPECT_EQ(points.front(), c.start);
        if (c.points > 1) {
            EXPECT_EQ(points.back(), c.end);
        }
    }
}

TEST(ArcCutPolygonalization, InnerPointsAreTheInterpolatorsPointsAtEvenSteps) {
    const hbkVector3 start(4, 1, 0.5f), end(-2, 3, 2.5f), centre(1, 1, 0), normal(0.1f, -0.2f, 1);
    const std::vector<hbkVector3> points = Polygonize(start, end, centre, normal);
    const CalvexUtil::hbkArcCutInterpolator arc(Pose(start), Pose(end), centre, normal);
    const std::size_t m = points.size() - 1;
    EXPECT_EQ(m, static_cast<std::size_t>(std::ceil(arc.GetSweepAngle() / 3)));
    for (std::size_t i = 1; i < m; ++i) {
        SCOPED_TRACE(i);
        // Point i of m segments belongs to the parameter i / m, so radius and height blend in step
        // with the angle. The ends are skipped here, as the table test compares them exactly.
        ExpectVectorNear(points[i], Pos(arc.Interpolate(static_cast<float>(i) / m)), 1e-5f);
    }
}

TEST(ArcCutPolygonalization, NoSegmentSpansMoreThanTheStepAngle) {
    // From 10 degrees up to -21, which is 339, the sweep is 329 degrees. 329 / 3 rounds up to 110,
    // so each segment spans about 2.99 degrees.
    const std::vector<hbkVector3> points = Polygonize(OnUnitCircle(10), OnUnitCircle(-21), {0, 0, 0}, {0, 0, 1}, 3);
    ASSERT_EQ(points.size(), 111u);  // 329 degrees counter-clockwise in 110 segments
    for (std::size_t i = 1; i < points.size(); ++i) {
        // On a unit circle a chord spanning the angle a has the length 2 sin(a / 2), so a is twice
        // the arcsine of half the chord. This holds for radius 1 only.
        const float chordAngle = 2 * std::asin(std::sqrt(cadcam::SquaredDistance(points[i - 1], points[i])) / 2);
        EXPECT_LE(chordAngle * 180 / pi, 3.0001f) << i;
        EXPECT_NEAR(std::hypot(points[i].x, points[i].y), 1, 1e-6f) << i;
    }
}

TEST(ArcCutPolygonalization, PointsCloserThanTheToleranceAreLeftOut) {
    // Radius 2e-6 at 3 degrees: neighbours about 1e-7 apart, below the squared distance 1e-12.
    const hbkVector3 start(2e-6f, 0, 0), end(0, 2e-6f, 0);
    const std::vector<hbkVector3> points = Polygonize(start, end, {0, 0, 0}, {0, 0, 1});
    ASSERT_GE(points.size(), 2u);
    // A quarter at 3 degrees would give 31 points if none were dropped.
    EXPECT_LT(points.size(), 31u);
    EXPECT_EQ(points.front(), start);
    for (std::size_t i = 1; i < points.size(); ++i) {
        // The last gap is checked too, so the end may not be appended right behind an inner point
        // that is too close to it.
        EXPECT_GT(cadcam::SquaredDistance(points[i - 1], points[i]), 1e-12f) << i;
    }
}

TEST(ArcCutPolygonalization, RotatingTheWholeCaseRotatesEveryPoint) {
    const hbkQuaternion r = GeneralRotation();
    const hbkVector3 start(3, 0, 1), end(-1, 2, 3), centre(0, 0, 1), normal(0, 0.3f, 1);
    const std::vector<hbkVector3> points = Polygonize(start, end, centre, normal);
    const std::vector<hbkVector3> turned =
        Polygonize(r.RotateVector(start), r.RotateVector(end), r.RotateVector(centre), r.RotateVector(normal));
    // The sweep is about 127 degrees, or 42.2 steps, which rounds up to 43 segments. It lies well
    // away from a multiple of 3, so rounding in the rotated inputs cannot change the count.
    ASSERT_EQ(turned.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectVectorNear(turned[i], r.RotateVector(points[i]), 1e-5f);
    }
}

TEST(ArcCutPolygonalization, ErrorsSayWhyAndLeaveThePolylineAlone) {
    struct Case {
        const char* name;
        hbkVector3 start, end, normal;
        float step;
        Error expected;
    };
    // The step must compare as greater than 0, which also turns away a NaN. The finest case asks
    // for 90 / 1e-6, or 90 million steps, far above the limit of 16777216.
    const Case cases[] = {
        {"zero normal", {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, 3,
         {0, L"CirclePlaneNormal must not be zero in hbkArcCutPolygonalization::Polygonize!"}},
        {"end on the axis", {1, 0, 0}, {0, 0, 2}, {0, 0, 1}, 3,
         {0, L"Can't simulate arcmove with endpoint on rotation-axis!"}},
        {"zero step", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0,
         {0, L"hbkArcCutPolygonalization::Polygonize: the step angle must be a positive number of degrees, not 0.000000"}},
        {"negative step", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, -3,
         {0, L"hbkArcCutPolygonalization::Polygonize: the step angle must be a positive number of degrees, not -3.000000"}},
        {"step not a number", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, std::nanf(""),
         {0, L"hbkArcCutPolygonalization::Polygonize: the step angle must be a positive number of degrees, not nan"}},
        {"step too fine", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1e-6f,
         {0, L"hbkArcCutPolygonalization::Polygonize: a step of 0.000001 degrees would need more than 16777216 steps"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cadcam::hb3dPolyLine<float> polyline;
        // A marker point that no case would produce: finding it alone afterwards shows that the
        // inputs are checked before the polyline is cleared.
        polyline.GetPoints().push_back({7, 7, 7});
        EXPECT_EQ(ErrorOf([&] {
                      hbkArcCutPolygonalization::Polygonize(c.start, c.end, {0, 0, 0}, c.normal, c.step, polyline);
                  }),
                  c.expected);
        EXPECT_EQ(polyline.GetPoints(), std::vector<hbkVector3>({{7, 7, 7}}));
    }
}

TEST(ArcCutPolygonalization, APolylineIsClearedBeforeItIsFilled) {
    cadcam::hb3dPolyLine<float> polyline;
    // Five old points outnumber the two new ones, so leftovers would show whether the old ones
    // were overwritten or appended to.
    polyline.GetPoints().assign(5, {9, 9, 9});
    hbkArcCutPolygonalization::Polygonize({1, 0, 0}, {2, 0, 0}, {0, 0, 0}, {0, 0, 1}, 3, polyline);
    EXPECT_EQ(polyline.GetPoints(), std::vector<hbkVector3>({{1, 0, 0}, {2, 0, 0}}));
}
