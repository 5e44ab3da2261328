// Cutting curved and turning moves into fixed-axis pieces: how many pieces a tolerance needs,
// the tool's extent, and the poses of the arc, arc sweep, five-axis and thread paths with the
// input they refuse.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "StockTestSupport.h"
#include "engine/hbkArcMove.h"
#include "engine/hbkFixedAxisSplit.h"
#include "engine/hbkOrientedMove.h"
#include "engine/hbkThreadMove.h"
#include "foundation/hbException.h"

using namespace calvex;
using namespace calvex::test;

namespace {

// Checks the arithmetic behind fixed-axis cutting without cutting a stock. A move supplies poses
// through At(t), t from 0 to 1, and a summary through Bounds(); PieceCount combines that summary
// with the tool's extent and a tolerance into a number of pieces, and AppendFixedAxisPieces
// samples the poses to build them. CutWithinBox also picks a pivot height, which must be handed to
// the splitting call together with its count. Expected values come from closed forms worked out in
// the tests, and refusals are recognised by words in the exception's message. The tests share no
// state, so their order does not matter.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Compares the straight-line distance between the points, not each coordinate. A NaN coordinate
// makes the distance NaN, which fails the comparison, so a broken pose cannot pass unnoticed.
void ExpectNear(const hbkVec3& a, const hbkVec3& b, double tolerance, const std::string& what) {
    EXPECT_LE(Length(a - b), tolerance) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") against ("
                                        << b.x << ", " << b.y << ", " << b.z << ")";
}

// The orientation that tilts +z by angle (radians) about +y.
hbkQuat TiltAboutY(double angle) { return AxisAngle({0, 1, 0}, angle); }

// Runs f and hands back the text of the hbException it throws. An exception of another type is not
// caught here and fails the calling test.
std::wstring MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const misc::hbException& e) {
        return e.GetMessage().GetText();
    }
    // Returned when nothing was thrown. It must contain none of the words the tests search for, or
    // a missing refusal would count as a correct one.
    return L"(no error)";
}

// Recomputes the error bound independently and checks it on both sides of the returned count: n
// pieces meet the tolerance and n - 1 would not.
TEST(FixedAxisSplit, PieceCountIsTheSmallestThatKeepsTheBoundWithinTheTolerance) {
    struct Case {
        const char* name;
        hbkPathBounds bounds;
        double extent;
    };
    const std::vector<Case> cases = {
        {"straight, fixed axis", {0, 0, 0}, 20},
        {"turn only", {0.5, 0, 0}, 20},
        {"sweep only", {0, 2 * M_PI, 10}, 20},
        {"both", {0.3, M_PI, 25}, 12},
        {"tiny turn", {1e-7, 0, 0}, 20},
    };
    for (const Case& c : cases) {
        for (double tol : {0.1, 0.01, 0.001}) {
            SCOPED_TRACE(std::string(c.name) + " at tolerance " + std::to_string(tol));
            // With n pieces each turns by turn / n, and a piece held at its middle axis is off by
            // at most half of that times the extent, hence a / n. For "turn only" a = 20 * 0.5 / 2
            // = 5, so tolerance 0.1 needs about 50 pieces.
            const double a = c.extent * c.bounds.turn / 2;
            // The height of an arc of angle sweep / n over its chord is about radius * (sweep /
            // n)^2 / 8, hence b / n^2. For "both", a = 1.8 and b is about 30.84; at tolerance 0.1
            // the bound is first met at n = 29.
            const double b = c.bounds.radius * c.bounds.sweep * c.bounds.sweep / 8;
            const auto error = [&](double n) { return a / n + b / (n * n); };
            const int64_t n = PieceCount(c.bounds, c.extent, tol);
            // Stops here on a count of zero, which the bound would divide by.
            ASSERT_GE(n, 1);
            EXPECT_LE(error(static_cast<double>(n)), tol);
            // One piece is the least possible, so there is no smaller count to test; the straight
            // move and the tiny turn end up here.
            if (n > 1) {
                EXPECT_GT(error(static_cast<double>(n - 1)), tol);
            }
        }
    }
}

TEST(FixedAxisSplit, BadTolerancesAndMovesNeedingTooManyPiecesAreRefused) {
    const hbkPathBounds turn{1.0, 0, 0};
    for (double tol : {0.0, -0.01, kNaN, std::numeric_limits<double>::infinity()}) {
        EXPECT_NE(MessageOf([&] { PieceCount(turn, 10, tol); }).find(L"not a positive number"), std::wstring::npos)
            << tol;
    }
    EXPECT_NE(MessageOf([&] { PieceCount({kNaN, 0, 0}, 10, 0.01); }).find(L"not finite"), std::wstring::npos);
    // The turn term alone asks for 1e6 * 1 / 2 / 1e-9 = 5e14 pieces, so the call has to refuse
    // rather than return a count nobody could store as moves.
    EXPECT_NE(MessageOf([&] { PieceCount(turn, 1e6, 1e-9); }).find(L"pieces"), std::wstring::npos);
}

