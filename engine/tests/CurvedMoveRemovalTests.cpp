// Material removed by curved and turning moves cut into fixed-axis pieces: closed forms
// (Pappus for ball grooves along circles, the tube of a ball along a helix for a thread),
// finely sampled references for tilts and helical ramps, convergence of a five-axis move with
// many short fixed moves, and the same bits for any thread count.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "CurvedMoveTestSupport.h"
#include "engine/hbkArcMove.h"
#include "engine/hbkBoxSolid.h"
#include "engine/hbkOrientedMove.h"
#include "engine/hbkThreadMove.h"

using namespace calvex;
using namespace calvex::test;

namespace {

TEST(CurvedMoveRemoval, ABallGrooveAlongACircleIsAHalfDiscTimesTheCentrePath) {
    // Ball radius 2 with its centre on the top face z = 0, the path a circle of radius 8:
    // the full circle (an arc sweep of 360 degrees) removes pi^2 R^2 rho (Pappus); the half
    // circle (an arc between opposite points) half of that plus a quarter ball at each end.
    const double R = 2, rho = 8;
    const std::vector<hbkToolPiece> tool = hbkRevolvedTool::MakePieces(BallEndMill(R, 10), "ball");
    const hbkToolPose start{{rho, 0, -R}, {}};
    struct Case {
        const char* name;
        hbkArcMove arc;
        double exact;
    };
    const std::vector<Case> cases = {
        {"full circle", hbkArcMove::Sweep(start, 360, {0, 0, -R}, {0, 0, 1}, 0, 0), M_PI * M_PI * R * R * rho},
        {"half circle", hbkArcMove::Arc(start, {{-rho, 0, -R}, {}}, {0, 0, 0}, {0, 0, 1}),
         M_PI * M_PI * R * R * rho / 2 + 2 * M_PI * R * R * R / 3},
    };
    for (const Case& c : cases) {
        hbkTriDexelStock stock = BoxStock({-11, -11, -4}, {11, 11, 0});
        const int64_t n = RemovePath(stock, tool, [&](double t) { return c.arc.At(t); }, c.arc.Bounds(), kTolerance);
        const double removed = Removed(stock);
        std::printf("%s: %lld pieces, removed %.4f mm^3 against %.4f (%.2e)\n", c.name, static_cast<long long>(n),
                    removed, c.exact, removed / c.exact - 1);
        EXPECT_NEAR(removed, c.exact, 2e-3 * c.exact) << c.name;
    }
}

TEST(CurvedMoveRemoval, AHelicalRampOfAFlatEndMillMatchesAFinelySampledReference) {
    // One turn of radius 6 descending 1.5 mm, flat end mill of radius 2: the pieces within the
    // tolerance against 4,000 chords (each within 3e-6 mm of the helix).
    const std::vector<hbkToolPiece> tool = hbkRevolvedTool::MakePieces(FlatEndMill(2, 8), "flat");
    const hbkArcMove helix = hbkArcMove::Sweep({{6, 0, -0.5}, {}}, 360, {0, 0, 0}, {0, 0, 1}, -1.5, 0);
    hbkTriDexelStock cut = BoxStock({-9, -9, -4}, {9, 9, 0});
    hbkTriDexelStock reference = BoxStock({-9, -9, -4}, {9, 9, 0});
    const int64_t n = RemovePath(cut, tool, [&](double t) { return helix.At(t); }, helix.Bounds(), kTolerance);
    std::vector<hbkLinearMove> chords;
    AppendFixedAxisPieces([&](double t) { return helix.At(t); }, 4000, chords);
    reference.RemoveLinearMoves(tool, chords.data(), chords.size());
    const double deviation = SurfaceDeviation(cut, reference, kReach);
    std::printf("helical ramp: %lld pieces, surface deviation %.5f mm, volumes %.4f and %.4f\n",
                static_cast<long long>(n), deviation, Removed(cut), Removed(reference));
    EXPECT_LE(deviation, kTolerance);
    EXPECT_NEAR(Removed(cut), Removed(reference), 1e-3 * Removed(reference));
}

TEST(CurvedMoveRemoval, AThreadGrooveRemovesTheTubeOfItsBallPerTurn) {
    // A ball of radius 0.4 mm (the tool's only piece) 5 mm from the x axis, pitch 1.25 mm: in
    // the stock's frame it runs along a helix inside the block; each turn removes the tube
    // pi R^2 sqrt((2 pi rho)^2 + pitch^2).
    const double R = 0.4, rho = 5, pitch = 1.25;
    const std::vector<hbkToolPiece> ball{hbkToolPiece::Ball(R, R)};
    const auto turns = [&](int count) {
        hbkTriDexelStock stock = BoxStock({-1, -7, -7}, {6, 7, 7});
        const hbkThreadMove thread({{0.5, 0, rho - R}, {}}, {{0.5 + count * pitch, 0, rho - R}, {}}, pitch, 0.5);
        RemovePath(stock, ball, [&](double t) { return thread.At(t); }, thread.Bounds(), kTolerance);
        return Removed(stock);
    };
    const double perTurn = M_PI * R * R * std::hypot(2 * M_PI * rho, pitch);
    const double one = turns(1), three = turns(3);
    std::printf("thread: one turn %.4f, three turns %.4f, per turn %.4f against %.4f\n", one, three,
                (three - one) / 2, perTurn);
    EXPECT_NEAR((three - one) / 2, perTurn, 5e-3 * perTurn);
    EXPECT_NEAR(one, perTurn + 4 * M_PI * R * R * R / 3, 5e-3 * one);
}

// A path that turns the tool by angle about +y around the point `pivot` on its axis, `height`
// above the tip: the tip runs on a circle about the pivot.
struct TiltAboutPivot {
    hbkVec3 pivot;
    double height, angle;
    hbkToolPose At(double t) const {
        const hbkQuat q = TiltAboutY(t * angle);
        return {pivot - height * ToolAxis(q), q};
    }
    hbkToolPose operator()(double t) const { return At(t); }
    hbkPathBounds Bounds() const { return {angle, angle, height}; }
};

TEST(CurvedMoveRemoval, ABallEndMillTiltingAboutItsBallCentreRemovesOnlyTheBall) {
    // Tilted by 30 degrees about the ball's centre, the flank stays above z_top = c.z - R sin 30:
    // below that plane only the ball's cap is cut, whatever the tilt.
    const double R = 3, angle = M_PI / 6;
    const std::vector<hbkToolPiece> tool = hbkRevolvedTool::MakePieces(BallEndMill(R, 12), "ball");
    const hbkVec3 centre{0, 0, R * std::sin(angle)};
    hbkTriDexelStock stock = BoxStock({-5, -5, -4}, {5, 5, 0});
    const TiltAboutPivot tilt{centre, R, angle};
    RemovePath(stock, tool, tilt, tilt.Bounds(), kTolerance);
    hbkTriDexelStock ball = BoxStock({-5, -5, -4}, {5, 5, 0});
    RemovePoses(ball, {hbkToolPiece::Ball(0, R)}, {{centre, {}}});
    const double deviation = SurfaceDeviation(stock, ball, kReach);
    std::printf("ball tilting about its centre: surface deviation from the ball %.5f mm\n", deviation);
    EXPECT_LE(deviation, kTolerance);
    const double h = R - R * std::sin(angle); // the cap below the top face, area 2 pi R h
    EXPECT_NEAR(Removed(stock), M_PI * h * h * (3 * R - h) / 3, 2 * M_PI * R * h * kTolerance);
}

TEST(CurvedMoveRemoval, AFlatEndMillTiltingAboutAPointOnItsAxisMatchesTwoThousandFixedPoses) {
    const std::vector<hbkToolPiece> tool = hbkRevolvedTool::MakePieces(FlatEndMill(2.5, 10), "flat");
    const TiltAboutPivot tilt{{0, 0, 2}, 5, M_PI / 6};
    hbkTriDexelStock cut = BoxStock({-7, -5, -5}, {7, 5, 0});
    hbkTriDexelStock reference = BoxStock({-7, -5, -5}, {7, 5, 0});
    const int64_t n = RemovePath(cut, tool, tilt, tilt.Bounds(), kTolerance);
    RemovePoses(reference, tool, EvenPoses(tilt, 2000));
    const double deviation = SurfaceDeviation(cut, reference, kReach);
    std::printf("flat end mill tilt: %lld pieces, surface deviation %.5f mm, volumes %.4f and %.4f\n",
                static_cast<long long>(n), deviation, Removed(cut), Removed(reference));
    // Every tool point of the pieces lies within the tolerance of the move's (the piece count's
    // bound); the measure reads up to half a tolerance more in the crease that the end mill's
    // corner circle leaves at the bottom of the cut, where the stored normals of the two sides
    // of the crease meet.
    EXPECT_LE(deviation, 1.5 * kTolerance);
    EXPECT_NEAR(Removed(cut), Removed(reference), 1e-3 * Removed(reference));
}

TEST(CurvedMoveRemoval, AFiveAxisMoveAndManyShortFixedMovesConvergeToOneStock) {
    const std::vector<hbkToolPiece> tool = hbkRevolvedTool::MakePieces(BallEndMill(2, 10), "ball");
    const hbkOrientedMove move{{{-6, 0, -2}, TiltAboutY(-0.4)}, {{6, 1, -1}, AxisAngle(Normalized({1, 1, 0}), 0.3)}};
    hbkTriDexelStock fiveAxis = BoxStock({-9, -5, -4}, {9, 6, 0});
    RemovePath(fiveAxis, tool, [&](double t) { return move.At(t); }, move.Bounds(), kTolerance);
    double previous = 1e300;
    for (int count : {4, 32, 256}) {
        hbkTriDexelStock pieces = BoxStock({-9, -5, -4}, {9, 6, 0});
        std::vector<hbkLinearMove> moves;
        for (int i = 0; i < count; ++i) {
            const hbkToolPose a = move.At(double(i) / count), b = move.At(double(i + 1) / count);
            moves.push_back({a.position, b.position, ToolAxis(a.orientation)});
        }
        pieces.RemoveLinearMoves(tool, moves.data(), moves.size());
        const double difference = std::fabs(Removed(pieces) - Removed(fiveAxis));
        const double deviation = SurfaceDeviation(pieces, fiveAxis, kReach);
        std::printf("%d short moves: volume difference %.5f, surface deviation %.5f\n", count, difference,
                    deviation);
        EXPECT_LT(deviation, previous) << count;
        previous = deviation;
    }
    // 256 moves of their start's orientation lie within 0.03 mm of the move themselves
    EXPECT_LE(previous, 4 * kTolerance);
}

TEST(CurvedMoveRemoval, AnyThreadCountGivesTheSameBits) {
    const std::vector<hbkToolPiece> tool = hbkRevolvedTool::MakePieces(BullNoseMill(2, 0.5, 4), "bull nose");
    const hbkArcMove arc = hbkArcMove::Arc({{5, 0, -1}, TiltAboutY(0.2)}, {{0, 6, -2}, TiltAboutY(-0.3)}, {0, 0, 0},
                                           {0, 0, 1});
    const hbkThreadMove thread({{-2, 0, 5.5}, {}}, {{0, 0, 5.5}, {}}, 4.0, 0.0); // half a turn
    hbkTriDexelStock one = BoxStock({-8, -8, -4}, {8, 8, 0});
    one.SetThreadCount(1);
    RemovePath(one, tool, [&](double t) { return arc.At(t); }, arc.Bounds(), kTolerance);
    RemovePath(one, tool, [&](double t) { return thread.At(t); }, thread.Bounds(), kTolerance);
    for (int threads : {2, 3, 8}) {
        hbkTriDexelStock many = BoxStock({-8, -8, -4}, {8, 8, 0});
        many.SetThreadCount(threads);
        RemovePath(many, tool, [&](double t) { return arc.At(t); }, arc.Bounds(), kTolerance);
        RemovePath(many, tool, [&](double t) { return thread.At(t); }, thread.Bounds(), kTolerance);
        ExpectSameStock(one, many, 0.0, true, std::to_string(threads) + " threads");
        EXPECT_EQ(one.CurrentVolume(), many.CurrentVolume());
    }
}

TEST(CurvedMoveRemoval, AZeroLengthTurnAndAZeroAngleArcRemoveTheToolAtItsPose) {
    const std::vector<hbkToolPiece> tool = hbkRevolvedTool::MakePieces(FlatEndMill(2, 10), "flat");
    const hbkToolPose pose{{1, 1, -2}, TiltAboutY(0.5)};
    hbkTriDexelStock shape = BoxStock({-6, -6, -5}, {6, 6, 0});
    RemovePoses(shape, tool, {pose});
    struct Case {
        const char* name;
        std::function<hbkToolPose(double)> at;
        hbkPathBounds bounds;
    };
    const hbkOrientedMove still{pose, pose};
    const hbkArcMove arc = hbkArcMove::Arc(pose, pose, {-3, 1, 0}, {0, 0, 1});
    const std::vector<Case> cases = {
        {"a five-axis move of zero length", [&](double t) { return still.At(t); }, still.Bounds()},
        {"an arc of zero angle", [&](double t) { return arc.At(t); }, arc.Bounds()},
    };
    for (const Case& c : cases) {
        hbkTriDexelStock stock = BoxStock({-6, -6, -5}, {6, 6, 0});
        EXPECT_EQ(RemovePath(stock, tool, c.at, c.bounds, kTolerance), 1) << c.name;
        ExpectSameStock(shape, stock, 0.0, true, c.name);
    }
}

TEST(CurvedMoveRemoval, CountingOnlyTheToolThatReachesTheStockCutsWhatThePlainPiecesCut) {
    // A ball-end mill with a long flute tilts along a five-axis move whose flute rises far above
    // the stock: the box-limited cut turns about the ball's centre and counts only the flute
    // near the box, with fewer pieces (far fewer for a raster's small turns, see
    // FixedAxisSplitTests), and stays within the tolerance of the plain pieces and of 2,000
    // fixed poses.
    const std::vector<hbkToolPiece> tool = hbkRevolvedTool::MakePieces(BallEndMill(2, 30), "ball");
    const hbkOrientedMove move{{{-4, 0, -3}, TiltAboutY(-0.25)}, {{4, 0.5, -2.5}, AxisAngle(Normalized({1, 1, 0}), 0.3)}};
    const hbkVec3 lo{-8, -5, -5}, hi{8, 6, 0};
    const auto at = [&](double t) { return move.At(t); };
    const hbkPieceCut cut = CutWithinBox(tool, move.Bounds(), move.At(0), move.At(0.5), move.At(1), lo, hi, kTolerance);
    hbkTriDexelStock limited = BoxStock(lo, hi);
    std::vector<hbkLinearMove> pieces;
    AppendFixedAxisPieces(at, cut.count, cut.pivot, pieces);
    limited.RemoveLinearMoves(tool, pieces.data(), pieces.size());
    hbkTriDexelStock plain = BoxStock(lo, hi);
    const int64_t plainCount = RemovePath(plain, tool, at, move.Bounds(), kTolerance);
    hbkTriDexelStock reference = BoxStock(lo, hi);
    RemovePoses(reference, tool, EvenPoses(move, 2000));
    const double fromPlain = SurfaceDeviation(limited, plain, kReach);
    const double fromReference = SurfaceDeviation(limited, reference, kReach);
    std::printf("box-limited cut: %lld pieces about height %.3f (plain %lld), surface deviation %.5f from the plain "
                "cut, %.5f from 2,000 poses, volumes %.4f, %.4f, %.4f\n",
                static_cast<long long>(cut.count), cut.pivot, static_cast<long long>(plainCount), fromPlain,
                fromReference, Removed(limited), Removed(plain), Removed(reference));
    EXPECT_EQ(cut.pivot, 2.0);
    EXPECT_LT(cut.count, plainCount);
    EXPECT_LE(fromPlain, 2 * kTolerance);
    EXPECT_LE(fromReference, kTolerance);
    EXPECT_NEAR(Removed(limited), Removed(reference), 1e-3 * Removed(reference));
}

} // namespace

