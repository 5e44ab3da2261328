/*
 * Compares lathe insert outlines, and the extruded solid made from a contour, with points computed
 * by trigonometry. The round, diamond and drill builders return closed contours and refuse bad
 * parameters with a numbered error, which CodeOf turns into a value. Outline tests read the
 * members in drawing order, so they fix where an outline starts as well as its shape.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dLine.h"
#include "tools/conversion/hbExtrudedPartSolid.h"
#include "tools/conversion/hbLatheInsertContours.h"
#include "tools/tests/TestTools.h"
#include "tools/tests/ToolTestSupport.h"
#include "tools/tests/TurningOutlineTestHelpers.h"

using namespace cadcam;
using measures::hbAngleDegree;
using tooltest::CodeOf;
using Point = hbTPoint2d<double>;
using turningtest::ExpectPoint;
using turningtest::Members;

namespace {

const double degree = 3.141592653589793 / 180;

// The start point of every member, in order.
std::vector<Point> Corners(const hb2dContour<double>& contour) {
    // On a closed outline each end point is the start of the next member, so the starts alone give
    // every corner once.
    std::vector<Point> points;
    for (const auto* member : Members(contour))
        points.push_back(member->GetStartPoint());
    return points;
}

} // namespace

TEST(LatheInsertContours, RoundInsertIsOneFullCircleTouchingBothAxes) {
    const hb2dClosedContour<double> round = CreateCylinderLatheInsertContour(10);
    ASSERT_EQ(round.GetMemberCount(), 1u);
    const auto* arc = dynamic_cast<const hb2dArc<double>*>(Members(round)[0]);
    ASSERT_NE(arc, nullptr);
    ExpectPoint(arc->GetCentre(), {5, 5}, "centre");
    EXPECT_EQ(arc->GetRadius(), 5);
    EXPECT_EQ(arc->GetSweepAngle(), 360);
    // The size is positive yet refused, so the lower limit is a small tolerance and not zero
    // itself.
    EXPECT_EQ(CodeOf([] { CreateCylinderLatheInsertContour(1e-12); }), 2217);
}

TEST(LatheInsertContours, SharpDiamondIsARhombusWithItsEdgeOnTheXAxis) {
    const double u = 80, d = 12.7;
    const hb2dClosedContour<double> diamond =
        CreateDiamondLatheInsertContour(0, d, hbAngleDegree<double>(u), hbAngleDegree<double>(0), 0, 0);
    ASSERT_EQ(diamond.GetMemberCount(), 4u);
    const std::vector<Point> corners = Corners(diamond);
    // This equals d / sin(u), about 12.896 for u 80. The distance between opposite sides is then
    // side * sin(u) = d, so d is the diameter of the inscribed circle and not an edge length.
    const double side = d / 2 / std::sin(u / 2 * degree) / std::cos(u / 2 * degree);
    ExpectPoint(corners[0], {0, 0}, "nose");
    ExpectPoint(corners[1], {side, 0}, "P1 on the x axis");
    ExpectPoint(corners[3], {side * std::cos(u * degree), side * std::sin(u * degree)}, "P3");

    // A mount angle of 30 degrees turns the edge P0-P1 to 30 degrees.
    const hb2dClosedContour<double> mounted =
        CreateDiamondLatheInsertContour(0, d, hbAngleDegree<double>(u), hbAngleDegree<double>(30), 0, 0);
    // The edge keeps its length of 12.896, which puts P1 at about (11.168, 6.448).
    ExpectPoint(Corners(mounted)[1], {side * std::cos(30 * degree), side * std::sin(30 * degree)}, "mounted P1");
    // A negative nose radius within the tolerance gives four lines as well.
    EXPECT_EQ(CreateDiamondLatheInsertContour(-1e-13, d, hbAngleDegree<double>(u), hbAngleDegree<double>(0), 0, 0)
                  .GetMemberCount(),
              4u);
}

TEST(LatheInsertContours, NinetyDegreeDiamondIsASquareOfSideD) {
    const hb2dClosedContour<double> square =
        CreateDiamondLatheInsertContour(0, 10, hbAngleDegree<double>(90), hbAngleDegree<double>(45), 0, 0);
    // Not turned (the rotation is -(90 - 45 - 45) = 0): standing on its corner.
    const std::vector<Point> corners = Corners(square);
    // At 90 degrees the side is d itself, 10, so half is about 7.071. The diagonal P0-P2 lies on
    // the y axis and the edge P0-P1 at 45 degrees, which is already the mount angle asked for.
    const double half = 10 / std::sqrt(2.0);
    ExpectPoint(corners[1], {half, half}, "P1");
    ExpectPoint(corners[2], {0, 2 * half}, "P2");
    ExpectPoint(corners[3], {-half, half}, "P3");
}

TEST(LatheInsertContours, RoundedDiamondGrowsTheRhombusByTheNoseRadius) {
    const double u = 80, d = 12.7, v = 0.8;
    const hb2dClosedContour<double> diamond =
        CreateDiamondLatheInsertContour(v, d, hbAngleDegree<double>(u), hbAngleDegree<double>(0), 2, 3);
    // Rounding turns the four members of the sharp rhombus into eight, and the nose arc comes
    // first.
    ASSERT_EQ(diamond.GetMemberCount(), 8u);
    const auto* nose = dynamic_cast<const hb2dArc<double>*>(Members(diamond)[0]);
    ASSERT_NE(nose, nullptr);
    // With a radius the offset places the centre of the nose arc, whereas the sharp outline has
    // its corner point there.
    ExpectPoint(nose->GetCentre(), {2, 3}, "nose centre moved by (2, 3)");
    EXPECT_NEAR(nose->GetRadius(), v, 1e-12);
    // The nose arc ends on the edge P0-P1, which lies along +x: v below it.
    ExpectPoint(nose->GetEndPoint(), {2, 3 - v}, "end of the nose arc");
    // Members join end to start.
    const auto members = Members(diamond);
    // The modulo pairs the last member with the first, so the closing joint is checked too.
    for (size_t i = 0; i < members.size(); ++i)
        ExpectPoint(members[i]->GetEndPoint(), members[(i + 1) % members.size()]->GetStartPoint(), "joint");
}

TEST(LatheInsertContours, DrillInsert) {
    // Half the tip angle is 45 degrees, so the tip is 5 / tan(45) = 5 high and the full width of
    // 10 starts at y 5.
    const hb2dClosedContour<double> drill = CreateDrillLatheInsertContour(5, 20, hbAngleDegree<double>(90));
    ASSERT_EQ(drill.GetMemberCount(), 5u);
    const std::vector<Point> corners = Corners(drill);
    ExpectPoint(corners[0], {5, 0}, "tip");
    ExpectPoint(corners[1], {10, 5}, "full width");
    ExpectPoint(corners[4], {0, 5}, "closing line start");
    ExpectPoint(Members(drill)[4]->GetEndPoint(), {5, 0}, "closed at the tip");
}

TEST(LatheInsertContours, ParameterChecks) {
    struct Case {
        const char* name;
        std::function<void()> make;
        int32_t expected;
    };
    // Declared before the table because the lambdas capture it by reference and run only in the
    // loop below.
    const hbAngleDegree<double> zero(0);
    // A nose radius of -1e-11 is refused where -1e-13 passes in the sharp diamond test, so the
    // tolerance lies between them. In the last row the tip is 5 high and the length is also 5: a
    // tip that takes up the whole length does not fit.
    const Case cases[] = {
        {"diamond, nose radius -1e-11",
         [&] { CreateDiamondLatheInsertContour(-1e-11, 10, hbAngleDegree<double>(80), zero, 0, 0); }, 2219},
        {"diamond, diameter 0", [&] { CreateDiamondLatheInsertContour(0, 0, hbAngleDegree<double>(80), zero, 0, 0); },
         2220},
        {"diamond, nose angle 0", [&] { CreateDiamondLatheInsertContour(0, 10, zero, zero, 0, 0); }, 2221},
        {"diamond, nose angle 180",
         [&] { CreateDiamondLatheInsertContour(0, 10, hbAngleDegree<double>(180), zero, 0, 0); }, 2221},
        {"drill, radius 0", [&] { CreateDrillLatheInsertContour(0, 20, hbAngleDegree<double>(90)); }, 2222},
        {"drill, length 0", [&] { CreateDrillLatheInsertContour(5, 0, hbAngleDegree<double>(90)); }, 2223},
        {"drill, tip angle 180", [&] { CreateDrillLatheInsertContour(5, 20, hbAngleDegree<double>(180)); }, 2224},
        {"drill, tip does not fit", [&] { CreateDrillLatheInsertContour(5, 5, hbAngleDegree<double>(90)); }, 2225},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CodeOf(c.make), c.expected);
    }
    EXPECT_NEAR(CheckDrillInsertParameters(5, 20, hbAngleDegree<double>(90)), 1, 1e-15);
    // An accepted diamond gives back its nose angle in degrees.
    EXPECT_EQ(CheckDiamondInsertParameters(0, 10, hbAngleDegree<double>(55)), 55);
}

TEST(ExtrudedPartSolid, RotationAndExtrusion) {
    const hb2dContour<double> line = tooltest::LineContour({{1, 2}, {3, 5}});
    const hb2dContour<double> mirrored = RotateContour180(line, 1);
    // Flag 1 negates y only, flag 0 negates both coordinates; either way the start point stays the
    // start point.
    ExpectPoint(mirrored.GetStartPoint(), {1, -2}, "mirror flag set");
    const hb2dContour<double> turned = RotateContour180(line, 0);
    ExpectPoint(turned.GetStartPoint(), {-1, -2}, "mirror flag clear");

    const hbExtrudedSolidDefinition<double> solid =
        MakeExtrudedPartSolid(tooltest::LineContour({{0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 0}}), 3, 0.005, 0.01, 2);
    EXPECT_EQ(solid.GetUnitSystem(), measures::inch);
    // The second argument, 3, becomes a vector towards -z, and the third, 0.005, a start position
    // of the opposite sign.
    EXPECT_EQ(solid.GetExtrusionVector().z, -3);
    EXPECT_EQ(solid.GetContourSection().startPosition, -0.005);
    EXPECT_EQ(solid.GetContourSection().direction.y, 1);
    EXPECT_EQ(solid.GetContourSection().geometries.size(), 1u);
}
