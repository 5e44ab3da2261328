// The trapezoid insert outline: corners, corner arcs, orientation, placement and the checks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hbContourServices.h"
#include "tools/conversion/hbTrapezLatheInsertContour.h"
#include "tools/tests/ToolTestSupport.h"
#include "tools/tests/TurningOutlineTestHelpers.h"

using namespace cadcam;
using measures::hbAngleDegree;
using Point = hbTPoint2d<double>;
using turningtest::ExpectPoint;
using turningtest::Members;

namespace {

// Radians per degree, for the std trigonometric calls; the contour function and the arc angles
// work in degrees.
const double degree = 3.141592653589793 / 180;

// Takes plain degrees and wraps them for the contour function. The defaults leave the outline
// unturned and unmoved, so tests of the shape itself can give corners relative to the origin.
hb2dClosedContour<double> Trapezoid(double length, double height, double a1, double a2, double r, double mount = 0,
                                    double dx = 0, double dy = 0) {
    return CreateTrapezLatheInsertContour(length, height, hbAngleDegree<double>(a1), hbAngleDegree<double>(a2), r,
                                          hbAngleDegree<double>(mount), dx, dy);
}

// The reference points into the contour, so the contour must outlive it; the tests keep it in a
// local variable. An index past the end raises std::out_of_range through at().
const hb2dArc<double>& ArcAt(const hb2dContour<double>& contour, size_t index) {
    const auto* arc = dynamic_cast<const hb2dArc<double>*>(Members(contour).at(index));
    // Throwing gives a failed test with a reason instead of a null dereference.
    if (!arc)
        throw std::runtime_error("member is not an arc");
    return *arc;
}

// The direction of a line member, normalised.
Point Direction(const hb2dGeometry<double>& line) {
    const Point a = line.GetStartPoint(), b = line.GetEndPoint();
    // A line of zero length makes n 0 and the result not a number, so this must not be used where
    // a side is exactly twice the corner radius.
    const double n = std::hypot(b.x - a.x, b.y - a.y);
    return {(b.x - a.x) / n, (b.y - a.y) / n};
}

} // namespace

// With radius 0 the corners get no arcs, so the outline has four members instead of eight. Each
// member's start point is a corner, counter-clockwise from the origin.
TEST(TrapezLatheInsertContour, RightAnglesWithoutRadiusGiveTheRectangle) {
    const hb2dClosedContour<double> rectangle = Trapezoid(10, 4, 90, 90, 0);
    const auto members = Members(rectangle);
    ASSERT_EQ(members.size(), 4u);
    const Point corners[] = {{0, 0}, {10, 0}, {10, 4}, {0, 4}};
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_NE(dynamic_cast<const hb2dLine<double>*>(members[i]), nullptr);
        ExpectPoint(members[i]->GetStartPoint(), corners[i], "corner");
    }
    turningtest::ExpectClosedChain(rectangle, "rectangle");
    EXPECT_TRUE(IsContourCounterClockwise(rectangle));
}

// The origin is the centre of the bottom-left arc, not a corner of the outline. For length 10,
// height 6 and radius 1 the arc centres form an inner rectangle of 10 - 2 = 8 by 6 - 2 = 4.
TEST(TrapezLatheInsertContour, CornerArcsAreCentredOnTheInnerTrapezoid) {
    const double r = 1;
    const hb2dClosedContour<double> rounded = Trapezoid(10, 6, 90, 90, r);
    ASSERT_EQ(rounded.GetMemberCount(), 8u);
    struct Corner {
        const char* name;
        Point centre;
        double start;
        double sweep;
    };
    const Corner corners[] = {{"bottom left", {0, 0}, 180, 90},
                              {"bottom right", {8, 0}, 270, 90},
                              {"top right", {8, 4}, 0, 90},
                              {"top left", {0, 4}, 90, 90}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(corners[i].name);
        // Arcs and lines alternate, starting with the bottom-left arc, so the corner arcs are
        // members 0, 2, 4 and 6.
        const hb2dArc<double>& arc = ArcAt(rounded, 2 * i);
        ExpectPoint(arc.GetCentre(), corners[i].centre, "centre");
        EXPECT_EQ(arc.GetRadius(), r);
        EXPECT_NEAR(arc.GetStartAngle(), corners[i].start, 1e-12);
        EXPECT_NEAR(arc.GetSweepAngle(), corners[i].sweep, 1e-12);
    }
    turningtest::ExpectClosedChain(rounded, "rounded");
    EXPECT_TRUE(IsContourCounterClockwise(rounded));
    // The outline keeps the given length and height, reaching r beyond the inner trapezoid.
    const hb2dBoundingBox<double>& box = rounded.GetBoundingBox();
    // From -1 to 9 is the length 10 and from -1 to 5 is the height 6.
    ExpectPoint(box.min, {-1, -1}, "box min");
    ExpectPoint(box.max, {9, 5}, "box max");
}

