/*
 * Checks the in-place offset of an arc to the left of its direction. Centre and angles stay while
 * the radius and the ends change, and an arc shrunk to its centre or beyond becomes a radius-zero
 * arc there. Arcs of length zero raise and keep their radius.
 */
#include <gtest/gtest.h>

#include "contour/hbOffsetArc.h"
#include "contour/tests/CutterTestSupport.h"

using namespace cutter_test;
using intersect::OffsetArc;
using planar_test::Error;
using planar_test::ErrorOf;

namespace {

// Works on a copy, since OffsetArc changes its argument and the tests compare with the arc as it
// was.
ArcD Offset(ArcD arc, double distance) {
    OffsetArc(arc, distance);
    return arc;
}

ArcD Reversed(ArcD arc) {
    arc.Reverse();
    return arc;
}

void ExpectPointNear(const P& actual, const P& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-12) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-12) << what;
}

struct OffsetCase {
    const char* name;
    ArcD arc;
    double distance;
    double radius;
};

} // namespace

TEST(OffsetArcTest, MovesTheArcToTheLeftOfItsDirection) {
    const ArcD ccw(P(1, 2), 5, 0, 90);
    const ArcD cw(P(1, 2), 5, 90, -90);
    // All start at radius 5. Left of a counterclockwise arc is its inside, so 1 gives 5 - 1 = 4,
    // while a clockwise arc grows to 6; reversing swaps the two. The sign is opposite to that of
    // hb2dLineArcOffsetter, where a positive distance moves right.
    const OffsetCase cases[] = {
        {"counterclockwise by 1", ccw, 1, 4},
        {"clockwise by 1", cw, 1, 6},
        {"counterclockwise by -1", ccw, -1, 6},
        {"reversed counterclockwise by 1", Reversed(ccw), 1, 6},
        {"reversed clockwise by 1", Reversed(cw), 1, 4},
    };
    for (const OffsetCase& c : cases) {
        const ArcD moved = Offset(c.arc, c.distance);
        EXPECT_NEAR(moved.GetRadius(), c.radius, 1e-12) << c.name;
        ExpectPointNear(moved.GetCentre(), P(1, 2), c.name);
        EXPECT_NEAR(moved.GetSweepAngle(), c.arc.GetSweepAngle(), 1e-9) << c.name;
        // The ends stay on the rays through the old ends.
        const P s = c.arc.GetStartPoint() - P(1, 2);
        const P e = c.arc.GetEndPoint() - P(1, 2);
        // s has length 5, so for radius 4 a start at (6, 2) moves to (1, 2) + 0.8 * (5, 0) = (5,
        // 2).
        ExpectPointNear(moved.GetStartPoint(), P(1, 2) + s * (c.radius / 5), c.name);
        ExpectPointNear(moved.GetEndPoint(), P(1, 2) + e * (c.radius / 5), c.name);
    }
}

TEST(OffsetArcTest, AnArcShrunkToOrPastItsCentreBecomesTheRadiusZeroArc) {
    // By exactly the radius, and past the centre (which would otherwise turn the arc inside
    // out onto the opposite side).
    const ArcD ccw(P(1, 2), 5, 30, 90);
    const ArcD cw(P(1, 2), 5, 120, -90);
    // A remainder of 1e-13 has to count as zero too. Clockwise arcs shrink by negative distances.
    for (const auto& [arc, distance] : {std::pair{ccw, 5.0}, std::pair{ccw, 7.0}, std::pair{ccw, 5 - 1e-13},
                                        std::pair{cw, -5.0}, std::pair{cw, -12.0}}) {
        const ArcD moved = Offset(arc, distance);
        EXPECT_EQ(moved.GetRadius(), 0.0) << distance;
        EXPECT_EQ(moved.GetCentre(), P(1, 2)) << distance;
        EXPECT_EQ(moved.GetStartPoint(), P(1, 2)) << distance;
        EXPECT_EQ(moved.GetEndPoint(), P(1, 2)) << distance;
        EXPECT_EQ(moved.GetStartAngle(), arc.GetStartAngle()) << distance;
        EXPECT_EQ(moved.GetSweepAngle(), arc.GetSweepAngle()) << distance;
    }
}

TEST(OffsetArcTest, ArcsOfLengthZeroRaise) {
    // Distance -1 would enlarge a counterclockwise arc, but with the ends on the centre there is
    // no direction to move them in.
    ArcD point(P(1, 2), 0.0, 0, 90, P(1, 2), P(1, 2));
    EXPECT_EQ(ErrorOf([&] { OffsetArc(point, -1); }), Error(2189, L"Can't normalize null vector."));
    EXPECT_EQ(point.GetRadius(), 0.0);
    // Sweep 0: start, middle and end coincide (not a full circle of radius 0).
    ArcD zeroSweep(P(1, 2), 3, 30, 0);
    EXPECT_EQ(ErrorOf([&] { OffsetArc(zeroSweep, 1); }),
              Error(0, L"Impossible to create arc through three points where some points coincide."));
    EXPECT_EQ(zeroSweep.GetRadius(), 3.0);
    // A full circle is not of length zero.
    ArcD circle(P(1, 2), 3, 30, 360);
    // Start and end coincide here too, but the middle lies opposite them, so the arc is accepted:
    // 3 - 1 = 2.
    OffsetArc(circle, 1);
    EXPECT_NEAR(circle.GetRadius(), 2, 1e-12);
}
