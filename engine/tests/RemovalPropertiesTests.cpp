// Properties of removal that must hold whatever the case: the same result for any thread
// count, for a move cut into pieces or run backwards; the normals the cut leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "StockTestSupport.h"
#include "engine/hbkBoxSolid.h"
#include "engine/hbkWorkerPool.h"
#include "foundation/hbException.h"

using namespace calvex;
using namespace calvex::test;

namespace {

const hbkVec3 kMin{0, 0, -15};
const hbkVec3 kMax{30, 25, 0};

hbkTriDexelStock BoxStock(double pitch) {
    hbkTriDexelStock stock(kMin, kMax, pitch);
    stock.Fill(hbkBoxSolid(kMin, kMax));
    return stock;
}

// Moves that exercise every kind of sweep: across the axis, ramping (the general torus and
// cone solutions), plunging, tilted.
std::vector<hbkLinearMove> MixedMoves() {
    const hbkVec3 z{0, 0, 1};
    const hbkVec3 tilt = Normalized(hbkVec3{0.3, -0.2, 1.0});
    return {{{3, 4, 1}, {3, 4, -4}, z},       {{3, 4, -4}, {20, 6, -6}, z}, {{20, 6, -6}, {24, 18, -6}, z},
            {{24, 18, -6}, {8, 20, -2}, z},   {{8, 20, -2}, {15, 12, -3}, tilt}, {{15, 12, -3}, {26, 9, -5}, tilt}};
}

std::vector<hbkProfile> Tools() {
    const hbkProfile chamfer{hbkProfileElement::Line({0, 0}, {4, 4}), hbkProfileElement::Line({4, 4}, {4, 20}),
                             hbkProfileElement::Line({4, 20}, {0, 20})};
    return {FlatEndMill(3, 20), BallEndMill(3, 20), BullNoseMill(4, 1.5, 20), chamfer};
}

} // namespace

TEST(RemovalProperties, ResultDoesNotDependOnTheThreadCount) {
    // 100,000 threads asked for: capped at the machine's processors
    for (const int threads : {5, 100000}) {
        for (const hbkProfile& profile : Tools()) {
            const hbkRevolvedTool tool = CuttingTool(profile);
            const std::vector<hbkLinearMove> moves = MixedMoves();
            hbkTriDexelStock one = BoxStock(0.4);
            one.SetThreadCount(1);
            hbkTriDexelStock many = BoxStock(0.4);
            many.SetThreadCount(threads);
            EXPECT_EQ(many.ThreadCount(), std::min(threads, hbkWorkerPool::HardwareThreads()));
            const hbkRemovalResult r1 = one.RemoveLinearMoves(tool, moves.data(), moves.size());
            const hbkRemovalResult rn = many.RemoveLinearMoves(tool, moves.data(), moves.size());
            const std::string what = "1 thread against " + std::to_string(threads) + " threads";
            ExpectSameStock(one, many, 0.0, true, what);
            EXPECT_EQ(r1.removedVolume, rn.removedVolume) << what;
            EXPECT_EQ(r1.raysChanged, rn.raysChanged) << what;
            EXPECT_EQ(one.CurrentVolume(), many.CurrentVolume()) << what;
        }
    }
}

TEST(RemovalProperties, MovesCutIntoPiecesOrReversedRemoveTheSame) {
    for (std::size_t t = 0; t < Tools().size(); ++t) {
        const hbkRevolvedTool tool = CuttingTool(Tools()[t]);
        const std::vector<hbkLinearMove> moves = MixedMoves();
        std::vector<hbkLinearMove> pieces, reversed;
        for (const hbkLinearMove& m : moves) {
            const int n = 7;
            for (int i = 0; i < n; ++i) {
                pieces.push_back({m.start + (double(i) / n) * (m.end - m.start),
                                  m.start + (double(i + 1) / n) * (m.end - m.start), m.axis});
            }
            reversed.push_back({m.end, m.start, m.axis});
        }
        hbkTriDexelStock whole = BoxStock(0.4);
        hbkTriDexelStock split = BoxStock(0.4);
        hbkTriDexelStock joined = BoxStock(0.4);
        hbkTriDexelStock back = BoxStock(0.4);
        whole.RemoveLinearMoves(tool, moves.data(), moves.size());
        // one call per piece: each piece is swept on its own
        for (const hbkLinearMove& piece : pieces) {
            split.RemoveLinearMoves(tool, &piece, 1);
        }
        // all pieces in one call: the pieces of a line are joined again
        joined.RemoveLinearMoves(tool, pieces.data(), pieces.size());
        back.RemoveLinearMoves(tool, reversed.data(), reversed.size());
        // the same exact surface: depths agree within the stock's minimum length (a move that
        // reaches material by less than that leaves it)
        const double tolerance = whole.MinLength();
        ExpectSameStock(whole, split, tolerance, false, "tool " + std::to_string(t) + ": whole moves against pieces");
        ExpectSameStock(whole, joined, tolerance, false,
                        "tool " + std::to_string(t) + ": whole moves against pieces in one call");
        ExpectSameStock(whole, back, tolerance, false, "tool " + std::to_string(t) + ": moves against reversed moves");
    }
}

