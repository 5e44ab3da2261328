/*
 * Checks the functions that build geometry from points: vector arithmetic, signed polyline area,
 * line intersection, circles and arcs through three points. Most tests walk a table of cases
 * worked out by hand and print the case name on failure. ErrorOf turns a raised error into a code
 * and text pair, which is compared with an expected one. Output arguments are preset to values
 * such as 7 or 9 that no result gives, which shows whether a failed call left them alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/construction/hb2dPointArithmetic.h"
#include "geometry/construction/hbArcThroughThreePoints.h"
#include "geometry/construction/hbCircleThroughPoints.h"
#include "geometry/construction/hbPolyLineArea.h"
#include "geometry/intersection/hbLinesIntersection.h"
#include "geometry/planar/hb2dArcOrLineVisitor.h"
#include "geometry/tests/PlanarTestSupport.h"

using namespace cadcam;
using namespace planar_test;

namespace {

// These pairs are compared whole, so each text has to match the raised message letter for letter.
const Error nullVector{2189, L"Can't normalize null vector."};
const Error coincidingPoints{0, L"Impossible to create arc through three points where some points coincide."};
const Error collinearPoints{0, L"GetCircleCenter trough tree points failed."};

hb2dPolyLine<double> PolyLine(const std::vector<P>& points) { return hb2dPolyLine<double>(points); }

} // namespace

TEST(PointArithmeticTest, OperationsGiveNewPointsWithEmptyBoxes) {
    const hb2dPoint<double> a(P(1, 2));
    const hb2dPoint<double> b(P(-3, 5));
    EXPECT_EQ((a * 3.0).GetPoint(), P(3, 6));
    EXPECT_EQ((3.0 * a).GetPoint(), P(3, 6));
    EXPECT_EQ((a + b).GetPoint(), P(-2, 7));
    EXPECT_EQ((a - b).GetPoint(), P(4, -3));
    EXPECT_EQ((-a).GetPoint(), P(-1, -2));
    // A quarter turn counterclockwise maps (x, y) to (-y, x), so (1, 2) becomes (-2, 1).
    EXPECT_EQ(Perpendicular(a).GetPoint(), P(-2, 1));
    EXPECT_EQ(Normalized(hb2dPoint<double>(P(3, -4))).GetPoint(), P(0.6, -0.8));
}

TEST(PointArithmeticTest, NormalizingTheNullVectorRaises2189) {
    EXPECT_EQ(ErrorOf([] { Normalized(hb2dPoint<double>(P(0, 0))); }), nullVector);
    // Negative zero compares equal to zero, so this vector is null too.
    EXPECT_EQ(ErrorOf([] { Normalized(hb2dPoint<double>(P(-0.0, 0))); }), nullVector);
}

TEST(PointArithmeticTest, NormalizingVectorsWhoseSquaresUnderOrOverflowGivesUnitLength) {
    // x^2 underflows to 0 and overflows to infinity; the result must still be the unit vector.
    for (const double scale : {1e-200, 1e200}) {
        // 3e-200 squared is 9e-400, below the smallest double, and 3e200 squared is 9e400, above
        // the largest. A length taken straight from the squares would be 0 or infinity here.
        const P unit = Normalized(hb2dPoint<double>(P(3 * scale, 4 * scale))).GetPoint();
        EXPECT_NEAR(unit.x, 0.6, 1e-15) << scale;
        EXPECT_NEAR(unit.y, 0.8, 1e-15) << scale;
    }
}

TEST(PolyLineAreaTest, SignedAreaFollowsOrientation) {
    // Counterclockwise order gives a positive area. The first point is repeated at the end because
    // the polyline has to be closed.
    EXPECT_EQ(GetPolyLineSignedArea(PolyLine({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}})), 1.0);
    EXPECT_EQ(GetPolyLineSignedArea(PolyLine({{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}})), -1.0);
    // A triangle away from the origin: 0.5 * base 4 * height 3.
    EXPECT_EQ(GetPolyLineSignedArea(PolyLine({{10, 10}, {14, 10}, {12, 13}, {10, 10}})), 6.0);
    // A single point is its own start and end, so it counts as closed and has area 0 instead of
    // raising.
    EXPECT_EQ(GetPolyLineSignedArea(PolyLine({{7, 8}})), 0.0);
}

TEST(PolyLineAreaTest, OpenAndEmptyPolyLinesRaise) {
    // The polyline ends at (1, 1) and starts at (0, 0); the missing side is not added silently. An
    // empty polyline fails in the closeness check, with that check's own error.
    EXPECT_EQ(ErrorOf([] { GetPolyLineSignedArea(PolyLine({{0, 0}, {1, 0}, {1, 1}})); }),
              Error(2192, L"Can't calculate area of unclosed polyline"));
    EXPECT_EQ(ErrorOf([] { GetPolyLineSignedArea(PolyLine({})); }),
              Error(2190, L"Empty contour can't be checked for closeness"));
}

// t runs along p to q and u along r to s, with 0 at the first point and 1 at the second. In the
// second case the lines cross at (3, 0): t = 3 lies beyond q, and u = 0.5 is halfway between r and
// s.
TEST(LinesIntersectionTest, ParametersOfUnboundedLines) {
    struct Case {
        const char* name;
        P p, q, r, s;
        bool meet;
        double t, u;
    };
    const Case cases[] = {
        {"crossing inside both", {0, 0}, {2, 0}, {1, -1}, {1, 1}, true, 0.5, 0.5},
        {"crossing outside both", {0, 0}, {1, 0}, {3, -1}, {3, 1}, true, 3, 0.5},
        {"parallel distinct", {0, 0}, {1, 1}, {1, 0}, {2, 1}, false, 7, 7},
        {"one carrier", {0, 0}, {1, 0}, {5, 0}, {6, 0}, true, 0, 0},
    };
    for (const Case& c : cases) {
        // Distinct parallel lines must leave both 7s untouched, whereas two lines on one carrier
        // count as meeting and set both to 0.
        double t = 7;
        double u = 7;
        EXPECT_EQ(hbIsIntersect::GetLinesIntersectionParameters(c.p, c.q, c.r, c.s, t, u), c.meet) << c.name;
        // Exact comparison works because these inputs give quotients that a double holds exactly.
        EXPECT_EQ(t, c.t) << c.name;
        EXPECT_EQ(u, c.u) << c.name;
    }
}

TEST(LinesIntersectionTest, PointLiesOnTheCarrierBeyondTheSegment) {
    P out(9, 9);
    EXPECT_TRUE(hbIsIntersect::GetLinesIntersectionPoint(hb2dLine<double>({0, 0}, {1, 0}),
                                                         hb2dLine<double>({3, -1}, {3, 1}), out));
    EXPECT_EQ(out, P(3, 0));
    // Two segments of one carrier give the first one's start point.
    EXPECT_TRUE(hbIsIntersect::GetLinesIntersectionPoint(hb2dLine<double>({2, 2}, {3, 3}),
                                                         hb2dLine<double>({5, 5}, {6, 6}), out));
    EXPECT_EQ(out, P(2, 2));
    // The call above left (2, 2) in the output; the reset makes it visible that a failed call
    // writes nothing.
    out = P(9, 9);
    EXPECT_FALSE(hbIsIntersect::GetLinesIntersectionPoint(hb2dLine<double>({0, 0}, {1, 0}),
                                                          hb2dLine<double>({0, 1}, {1, 1}), out));
    EXPECT_EQ(out, P(9, 9));
}

TEST(CircleThroughPointsTest, CentreOfThreePoints) {
    EXPECT_EQ(GetCircleCenter({1, 0}, {0, 1}, {-1, 0}), P(0, 0));
    // In a right triangle the centre is the middle of the longest side, here from (2, 0) to (0,
    // 2).
    EXPECT_EQ(GetCircleCenter({0, 0}, {2, 0}, {0, 2}), P(1, 1));
    // p2 == p3: both bisectors on one line, the midpoint of p1p2.
    EXPECT_EQ(GetCircleCenter({0, 0}, {4, 2}, {4, 2}), P(2, 1));
    EXPECT_EQ(ErrorOf([] { GetCircleCenter({0, 0}, {1, 1}, {3, 3}); }), collinearPoints);
}

TEST(CircleThroughPointsTest, CircumcircleOfTriangle) {
    P centre(9, 9);
    double radius = 9;
    EXPECT_TRUE(CircumcircleOfTriangle({0, 0}, {2, 0}, {0, 2}, centre, radius));
    EXPECT_EQ(centre, P(1, 1));
    EXPECT_DOUBLE_EQ(radius, std::sqrt(2.0));
    // A triangle away from the origin with an obtuse angle: centre outside the triangle.
    EXPECT_TRUE(CircumcircleOfTriangle({10, 0}, {14, 0}, {11, 1}, centre, radius));
    // (12, -1) is at squared distance 5 from each corner: 4 + 1, 4 + 1 and 1 + 4.
    EXPECT_NEAR(centre.x, 12, 1e-12);
    EXPECT_NEAR(centre.y, -1, 1e-12);
    EXPECT_NEAR(radius, std::sqrt(5.0), 1e-12);

    // For these collinear points GetCircleCenter raises, but this function returns false and must
    // leave both outputs as they were.
    centre = P(9, 9);
    radius = 9;
    EXPECT_FALSE(CircumcircleOfTriangle({0, 0}, {1, 1}, {3, 3}, centre, radius));
    EXPECT_EQ(centre, P(9, 9));
    EXPECT_EQ(radius, 9.0);
}

namespace {

struct ArcExpectation {
    P centre;
    double radius;
    P start;
    P end;
    // In degrees and signed: positive is counterclockwise.
    double sweep;
};

// Compares with tolerances because centre and angles come from rounded arithmetic. The ends are
// checked besides the sweep, so an arc of the right size that starts at the wrong angle fails too.
void ExpectArc(const hb2dArc<double>& arc, const ArcExpectation& e, const std::string& name) {
    EXPECT_NEAR(arc.GetCentre().x, e.centre.x, 1e-12) << name;
    EXPECT_NEAR(arc.GetCentre().y, e.centre.y, 1e-12) << name;
    EXPECT_NEAR(arc.GetRadius(), e.radius, 1e-12) << name;
    EXPECT_NEAR(arc.GetStartPoint().x, e.start.x, 1e-12) << name;
    EXPECT_NEAR(arc.GetStartPoint().y, e.start.y, 1e-12) << name;
    EXPECT_NEAR(arc.GetEndPoint().x, e.end.x, 1e-12) << name;
    EXPECT_NEAR(arc.GetEndPoint().y, e.end.y, 1e-12) << name;
    EXPECT_NEAR(arc.GetSweepAngle(), e.sweep, 1e-9) << name;
}

} // namespace

TEST(ArcThroughThreePointsTest, ArcsAgainstHandComputedValues) {
    struct Case {
        const char* name;
        P p1, p2, p3;
        ArcExpectation arc;
    };
    // The middle point decides the direction. In the fourth case the centre is (1, 2), and the
    // points lie at 0, -90 and 90 degrees; going from the first to the last through -90 takes 270
    // degrees clockwise. When first and last coincide, the first two points span a diameter, and
    // the full circle starts at angle 0, here (2, 0), and not at the first point.
    const Case cases[] = {
        {"upper half counterclockwise", {1, 0}, {0, 1}, {-1, 0}, {{0, 0}, 1, {1, 0}, {-1, 0}, 180}},
        {"upper half clockwise", {-1, 0}, {0, 1}, {1, 0}, {{0, 0}, 1, {-1, 0}, {1, 0}, -180}},
        {"full circle on the diameter", {0, 0}, {2, 0}, {0, 0}, {{1, 0}, 1, {2, 0}, {2, 0}, 360}},
        {"three quarters through the far side", {3, 2}, {1, 0}, {1, 4}, {{1, 2}, 2, {3, 2}, {1, 4}, -270}},
        {"quarter about an offset centre", {6, 5}, {5 + std::sqrt(0.5), 5 + std::sqrt(0.5)}, {5, 6},
         {{5, 5}, 1, {6, 5}, {5, 6}, 90}},
    };
    for (const Case& c : cases) {
        const misc::hbAutoPointer<hb2dArc<double>> arc = CreateArcThroughThreePoints(c.p1, c.p2, c.p3);
        // Stops the test on a null result, which the next line would dereference.
        ASSERT_TRUE(arc) << c.name;
        ExpectArc(*arc, c.arc, c.name);
    }
}

TEST(ArcThroughThreePointsTest, CoincidingAndCollinearPointsRaise) {
    // The middle point may not equal either end. Equal ends are allowed, since they give the full
    // circle of the table above.
    EXPECT_EQ(ErrorOf([] { CreateArcThroughThreePoints({0, 0}, {0, 0}, {1, 1}); }), coincidingPoints);
    EXPECT_EQ(ErrorOf([] { CreateArcThroughThreePoints({0, 0}, {1, 1}, {1, 1}); }), coincidingPoints);
    EXPECT_EQ(ErrorOf([] { CreateArcThroughThreePoints({0, 0}, {1, 0}, {2, 0}); }), collinearPoints);
}

TEST(ArcThroughThreePointsTest, LineOrArcChoosesByCollinearityAndRadius) {
    // none stands for a null pointer, returned where neither a line nor an arc fits, without
    // raising.
    enum Kind { none, line, arc };
    struct Case {
        const char* name;
        P p1, p2, p3;
        Kind kind;
    };
    // Collinear points give a line only if the middle one lies between the ends or on one of them.
    // For (1, 1e-9) over a chord of 2 the radius is about 4 / (8 * 1e-9) = 5e8, far above 1000
    // times the extent, so this flat arc becomes a line.
    const Case cases[] = {
        {"collinear, middle between", {0, 0}, {1, 0}, {2, 0}, line},
        {"collinear, middle beyond the end", {0, 0}, {3, 0}, {2, 0}, none},
        {"collinear, middle before the start", {0, 0}, {-1, 0}, {2, 0}, none},
        {"collinear, middle on the end", {0, 0}, {2, 0}, {2, 0}, line},
        {"bulge within the collinearity tolerance", {0, 0}, {1, 1e-13}, {2, 0}, line},
        {"radius beyond 1000 times the extent", {0, 0}, {1, 1e-9}, {2, 0}, line},
        {"all three equal", {0, 0}, {0, 0}, {0, 0}, none},
        {"closed: full circle", {0, 0}, {2, 0}, {0, 0}, arc},
        {"real arc", {1, 0}, {0, 1}, {-1, 0}, arc},
    };
    for (const Case& c : cases) {
        const misc::hbAutoPointer<hb2dGeometry<double>> g = CreateLineOrArcThroughThreePoints(c.p1, c.p2, c.p3);
        if (c.kind == none) {
            EXPECT_FALSE(g) << c.name;
            continue;
        }
        ASSERT_TRUE(g) << c.name;
        // Accept makes the visitor keep a pointer to the kind it met, and the other getter stays
        // null. Checking both getters proves that the result is exactly the expected kind.
        hb2dArcOrLineConstVisitor<double> kind;
        g->Accept(kind);
        EXPECT_EQ(kind.GetLine() != nullptr, c.kind == line) << c.name;
        EXPECT_EQ(kind.GetArc() != nullptr, c.kind == arc) << c.name;
        // The line takes the outer points unchanged; the middle point is dropped, even when it is
        // slightly off the line.
        if (c.kind == line) {
            EXPECT_EQ(g->GetStartPoint(), c.p1) << c.name;
            EXPECT_EQ(g->GetEndPoint(), c.p3) << c.name;
        }
    }
}
