/*
 * Checks the rounding of polyline corners with tangent arcs, and the vertices of a regular
 * polygon. A closed polyline goes to CreateArcs, which yields one entry per point, and Build then
 * joins the arcs with the shortened edges into a contour; SmoothPolylineCorners takes the polyline
 * to the contour in one call. A list of corner indices selects what gets rounded, and an empty
 * list selects every corner. The expected areas rest on one figure: rounding a right-angled corner
 * with radius 1 changes the area by 1 - pi/4, about 0.2146.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/hbcadcamException.h"
#include "tools/tests/TurningOutlineTestHelpers.h"
#include "tools/turning/hbPolylineCornerSmoother.h"
#include "tools/turning/hbRegularPolygonCalculator.h"

using namespace cadcam;
using namespace turningtest;

namespace {

// Adds no closing point: a closed outline has to repeat its first point in the list.
hb2dPolyLine<double> Poly(std::initializer_list<Point> points) { return hb2dPolyLine<double>(std::vector<Point>(points)); }

// The 4 x 4 square, counterclockwise from the origin.
hb2dPolyLine<double> Square() { return Poly({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}); }

} // namespace

TEST(PolylineCornerSmoother, SquareGetsFourQuarterArcsAndShortenedEdgesBeginningAtCornerZero) {
    for (bool reversed : {false, true}) {
        hb2dPolyLine<double> square = Square();
        if (reversed)
            square.Reverse();
        const Contour contour = SmoothPolylineCorners(square, 1.0, {});
        const std::string what = reversed ? "clockwise" : "counterclockwise";
        ASSERT_EQ(contour.GetMemberCount(), 8u) << what;
        ASSERT_NE(AsArc(contour.GetFirstMember()), nullptr) << what;  // the arc of corner 0 first
        ASSERT_NE(AsLine(contour.GetLastMember()), nullptr) << what;  // the line into it last
        ExpectPoint(AsArc(contour.GetFirstMember())->GetCentre(), {1, 1}, what);
        for (const auto* arc : Arcs(contour)) {
            EXPECT_NEAR(arc->GetRadius(), 1.0, 1e-12) << what;
            EXPECT_NEAR(arc->GetSweepAngle(), reversed ? -90.0 : 90.0, 1e-9) << what;
        }
        // A right-angled corner takes one radius off both edges that meet there, so 4 - 1 - 1 = 2
        // remains.
        for (const auto* line : Lines(contour))
            EXPECT_NEAR(line->GetLength(), 2.0, 1e-12) << what;
        ExpectClosedChain(contour, what);
        // A clockwise outline has a negative area, hence the fabs. The four corners lose 4 - pi
        // together, which leaves about 15.14.
        EXPECT_NEAR(std::fabs(SignedArea(contour)), 16 - 4 + std::numbers::pi, 1e-9) << what;
    }
}

TEST(PolylineCornerSmoother, ConcaveCornerIsRoundedInsideItsAngle) {
    // An L: the corner at (2, 2) turns right while the outline runs counterclockwise.
    const auto l = Poly({{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}, {0, 0}});
    // The edges of length 2 are used up by the arcs at their two ends: arc 2 stops at (3, 2), just
    // where arc 3 starts.
    const auto arcs = Polyline2dCornerSmoother::CreateArcs(l, 1.0);
    ASSERT_EQ(arcs.size(), 7u);
    ASSERT_TRUE(arcs[3]);
    ExpectPoint(arcs[3]->GetCentre(), {3, 3}, "concave centre");
    ExpectPoint(arcs[3]->GetStartPoint(), {3, 2}, "concave start");
    ExpectPoint(arcs[3]->GetEndPoint(), {2, 3}, "concave end");
    EXPECT_NEAR(arcs[3]->GetSweepAngle(), -90.0, 1e-9);
    ExpectPoint(arcs[2]->GetCentre(), {3, 1}, "convex centre");
    EXPECT_NEAR(arcs[2]->GetSweepAngle(), 90.0, 1e-9);
    EXPECT_EQ(arcs[6].get(), arcs[0].get());  // the closing point shares corner 0's arc
    // Area of the L (12) less three convex corners and one concave corner added back.
    const Contour contour = Polyline2dCornerSmoother::Build(l, arcs, {});
    ExpectClosedChain(contour, "L");
    // Five corners lose 0.2146 and the concave one gains it, so the result is 12 - 4 * 0.2146,
    // about 11.14.
    EXPECT_NEAR(SignedArea(contour), 12 - 5 * (1 - std::numbers::pi / 4) + (1 - std::numbers::pi / 4), 1e-9);
}

TEST(PolylineCornerSmoother, ChosenCornersOnlyAndSharpElsewhere) {
    // The order of the indices does not matter: {2, 1} still gives the arc of corner 1 first,
    // because the contour follows the polyline. Corner 0 stays sharp, so the contour starts at the
    // point itself.
    const Contour contour = SmoothPolylineCorners(Square(), 1.0, {2, 1});
    // Corners 1 and 2 rounded; the edges from (0, 4) to (0, 0) and (0, 0) to (3, 0) stay.
    ASSERT_EQ(Arcs(contour).size(), 2u);
    ExpectPoint(Arcs(contour)[0]->GetCentre(), {3, 1}, "corner 1");
    ExpectPoint(Arcs(contour)[1]->GetCentre(), {3, 3}, "corner 2");
    ExpectPoint(contour.GetStartPoint(), {0, 0}, "start");
    ExpectClosedChain(contour, "two corners");
    EXPECT_NEAR(SignedArea(contour), 16 - 2 * (1 - std::numbers::pi / 4), 1e-9);
}

TEST(PolylineCornerSmoother, ZeroRadiusGivesOneLinePerEdge) {
    // Radii this close to zero, on either side, mean no rounding even for the chosen corner 0,
    // whereas CreateArcs called directly raises an error for 1e-13.
    for (double r : {0.0, 1e-12, -1e-12}) {
        const Contour contour = SmoothPolylineCorners(Square(), r, {0});
        EXPECT_EQ(contour.GetMemberCount(), 4u) << r;
        EXPECT_TRUE(Arcs(contour).empty()) << r;
    }
}

TEST(PolylineCornerSmoother, CollinearCornerHasNoArc) {
    const auto withMidpoint = Poly({{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}});
    const auto arcs = Polyline2dCornerSmoother::CreateArcs(withMidpoint, 1.0);
    EXPECT_FALSE(arcs[1]);
    // The empty list asks for every corner, and corner 1 has no arc to offer.
    EXPECT_EQ(MessageOf([&] { Polyline2dCornerSmoother::Build(withMidpoint, arcs, {}); }),
              L"Polyline2dCornerSmoother::Build: Unexpected arc found.");
    // Index 5 is the closing point and names the same corner as 0, so these five indices give four
    // arcs.
    const Contour contour = Polyline2dCornerSmoother::Build(withMidpoint, arcs, {0, 2, 3, 4, 5});
    ExpectClosedChain(contour, "midpoint left sharp");
    EXPECT_EQ(Arcs(contour).size(), 4u);
}

TEST(PolylineCornerSmoother, FoldingBackCornerHasNoArc) {
    const auto folded = Poly({{0, 0}, {4, 0}, {2, 0}, {2, 3}, {0, 0}});
    EXPECT_FALSE(Polyline2dCornerSmoother::CreateArcs(folded, 0.5)[1]);
}

TEST(PolylineCornerSmoother, BadInputRaisesItsMessage) {
    struct Case {
        const char* name;
        hb2dPolyLine<double> polyline;
        double radius;
        const wchar_t* message;
    };
    // Each row breaks one rule only; the two-point polyline, for instance, is closed and has a
    // valid radius.
    const Case cases[] = {
        {"TwoPoints", Poly({{0, 0}, {0, 0}}), 1.0,
         L"Polyline2dCornerSmoother::CreateArcs: Unexpected input polyline's points count."},
        {"Open", Poly({{0, 0}, {4, 0}, {4, 4}}), 1.0, L"Polyline2dCornerSmoother::CreateArcs: Input polyline is not closed."},
        {"ZeroRadius", Square(), 1e-13, L"Polyline2dCornerSmoother::CreateArcs: Corner radius must be greater than zero."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageOf([&] { Polyline2dCornerSmoother::CreateArcs(c.polyline, c.radius); }), c.message) << c.name;
    // An empty polyline gives an empty result, not the points-count error.
    EXPECT_TRUE(Polyline2dCornerSmoother::CreateArcs(hb2dPolyLine<double>(), 1.0).empty());
    EXPECT_EQ(MessageOf([&] { Polyline2dCornerSmoother::Build(Square(), {}, {}); }),
              L"Polyline2dCornerSmoother::Build: Can't build contour. Invalid input data.");
}

TEST(PolylineCornerSmoother, RepeatedPointRaisesNullVector) {
    // Points 1 and 2 coincide, so the edge between them has no direction.
    const auto repeated = Poly({{0, 0}, {4, 0}, {4, 0}, {4, 4}, {0, 0}});
    try {
        Polyline2dCornerSmoother::CreateArcs(repeated, 1.0);
        FAIL() << "no error";
    } catch (const hbcadcamException& e) {
        EXPECT_EQ(e.GetCode(), 2189);
    }
}

TEST(RegularPolygonCalculator, VerticesRunCounterclockwiseFromTheStartAngle) {
    const RegularPolygonCalculator hexagon(1.0, 2.0, 3.0, std::numbers::pi / 2, 6);
    // The 3.0 is the distance from the centre to a side, so the vertices lie farther out: 3 /
    // cos(30 degrees) is about 3.464, which puts vertex 0 at (1, 5.464).
    const double circumradius = 3.0 / std::cos(std::numbers::pi / 6);
    for (uint64_t i = 0; i < 6; ++i) {
        const double angle = std::numbers::pi / 2 + static_cast<double>(i) * std::numbers::pi / 3;
        ExpectPoint(hexagon.GetVertex(i), {1 + circumradius * std::cos(angle), 2 + circumradius * std::sin(angle)},
                    "vertex " + std::to_string(i), 1e-12);
    }
    const hb2dPolyLine<double> polyline = hexagon.GetPolyline();
    ASSERT_EQ(polyline.GetPoints().size(), 7u);
    EXPECT_TRUE(polyline.IsClosed());
    EXPECT_EQ(polyline.GetPoints()[1], hexagon.GetVertex(1));
    EXPECT_EQ(MessageOf([&] { hexagon.GetVertex(6); }),
              L"cadcam::`anonymous-namespace'::RegularPolygonCalculator::Validate: The vertex / edge must be less than "
              L"number of sides");
}
