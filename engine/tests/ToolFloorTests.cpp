// The tool's floor (hbkToolFloor.h) and the removal's use of it: a removal passes over the rays
// along the tool axis whose material lies wholly below the tool's lowest reach there (and over
// whole tiles of such rays) and the rays across the axis that run below it; every ray the tool
// does reach is still cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "StockTestSupport.h"
#include "engine/hbkAxisFrame.h"
#include "engine/hbkBoxSolid.h"
#include "engine/hbkSweptSolidSpan.h"
#include "engine/hbkToolFloor.h"
#include "engine/hbkTriDexelStock.h"

using namespace calvex;
using namespace calvex::test;

namespace {

struct NamedPieces {
    std::string name;
    std::vector<hbkToolPiece> pieces;
};

std::vector<NamedPieces> Tools() {
    return {
        {"ball end mill", CuttingTool(BallEndMill(3, 20)).RemovingPieces()},
        {"bull nose", CuttingTool(BullNoseMill(4, 1, 20)).RemovingPieces()},
        {"flat end mill", CuttingTool(FlatEndMill(2.5, 20)).RemovingPieces()},
        {"sphere zone", {hbkToolPiece::SphereZone(2, 2, 0.5, 3)}},
        {"torus band", {hbkToolPiece::TorusBand(1.5, 1, 1, 0, 1)}},
        {"cone", {hbkToolPiece::Frustum(0, 4, 0.5, 3)}},
    };
}

} // namespace

// On random rays along the axis (both ways) and across it, and random moves, the swept solid
// of every piece (the reference solution without fast paths) lies at or above the floor: along
// the axis at the ray's distance from the path, across it at the least distance the ray passes
// the axis at.
TEST(ToolFloor, LiesBelowEverySweptPoint) {
    std::mt19937 random(87);
    std::uniform_real_distribution<double> lateral(-6, 6), along(-3, 3), angle(0, 6.283185307179586);
    for (const NamedPieces& tool : Tools()) {
        SCOPED_TRACE(tool.name);
        const hbkToolFloor floor(tool.pieces);
        int hits = 0;
        for (int n = 0; n < 4000; ++n) {
            const hbkVec3 d{along(random), along(random), along(random)};
            const hbkVec3 o{lateral(random), lateral(random), along(random)};
            const double pathLow = std::min(0.0, d.z);
            const double a = angle(random);
            const hbkVec3 across{std::cos(a), std::sin(a), 0};
            for (const hbkVec3& u : {hbkVec3{0, 0, 1}, hbkVec3{0, 0, -1}, across}) {
                const hbkSweepRay ray{o, u, d};
                for (const hbkToolPiece& piece : tool.pieces) {
                    hbkSweepSpan span;
                    if (!SweptPieceSpanGeneral(piece, ray, span))
                        continue;
                    ++hits;
                    const std::string where = "move " + std::to_string(d.x) + ", " + std::to_string(d.y) + ", " +
                                              std::to_string(d.z) + "; ray at " + std::to_string(o.x) + ", " +
                                              std::to_string(o.y) + ", " + std::to_string(o.z);
                    if (u.z != 0) {
                        // the lowest height of the span along the ray
                        const double lowest = u.z > 0 ? o.z + span.sLo : o.z - span.sHi;
                        ASSERT_GE(lowest, pathLow + floor(LateralDistance(o, d)) - 1e-9) << where;
                        continue;
                    }
                    // the least distance from the axis the ray passes at, over the move
                    const double c0 = u.x * o.y - u.y * o.x, c1 = c0 - (u.x * d.y - u.y * d.x);
                    const double rho = (c0 > 0) != (c1 > 0) ? 0.0 : std::min(std::abs(c0), std::abs(c1));
                    ASSERT_GE(o.z - pathLow, floor(rho) - 1e-9) << "across; " << where;
                }
            }
        }
        EXPECT_GT(hits, 1000);
    }
}

namespace {

// What the pieces sweep along the move on the ray of grid k through p (world, at depth 0),
// as world coordinates along the ray, by the reference solution.
Intervals SweptBy(const std::vector<hbkToolPiece>& pieces, const hbkLinearMove& move, int k, const hbkVec3& p) {
    const hbkAxisFrame frame = hbkAxisFrame::FromAxis(Normalized(move.axis));
    hbkVec3 along;
    along[k] = 1;
    const hbkSweepRay ray{frame.ToLocal(p - move.start), frame.ToLocal(along), frame.ToLocal(move.end - move.start)};
    Intervals swept;
    for (const hbkToolPiece& piece : pieces) {
        hbkSweepSpan span;
        if (SweptPieceSpanGeneral(piece, ray, span))
            swept.push_back({p[k] + span.sLo, p[k] + span.sHi});
    }
    std::sort(swept.begin(), swept.end());
    return Tidy(swept, 0);
}

} // namespace