// A flush of buffered moves may be removed in runs (between a progress observer's reports), so
// moves removed over several calls must leave the bits one call leaves when each call begins
// where a window of nearest first of the one call begins: a tile takes each window's moves
// nearest first, the windows in order, whichever call they come in.
TEST(RemovalProperties, MovesRemovedInSeveralCallsLeaveTheBitsOfOneCall) {
    const hbkVec3 lo{0, 0, 0}, hi{100, 50, 20};
    const hbkRevolvedTool ball = CuttingTool(BallEndMill(2.5, 30));
    // a wavy descending path: neighbouring moves cut to nearly the same depths on many rays
    std::vector<hbkLinearMove> moves;
    const int count = 300;
    auto at = [&](int i) {
        const double t = double(i) / count;
        return hbkVec3{5 + 90 * t, 25 + 18 * std::sin(60 * t), 17 - 4 * t};
    };
    for (int i = 0; i < count; ++i) {
        moves.push_back({at(i), at(i + 1)});
    }
    auto removedInCallsOf = [&](std::size_t window, std::size_t perCall) {
        hbkTriDexelStock stock(lo, hi, 0.25);
        stock.SetNearestFirstWindow(window);
        stock.Fill(hbkBoxSolid(lo, hi));
        for (std::size_t first = 0; first < moves.size(); first += perCall) {
            stock.RemoveLinearMoves(ball, moves.data() + first, std::min(perCall, moves.size() - first));
        }
        return stock;
    };
    const std::size_t w = hbkTriDexelStock::kNearestFirstWindow;
    const struct {
        std::size_t window;
        std::vector<std::size_t> perCall;
    } cases[] = {{1, {1, 2, 3, 5, 7}}, {w, {w, 2 * w, 3 * w}}};
    for (const auto& c : cases) {
        const hbkTriDexelStock once = removedInCallsOf(c.window, moves.size());
        for (const std::size_t perCall : c.perCall) {
            const hbkTriDexelStock runs = removedInCallsOf(c.window, perCall);
            const std::string what =
                "windows of " + std::to_string(c.window) + ", calls of " + std::to_string(perCall) + " moves";
            ExpectSameStock(once, runs, 0.0, true, what);
            EXPECT_EQ(once.CurrentVolume(), runs.CurrentVolume()) << what;
        }
    }
    // the same material to the stock's least length whatever the windows
    ExpectSameStock(removedInCallsOf(1, moves.size()), removedInCallsOf(hbkTriDexelStock::kLargestNearestFirstWindow, 1),
                    hbkTriDexelStock(lo, hi, 0.25).MinLength(), false, "in order against nearest first");
    hbkTriDexelStock stock(lo, hi, 1.0);
    for (const std::size_t bad : {std::size_t{0}, std::size_t{3}, 2 * hbkTriDexelStock::kLargestNearestFirstWindow}) {
        EXPECT_THROW(stock.SetNearestFirstWindow(bad), misc::hbException) << bad;
    }
    EXPECT_EQ(stock.NearestFirstWindow(), hbkTriDexelStock::kNearestFirstWindow);
}

