/*
 * Checks that cutting a line or arc down to the stretch between two parameters, 0 at its start and
 * 1 at its end, keeps the direction of travel and hits the original end points exactly at 0 and 1.
 * Most cases go through GetSubGeometry; two drive hb2dSubGeometryCalculator directly, giving it
 * the stretch's two end points and letting a geometry accept it as a visitor. Results arrive as a
 * general geometry pointer, so the tests cast to the expected kind before reading them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "contour/hb2dCutterUtils.h"
#include "contour/hb2dSubGeometryCalculator.h"
#include "contour/tests/CutterTestSupport.h"

using namespace cutter_test;
using intersect::hb2dSubGeometryCalculator;
using Utils = intersect::hb2dCutterUtils<double>;
using planar_test::Error;
using planar_test::ErrorOf;

namespace {

void ExpectNear(const P& actual, const P& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-12) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-12) << what;
}

// The piece as an arc (a copy, so that the piece may go).
ArcD AsArc(const Utils::GeometryPointer& geometry) {
    // The cast gives null for a null pointer as well as for another kind. Throwing still fails the
    // calling test; ASSERT macros do not compile in a function that returns a value.
    const auto* arc = dynamic_cast<const ArcD*>(geometry.get());
    if (arc == nullptr) {
        throw std::runtime_error("not an arc");
    }
    return *arc;
}

} // namespace

TEST(SubGeometryTest, LineStretch) {
    const auto piece = Utils::GetSubGeometry(LineD(P(0, 0), P(4, 2)), 0.25, 0.75);
    const auto* line = dynamic_cast<const LineD*>(piece.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetStart(), P(1, 0.5));
    EXPECT_EQ(line->GetEnd(), P(3, 1.5));
}

TEST(SubGeometryTest, ArcStretchKeepsCircleAndDirection) {
    const ArcD ccw(P(1, 1), 2, 0, 90);
    // Half of the 90 degree sweep is left, from 45 to 90 degrees. The cut start is computed and
    // compared with a tolerance, while the end at parameter 1 must equal the stored end point
    // exactly.
    const ArcD forward = AsArc(Utils::GetSubGeometry(ccw, 0.5, 1));
    ExpectNear(forward.GetCentre(), P(1, 1), "forward centre");
    EXPECT_NEAR(forward.GetRadius(), 2, 1e-12);
    EXPECT_NEAR(forward.GetSweepAngle(), 45, 1e-9);
    ExpectNear(forward.GetStartPoint(), ccw.GetPointAtAngle(45), "forward start");
    EXPECT_EQ(forward.GetEndPoint(), ccw.GetEndPoint());

    ArcD reversed(ccw);
    reversed.Reverse();
    // The reversed arc runs from 90 down to 0 degrees, so its first half ends at 45 with a
    // negative sweep.
    const ArcD backward = AsArc(Utils::GetSubGeometry(reversed, 0, 0.5));
    EXPECT_NEAR(backward.GetSweepAngle(), -45, 1e-9);
    EXPECT_EQ(backward.GetStartPoint(), reversed.GetStartPoint());
    ExpectNear(backward.GetEndPoint(), ccw.GetPointAtAngle(45), "backward end");

    // A whole clockwise arc of 300 degrees comes back as itself.
    const ArcD cw(P(0, 0), 1, 350, -300);
    const ArcD whole = AsArc(Utils::GetSubGeometry(cw, 0, 1));
    EXPECT_NEAR(whole.GetSweepAngle(), -300, 1e-9);
    EXPECT_EQ(whole.GetStartPoint(), cw.GetStartPoint());
    EXPECT_EQ(whole.GetEndPoint(), cw.GetEndPoint());
}

TEST(SubGeometryTest, StartPointAHairBeforeTheStartCountsAsTheStart) {
    // Its projection lies just below a full turn (parameter near 4 on a quarter arc).
    const ArcD quarter(P(0, 0), 1, 0, 90);
    hb2dSubGeometryCalculator<double> calculator(quarter.GetPointAtAngle(-1e-13), quarter.GetEndPoint());
    quarter.Accept(calculator);
    const ArcD piece = AsArc(calculator.GetResult());
    EXPECT_NEAR(piece.GetSweepAngle(), 90, 1e-9);
    ExpectNear(piece.GetCentre(), P(0, 0), "centre");
}

TEST(SubGeometryTest, NearlyStraightArcStretchBecomesALine) {
    const ArcD quarter(P(0, 0), 1, 0, 90);
    // The stretch spans about 1.6e-6 radians and bulges only some 3e-13 from its chord. At 1e-3
    // the bulge is about 3e-7, and the piece must still be an arc.
    const auto piece = Utils::GetSubGeometry(quarter, 0, 1e-6);
    const auto* line = dynamic_cast<const LineD*>(piece.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetStart(), quarter.GetStartPoint());
    EXPECT_NO_THROW(AsArc(Utils::GetSubGeometry(quarter, 0, 1e-3)));
}

TEST(SubGeometryTest, OtherKindsRaise) {
    const Error notImplemented{0, L"Not implemented"};
    hb2dSubGeometryCalculator<double> calculator(P(0, 0), P(1, 0));
    EXPECT_EQ(ErrorOf([&] { planar_test::Chain({{0, 0}, {1, 0}}).Accept(calculator); }), notImplemented);
    EXPECT_EQ(ErrorOf([&] { cadcam::hb2dPoint<double>(P(0, 0)).Accept(calculator); }), notImplemented);
}

TEST(SubGeometryTest, FullCircleStretchesRunTheRightWay) {
    // Its end point is its start point, which projects to 0.
    for (const double sweep : {360.0, -360.0}) {
        const ArcD circle(P(1, 1), 2, 90, sweep);
        const ArcD whole = AsArc(Utils::GetSubGeometry(circle, 0, 1));
        EXPECT_EQ(whole.GetSweepAngle(), sweep);
        EXPECT_EQ(whole.GetStartPoint(), circle.GetStartPoint());

        // The stretch starts at 90 + 270 = 360 degrees for the positive sweep and at 90 - 270 =
        // -180 for the negative one, and covers 90 or -90 degrees. With the end projecting to 0,
        // the sign must come from the circle's own direction.
        const ArcD lastQuarter = AsArc(Utils::GetSubGeometry(circle, 0.75, 1));
        EXPECT_NEAR(lastQuarter.GetSweepAngle(), sweep / 4, 1e-9) << sweep;
        ExpectNear(lastQuarter.GetStartPoint(), circle.GetPointAtAngle(90 + sweep * 0.75), "last quarter start");
        EXPECT_EQ(lastQuarter.GetEndPoint(), circle.GetEndPoint());
    }
}
