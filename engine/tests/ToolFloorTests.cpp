// The tool's floor (hbkToolFloor.h) and the removal's use of it: a removal passes over the rays
// along the tool axis whose material lies wholly below the tool's lowest reach there, and over
// whole tiles of such rays; every ray the tool does reach is still cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "StockTestSupport.h"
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

// On random rays along the axis (both directions) and random moves, the swept solid of every
// piece (the reference solution without fast paths) lies at or above the floor at the ray's
// distance from the path.
TEST(ToolFloor, LiesBelowEverySweptPointOnRaysAlongTheAxis) {
    std::mt19937 random(87);
    std::uniform_real_distribution<double> lateral(-6, 6), along(-3, 3);
    for (const NamedPieces& tool : Tools()) {
        SCOPED_TRACE(tool.name);
        const hbkToolFloor floor(tool.pieces);
        int hits = 0;
        for (int n = 0; n < 4000; ++n) {
            const hbkVec3 d{along(random), along(random), along(random)};
            const hbkVec3 o{lateral(random), lateral(random), along(random)};
            const double low = std::min(0.0, d.z) + floor(LateralDistance(o, d));
            for (const double up : {1.0, -1.0}) {
                const hbkSweepRay ray{o, {0, 0, up}, d};
                for (const hbkToolPiece& piece : tool.pieces) {
                    hbkSweepSpan span;
                    if (!SweptPieceSpanGeneral(piece, ray, span))
                        continue;
                    ++hits;
                    // the lowest height of the span along the ray
                    const double lowest = up > 0 ? o.z + span.sLo : o.z - span.sHi;
                    ASSERT_GE(lowest, low - 1e-9) << "move " << d.x << ", " << d.y << ", " << d.z << "; ray at "
                                                  << o.x << ", " << o.y << ", " << o.z;
                }
            }
        }
        EXPECT_GT(hits, 1000);
    }
}

// A pocket cut by a flat end mill, then a ball end mill across it, a little deeper than the
// pocket's floor: inside the pocket only the rays near the ball's path are cut (the others lie
// below its reach and are passed over), outside it the ball cuts its groove. Every ray along
// the axis ends where the exact cut puts it; the same with the tool axis pointing down.
TEST(ToolFloor, ARemovalPassesOverOnlyTheRaysTheToolCannotReach) {
    const double pitch = 0.25;
    for (const double up : {1.0, -1.0}) {
        SCOPED_TRACE(up > 0 ? "axis up" : "axis down");
        // heights measured from the stock's face the tools come from
        const auto world = [&](double h) { return up > 0 ? h : -10 - h; };
        hbkTriDexelStock stock({0, 0, -10}, {20, 20, 0}, pitch);
        stock.Fill(hbkBoxSolid({0, 0, -10}, {20, 20, 0}));
        const hbkVec3 axis{0, 0, up};
        const hbkLinearMove pocket{{5, 10, world(-3)}, {15, 10, world(-3)}, axis};
        stock.RemoveLinearMoves(CuttingTool(FlatEndMill(4, 20)), &pocket, 1);
        const hbkLinearMove groove{{10, 2, world(-3.4)}, {10, 18, world(-3.2)}, axis};
        stock.RemoveLinearMoves(CuttingTool(BallEndMill(3, 20)), &groove, 1);

        const hbkDexelGrid& grid = stock.Grid(2);
        std::vector<hbkDexelSegment> segments;
        int failures = 0, cutInPocket = 0;
        for (int j = 0; j < grid.RaysV() && failures < 5; ++j)
            for (int i = 0; i < grid.RaysU() && failures < 5; ++i) {
                const hbkVec3 p = grid.RayOrigin(i, j);
                const double fromPocket = std::hypot(std::clamp(p.x, 5.0, 15.0) - p.x, p.y - 10);
                double expected = fromPocket <= 4 ? -3 : 0;
                const bool inPocket = fromPocket <= 4;
                // the ball's lowest point over the ray along its path
                const int samples = 4000;
                for (int s = 0; s <= samples && std::abs(p.x - 10) < 3; ++s) {
                    const double t = double(s) / samples;
                    const double y = 2 + 16 * t, tip = -3.4 + 0.2 * t;
                    const double rho2 = (p.x - 10) * (p.x - 10) + (p.y - y) * (p.y - y);
                    if (rho2 < 9)
                        expected = std::min(expected, tip + 3 - std::sqrt(9 - rho2));
                }
                grid.RaySegments(i, j, segments);
                ASSERT_EQ(segments.size(), 1u) << "ray at " << p.x << ", " << p.y;
                const double have = up > 0 ? grid.Origin().z + segments[0].hi
                                           : -10 - (grid.Origin().z + segments[0].lo);
                if (std::abs(have - expected) > 1e-3) {
                    ++failures;
                    ADD_FAILURE() << "ray at " << p.x << ", " << p.y << ": the material ends at " << have
                                  << " from the face, the exact cut at " << expected;
                }
                cutInPocket += inPocket && expected < -3 - 1e-3 ? 1 : 0;
            }
        EXPECT_GT(cutInPocket, 100) << "the ball reaches below the pocket's floor";
    }
}
