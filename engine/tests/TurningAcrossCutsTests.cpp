// Turning moves that cut the rays across the axis again and again, each deeper in the middle
// (the cuts deferred to the last of them, hbkAcrossMiddles.h), against the same moves cut in
// turn and against their whole boxes ray by ray: the same bits, depths, normals and change
// records, also where a cut may not be deferred.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "CutInTurn.h"
#include "StockTestSupport.h"
#include "WholeBoxSweep.h"
#include "engine/hbkCylinderSolid.h"
#include "engine/hbkRaySweep.h"
#include "engine/hbkTriDexelStock.h"
#include "engine/hbkTurningSweep.h"

namespace calvex::test {
namespace {

// A box along a from `at` (its corner nearest the axis) over `along`, radii from at.r up
// `radial`, in the half-plane (a, r).
std::vector<hbkVec2> BoxAt(hbkVec2 at, double along, double radial) {
    return {at, {at.x + along, at.y}, {at.x + along, at.y + radial}, {at.x, at.y + radial}};
}

// A bar of radius 10 and length 20 about z.
const hbkVec3 kLo{-10, -10, 0}, kHi{10, 10, 20};
void Bar(hbkTriDexelStock& stock) { stock.Fill(hbkCylinderSolid({0, 0, 0}, {0, 0, 1}, 10, 20)); }

// Moves about z, each a plunge of the box 4 x 12 over 4.5 of the bar nearer the axis, in three
// zones that each end with a case a deferred cut must leave to the cut in turn: a step shorter
// than the minimum length and then none at all; a move beyond the material, then an inner radius
// a hair beyond the rays at 7.875 from the axis (their middle would be shorter than the minimum
// length); a move
// whose outer radius stays inside the segments at some rows (which keep an outer ring). A move
// about x comes between them.
std::vector<hbkTurningSweep> Moves() {
    std::vector<hbkTurningSweep> moves;
    auto plunges = [&](double a, std::initializer_list<double> radii) {
        for (double r : radii) {
            moves.emplace_back(2, BoxAt({a, r}, 4, 12), hbkVec2{0.5, 0});
        }
    };
    plunges(1, {9.0, 8.6, 8.2, 8.2 - 5e-5, 8.2 - 5e-5});
    plunges(7, {9.0, 8.6});
    moves.emplace_back(0, BoxAt({4, 9}, 2, 20), hbkVec2{0.5, 0});
    plunges(7, {9.5, 7.875 + 1e-11});
    plunges(13, {9.0, 8.0, 7.3, 7.0});
    // radii 6.5 up to 14 at a = 13 but only to 6.7 at a = 17
    moves.emplace_back(2, std::vector<hbkVec2>{{13, 6.5}, {17, 6.5}, {17, 6.7}, {13, 14}}, hbkVec2{0.01, 0});
    return moves;
}

// The moves in one call against the same moves with a pause between every two: the same stock
// and the same change records.
TEST(TurningAcrossCuts, DeferredMiddleCutsEqualTheCutsInTurn) {
    hbkTriDexelStock deferred(kLo, kHi, 0.25), inTurn(kLo, kHi, 0.25);
    Bar(deferred);
    Bar(inTurn);
    ExpectTheCutsInTurn(deferred, inTurn, Moves(), {{-30, -30, -10}, {30, 30, 40}}, "in turn");
    EXPECT_EQ(deferred.CurrentVolume(), inTurn.CurrentVolume());
}

// The moves against the same moves asked ray by ray over their whole boxes.
TEST(TurningAcrossCuts, DeferredMiddleCutsEqualTheWholeBoxes) {
    hbkTriDexelStock deferred(kLo, kHi, 0.25), whole(kLo, kHi, 0.25);
    Bar(deferred);
    Bar(whole);
    const std::vector<hbkTurningSweep> moves = Moves();
    std::vector<WholeBox<hbkTurningSweep>> plain;
    plain.reserve(moves.size());
    std::vector<const hbkRaySweep*> a, b;
    for (const hbkTurningSweep& move : moves) {
        a.push_back(&move);
        plain.emplace_back(move);
        b.push_back(&plain.back());
    }
    const hbkRemovalResult ra = deferred.RemoveSweeps(a.data(), a.size());
    const hbkRemovalResult rb = whole.RemoveSweeps(b.data(), b.size());
    EXPECT_EQ(ra.raysChanged, rb.raysChanged);
    EXPECT_EQ(ra.removedVolume, rb.removedVolume);
    ExpectSameStock(deferred, whole, 0.0, true, "whole boxes");
}

// A row's rays left alike by a move are settled as one by the next when its conditions hold at
// both ends of the run. On a stock whose rays lie off centre (at x = -9.775 + 0.25 k and
// y = -9.975 + 0.25 k) a run's two ends lie at different distances from the axis z: after the
// plunges down to 8.2 the rays from x = -8.025 to 7.975 (and from y = -7.975 to 8.025) hold a
// middle, and an inner radius a hair beyond 8.025 leaves the middle too short at one end of each
// grid's runs alone, the first in one grid and the last in the other.
// In a second zone a move beyond the material passes a run over, and the next defers it again.
TEST(TurningAcrossCuts, RunsOfRaysSettledAsOneEqualTheCutsInTurn) {
    const hbkVec3 lo{-9.9, -10.1, 0};
    std::vector<hbkTurningSweep> moves;
    auto plunges = [&](double a, std::initializer_list<double> radii) {
        for (double r : radii) {
            moves.emplace_back(2, BoxAt({a, r}, 4, 12), hbkVec2{0.5, 0});
        }
    };
    plunges(1, {9.0, 8.6, 8.2, 8.1, 8.025 + 1e-11, 7.6, 7.4});
    plunges(7, {9.0, 8.6, 9.5, 8.2, 7.9});
    hbkTriDexelStock together(lo, kHi, 0.25), inTurn(lo, kHi, 0.25), whole(lo, kHi, 0.25);
    Bar(together);
    Bar(inTurn);
    Bar(whole);
    ExpectTheCutsInTurn(together, inTurn, moves, {{-30, -30, -10}, {30, 30, 40}}, "in turn");
    std::vector<WholeBox<hbkTurningSweep>> plain;
    plain.reserve(moves.size());
    std::vector<const hbkRaySweep*> b;
    for (const hbkTurningSweep& move : moves) {
        plain.emplace_back(move);
        b.push_back(&plain.back());
    }
    whole.RemoveSweeps(b.data(), b.size());
    ExpectSameStock(together, whole, 0.0, true, "whole boxes");
    EXPECT_EQ(together.CurrentVolume(), whole.CurrentVolume());
}

} // namespace
} // namespace calvex::test