TEST(FixedAxisSplit, ToolExtentIsTheFarthestPointFromTheReferencePoint) {
    // The farthest point is the top rim: radius 3 at height 4 gives 5. For the single ball below
    // it is the centre height plus the radius, 2 + 1.5, and for the ball-end mill the rim again,
    // sqrt(3^2 + 10^2).
    EXPECT_NEAR(ToolExtent(hbkRevolvedTool::MakePieces(FlatEndMill(3, 4), "flat")), 5.0, 1e-12);
    EXPECT_NEAR(ToolExtent({hbkToolPiece::Ball(2, 1.5)}), 3.5, 1e-12);
    EXPECT_NEAR(ToolExtent(hbkRevolvedTool::MakePieces(BallEndMill(3, 10), "ball")), std::sqrt(109.0), 1e-9);
}

TEST(FixedAxisSplit, PiecesShareTheirEndsAndTakeTheMiddleAxis) {
    const hbkOrientedMove move{{{0, 0, 0}, {}}, {{10, 0, 0}, TiltAboutY(0.4)}};
    std::vector<hbkLinearMove> pieces;
    AppendFixedAxisPieces([&](double t) { return move.At(t); }, 4, pieces);
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces.front().start.x, 0.0);
    EXPECT_EQ(pieces.back().end.x, 10.0);
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            // Exact equality, since neighbours must meet in the same point and leave no gap,
            // however small.
            EXPECT_EQ(pieces[i].start.x, pieces[i - 1].end.x);
        }
        // The axis is taken at the middle of the piece's parameter range: 0.05, 0.15, 0.25 and
        // 0.35 radians for the four pieces. Taking it at the start would double the largest angle
        // error.
        ExpectNear(pieces[i].axis, ToolAxis(TiltAboutY(0.4 * (i + 0.5) / 4)), 1e-12, "piece " + std::to_string(i));
    }
}

TEST(FixedAxisSplit, TheBoxLimitedCutCountsOnlyTheToolNearTheStockAboutTheBestPivot) {
    const std::vector<hbkToolPiece> ball = hbkRevolvedTool::MakePieces(BallEndMill(3, 40), "ball");
    const std::vector<hbkToolPiece> flat = hbkRevolvedTool::MakePieces(FlatEndMill(3, 40), "flat");
    const hbkVec3 lo{0, 0, -30}, hi{100, 100, 0};
    const hbkOrientedMove tilt{{{50, 50, -10}, TiltAboutY(0.1)}, {{50.5, 50, -10}, TiltAboutY(0.13)}};
    const auto cutOf = [&](const std::vector<hbkToolPiece>& tool, const hbkOrientedMove& m) {
        return CutWithinBox(tool, m.Bounds(), m.At(0), m.At(0.5), m.At(1), lo, hi, 0.01);
    };
    const int64_t plain = PieceCount(tilt.Bounds(), ToolExtent(ball), 0.01);
    // the ball turns into itself about its centre; the flute counts up to a little above the top
    const hbkPieceCut ballCut = cutOf(ball, tilt);
    // The pivot is a height above the tip along the axis. Turning about the ball's centre, at
    // height 3, maps the ball onto itself, so its surface adds no error.
    EXPECT_EQ(ballCut.pivot, 3.0);
    EXPECT_LT(2 * ballCut.count, plain);
    // a flat end mill has no such ball: it turns about its reference point, still box-limited
    const hbkPieceCut flatCut = cutOf(flat, tilt);
    EXPECT_EQ(flatCut.pivot, 0.0);
    EXPECT_LT(flatCut.count, PieceCount(tilt.Bounds(), ToolExtent(flat), 0.01));
    // The tip lies 10 below the box top, so roughly 10 of the flat mill counts from its reference
    // point, but only about 7 of the ball mill's flute above its pivot.
    EXPECT_GT(flatCut.count, ballCut.count);
    // a tool that stays far from the box is one piece; a move that does not turn keeps its count
    const hbkOrientedMove far{{{50, 50, 60}, TiltAboutY(0.1)}, {{50.5, 50, 60}, TiltAboutY(0.13)}};
    // The tip stays at z = 60 and the tool rises from there, while the box ends at z = 0.
    EXPECT_EQ(cutOf(ball, far).count, 1);
    const hbkArcMove arc = hbkArcMove::Arc({{60, 50, -5}, {}}, {{50, 60, -5}, {}}, {50, 50, -5}, {0, 0, 1});
    const hbkPieceCut arcCut = CutWithinBox(ball, arc.Bounds(), arc.At(0), arc.At(0.5), arc.At(1), lo, hi, 0.01);
    // Both ends have the same orientation, so the turn is 0 and moving the pivot gains nothing;
    // what remains is the chord error of the quarter circle.
    EXPECT_EQ(arcCut.count, PieceCount(arc.Bounds(), ToolExtent(ball), 0.01));
    EXPECT_EQ(arcCut.pivot, 0.0);
    // pivot pieces keep the pivot's path: neighbours share their pivot points, with the middle axis
    std::vector<hbkLinearMove> pieces;
    const auto at = [&](double t) { return tilt.At(t); };
    AppendFixedAxisPieces(at, 4, 3.0, pieces);
    ASSERT_EQ(pieces.size(), 4u);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const hbkVec3 axis = Normalized(pieces[i].axis);
        ExpectNear(axis, ToolAxis(tilt.At((i + 0.5) / 4).orientation), 1e-12, "middle axis");
        const hbkToolPose a = tilt.At(i / 4.0), b = tilt.At((i + 1) / 4.0);
        // Positions are those of the tip, so the pivot is recovered by going 3 up the piece's own
        // axis. Neighbouring pieces have different axes, so their tips do not quite meet; their
        // pivot points do.
        ExpectNear(pieces[i].start + 3.0 * axis, a.position + 3.0 * ToolAxis(a.orientation), 1e-12, "pivot start");
        ExpectNear(pieces[i].end + 3.0 * axis, b.position + 3.0 * ToolAxis(b.orientation), 1e-12, "pivot end");
    }
}

