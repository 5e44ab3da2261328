// The piece count of a turning tool whose cylinder reaches deep into the stock: on a cylinder's
// side only the height from the pivot moves the surface when the axis turns, so the count
// follows that height (its ends count their rims); cuts with that count stay within the cutting
// tolerance of 2,000 fixed poses, and a cone of the same size, which gets no such count, needs
// more pieces. The bounds of such a flute stand for their pieces on rays where the turn moves
// the side by little, and elsewhere the flute's span found from its poses stands for them where
// it is within the tolerance: still within the tolerance of fixed poses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "CurvedMoveTestSupport.h"
#include "engine/hbkBoxSolid.h"
#include "engine/hbkOrientedMove.h"

using namespace calvex;
using namespace calvex::test;

namespace {

TEST(TurningFluteCount, ToolsBuriedInTheStockCutWithinTheToleranceOfTwoThousandPoses) {
    // The tools' flutes run some 10 mm deep into the stock while the axis turns across the travel
    // and sideways: the flute's side, its rim at the top of a short flute and a flat end's rim at
    // the pivot all cut.
    struct Case {
        const char* name;
        std::vector<hbkToolPiece> tool;
        hbkOrientedMove move;
        double allowed; // the crease a flat end's corner leaves reads up to half a tolerance more
    };
    const hbkVec3 lo{-8, -7, -14}, hi{8, 7, 0};
    const std::vector<Case> cases = {
        {"ball-end mill, turning across the travel", hbkRevolvedTool::MakePieces(BallEndMill(2, 20), "ball"),
         {{{-4, 0, -12}, TiltAboutY(-0.25)}, {{4, 0.5, -11.5}, TiltAboutY(0.2)}}, kTolerance},
        {"ball-end mill, turning across and sideways", hbkRevolvedTool::MakePieces(BallEndMill(2, 20), "ball"),
         {{{-4, 0, -12}, TiltAboutY(-0.25)}, {{4, 0.5, -11.5}, AxisAngle(Normalized({1, 1, 0}), 0.3)}}, kTolerance},
        {"ball-end mill with a short flute ending in the stock", hbkRevolvedTool::MakePieces(BallEndMill(2, 8), "ball"),
         {{{-4, 0, -12}, TiltAboutY(-0.25)}, {{4, 0.5, -11.5}, AxisAngle(Normalized({1, 1, 0}), 0.3)}}, kTolerance},
        {"flat end mill turning about its tip", hbkRevolvedTool::MakePieces(FlatEndMill(2.5, 20), "flat"),
         {{{-4, 0, -12}, TiltAboutY(-0.25)}, {{4, 0.5, -11.5}, TiltAboutY(0.2)}}, 1.5 * kTolerance},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const hbkOrientedMove& move = c.move;
        const auto at = [&](double t) { return move.At(t); };
        const hbkPieceCut cut =
            CutWithinBox(c.tool, move.Bounds(), move.At(0), move.At(0.5), move.At(1), lo, hi, kTolerance);
        hbkTriDexelStock stock = BoxStock(lo, hi);
        if (cut.pivot != 0.0) {
            // as the library cuts it: the ball with its own pieces, the rest bounded, one group
            const std::vector<hbkToolPiece> ballFirst = BallFirstPieces(c.tool, cut.pivot);
            hbkMoveGroups groups;
            groups.Add(GroupedPieces(at, cut, static_cast<uint32_t>(ballFirst.size())));
            stock.RemoveMoveGroups(ballFirst, groups);
        } else {
            std::vector<hbkLinearMove> pieces;
            AppendFixedAxisPieces(at, cut.count, cut.pivot, pieces);
            stock.RemoveLinearMoves(c.tool, pieces.data(), pieces.size());
        }
        hbkTriDexelStock reference = BoxStock(lo, hi);
        RemovePoses(reference, c.tool, EvenPoses(move, 2000));
        const double deviation = SurfaceDeviation(stock, reference, kReach);
        std::printf("%s: %lld pieces about height %.1f, surface deviation %.5f mm, volumes %.4f and %.4f\n", c.name,
                    static_cast<long long>(cut.count), cut.pivot, deviation, Removed(stock), Removed(reference));
        EXPECT_LE(deviation, c.allowed);
        EXPECT_NEAR(Removed(stock), Removed(reference), 1e-3 * Removed(reference));
    }
}

TEST(TurningFluteCount, ACylinderNeedsFewerPiecesThanAConeOfItsSizeWhereOnlyItsSideReachesTheStock) {
    // A ball turning into itself with a flute above it: a cylinder's side moves by its height
    // from the pivot times the turn, a cone's points by their distance from it.
    const hbkToolPiece ball = hbkToolPiece::Ball(2, 2);
    const std::vector<hbkToolPiece> cylinder = {ball, hbkToolPiece::Frustum(2, 40, 2, 2)};
    const std::vector<hbkToolPiece> cone = {ball, hbkToolPiece::Frustum(2, 40, 2, 2.0001)};
    const hbkVec3 lo{-20, -20, -30}, hi{20, 20, 0};
    // deep in the stock and with the flute's lowest part alone reaching it
    for (const double depth : {14.0, 2.5}) {
        SCOPED_TRACE(depth);
        const hbkOrientedMove move{{{-0.25, 0, -depth}, TiltAboutY(-0.02)}, {{0.25, 0, -depth}, TiltAboutY(0.02)}};
        const auto cutOf = [&](const std::vector<hbkToolPiece>& tool) {
            return CutWithinBox(tool, move.Bounds(), move.At(0), move.At(0.5), move.At(1), lo, hi, kTolerance);
        };
        const hbkPieceCut a = cutOf(cylinder), b = cutOf(cone);
        EXPECT_EQ(a.pivot, 2.0);
        EXPECT_EQ(b.pivot, 2.0);
        EXPECT_LT(a.count, b.count);
        std::printf("depth %.1f: cylinder %lld pieces, cone %lld\n", depth, static_cast<long long>(a.count),
                    static_cast<long long>(b.count));
    }
}

TEST(TurningFluteCount, BoundsStandingForTheirPiecesKeepTheCutWithinTheToleranceOfFixedPoses) {
    // A row of five-axis moves of a ball-end mill buried 10 mm deep whose axis turns across the
    // travel, as along a surface's slope, and a little sideways: the rays beside the tool (y)
    // meet its flute where the turn hardly moves it, those ahead of it where it moves most (a
    // bound standing for its pieces there would be off by some 0.3 mm).
    const std::vector<hbkToolPiece> tool = hbkRevolvedTool::MakePieces(BallEndMill(3, 25), "ball");
    const hbkVec3 lo{-6, -5, -14}, hi{10, 5, 0};
    const double tilts[] = {-0.12, -0.06, 0.0, 0.07, 0.15};
    std::vector<hbkOrientedMove> moves;
    for (int k = 0; k + 1 < 5; ++k) {
        const hbkQuat from = AxisAngle(Normalized({0.1, 1, 0}), tilts[k]);
        const hbkQuat to = AxisAngle(Normalized({0.1, 1, 0}), tilts[k + 1]);
        moves.push_back({{{-2.0 + 2 * k, 0, -10}, from}, {{2.0 * k, 0.2, -10}, to}});
    }
    const auto cutWith = [&](double rayTolerance, int64_t& standing, bool poses) {
        hbkTriDexelStock stock = BoxStock(lo, hi);
        hbkMoveGroups groups;
        std::vector<hbkToolPiece> ballFirst;
        for (const hbkOrientedMove& move : moves) {
            const auto at = [&](double t) { return move.At(t); };
            hbkPieceCut cut =
                CutWithinBox(tool, move.Bounds(), move.At(0), move.At(0.5), move.At(1), lo, hi, kTolerance);
            EXPECT_EQ(cut.pivot, 3.0);
            EXPECT_TRUE(cut.sideOnly);
            cut.rayTolerance = rayTolerance;
            ballFirst = BallFirstPieces(tool, cut.pivot);
            hbkMoveGroup group = GroupedPieces(at, cut, static_cast<uint32_t>(ballFirst.size()));
            for (hbkBoundAsPiece& ap : group.asPieces) {
                standing += ap.tolerance > 0 ? 1 : 0;
                if (!poses) {
                    ap.turning.count = 0;
                }
            }
            groups.Add(group);
        }
        stock.RemoveMoveGroups(ballFirst, groups);
        return stock;
    };
    int64_t standing = 0, none = 0;
    const hbkTriDexelStock standIn = cutWith(kTolerance, standing, true);
    const hbkTriDexelStock boundsAlone = cutWith(kTolerance, standing, false);
    const hbkTriDexelStock exact = cutWith(0.0, none, true);
    EXPECT_GT(standing, 0);
    EXPECT_EQ(none, 0);
    hbkTriDexelStock reference = BoxStock(lo, hi);
    std::vector<hbkToolPose> poses;
    for (const hbkOrientedMove& move : moves) {
        const std::vector<hbkToolPose> along = EvenPoses(move, 1000);
        poses.insert(poses.end(), along.begin(), along.end());
    }
    RemovePoses(reference, tool, poses);
    const double deviation = SurfaceDeviation(standIn, reference, kReach);
    const double fromPieces = SurfaceDeviation(standIn, exact, kReach);
    // the flute's spans from its poses where the bound's own piece does not stand in
    const double fromBounds = SurfaceDeviation(standIn, boundsAlone, kReach);
    std::printf("with the flute's spans from its poses: %.5f mm from the bounds' own pieces alone, which lie %.5f mm "
                "from fixed poses\n",
                fromBounds, SurfaceDeviation(boundsAlone, reference, kReach));
    EXPECT_GT(fromBounds, 0.0);
    std::printf("bounds standing for their pieces: surface deviation %.5f mm from fixed poses (the pieces alone "
                "%.5f), %.5f from the pieces alone; volumes %.4f, %.4f, %.4f\n",
                deviation, SurfaceDeviation(exact, reference, kReach), fromPieces, Removed(standIn), Removed(exact),
                Removed(reference));
    EXPECT_LE(deviation, kTolerance);
    EXPECT_GT(fromPieces, 0.0); // some rays took a bound's own piece
    EXPECT_NEAR(Removed(standIn), Removed(reference), 1e-3 * Removed(reference));
}

} // namespace
