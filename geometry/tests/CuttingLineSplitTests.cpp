/*
 * Checks how lines and arcs are cut by a directed segment into pieces to its left and right,
 * together with the intersection, side and angle functions behind it. The table tests split one
 * geometry per case into two fresh lists, and ExpectPieces reduces each list to comparable pieces
 * and checks them in order. Left and right are seen along the direction of the cutting line.
 * Geometry is cut only where the segment itself meets it, yet the side of an uncut piece is judged
 * against the endless carrier line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/planar/hb2dArcOrLineVisitor.h"
#include "geometry/splitting/hbCuttingLineSplit.h"
#include "geometry/tests/PlanarTestSupport.h"

namespace {

using namespace planar_test;
using cadcam::hb2dArc;
using L = cadcam::hb2dLine<double>;
using intersect::GeometryList;

// A piece as its kind and end points; arcs also by the point at their middle, which tells
// which way round they run.
struct Piece {
    bool arc;
    P start;
    P end;
    // The upper and lower half of a circle share their ends (1, 0) and (-1, 0); only the middle,
    // (0, 1) or (0, -1), tells them apart.
    P middle;
};

std::vector<Piece> Pieces(const GeometryList& list) {
    std::vector<Piece> pieces;
    for (const auto& geometry : list) {
        cadcam::hb2dArcOrLineConstVisitor<double> kind;
        geometry->Accept(kind);
        // Right for a line; for an arc this is the middle of the chord and is replaced below.
        P middle = (geometry->GetStartPoint() + geometry->GetEndPoint()) * 0.5;
        if (const hb2dArc<double>* a = kind.GetArc()) {
            // The sweep is signed, so half of it leads to the middle in either direction: a start
            // of 180 with a sweep of -180 gives 90, the top of the circle.
            middle = a->GetPointAtAngle(a->GetStartAngle() + a->GetSweepAngle() / 2);
        }
        pieces.push_back({kind.GetArc() != nullptr, geometry->GetStartPoint(), geometry->GetEndPoint(), middle});
    }
    return pieces;
}

void ExpectPieces(const GeometryList& list, const std::vector<Piece>& expected, const std::string& where) {
    const std::vector<Piece> pieces = Pieces(list);
    // A failed ASSERT leaves only this helper, and the calling test goes on with its next check.
    // It also keeps the loop from reading beyond the shorter list.
    ASSERT_EQ(pieces.size(), expected.size()) << where;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string at = where + ", piece " + std::to_string(i);
        EXPECT_EQ(pieces[i].arc, expected[i].arc) << at;
        for (auto [got, want] : {std::pair{pieces[i].start, expected[i].start}, std::pair{pieces[i].end, expected[i].end},
                                 std::pair{pieces[i].middle, expected[i].middle}}) {
            // The tolerance takes up rounding but is far below the 5e-7 and 2e-6 used in the line
            // cases, so a piece ending at -5e-7 is still told from one cut at 0.
            EXPECT_NEAR(got.x, want.x, 1e-9) << at;
            EXPECT_NEAR(got.y, want.y, 1e-9) << at;
        }
    }
}

Piece LinePiece(P a, P b) { return {false, a, b, (a + b) * 0.5}; }
// The arc of the unit circle about the origin from angle a to angle b (degrees), as seen.
P OnUnitCircle(double degrees) { return {std::cos(degrees * M_PI / 180), std::sin(degrees * M_PI / 180)}; }
// The order of the angles gives the direction, and the middle is their plain mean, so an arc
// across zero needs an angle above 360: (270, 450) has its middle at 360, the point (1, 0), while
// (270, 90) would put it at 180.
Piece ArcPiece(double a, double b) { return {true, OnUnitCircle(a), OnUnitCircle(b), OnUnitCircle((a + b) / 2)}; }

// Runs towards +x, so left is above it. It is only one unit long, which lets a line at x = 3 cross
// the carrier line without meeting the segment.
const L xAxis({0, 0}, {1, 0});

TEST(CuttingLineSplit, Lines) {
    struct Case {
        const char* name;
        L line;
        L cut;
        std::vector<Piece> left;
        std::vector<Piece> right;
    };
    // Pieces keep the direction of the line they come from. A line that ends on the cut leaves no
    // piece of zero length on the other side. An end up to 1e-6 past the cut does not count as
    // crossing: ending at -5e-7 the line stays whole and goes left with its tiny overhang, while
    // at -2e-6 it is cut.
    const std::vector<Case> cases = {
        {"upwards across", L({0.5, -1}, {0.5, 1}), xAxis, {LinePiece({0.5, 0}, {0.5, 1})}, {LinePiece({0.5, -1}, {0.5, 0})}},
        {"downwards across", L({0.5, 1}, {0.5, -1}), xAxis, {LinePiece({0.5, 1}, {0.5, 0})}, {LinePiece({0.5, 0}, {0.5, -1})}},
        {"ending on the line, below", L({0.5, -1}, {0.5, 0}), xAxis, {}, {LinePiece({0.5, -1}, {0.5, 0})}},
        {"crossing 2e-6 before its end: still cut", L({0.5, 1}, {0.5, -2e-6}), xAxis, {LinePiece({0.5, 1}, {0.5, 0})},
         {LinePiece({0.5, 0}, {0.5, -2e-6})}},
        {"ending within 1e-6 of the line, above", L({0.5, 1}, {0.5, -5e-7}), xAxis, {LinePiece({0.5, 1}, {0.5, -5e-7})}, {}},
        {"crossing the carrier line beyond the cutting segment", L({3, -1}, {3, 2}), xAxis, {LinePiece({3, -1}, {3, 2})}, {}},
        {"above", L({0, 1}, {1, 2}), xAxis, {LinePiece({0, 1}, {1, 2})}, {}},
        {"cut from the other direction", L({0.5, -1}, {0.5, 1}), L({1, 0}, {0, 0}),
         {LinePiece({0.5, -1}, {0.5, 0})}, {LinePiece({0.5, 0}, {0.5, 1})}},
    };
    for (const Case& c : cases) {
        GeometryList left;
        GeometryList right;
        // The result is true even when nothing was cut and the whole line went to one side; false
        // is kept for lines that have no side.
        EXPECT_TRUE(intersect::SplitLineByCuttingLine(c.line, c.cut, left, right)) << c.name;
        ExpectPieces(left, c.left, std::string(c.name) + ", left");
        ExpectPieces(right, c.right, std::string(c.name) + ", right");
    }
}

TEST(CuttingLineSplit, LineOnTheCarrierLineCannotBeSplit) {
    // The three lines lie within the segment, beside it, and across it in the opposite direction.
    // The second does not touch the segment and is refused all the same, so lying on the carrier
    // line is what counts.
    for (const L& line : {L({0.2, 0}, {0.8, 0}), L({-3, 0}, {-2, 0}), L({5, 0}, {-5, 0})}) {
        GeometryList left;
        GeometryList right;
        EXPECT_FALSE(intersect::SplitLineByCuttingLine(line, xAxis, left, right));
        EXPECT_TRUE(left.empty());
        EXPECT_TRUE(right.empty());
    }
}

TEST(CuttingLineSplit, Arcs) {
    // The height 0.5 meets the unit circle at 30 and 150 degrees, which gives the angles in the
    // cases below.
    const L atHalf({-2, 0.5}, {2, 0.5});
    struct Case {
        const char* name;
        Pointer arc;
        L cut;
        std::vector<Piece> left;
        std::vector<Piece> right;
    };
    // A half circle crossed twice gives one piece on the left and two on the right, the latter in
    // the order along the arc. In the tangent case the middle of the arc is the touching point (0,
    // 1) itself, which lies on the line and cannot tell the side, so the centre below it decides
    // for the right. The short cutting line ends at x = -1, before the circle at x = -0.866, and
    // cuts nothing.
    const std::vector<Case> cases = {
        {"half circle crossed twice", Arc({0, 0}, 1, 0, 180), atHalf, {ArcPiece(30, 150)}, {ArcPiece(0, 30), ArcPiece(150, 180)}},
        {"clockwise half circle crossed twice", Arc({0, 0}, 1, 180, -180), atHalf,
         {ArcPiece(150, 30)}, {ArcPiece(180, 150), ArcPiece(30, 0)}},
        {"tangent: whole, to the side of the centre", Arc({0, 0}, 1, 0, 180), L({-2, 1}, {2, 1}), {}, {ArcPiece(0, 180)}},
        {"crossed once", Arc({0, 0}, 1, 0, 90), atHalf, {ArcPiece(30, 90)}, {ArcPiece(0, 30)}},
        {"crossed once, running down", Arc({0, 0}, 1, 90, -90), atHalf, {ArcPiece(90, 30)}, {ArcPiece(30, 0)}},
        {"not met", Arc({0, 0}, 1, 180, 180), atHalf, {}, {ArcPiece(180, 360)}},
        {"crossing only the carrier line beyond the segment", Arc({0, 0}, 1, 0, 180), L({-2, 0.5}, {-1, 0.5}),
         {ArcPiece(0, 180)}, {}},
        {"crossed at its start", Arc({0, 0}, 1, 30, 60), atHalf, {ArcPiece(30, 90)}, {}},
        {"three quarters crossed once", Arc({0, 0}, 1, 90, 240), L({-2, 0}, {2, 0}),
         {ArcPiece(90, 180)}, {ArcPiece(180, 330)}},
    };
    for (const Case& c : cases) {
        GeometryList left;
        GeometryList right;
        // The cast is unchecked, so the table may hold nothing but arcs.
        const auto& arc = static_cast<const hb2dArc<double>&>(*c.arc);
        EXPECT_TRUE(intersect::SplitArcByCuttingLine(arc, c.cut, left, right)) << c.name;
        ExpectPieces(left, c.left, std::string(c.name) + ", left");
        ExpectPieces(right, c.right, std::string(c.name) + ", right");
    }
}

TEST(CuttingLineSplit, FullCircles) {
    struct Case {
        const char* name;
        Pointer circle;
        L cut;
        std::vector<Piece> left;
        std::vector<Piece> right;
    };
    // In the first case one crossing falls on the common start and end at (1, 0), so only the one
    // at 180 degrees divides the circle, into two halves. The circle touched at (0, 1) stays in
    // one piece, with its centre below the line.
    const std::vector<Case> cases = {
        {"crossed at its start and once more", Arc({0, 0}, 1, 0, 360), L({-2, 0}, {2, 0}),
         {ArcPiece(0, 180)}, {ArcPiece(180, 360)}},
        {"touched once: whole, to the side of the centre", Arc({0, 0}, 1, 0, 360), L({-2, 1}, {2, 1}),
         {}, {ArcPiece(0, 360)}},
    };
    for (const Case& c : cases) {
        GeometryList left;
        GeometryList right;
        const auto& circle = static_cast<const hb2dArc<double>&>(*c.circle);
        EXPECT_TRUE(intersect::SplitArcByCuttingLine(circle, c.cut, left, right)) << c.name;
        ExpectPieces(left, c.left, std::string(c.name) + ", left");
        ExpectPieces(right, c.right, std::string(c.name) + ", right");
    }
}

TEST(CuttingLineSplit, AFullCircleCrossedTwiceAwayFromItsStartCannotBeSplit) {
    // Its start is its end, so the two crossings cannot be ordered along it: the split raises
    // and appends nothing of the circle.
    for (const Pointer& circle : {Arc({0, 0}, 1, 0, 360), Arc({0, 0}, 1, 0, -360)}) {
        GeometryList left;
        GeometryList right;
        EXPECT_EQ(ErrorOf([&] {
                      intersect::SplitArcByCuttingLine(static_cast<const hb2dArc<double>&>(*circle),
                                                       L({-2, 0.5}, {2, 0.5}), left, right);
                  }),
                  (Error{0, L"Inner point is equal with start point or end point."}));
        EXPECT_TRUE(left.empty());
        EXPECT_TRUE(right.empty());
    }
}

TEST(CuttingLineSplit, ArcCuttingLineIntersection) {
    const hb2dArc<double> half({0, 0}, 1, 0, 180);
    struct Case {
        const char* name;
        L cut;
        std::vector<P> points;
    };
    // A cutting line whose ends coincide is treated as a point, which is returned if it lies on
    // the arc. For two crossings the one at x = +0.866 comes first although the cutting line runs
    // from left to right, so callers must not take the order as that along the cutting line.
    const std::vector<Case> cases = {
        {"point on the arc", L({0, 1}, {0, 1}), {{0, 1}}},
        {"point off the arc", L({0, 2}, {0, 2}), {}},
        {"point on the circle outside the sweep", L({0, -1}, {0, -1}), {}},
        {"two crossings, in the order of the roots", L({-2, 0.5}, {2, 0.5}), {{std::sqrt(0.75), 0.5}, {-std::sqrt(0.75), 0.5}}},
        {"segment ending inside", L({-2, 0.5}, {0, 0.5}), {{-std::sqrt(0.75), 0.5}}},
        {"missing the circle", L({-2, 3}, {2, 3}), {}},
        {"crossing the circle outside the sweep", L({-2, -0.5}, {2, -0.5}), {}},
    };
    for (const Case& c : cases) {
        const auto result = intersect::IntersectArcCuttingLine(half, c.cut);
        // The kind tells only whether there is an intersection; it is 1 for two points as well as
        // for one.
        EXPECT_EQ(result.kind, c.points.empty() ? 0 : 1) << c.name;
        ASSERT_EQ(result.points.size(), c.points.size()) << c.name;
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_NEAR(result.points[i].x, c.points[i].x, 1e-14) << c.name;
            EXPECT_NEAR(result.points[i].y, c.points[i].y, 1e-14) << c.name;
        }
    }
}

TEST(CuttingLineSplit, PointsOnTheLineCountLeft) {
    const L upwards({1, -2}, {1, 2});
    struct Case {
        const char* name;
        P sample;
        bool right;
    };
    // Left of the upward line is x < 1. The side test has no tolerance like that of the cuts: a
    // sample 1e-12 beyond the line is already right.
    for (const Case& c : {Case{"on the line", {1, 0.3}, false}, Case{"on the carrier beyond the segment", {1, 9}, false},
                          Case{"just right", {1 + 1e-12, 0}, true}, Case{"left", {0, 0}, false}}) {
        GeometryList left;
        GeometryList right;
        // Only the sample decides the side. The copied line lies wholly at x >= 5, right of the
        // cutting line, and still goes left when the sample does.
        intersect::CopyLineToSide(L({5, 5}, {6, 6}), upwards, cadcam::hb2dPoint<double>(c.sample), left, right);
        intersect::CopyArcToSide(hb2dArc<double>({0, 0}, 1, 0, 90), upwards, cadcam::hb2dPoint<double>(c.sample), left,
                                 right);
        // Both copy calls add to the same lists, so the line and the arc end up together on one
        // side and the other list stays empty.
        EXPECT_EQ(left.size(), c.right ? 0u : 2u) << c.name;
        EXPECT_EQ(right.size(), c.right ? 2u : 0u) << c.name;
    }
    // The right half of the unit circle, whose middle (1, 0) lies on the carrier line of a
    // cutting line that does not reach it: not cut, whole to the left.
    GeometryList left;
    GeometryList right;
    // The arc runs from 270 to 450 degrees. The cutting line starts at y = 5, so it meets the
    // carrier line at (1, 0) but not the segment.
    intersect::SplitArcByCuttingLine(hb2dArc<double>({0, 0}, 1, 270, 180), L({1, 5}, {1, 10}), left, right);
    ExpectPieces(left, {ArcPiece(270, 450)}, "half circle beside the line, left");
    EXPECT_TRUE(right.empty());
}

// These functions work in radians, unlike the degrees of the arcs above, and take directions: the
// lengths of the vectors do not change the angle.
TEST(CuttingLineSplit, AngleHelpers) {
    const double pi = 3.141592653589793;
    EXPECT_EQ(intersect::GetUnsignedAngle({1, 0}, {2, 0}), 0);
    EXPECT_EQ(intersect::GetUnsignedAngle({1, 0}, {-2, 0}), pi);
    EXPECT_DOUBLE_EQ(intersect::GetUnsignedAngle({1, 0}, {0, -3}), pi / 2);
    // From +x to +y: the quarter on the side of (1, 1), three quarters on the side of (-1, -1).
    EXPECT_DOUBLE_EQ(intersect::GetArcAngleThrough({1, 0}, {1, 1}, {0, 1}), pi / 2);
    // The way from +x to +y through (-1, -1) is clockwise, yet the angle comes back positive, so
    // the direction has to be found elsewhere.
    EXPECT_DOUBLE_EQ(intersect::GetArcAngleThrough({1, 0}, {-1, -1}, {0, 1}), 1.5 * pi);
    EXPECT_EQ(intersect::GetArcAngleThrough({1, 0}, {0, 1}, {-1, 0}), pi);
    // With equal start and end and an inner point elsewhere the result is a full turn, not zero.
    EXPECT_EQ(intersect::GetArcAngleThrough({1, 0}, {0, 1}, {1, 0}), 2 * pi);
    // An inner point equal to an end leaves open which way round is meant, so this raises instead
    // of choosing one.
    EXPECT_EQ(ErrorOf([] { intersect::GetArcAngleThrough({1, 0}, {1, 0}, {0, 1}); }),
              (Error{0, L"Inner point is equal with start point or end point."}));
}

} // namespace