TEST(TrapezLatheInsertContour, SlantedSidesAreTangentToTheirCornerArcs) {
    // The right side leans outwards (120 degrees): the top-right arc starts at 90 - 120 + 360.
    const double a1 = 60, a2 = 120, r = 0.5, length = 10, height = 5;
    // The side angles are the interior angles at the two bottom corners. As 60 + 120 = 180, both
    // sides lean the same way and the shape is a parallelogram.
    const hb2dClosedContour<double> parallelogram = Trapezoid(length, height, a1, a2, r);
    ASSERT_EQ(parallelogram.GetMemberCount(), 8u);
    const hb2dArc<double>& topRight = ArcAt(parallelogram, 4);
    EXPECT_NEAR(topRight.GetStartAngle(), 330, 1e-12);
    EXPECT_NEAR(topRight.GetSweepAngle(), a2, 1e-12);
    // The inner trapezoid is 9 long and 4 high.
    const double innerLength = length - 2 * r, innerHeight = height - 2 * r;
    // The upper centres are shifted by innerHeight times the cotangent of the side angle. Here cot
    // 120 is about -0.577, so P3 lies at x = 9 + 2.309 = 11.309, and P4 at x = 2.309; the top edge
    // is again 9 long.
    ExpectPoint(topRight.GetCentre(),
                {innerLength - innerHeight * std::cos(a2 * degree) / std::sin(a2 * degree), innerHeight}, "P3");
    ExpectPoint(ArcAt(parallelogram, 6).GetCentre(),
                {innerHeight * std::cos(a1 * degree) / std::sin(a1 * degree), innerHeight}, "P4");
    // An arc sweeps 180 degrees minus the interior angle at its corner. The bottom-left one starts
    // at 60 + 90 = 150, the outward normal of the left side, and sweeps 120 to end at 270, the
    // normal of the bottom. All four sweeps add up to 360.
    EXPECT_NEAR(ArcAt(parallelogram, 0).GetStartAngle(), a1 + 90, 1e-12);
    EXPECT_NEAR(ArcAt(parallelogram, 0).GetSweepAngle(), 180 - a1, 1e-12);
    EXPECT_NEAR(ArcAt(parallelogram, 2).GetSweepAngle(), 180 - a2, 1e-12);

    turningtest::ExpectClosedChain(parallelogram, "parallelogram");
    EXPECT_TRUE(IsContourCounterClockwise(parallelogram));
    // Each line runs parallel to its side of the inner trapezoid, at distance r outside it.
    const auto members = Members(parallelogram);
    ExpectPoint(Direction(*members[1]), {1, 0}, "bottom");
    // The right side is walked upwards and the left side downwards, because the outline runs
    // counter-clockwise. For 120 degrees the right direction is (0.5, 0.866).
    ExpectPoint(Direction(*members[3]), {-std::cos(a2 * degree), std::sin(a2 * degree)},
                "right");
    ExpectPoint(Direction(*members[5]), {-1, 0}, "top");
    ExpectPoint(Direction(*members[7]), {-std::cos(a1 * degree), -std::sin(a1 * degree)}, "left");
    EXPECT_NEAR(members[1]->GetStartPoint().y, -r, 1e-12);
    EXPECT_NEAR(members[5]->GetStartPoint().y, innerHeight + r, 1e-12);
}

