/*
 * Turns points, lines, arcs, polylines and nested contours into plain point lists and checks the
 * result. The Polygonize function starts its target afresh, whereas a polygonizer handed to Accept
 * appends to what its target holds. For arcs, the tolerance sets the number of chords, which is
 * capped. A point that practically coincides with the last one is dropped, so neighbouring members
 * share their joint, and a closed contour ends on a copy of its own first point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "geometry/planar/hb2dGeometryPolygonizer.h"
#include "geometry/planar/hbGeometryCopy.h"
#include "geometry/tests/PlanarTestSupport.h"

using namespace cadcam;
using namespace planar_test;

namespace {

using Points = std::vector<P>;
using Polygonizer = hb2dGeometryPolygonizer<double>;

// Expected when an arc needs more than 0x4000000 chords; at two doubles a point, that many points
// fill 1 GB.
const Error tooSmall{0, L"cadcam::hb2dGeometryPolygonizer<double>::CompileArc: Polygonized arc size exceeded 1Gb "
                        L"memory.Polygonization tolerance is too small"};
const double degreesPerRadian = 180 / std::numbers::pi;

// The target starts with a stray point (99, 99). It appears in none of the expected results, so
// each comparison also proves that Polygonize discards earlier content.
Points PolygonOf(const hb2dGeometry<double>& geometry, double tolerance) {
    hb2dPolyLine<double> polyLine(Points{{99, 99}});
    Polygonize(geometry, polyLine, tolerance);
    return polyLine.GetPoints();
}

// The sweep is in degrees, and chords is the expected count, one less than the number of points on
// an arc that isn't degenerate.
struct CountCase {
    const char* name;
    double tolerance;
    double radius;
    double sweep;
    uint64_t chords;
};


} // namespace

class ChordCountTest : public testing::TestWithParam<CountCase> {};

TEST_P(ChordCountTest, ChordsOfTheTolerance) {
    const CountCase& c = GetParam();
    EXPECT_EQ(Polygonizer::CalcArcSegmentCount(c.tolerance, c.radius, c.sweep), c.chords);
}

// A chord over the angle a strays from the arc by r(1 - cos(a/2)), so the largest allowed angle is
// 2 acos(1 - tolerance/r). For 0.01 and radius 10 that is 0.0894 radians, and a quarter circle
// needs 17.56, rounded up to 18. Tolerances above the radius still allow half a turn at most, so a
// full circle keeps two chords. Zero, negative and relatively tiny tolerances use 1e-12 radians. A
// NaN sweep gives the largest count, far above the cap.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChordCountTest,
    testing::Values(CountCase{"ZeroToleranceQuarter", 0, 1, 90, 1570796326795ull},
                    CountCase{"ToleranceOfTheRadiusFullCircle", 1, 1, 360, 2},
                    CountCase{"ToleranceAboveTheRadius", 5, 1, 90, 1},
                    CountCase{"ToleranceAboveTheRadiusFullCircle", 5, 1, 360, 2},
                    CountCase{"QuarterOfRadiusTen", 0.01, 10, 90, 18},
                    CountCase{"ZeroSweep", 0.01, 10, 0, 1},
                    CountCase{"ZeroSweepZeroTolerance", 0, 1, 0, 1},
                    CountCase{"ZeroRadius", 0.1, 0, 90, 1},
                    CountCase{"NegativeToleranceIsZero", -1, 1, 90, 1570796326795ull},
                    CountCase{"BelowTheRelativeFloor", 1e-11, 1, 90, 1570796326795ull},
                    CountCase{"NaNSweep", 0.1, 1, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<uint64_t>::max()}),
    [](const testing::TestParamInfo<CountCase>& info) { return info.param.name; });

TEST(PolygonizerTest, QuarterArcGivesNineteenPointsWithinTheSagitta) {
    const hb2dArc<double> arc({3, -2}, 10, 0, 90);
    const Points points = PolygonOf(arc, 0.01);
    ASSERT_EQ(points.size(), 19u);
    EXPECT_EQ(points.front(), arc.GetStartPoint());
    EXPECT_EQ(points.back(), arc.GetEndPoint());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(Distance(points[i], arc.GetCentre()), 10, 1e-12) << i;
        if (i > 0) {
            // A chord is farthest from its arc at its middle, so the radius minus the middle's
            // distance to the centre is the largest deviation.
            const P middle = (points[i - 1] + points[i]) / 2.0;
            EXPECT_LE(10 - Distance(middle, arc.GetCentre()), 0.01) << i;
        }
    }
}

TEST(PolygonizerTest, ArcsInEitherDirectionStayWithinTheSagitta) {
    for (double sweep : {-300.0, -45.0, 10.0, 181.0, 360.0}) {
        for (bool reversed : {false, true}) {
            SCOPED_TRACE(testing::Message() << "sweep " << sweep << (reversed ? " reversed" : ""));
            hb2dArc<double> arc({1, 1}, 2.5, 200, sweep);
            if (reversed) {
                arc.Reverse();
            }
            const double tolerance = 0.001;
            const Points points = PolygonOf(arc, tolerance);
            // The count is taken from the size of the sweep; its sign only sets the direction in
            // which the points run.
            const uint64_t n = Polygonizer::CalcArcSegmentCount(tolerance, 2.5, std::abs(sweep));
            ASSERT_EQ(points.size(), n + 1);
            EXPECT_EQ(points.front(), arc.GetStartPoint());
            EXPECT_EQ(points.back(), arc.GetEndPoint());
            double turned = 0;
            for (std::size_t i = 1; i < points.size(); ++i) {
                const P a = points[i - 1] - arc.GetCentre();
                const P b = points[i] - arc.GetCentre();
                // The cross and dot products give the signed angle between neighbouring radii.
                // Their sum shows direction and full turns, which the end points can't: at 360
                // degrees they coincide. This needs chords under half a turn, and here they span
                // about 3.2 degrees.
                turned += std::atan2(Cross(a, b), Dot(a, b)) * degreesPerRadian;
                EXPECT_LE(2.5 - Distance((points[i - 1] + points[i]) / 2.0, arc.GetCentre()), tolerance);
            }
            EXPECT_NEAR(turned, arc.GetSweepAngle(), 1e-9);
        }
    }
}

// The chord angle is 2 acos(0), half a turn, so the circle becomes a there-and-back line through
// (-1, 0). That middle point is calculated and may carry rounding, while the last must equal the
// first.
TEST(PolygonizerTest, FullCircleWithToleranceOfItsRadiusGivesThreePoints) {
    const hb2dArc<double> circle({0, 0}, 1, 0, 360);
    const Points points = PolygonOf(circle, 1);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0], P(1, 0));
    EXPECT_NEAR(points[1].x, -1, 1e-15);
    EXPECT_NEAR(points[1].y, 0, 1e-15);
    EXPECT_EQ(points[2], points[0]);
}

TEST(PolygonizerTest, ZeroToleranceAndTheChordCap) {
    const hb2dArc<double> quarter({0, 0}, 1, 0, 90);
    // A quarter turn in steps of 1e-12 radians takes 1570796326795 chords, far over the cap, so it
    // raises.
    EXPECT_EQ(ErrorOf([&] { PolygonOf(quarter, 0); }), tooSmall);
    // With no sweep there is still one chord, but its end coincides with its start and is dropped.
    const hb2dArc<double> flat({0, 0}, 1, 30, 0);
    EXPECT_EQ(PolygonOf(flat, 0), (Points{flat.GetStartPoint()}));
    // At tolerance 0 the chord angle is 1e-12 radians: 1000 chords fit, one over the cap fails.
    const hb2dArc<double> tiny({0, 0}, 1, 0, 999.5e-12 * degreesPerRadian);
    hb2dPolyLine<double> polyLine;
    hb2dGeometryPolygonizer<double> polygonizer(polyLine, 0);
    EXPECT_EQ(Polygonizer::CalcArcSegmentCount(0, 1, tiny.GetSweepAngle()), 1000u);
    // The extra half chord is rounded up to a whole one. It keeps the expected count clear of
    // rounding errors, which could tip an exact multiple either way.
    const hb2dArc<double> overCap({0, 0}, 1, 0, (0x4000000 + 0.5) * 1e-12 * degreesPerRadian);
    EXPECT_EQ(Polygonizer::CalcArcSegmentCount(0, 1, overCap.GetSweepAngle()), 0x4000001u);
    hb2dContour<double> contour;
    contour.AddGeometry(Line({-1, 0}, {1, 0}));
    contour.AddGeometry(Pointer(new hb2dArc<double>(overCap)));
    EXPECT_EQ(ErrorOf([&] { contour.Accept(polygonizer); }), tooSmall);
    // The points appended before the arc stay.
    EXPECT_EQ(polyLine.GetPoints(), (Points{{-1, 0}, {1, 0}}));
}

// A quarter turn at tolerance 0 raises for radius 1, but an arc this small collapses to its
// centre.
TEST(PolygonizerTest, TinyArcGivesItsCentre) {
    EXPECT_EQ(PolygonOf(hb2dArc<double>({4, 5}, 1e-13, 0, 90), 0), (Points{{4, 5}}));
}

TEST(PolygonizerTest, LinesPointsAndPolyLinesAsTheyAre) {
    EXPECT_EQ(PolygonOf(hb2dPoint<double>({2, 3}), 0.1), (Points{{2, 3}}));
    EXPECT_EQ(PolygonOf(hb2dLine<double>({0, 0}, {1, 0}), 0.1), (Points{{0, 0}, {1, 0}}));
    // The end lies 1e-13 from the start and is dropped. The polyline below, by contrast, keeps its
    // repeated vertices.
    EXPECT_EQ(PolygonOf(hb2dLine<double>({0, 0}, {0, 1e-13}), 0.1), (Points{{0, 0}}));
    const Points source{{0, 0}, {0, 0}, {1, 1}, {1, 1}};
    EXPECT_EQ(PolygonOf(hb2dPolyLine<double>(source), 0.1), source);
    const Points curve = PolygonOf(DiagonalCurve(), 0.1);
    ASSERT_EQ(curve.size(), 50u);
    EXPECT_EQ(curve.back(), P(1, 1));
}

TEST(PolygonizerTest, JointsAppearOnceAndGapsAreBridged) {
    hb2dContour<double> contour;
    contour.AddGeometry(Line({0, 0}, {1, 0}));
    // At tolerance 0.1 a chord may span 0.902 radians, so the quarter turn takes two chords and
    // has one inner point, at 45 degrees.
    contour.AddGeometry(Arc({0, 0}, 1, 0, 90));
    contour.AddGeometry(Line({0, 1 + 1e-13}, {-1, 1}));
    // This line starts a whole unit above the previous end, so its start is added as a point of
    // its own and the outline runs straight across the gap.
    contour.AddGeometry(Line({-1, 2}, {-2, 2}));
    const Points points = PolygonOf(contour, 0.1);
    // (0,0), (1,0) once, the arc's inner point and end, the line end, then the gap bridged.
    ASSERT_EQ(points.size(), 7u);
    EXPECT_EQ(points[0], P(0, 0));
    EXPECT_EQ(points[1], P(1, 0));
    EXPECT_NEAR(points[2].x, std::sqrt(0.5), 1e-15);
    EXPECT_EQ(points[3].x, 0.0);
    EXPECT_EQ(points[4], P(-1, 1));
    EXPECT_EQ(points[5], P(-1, 2));
    EXPECT_EQ(points[6], P(-2, 2));
}

TEST(PolygonizerTest, ClosedContoursEndExactlyOnTheirFirstPoint) {
    hb2dClosedContour<double> closed;
    closed.AddGeometry(Line({-1, 0}, {1, 0}));
    closed.AddGeometry(Arc({0, 0}, 1, 0, 90));
    closed.AddGeometry(Line({0, 1}, {-1, 0}));
    const Points points = PolygonOf(closed, 0.01);
    EXPECT_EQ(points.front(), P(-1, 0));
    EXPECT_EQ(points.back(), points.front());

    // The last point comes within 1e-12 of the start: it is replaced by an exact copy.
    hb2dContour<double> nearly;
    nearly.AddGeometry(Line({0, 0}, {1, 0}));
    nearly.AddGeometry(Line({1, 0}, {0, 1e-13}));
    nearly.AddGeometry(Line({0, 1e-13}, {0, 0}));
    EXPECT_EQ(PolygonOf(nearly, 0.1), (Points{{0, 0}, {1, 0}, {0, 0}}));

    // An open contour is left open.
    EXPECT_EQ(PolygonOf(Chain({{0, 0}, {1, 0}, {1e-13, 0}}), 0.1), (Points{{0, 0}, {1, 0}, {1e-13, 0}}));
}

// The end lies too close to the start to count, so one point remains. A contour without members
// leaves the target empty, with not even the stray point of PolygonOf in it.
TEST(PolygonizerTest, ZeroLengthContourGivesItsStartPoint) {
    EXPECT_EQ(PolygonOf(Chain({{0, 0}, {1e-13, 0}}), 0.1), (Points{{0, 0}}));
    EXPECT_TRUE(PolygonOf(hb2dContour<double>(), 0.1).empty());
}

// The nested contour starts on the last point and moves by just 1e-13, so it adds nothing, and the
// next line contributes its end alone.
TEST(PolygonizerTest, NestedZeroLengthContourKeepsTheEarlierPoints) {
    hb2dContour<double> outer = Chain({{-1, 0}, {0, 0}});
    outer.AddGeometry(Pointer(new hb2dContour<double>(Chain({{0, 0}, {1e-13, 0}}))));
    outer.AddGeometry(Line({1e-13, 0}, {5, 0}));
    EXPECT_EQ(PolygonOf(outer, 0.1), (Points{{-1, 0}, {0, 0}, {5, 0}}));

    // In a closed outline the triangle keeps its area: emptying the target at the nested
    // contour would leave (4, 3), (0, 0) closed back to (4, 3), a polygon of area 0.
    hb2dContour<double> triangle = Chain({{0, 0}, {4, 0}, {4, 3}});
    triangle.AddGeometry(Pointer(new hb2dContour<double>(Chain({{4, 3}, {4, 3 + 1e-13}}))));
    triangle.AddGeometry(Line({4, 3 + 1e-13}, {0, 0}));
    EXPECT_EQ(PolygonOf(triangle, 0.1), (Points{{0, 0}, {4, 0}, {4, 3}, {0, 0}}));
}

// Closing must compare with the first point of the nested contour, here the second in the target.
// Measured against (-5, 0), the square would not look closed and its end would not be made exact.
TEST(PolygonizerTest, NestedClosedContourClosesOnlyItself) {
    // A lead-in line, then a closed square starting where the line ends, then a lead-out line.
    hb2dContour<double> outer = Chain({{-5, 0}, {0, 0}});
    outer.AddGeometry(Pointer(new hb2dContour<double>(Chain({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}))));
    outer.AddGeometry(Line({0, 0}, {0, -5}));
    EXPECT_EQ(PolygonOf(outer, 0.1), (Points{{-5, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {0, -5}}));

    // A nested closed contour whose last point only comes near its first is closed exactly.
    hb2dContour<double> nearly = Chain({{0, 0}, {1, 0}, {1, 1}, {1e-13, 0}});
    nearly.AddGeometry(Line({1e-13, 0}, {0, 0}));
    hb2dContour<double> withLeadIn = Chain({{-5, 0}, {0, 0}});
    withLeadIn.AddGeometry(Pointer(new hb2dContour<double>(nearly)));
    EXPECT_EQ(PolygonOf(withLeadIn, 0.1), (Points{{-5, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 0}}));
}

TEST(PolygonizerTest, PolygonizerAppendsToWhatTheTargetHolds) {
    hb2dPolyLine<double> polyLine(Points{{-1, 0}, {0, 0}});
    hb2dGeometryPolygonizer<double> polygonizer(polyLine, 0.1);
    hb2dLine<double>({0, 0}, {2, 0}).Accept(polygonizer);
    // The point lies 1e-13 from the line's end (2, 0), so it is dropped even though it comes from
    // a separate Accept call.
    hb2dPoint<double>({2, 1e-13}).Accept(polygonizer);
    EXPECT_EQ(polyLine.GetPoints(), (Points{{-1, 0}, {0, 0}, {2, 0}}));
}

// Adding the empty pointer raises nothing; the error comes when the contour's members are visited.
TEST(PolygonizerTest, EmptyMemberPointerRaisesNullAccess) {
    hb2dContour<double> contour = Chain({{0, 0}, {1, 0}});
    contour.AddGeometry(Pointer());
    EXPECT_EQ(ErrorOf([&] { PolygonOf(contour, 0.1); }), Error(0, L"Accessing HB_NULL pointer"));
}
