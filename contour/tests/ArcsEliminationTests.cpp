/*
 * Tests the replacement of arcs by straight lines along their end tangents. An arc whose tangents
 * meet ahead of its ends becomes two lines to that corner. When the corner lies farther along the
 * tangents than the limit, the lines stop at the limit and a connecting arc closes the gap, or the
 * arc is kept if the caller asks for that. The visitor tests inspect the pieces of a single
 * geometry; the contour tests run EliminateArcs and pass results on to the joining step, which
 * needs pieces that meet end to end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "contour/hb2dArcsEliminatorVisitor.h"
#include "contour/hb2dGeometryConnectorServices.h"
#include "contour/hbParallelSegmentsEliminator.h"
#include "geometry/construction/hbGeometryUtils.h"
#include "geometry/hbMathKernels.h"
#include "contour/tests/ContourCleanupTestSupport.h"
#include "geometry/tests/PlanarTestSupport.h"

using namespace cadcam;
using namespace planar_test;
using cleanup_test::AsArc;

namespace {

using Contour = hb2dContour<double>;
using Pieces = std::vector<Pointer>;

// A new visitor is made for each call, so pieces of an earlier geometry cannot mix into the
// result.
Pieces PiecesOf(const hb2dGeometry<double>& geometry, double limit) {
    hb2dArcsEliminatorVisitor<double> visitor{ArcsEliminationTolerance(limit)};
    geometry.Accept(visitor);
    return visitor.GetPieces();
}

// Pieces must join exactly: each starts where the previous one ends.
void ExpectJoined(const Pieces& pieces, const std::string& where) {
    // Counting from 1 compares neighbours only, so an empty list or a single piece passes; the
    // callers check the number of pieces first.
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i]->GetStartPoint(), pieces[i - 1]->GetEndPoint()) << where << ", piece " << i;
    }
}

void ExpectNear(const P& actual, const P& expected, const std::string& where) {
    EXPECT_NEAR(actual.x, expected.x, 1e-12) << where;
    EXPECT_NEAR(actual.y, expected.y, 1e-12) << where;
}

} // namespace

// 180 degrees is missing from the sweeps because the tangents of a half circle are parallel and
// have no corner. At 179 degrees the corner is already 1 / cos 89.5, about 115 radii, from the
// centre.
TEST(ArcsEliminationTest, TheCornerLiesOnTheBisector) {
    for (const P centre : {P(0, 0), P(3, -2)}) {
        for (const double radius : {1.0, 2.5}) {
            for (const double start : {0.0, 33.0, 250.0}) {
                for (const double sweep : {10.0, 45.0, 90.0, 135.0, 170.0, 179.0, -10.0, -90.0, -179.0}) {
                    const std::string where = "start " + std::to_string(start) + ", sweep " + std::to_string(sweep) +
                                              ", radius " + std::to_string(radius);
                    const hb2dArc<double> arc(centre, radius, start, sweep);
                    const Pieces pieces = PiecesOf(arc, ArcsEliminationTolerance::noLimit);
                    ASSERT_EQ(pieces.size(), 2u) << where;
                    ASSERT_TRUE(hbGeometryUtils::IsLine(*pieces[0]) && hbGeometryUtils::IsLine(*pieces[1])) << where;
                    EXPECT_EQ(pieces[0]->GetStartPoint(), arc.GetStartPoint()) << where;
                    EXPECT_EQ(pieces[1]->GetEndPoint(), arc.GetEndPoint()) << where;
                    ExpectJoined(pieces, where);
                    const P corner = pieces[0]->GetEndPoint();
                    // The corner, the centre and an end of the arc form a right triangle with half
                    // the sweep at the centre, hence radius / cos(half). For radius 1 from 0 to 90
                    // degrees that is 1.414 at 45 degrees, the point (1, 1). The direction below
                    // keeps the sign of the sweep, so clockwise arcs work too.
                    const double half = std::abs(sweep) / 2;
                    const double distance = radius / CosDeg(half);
                    const P expected = centre + distance * P(CosDeg(start + sweep / 2), SinDeg(start + sweep / 2));
                    // The bound is relative to the distance, because nearly parallel tangents
                    // magnify the rounding in the place where they cross.
                    EXPECT_NEAR(Distance(corner, expected), 0, 1e-11 * distance) << where;
                }
            }
        }
    }
}

TEST(ArcsEliminationTest, QuarterArcWithLimits) {
    struct Case {
        const char* name;
        hb2dArc<double> arc;
        double limit;
        std::vector<P> corners;  // the ends of the pieces in order
        // Signed like the sweep of the arc itself: a clockwise arc must get a clockwise
        // connection.
        double connectingSweep;  // 0: no connecting arc
    };
    // Up to the corner (1, 1) each tangent of the unit quarter arc is tan 45 = 1 long. A limit of
    // 2 leaves room for that; with 0.5 the lines end at (1, 0.5) and (0.5, 1) and an arc joins
    // them. The half circle has no corner at all, so its lines take the full limit of 1.
    const std::vector<Case> cases = {
        {"limit 2: a sharp corner", hb2dArc<double>({0, 0}, 1, 0, 90), 2, {{1, 0}, {1, 1}, {0, 1}}, 0},
        {"limit 0.5: lines of 0.5 and an arc", hb2dArc<double>({0, 0}, 1, 0, 90), 0.5,
         {{1, 0}, {1, 0.5}, {0.5, 1}, {0, 1}}, 90},
        {"clockwise twin, limit 2", hb2dArc<double>({0, 0}, 1, 90, -90), 2, {{0, 1}, {1, 1}, {1, 0}}, 0},
        {"clockwise twin, limit 0.5", hb2dArc<double>({0, 0}, 1, 90, -90), 0.5,
         {{0, 1}, {0.5, 1}, {1, 0.5}, {1, 0}}, -90},
        {"reversed quarter, limit 2", [] {
             hb2dArc<double> arc({0, 0}, 1, 0, 90);
             arc.Reverse();
             return arc;
         }(), 2, {{0, 1}, {1, 1}, {1, 0}}, 0},
        {"half circle, limit 1: a connecting half circle", hb2dArc<double>({0, 0}, 1, 0, 180), 1,
         {{1, 0}, {1, 1}, {-1, 1}, {-1, 0}}, 180},
    };
    for (const Case& c : cases) {
        const Pieces pieces = PiecesOf(c.arc, c.limit);
        // A wrong count must stop the test here, because the loop below indexes corners by piece.
        ASSERT_EQ(pieces.size(), c.corners.size() - 1) << c.name;
        ExpectJoined(pieces, c.name);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            ExpectNear(pieces[i]->GetStartPoint(), c.corners[i], c.name);
            ExpectNear(pieces[i]->GetEndPoint(), c.corners[i + 1], c.name);
        }
        if (c.connectingSweep != 0) {
            // With a connecting arc the pieces come as line, arc, line, so the arc is the second
            // one.
            const hb2dArc<double>& connecting = AsArc(pieces[1]);
            EXPECT_NEAR(connecting.GetSweepAngle(), c.connectingSweep, 1e-9) << c.name;
            // Half the chord over the sine of half the sweep gives the radius. For the limit 0.5
            // the chord from (1, 0.5) to (0.5, 1) is 0.707, so the radius is 0.354 / 0.707 = 0.5.
            const double radius = Distance(c.corners[1], c.corners[2]) / 2 / SinDeg(std::abs(c.connectingSweep) / 2);
            EXPECT_NEAR(connecting.GetRadius(), radius, 1e-12) << c.name;
        }
    }

    // Keeping unresolved arcs keeps the quarter arc itself for the limit 0.5, not for 2.
    Contour quarter;
    quarter.AddGeometry(Arc({0, 0}, 1, 0, 90));
    const Contour kept = EliminateArcs(ArcsEliminationTolerance(0.5), quarter, true);
    ASSERT_EQ(kept.GetMemberCount(), 1u);
    // Comparing addresses shows that the kept arc is the same shared object, not an equal copy.
    EXPECT_EQ(kept.GetFirstMember().get(), quarter.GetFirstMember().get());
    EXPECT_EQ(EliminateArcs(ArcsEliminationTolerance(2), quarter, true).GetMemberCount(), 2u);

    // Parallel tangents never meet, and without a limit there is no length at which to end them,
    // so this combination has to raise.
    EXPECT_EQ(ErrorOf([] { PiecesOf(hb2dArc<double>({0, 0}, 1, 0, 180), ArcsEliminationTolerance::noLimit); }),
              (Error{0, L"Parallel lines with no extension limit found"}));
    EXPECT_EQ(ErrorOf([] { PiecesOf(hb2dArc<double>({2, 2}, 0, 0, 90), 1); }).first, 2189);
}

// Past 180 degrees the tangents cross on the wrong side of the arc's ends. For the unit arc from 0
// to 270 degrees they are x = 1 and y = -1, which cross at (1, -1), while the arc leaves (1, 0)
// upwards. No limit is set here, so the sweep alone decides that the arc stays.
TEST(ArcsEliminationTest, ArcsOfMoreThanHalfATurnWithACornerBehindThemAreKept) {
    for (const double sweep : {270.0, -200.0, 360.0}) {
        const hb2dArc<double> arc({1, 1}, 2, 30, sweep);
        const Pieces pieces = PiecesOf(arc, ArcsEliminationTolerance::noLimit);
        ASSERT_EQ(pieces.size(), 1u) << sweep;
        const hb2dArc<double>& kept = AsArc(pieces[0]);
        EXPECT_EQ(kept.GetStartPoint(), arc.GetStartPoint()) << sweep;
        EXPECT_EQ(kept.GetEndPoint(), arc.GetEndPoint()) << sweep;
        EXPECT_EQ(kept.GetSweepAngle(), sweep);
    }
    // Beyond the limit such an arc is unresolved like any other: three joined pieces.
    const Pieces unresolved = PiecesOf(hb2dArc<double>({0, 0}, 1, 0, 270), 0.5);
    // PiecesOf does not ask for unresolved arcs to be kept, so this one is split although its
    // sweep exceeds half a turn.
    ASSERT_EQ(unresolved.size(), 3u);
    ExpectJoined(unresolved, "270 degrees, limit 0.5");
}

TEST(ArcsEliminationTest, TheTwoTangentLinesOfAnArcBeyondHalfATurnWouldLeaveTheContourOpen) {
    // A chain with an arc of 270 degrees in its middle: a line to (1, 0), the arc from there
    // round to (0, -1) about the origin, a line on from there. The arc's end tangents meet
    // behind it, so the rule of two lines along the tangents to their meeting point gives
    // (1, 0)-(1, 1) and (-1, -1)-(0, -1): lines that do not meet. The profile offsetting joins
    // the pieces into one contour next (ConnectToSingleContour, joining distance 1e-5) and
    // refuses pieces that do not join (2179), so the tool could not be drawn; kept as it is,
    // the arc leaves the chain whole.
    Contour chain;
    chain.AddGeometry(Pointer(new hb2dLine<double>({3, 0}, {1, 0})));
    chain.AddGeometry(Arc({0, 0}, 1, 0, 270));
    chain.AddGeometry(Pointer(new hb2dLine<double>({0, -1}, {0, -3})));
    // The limit 10 is well above the tangent length of 1, so it is not the limit that keeps the
    // arc.
    const Contour kept = EliminateArcs(ArcsEliminationTolerance(10), chain, true);
    ASSERT_EQ(kept.GetMemberCount(), 3u);
    EXPECT_EQ(ErrorOf([&] { ConnectToSingleContour(kept, 0.01, 1e-5); }), noError);

    Contour tangentLines;
    tangentLines.AddGeometry(Pointer(new hb2dLine<double>({3, 0}, {1, 0})));
    tangentLines.AddGeometry(Pointer(new hb2dLine<double>({1, 0}, {1, 1})));
    tangentLines.AddGeometry(Pointer(new hb2dLine<double>({-1, -1}, {0, -1})));
    tangentLines.AddGeometry(Pointer(new hb2dLine<double>({0, -1}, {0, -3})));
    // The gap from (1, 1) to (-1, -1) is about 2.83, far beyond the joining distance of 1e-5.
    EXPECT_EQ(ErrorOf([&] { ConnectToSingleContour(tangentLines, 0.01, 1e-5); }).first, 2179);
}

// The first line runs upwards into (0, 0), but the given arc leaves that point downwards through
// (1, -1). Its complement has the same ends, leaves upwards and so continues the line smoothly.
TEST(ArcsEliminationTest, ConnectingArcBulgingBackwardsIsReplacedByItsComplement) {
    const hb2dLine<double> first({0, -1}, {0, 0});
    hb2dArcsEliminatorVisitor<double>::ArcPointer arc(new hb2dArc<double>({1, 0}, 1, 180, 180, {0, 0}, {2, 0}));
    hb2dArcsEliminatorVisitor<double>::OrientConnectingArc(arc, first);
    EXPECT_EQ(arc->GetStartPoint(), P(0, 0));
    EXPECT_EQ(arc->GetEndPoint(), P(2, 0));
    EXPECT_EQ(arc->GetSweepAngle(), -180);
    // The ends alone cannot tell the two half circles apart; the middle, at 180 - 90 = 90 degrees,
    // can.
    ExpectNear(arc->GetPointAtAngle(arc->GetStartAngle() + arc->GetSweepAngle() / 2), {1, 1}, "middle");
}

TEST(ArcsEliminationTest, WholeContours) {
    // A square of side 4 with corners rounded by radius 1, counter-clockwise.
    Contour rounded;
    rounded.AddGeometry(Line({1, 0}, {3, 0}));
    rounded.AddGeometry(Arc({3, 1}, 1, 270, 90));
    rounded.AddGeometry(Line({4, 1}, {4, 3}));
    rounded.AddGeometry(Arc({3, 3}, 1, 0, 90));
    rounded.AddGeometry(Line({3, 4}, {1, 4}));
    rounded.AddGeometry(Arc({1, 3}, 1, 90, 90));
    rounded.AddGeometry(Line({0, 3}, {0, 1}));
    rounded.AddGeometry(Arc({1, 1}, 1, 180, 90));
    ASSERT_TRUE(rounded.IsClosed());

    // Four sides and two tangent lines for each of the four corners make 12 members.
    Contour sharp = EliminateArcs(ArcsEliminationTolerance(2), rounded, true);
    EXPECT_EQ(sharp.GetMemberCount(), 12u);
    EXPECT_TRUE(sharp.IsClosed());
    // Each side now consists of three collinear lines: a tangent, the old side and another
    // tangent. Merging them in place leaves one line per side.
    hbParallelSegmentsEliminator::Eliminate(sharp, 1e-6, false);
    std::vector<P> corners;
    for (const auto& member : sharp) {
        ASSERT_TRUE(hbGeometryUtils::IsLine(*member));
        corners.push_back(member->GetStartPoint());
    }
    ASSERT_EQ(corners.size(), 4u);
    for (const P& corner : corners) {
        // The product x (4 - x) vanishes only at 0 and 4, so this accepts just the corners of the
        // square.
        EXPECT_TRUE(std::abs(corner.x * (4 - corner.x)) < 1e-12 && std::abs(corner.y * (4 - corner.y)) < 1e-12)
            << corner.x << ", " << corner.y;
    }
    // The input contour must come through the elimination unchanged.
    EXPECT_EQ(rounded.GetMemberCount(), 8u);
    // As the tool-part outlines go on: one closed polyline through the four corners.
    const auto polyLine = ConnectToSingleContour(sharp, 0.01, 1e-5);
    const auto& points = dynamic_cast<const hb2dPolyLine<double>&>(*polyLine).GetPoints();
    EXPECT_EQ(points.size(), 5u);
    EXPECT_EQ(points.front(), points.back());

    // With the limit 0.5 every corner is unresolved: kept as it is (the member itself, while
    // the lines are copies), or in three pieces.
    const Contour kept = EliminateArcs(ArcsEliminationTolerance(0.5), rounded, true);
    // Counts members that are the very same object in both contours: the four arcs, but none of
    // the four lines.
    std::size_t sharedArcs = 0;
    for (const auto& member : kept) {
        for (const auto& original : rounded) {
            sharedArcs += member.get() == original.get() ? 1 : 0;
        }
    }
    EXPECT_EQ(kept.GetMemberCount(), 8u);
    EXPECT_EQ(sharedArcs, 4u);
    const Contour split = EliminateArcs(ArcsEliminationTolerance(0.5), rounded, false);
    // Four sides plus line, arc, line for each of the four corners.
    EXPECT_EQ(split.GetMemberCount(), 16u);
    EXPECT_TRUE(split.IsClosed());

    // Points, polylines and nested contours give nothing; a line is copied.
    Contour mixed;
    mixed.AddGeometry(Point({0, 0}));
    mixed.AddGeometry(Line({0, 0}, {1, 0}));
    mixed.AddGeometry(Pointer(new hb2dPolyLine<double>({{1, 0}, {2, 0}})));
    mixed.AddGeometry(Pointer(new Contour(Chain({{2, 0}, {3, 0}}))));
    const Contour lines = EliminateArcs(ArcsEliminationTolerance(1), mixed, false);
    ASSERT_EQ(lines.GetMemberCount(), 1u);
    // The second member of the input is the line; a different address proves the copy.
    EXPECT_NE(lines.GetFirstMember().get(), std::next(mixed.begin())->get());
    EXPECT_EQ(lines.GetFirstMember()->GetEndPoint(), P(1, 0));

    Contour halfCircle;
    halfCircle.AddGeometry(Arc({0, 0}, 1, 0, 180));
    // Asking to keep unresolved arcs does not prevent the error for parallel tangents without a
    // limit.
    EXPECT_EQ(ErrorOf([&] { EliminateArcs(ArcsEliminationTolerance(ArcsEliminationTolerance::noLimit), halfCircle, true); }),
              (Error{0, L"Parallel lines with no extension limit found"}));
}