TEST(TrapezLatheInsertContour, MountAngleTurnsAboutTheOriginThenOffsetMoves) {
    const hb2dClosedContour<double> placed = Trapezoid(4, 2, 90, 90, 0, 90, 10, 20);
    const auto members = Members(placed);
    ASSERT_EQ(members.size(), 4u);
    // Turning by 90 degrees maps (x, y) to (-y, x): the corner (4, 2) becomes (-2, 4) and then,
    // moved by (10, 20), (8, 24). Moving first would send the corner at the origin to (-20, 10)
    // instead of (10, 20).
    const Point corners[] = {{10, 20}, {10, 24}, {8, 24}, {8, 20}};
    for (size_t i = 0; i < 4; ++i)
        ExpectPoint(members[i]->GetStartPoint(), corners[i], "corner");
    EXPECT_TRUE(IsContourCounterClockwise(placed));
}

TEST(TrapezLatheInsertContour, RefusedShapes) {
    struct Case {
        const char* name;
        double length, height, a1, a2, r;
        const wchar_t* message;
    };
    // A row that breaks several rules pins their order, as the one with all zeros does. A NaN
    // length fails every comparison, so the check has to refuse whatever is not greater than 0
    // rather than test for <= 0. The radius -1 passes both "twice the radius" checks, since 10 >=
    // -2, and needs its own. In the last row point 4 lies at x = 17.32 and point 3 at x = 10 -
    // 17.32 = -7.32.
    const Case cases[] = {
        {"side angle 1 is 0", 10, 5, 0, 90, 0, L"Cannot create trapezoid! Please assure 0 < sideAngle1 < 180!"},
        {"side angle 1 is 180", 10, 5, 180, 90, 0, L"Cannot create trapezoid! Please assure 0 < sideAngle1 < 180!"},
        {"side angle 2 is 0", 10, 5, 90, 0, 0, L"Cannot create trapezoid! Please assure 0 < sideAngle2 < 180!"},
        {"side angle 2 is 200", 10, 5, 90, 200, 0, L"Cannot create trapezoid! Please assure 0 < sideAngle2 < 180!"},
        {"side angle checked before height", 0, 0, 0, 0, 0,
         L"Cannot create trapezoid! Please assure 0 < sideAngle1 < 180!"},
        {"height 0", 10, 0, 90, 90, 0, L"Cannot create trapezoid! Please assure verticalHeight > 0!"},
        {"length 0", 0, 5, 90, 90, 0, L"Cannot create trapezoid! Please assure horizontalLength > 0!"},
        {"length not a number", std::nan(""), 5, 90, 90, 0,
         L"Cannot create trapezoid! Please assure horizontalLength > 0!"},
        {"length shorter than twice the radius", 3, 5, 90, 90, 2,
         L"Cannot create trapezoid! Please assure horizontalLength >= 2 * cornerRadius!"},
        {"height shorter than twice the radius", 10, 3, 90, 90, 2,
         L"Cannot create trapezoid! Please assure verticalHeight >= 2 * cornerRadius!"},
        {"negative radius", 10, 5, 90, 90, -1, L"Cannot create trapezoid! Please assure cornerRadius >= 0!"},
        {"point 4 right of point 3", 10, 10, 30, 30, 0,
         L"Cannot create trapezoid! Please assure, that point 4 is left of point 3!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [code, message] =
            tooltest::ErrorOf([&] { Trapezoid(c.length, c.height, c.a1, c.a2, c.r); });
        // Code 0 still means that an exception was raised; ErrorOf gives -1 when there is none.
        // The message is what tells the refusals apart.
        EXPECT_EQ(code, 0);
        EXPECT_EQ(message, c.message);
    }
    // Exactly twice the radius is allowed: the sides shrink to points, the arcs remain.
    EXPECT_EQ(Trapezoid(4, 4, 90, 90, 2).GetMemberCount(), 8u);
    // A top edge of length 0 (a triangle) is allowed.
    EXPECT_EQ(Trapezoid(10, 5 * std::tan(60 * degree), 60, 60, 0).GetMemberCount(), 4u);
}