// A pocket cut by a flat end mill, then a ball end mill across it, a little deeper than the
// pocket's floor, then along its floor: inside the pocket only the rays near the ball's path
// are cut (the others lie below its reach and are passed over), outside it the ball cuts its
// groove. Every ray of the three grids holds what the reference sweeps leave; the same with
// the tool axis pointing down.
TEST(ToolFloor, ARemovalPassesOverOnlyTheRaysTheToolCannotReach) {
    const std::vector<hbkToolPiece> flat = CuttingTool(FlatEndMill(4, 20)).RemovingPieces();
    const std::vector<hbkToolPiece> ball = CuttingTool(BallEndMill(3, 20)).RemovingPieces();
    for (const double up : {1.0, -1.0}) {
        SCOPED_TRACE(up > 0 ? "axis up" : "axis down");
        // heights measured from the stock's face the tools come from
        const auto world = [&](double h) { return up > 0 ? h : -10 - h; };
        const hbkVec3 lo{0, 0, -10}, hi{20, 20, 0};
        hbkTriDexelStock stock(lo, hi, 0.25);
        stock.Fill(hbkBoxSolid(lo, hi));
        const hbkVec3 axis{0, 0, up};
        const hbkLinearMove pocket{{5, 10, world(-3)}, {15, 10, world(-3)}, axis};
        const hbkLinearMove grooves[] = {{{10, 2, world(-3.4)}, {10, 18, world(-3.2)}, axis},
                                         {{6, 8.5, world(-3.1)}, {14, 9.5, world(-3.05)}, axis}};
        stock.RemoveLinearMoves(flat, &pocket, 1);
        stock.RemoveLinearMoves(ball, grooves, 2);
        ExpectRaysMatch(
            stock,
            [&](int k, const hbkVec3& p) {
                Intervals left = Minus({{lo[k], hi[k]}}, SweptBy(flat, pocket, k, p));
                for (const hbkLinearMove& groove : grooves)
                    left = Minus(left, SweptBy(ball, groove, k, p));
                return left;
            },
            1e-3, up > 0 ? "axis up" : "axis down");
    }
}

// A raster of short moves over a wavy face (rows 0.5 apart, moves 0.5 long, as a finishing
// job cuts) removed in one call, whose tiles take the moves nearest first and pass over the
// ones whose cut is taken already, leaves the material the same moves leave removed one call
// each, in their order, to the stock's least length (a cut that would take less than it takes
// nothing, so of two cuts ending that close the first decides): every tool, the axis up and
// down.
TEST(ToolFloor, MovesTakenNearestFirstLeaveWhatTheyLeaveOneByOne) {
    for (const NamedPieces& tool : Tools()) {
        for (const double up : {1.0, -1.0}) {
            const std::string name = tool.name + (up > 0 ? ", axis up" : ", axis down");
            SCOPED_TRACE(name);
            const hbkVec3 lo{0, 0, -6}, hi{8, 4, 0};
            std::vector<hbkLinearMove> moves;
            hbkVec3 at{-1, 0, 0};
            for (int row = 0; row <= 8; ++row) {
                const double y = 0.5 * row;
                for (int n = 0; n <= 20; ++n) {
                    const double x = row % 2 == 0 ? -1 + 0.5 * n : 9 - 0.5 * n;
                    const double h = -2.5 + 0.8 * std::sin(x / 2) * std::cos(y / 3);
                    const hbkVec3 p{x, y, up > 0 ? h : -6 - h};
                    if (row > 0 || n > 0)
                        moves.push_back({at, p, {0, 0, up}});
                    at = p;
                }
            }
            hbkTriDexelStock together(lo, hi, 0.2), oneByOne(lo, hi, 0.2);
            together.Fill(hbkBoxSolid(lo, hi));
            oneByOne.Fill(hbkBoxSolid(lo, hi));
            const hbkRemovalResult r = together.RemoveLinearMoves(tool.pieces, moves.data(), moves.size());
            double removed = 0;
            for (const hbkLinearMove& move : moves)
                removed += oneByOne.RemoveLinearMoves(tool.pieces, &move, 1).removedVolume;
            EXPECT_GT(removed, 1.0);
            EXPECT_NEAR(r.removedVolume, removed, 1e-5 * removed);
            ExpectSameStock(together, oneByOne, together.MinLength(), false, name);
        }
    }
}