// The start lies at radius 10 and angle 0, the end at radius 12 and angle 90 degrees. Flipping the
// axis reverses the turn, so the same ends give 90 or 270 degrees. The axis of length 2 shows that
// only its direction counts.
TEST(ArcMovePath, ArcsTurnRightHandedAboutTheAxisWithHeightAndRadiusLinear) {
    const hbkToolPose start{{15, 5, 0}, {}}, end{{5, 17, 4}, {}};
    const hbkVec3 centre{5, 5, 0};
    struct Case {
        const char* name;
        hbkVec3 axis;
        double sweep;
        hbkVec3 middle; // at t = 0.5
    };
    // radius 10 -> 12, height 0 -> 4 (+z) or -4 along -z
    const std::vector<Case> cases = {
        {"counter-clockwise about +z", {0, 0, 2}, M_PI / 2,
         centre + hbkVec3{11 * std::cos(M_PI / 4), 11 * std::sin(M_PI / 4), 2}},
        {"clockwise about -z: three quarters", {0, 0, -1}, 3 * M_PI / 2,
         centre + hbkVec3{11 * std::cos(-3 * M_PI / 4), 11 * std::sin(-3 * M_PI / 4), 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const hbkArcMove arc = hbkArcMove::Arc(start, end, centre, c.axis);
        EXPECT_NEAR(arc.SweepAngle(), c.sweep, 1e-12);
        ExpectNear(arc.At(0.5).position, c.middle, 1e-12, "middle");
        // The ends must come back exactly, not merely within rounding, so that successive moves
        // join.
        EXPECT_EQ(arc.At(0).position.x, start.position.x);
        EXPECT_EQ(arc.At(1).position.y, end.position.y);
    }
    // ends in one direction: a sweep of 0, never a full circle
    EXPECT_EQ(hbkArcMove::Arc(start, {{25, 5, 0}, {}}, centre, {0, 0, 1}).SweepAngle(), 0.0);
}

TEST(ArcMovePath, ArcSweepsTurnBySignedDegreesAndKeepTheStartOrientation) {
    const hbkToolPose start{{10, 0, 1}, TiltAboutY(0.2)};
    struct Case {
        double sweep, dh, dr;
        hbkVec3 end;
    };
    // The end follows from start radius 10 and height 1: sweep -90 with dh -1 and dr 2 gives
    // radius 12 at -90 degrees and height 0. 720 degrees stays two whole turns, and a sweep of 0
    // still rises. The axis has length 5, yet dh is in plain length units.
    const std::vector<Case> cases = {
        {90, 3, 0, {0, 10, 4}},
        {-90, -1, 2, {0, -12, 0}},
        {720, 8, 0, {10, 0, 9}},
        {0, 2, 0, {10, 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("sweep " + std::to_string(c.sweep));
        const hbkArcMove sweep = hbkArcMove::Sweep(start, c.sweep, {0, 0, 0}, {0, 0, 5}, c.dh, c.dr);
        ExpectNear(sweep.At(1).position, c.end, 1e-12, "end");
        // Among quaternions of equal length, the product with the start reaches the start's
        // product with itself only for the start itself, so one number checks all four components.
        EXPECT_EQ(Dot(sweep.At(0.3).orientation, start.orientation), Dot(start.orientation, start.orientation));
    }
}

TEST(ArcMovePath, AZeroAxisAnEndOnTheAxisAndNonFiniteInputAreRefused) {
    const hbkToolPose start{{10, 0, 0}, {}}, end{{0, 10, 0}, {}};
    struct Case {
        const char* name;
        std::function<void()> make;
        const wchar_t* says;
    };
    // Each entry only stores the call; it runs inside MessageOf, where the exception can be
    // caught. An axis as short as 1e-7 counts as having no direction.
    const std::vector<Case> cases = {
        {"zero axis", [&] { hbkArcMove::Arc(start, end, {}, {0, 0, 1e-7}); }, L"no direction"},
        {"NaN axis", [&] { hbkArcMove::Sweep(start, 90, {}, {kNaN, 0, 1}, 0, 0); }, L"no direction"},
        {"end on the axis", [&] { hbkArcMove::Arc(start, {{0, 0, 5}, {}}, {}, {0, 0, 1}); }, L"on the arc's axis"},
        {"start on the axis", [&] { hbkArcMove::Sweep({{0, 0, 3}, {}}, 90, {}, {0, 0, 1}, 0, 0); }, L"on the sweep"},
        {"NaN pose", [&] { hbkArcMove::Arc({{kNaN, 0, 0}, {}}, end, {}, {0, 0, 1}); }, L"not finite"},
        {"NaN sweep", [&] { hbkArcMove::Sweep(start, kNaN, {}, {0, 0, 1}, 0, 0); }, L"not finite"},
        {"zero pitch", [&] { hbkThreadMove(start, end, 0.0, 0.0); }, L"pitch"},
        {"NaN pitch", [&] { hbkThreadMove(start, end, kNaN, 0.0); }, L"pitch"},
        {"NaN offset", [&] { hbkThreadMove(start, end, 1.0, kNaN); }, L"offset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring message = MessageOf(c.make);
        EXPECT_NE(message.find(c.says), std::wstring::npos) << std::string(message.begin(), message.end());
    }
}

TEST(ThreadMovePath, TheToolRunsAlongAHelixAboutXAdvancingAPitchPerTurn) {
    // Machine path along x at height 6: in the stock's frame the point turns by minus the
    // spindle angle 2 pi (x - offset) / pitch about +x.
    const double pitch = 1.5, offset = 0.25;
    // The offset shifts the spindle angle, so the tool is already turned at x = 0: a = 2 pi * 0.25
    // / 1.5 = 60 degrees, which puts it at (0, -5.196, 3).
    const hbkThreadMove thread({{0, 0, 6}, {}}, {{6, 0, 6}, {}}, pitch, offset);
    for (double t : {0.0, 0.1, 0.5, 1.0}) {
        const double x = 6 * t;
        const double a = -2 * M_PI * (x - offset) / pitch;
        ExpectNear(thread.At(t).position, {x, -6 * std::sin(a), 6 * std::cos(a)}, 1e-12, "t " + std::to_string(t));
        ExpectNear(ToolAxis(thread.At(t).orientation), {0, -std::sin(a), std::cos(a)}, 1e-12, "axis");
    }
    // 6 mm of travel at pitch 1.5 is four turns; the offset shifts the start and leaves the sweep
    // alone.
    EXPECT_NEAR(thread.Bounds().sweep, 2 * M_PI * 4, 1e-12);
}

TEST(OrientedMovePath, TheOrientationBlendsTheShorterWayWithExactEnds) {
    const hbkQuat q1 = TiltAboutY(1.0);
    // A quaternion and its negative are the same orientation. Blending the raw components towards
    // -q1 would go the long way round, so the blend has to change sign, while the end pose still
    // returns the sign it was given.
    const hbkOrientedMove move{{{0, 0, 0}, {}}, {{4, 0, 0}, {-q1.w, -q1.x, -q1.y, -q1.z}}};
    ExpectNear(ToolAxis(move.At(0.5).orientation), ToolAxis(TiltAboutY(0.5)), 1e-12, "middle");
    EXPECT_EQ(move.At(1).orientation.w, -q1.w);
    // The turn is 1 radian; the bound reported is 5 per cent larger.
    EXPECT_NEAR(move.Bounds().turn, 1.05, 1e-12);
    // below 20 degrees the blend is linear and normalised; its axis stays close to the arc
    const hbkOrientedMove small{{{0, 0, 0}, {}}, {{4, 0, 0}, TiltAboutY(0.3)}};
    // At the middle a linear blend agrees with the true arc by symmetry, so a quarter is tested,
    // where it is off by about 1e-4 radians.
    ExpectNear(ToolAxis(small.At(0.25).orientation), ToolAxis(TiltAboutY(0.075)), 1e-3, "linear blend");
}

} // namespace