TEST(RemovalProperties, CutSurfacesCarryTheirNormals) {
    hbkTriDexelStock stock = BoxStock(0.5);
    const hbkRevolvedTool flat = CuttingTool(FlatEndMill(3, 20));
    const hbkLinearMove slot{{5, 12, -4}, {25, 12, -4}};
    stock.RemoveLinearMoves(flat, &slot, 1);
    struct Probe {
        const char* name;
        int axis;
        hbkVec3 point;
        double at;
        hbkVec3 normal;
    };
    const double c45 = std::sqrt(0.5);
    const Probe probes[] = {
        {"slot floor", 2, {15.2, 12.1, 0}, -4, {0, 0, 1}},
        {"near wall of the slot", 1, {15.2, 0, -2.1}, 9, {0, 1, 0}},
        {"far wall of the slot", 1, {15.2, 0, -2.1}, 15, {0, -1, 0}},
        {"round end of the slot", 0, {0, 12 + 3 * c45, -2.1}, 5 - 3 * c45, {c45, -c45, 0}},
        {"untouched top", 2, {2.2, 2.2, 0}, 0, {0, 0, 1}},
        {"untouched side", 0, {0, 2.2, -10.2}, 0, {-1, 0, 0}},
    };
    for (const Probe& p : probes) {
        const hbkVec3 n = NormalNear(stock, p.axis, p.point, p.at);
        EXPECT_LT(AngleDegrees(n, p.normal), 4.0) << p.name << ": (" << n.x << ", " << n.y << ", " << n.z << ")";
    }
}

TEST(RemovalProperties, OnlyRaysUnderTheMovesBoxChange) {
    hbkTriDexelStock stock = BoxStock(0.5);
    const hbkRevolvedTool ball = CuttingTool(BallEndMill(2, 20));
    const hbkLinearMove m{{10, 10, -1}, {14, 11, -2}};
    const hbkRemovalResult r = stock.RemoveLinearMoves(ball, &m, 1);
    EXPECT_GT(r.raysChanged, 0u);
    std::vector<hbkDexelSegment> segs;
    const hbkDexelGrid& g = stock.Grid(2);
    for (int j = 0; j < g.RaysV(); ++j) {
        for (int i = 0; i < g.RaysU(); ++i) {
            const hbkVec3 p = g.RayOrigin(i, j);
            const bool under = p.x > 8 - 1e-9 && p.x < 16 + 1e-9 && p.y > 8 - 1e-9 && p.y < 13 + 1e-9;
            if (!under) {
                g.RaySegments(i, j, segs);
                ASSERT_EQ(segs.size(), 1u);
                EXPECT_EQ(segs[0].hi, 15.0f) << "ray (" << i << ", " << j << ")";
            }
        }
    }
}

TEST(RemovalProperties, BadMovesAreRefusedBeforeAnythingChanges) {
    hbkTriDexelStock stock = BoxStock(1.0);
    const hbkRevolvedTool flat = CuttingTool(FlatEndMill(3, 20));
    const double before = stock.CurrentVolume();
    const hbkLinearMove good{{5, 5, -2}, {20, 5, -2}};
    const hbkLinearMove cases[] = {
        {{5, 5, -2}, {20, 5, -2}, {0, 0, 0}},
        {{5, 5, std::nan("")}, {20, 5, -2}},
        {{5, 5, -2}, {INFINITY, 5, -2}},
        // farther from the stock than float depths can follow: the sweep would cut wrong volumes
        {{-1e9, 5, -2}, {20, 5, -2}},
        {{5, 5, -2}, {20, 5, 1e9}},
        {{5, 5, -2}, {20, -3e7, -2}},
    };
    for (const hbkLinearMove& bad : cases) {
        const hbkLinearMove both[] = {good, bad};
        EXPECT_THROW(stock.RemoveLinearMoves(flat, both, 2), misc::hbException);
        EXPECT_EQ(stock.CurrentVolume(), before);
    }
    // far, but within reach: a rapid move from a kilometre away still cuts exactly
    const hbkLinearMove far{{5, 5, 1e6}, {5, 5, -2}};
    hbkTriDexelStock near = BoxStock(1.0);
    const hbkLinearMove plunge{{5, 5, 10}, {5, 5, -2}};
    const double removed = near.RemoveLinearMoves(flat, &plunge, 1).removedVolume;
    EXPECT_NEAR(stock.RemoveLinearMoves(flat, &far, 1).removedVolume, removed, 1e-9 * removed);
}
