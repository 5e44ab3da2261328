// The removal of turning moves narrowed by the stock's bounds about the rotary axis
// (hbkTurningBounds.h) against the same moves removed ray by ray over their whole boxes: the
// same bits, depths and normals, on every rotary axis, over several calls and after material
// was added.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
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

// The bounds a move gives the rays along the axis over a range of distances from it
// (AlongBounds) hold what each such ray's clip gives, for convex regions of several shapes
// swept in several directions and ranges at and between the region's vertices; they are
// refused where a ray may take another path.
TEST(TurningBounds, AlongRaysClipWithinTheirBounds) {
    const std::vector<std::vector<hbkVec2>> outlines{
        {{0, 0}, {-3, 10}, {2, 14}, {5, 4}},        // the parallelogram insert
        {{0, 0}, {6, 0.5}, {1, 9}},                  // a triangle
        {{0, 0}, {2, -1}, {4, 0}, {4, 3}, {2, 4}, {0, 3}}, // a hexagon with a vertex below its tip
    };
    const std::vector<hbkVec2> moves{{-1, 0}, {-0.037, 0.004}, {0.3, -2}, {0, 0}, {-5, 5}};
    const hbkVec2 at{50, 14};
    std::mt19937 random(7);
    int bounded = 0;
    for (const std::vector<hbkVec2>& outline : outlines) {
        for (const hbkVec2& move : moves) {
            std::vector<hbkVec2> placed;
            for (const hbkVec2& p : outline) {
                placed.push_back(p + at);
            }
            const hbkTurningSweep sweep(2, placed, move);
            double rMin = std::numeric_limits<double>::infinity(), rMax = -rMin;
            for (const hbkVec2& p : placed) {
                for (const hbkVec2& q : {p, p + move}) {
                    rMin = std::min(rMin, q.y);
                    rMax = std::max(rMax, q.y);
                }
            }
            std::uniform_real_distribution<double> radius(rMin, rMax);
            for (int range = 0; range < 200; ++range) {
                double cLo = radius(random), cHi = range % 4 == 0 ? cLo : radius(random);
                if (cHi < cLo) {
                    std::swap(cLo, cHi);
                }
                hbkTurningSweep::AlongBound bound{};
                if (!sweep.AlongBounds(cLo, cHi, bound)) {
                    continue;
                }
                ++bounded;
                for (int k = 0; k <= 40; ++k) {
                    const double c = k == 40 ? cHi : cLo + (cHi - cLo) * (k / 40.0);
                    std::vector<hbkTurningSweep::Interval> cut, spans;
                    sweep.AlongSpansLazy({c, 0, 0}, c, -1e3, 1e3, cut, spans);
                    ASSERT_EQ(spans.size(), 1u) << "c " << c;
                    double entryLo = 0, entryHi = 0, exitLo = 0;
                    bound.Bounds(c, entryLo, entryHi, exitLo);
                    EXPECT_LE(entryLo, spans[0].lo) << "c " << c;
                    EXPECT_GE(entryHi, spans[0].lo) << "c " << c;
                    EXPECT_GE(spans[0].hi, exitLo) << "c " << c;
                    // tight enough to tell the moves of a finishing profile apart
                    if (bound.straight) {
                        EXPECT_LT(entryHi - entryLo, 1e-8) << "c " << c;
                    }
                }
            }
        }
    }
    EXPECT_GT(bounded, 1000);
    // refused: a range beyond the region, a concave outline (several pieces), a region across
    // the axis (the mirrored line)
    hbkTurningSweep::AlongBound bound{};
    const hbkTurningSweep insert(2, {{50, 14}, {47, 24}, {52, 28}, {55, 18}}, {-1, 0});
    EXPECT_FALSE(insert.AlongBounds(13, 20, bound));
    EXPECT_FALSE(insert.AlongBounds(20, 29, bound));
    EXPECT_TRUE(insert.AlongBounds(20, 21, bound));
    const hbkTurningSweep concave(2, {{0, 10}, {6, 10}, {6, 12}, {2, 12}, {2, 30}, {0, 30}}, {-1, 0});
    EXPECT_FALSE(concave.AlongBounds(11, 11.5, bound));
    const hbkTurningSweep across(2, {{0, -5}, {4, -5}, {4, 20}, {0, 20}}, {-1, 0});
    EXPECT_FALSE(across.AlongBounds(10, 11, bound));
}

std::vector<hbkVec2> Placed(const std::vector<hbkVec2>& outline, const hbkVec2& at) {
    std::vector<hbkVec2> out;
    for (const hbkVec2& p : outline) {
        out.push_back(p + at);
    }
    return out;
}

// A turning job in the half-plane (a, r) of a bar 80 long of radius 25, in three calls:
// roughing passes and a finishing profile with a parallelogram insert; a face across the
// axis, a groove with an L-shaped (concave) insert and a diagonal move.
std::vector<std::vector<hbkTurningSweep>> Job(int axis) {
    const std::vector<hbkVec2> insert{{0, 0}, {-3, 10}, {2, 14}, {5, 4}};
    std::vector<std::vector<hbkTurningSweep>> calls(3);
    auto move = [&](int call, const std::vector<hbkVec2>& outline, hbkVec2 from, hbkVec2 to) {
        calls[call].emplace_back(axis, Placed(outline, from), to - from);
    };
    for (double r : {24.0, 22.5, 21.0}) {
        hbkVec2 at{85, r};
        for (double a = 83.5; a >= 20; a -= 1.5) {
            move(0, insert, at, {a, r});
            at = {a, r};
        }
        move(0, insert, at, {21, r + 1.5});
    }
    hbkVec2 at{84, 19};
    for (double a = 84; a >= 20; a -= 0.4) {
        const hbkVec2 to{a, 19 + 0.5 * std::sin(a / 4)};
        move(1, insert, at, to);
        at = to;
    }
    move(2, {{0, 0}, {2, 0}, {2, 40}, {0, 40}}, {78, 30}, {78, -5});
    move(2, {{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 30}, {0, 30}}, {50, 30}, {50, 12});
    move(2, insert, {70, 26}, {40, 14});
    return calls;
}

// Removes one call's moves from narrowed (as they are) and from whole (over their whole boxes)
// and expects the same result, the same bits and the same change records of the tiles.
void RemoveBoth(hbkTriDexelStock& narrowed, hbkTriDexelStock& whole, const std::vector<hbkTurningSweep>& call,
                const std::string& what) {
    std::vector<test::WholeBox<hbkTurningSweep>> plain;
    std::vector<const hbkRaySweep*> a, b;
    plain.reserve(call.size());
    for (const hbkTurningSweep& sweep : call) {
        plain.emplace_back(sweep);
        a.push_back(&sweep);
    }
    for (const test::WholeBox<hbkTurningSweep>& w : plain) {
        b.push_back(&w);
    }
    const uint64_t beforeA = narrowed.Stamp(), beforeB = whole.Stamp();
    const hbkRemovalResult ra = narrowed.RemoveSweeps(a.data(), a.size());
    const hbkRemovalResult rb = whole.RemoveSweeps(b.data(), b.size());
    EXPECT_EQ(ra.raysChanged, rb.raysChanged) << what;
    EXPECT_EQ(ra.removedVolume, rb.removedVolume) << what;
    ExpectSameStock(narrowed, whole, 0.0, true, what);
    ExpectSameChanges(ChangesSince(narrowed, beforeA), ChangesSince(whole, beforeB), what);
}

// The box of a bar 80 long of radius 25 about a rotary axis, and the axis' direction.
struct AxisBar {
    explicit AxisBar(int axis) {
        lo[axis] = 0;
        hi[axis] = 80;
        dir[axis] = 1;
    }
    hbkVec3 lo{-25, -25, -25}, hi{25, 25, 25}, dir;
};

TEST(TurningBounds, NarrowedRemovalEqualsTheWholeBoxes) {
    for (int axis = 0; axis < 3; ++axis) {
        const AxisBar bar(axis);
        hbkTriDexelStock narrowed(bar.lo, bar.hi, 0.25), whole(bar.lo, bar.hi, 0.25);
        for (hbkTriDexelStock* s : {&narrowed, &whole}) {
            s->Fill(hbkCylinderSolid({0, 0, 0}, bar.dir, 25, 80));
        }
        const auto calls = Job(axis);
        for (std::size_t c = 0; c < calls.size(); ++c) {
            RemoveBoth(narrowed, whole, calls[c], "axis " + std::to_string(axis) + ", call " + std::to_string(c));
            if (c == 1) {
                // material added back: the bounds start again
                hbkVec3 base;
                base[axis] = 30;
                for (hbkTriDexelStock* s : {&narrowed, &whole}) {
                    s->Unite(hbkCylinderSolid(base, bar.dir, 24, 30));
                }
            }
        }
    }
}

// A slanted groove first, so that the rays along the axis near one another have top segments
// starting at different depths; then the roughing passes, whose entries go down through the
// groove: visits deferred ray by ray and as groups of rays must each stop above the lower end of
// every ray's own top segment.
TEST(TurningBounds, NarrowedRemovalEqualsTheWholeBoxesPastASlantedGroove) {
    const int axis = 2;
    const hbkVec3 lo{-25, -25, 0}, hi{25, 25, 80}, dir{0, 0, 1};
    hbkTriDexelStock narrowed(lo, hi, 0.25), whole(lo, hi, 0.25);
    for (hbkTriDexelStock* s : {&narrowed, &whole}) {
        s->Fill(hbkCylinderSolid({0, 0, 0}, dir, 25, 80));
    }
    const std::vector<hbkVec2> slanted{{0, 0}, {2, 0}, {8, 30}, {6, 30}};
    const std::vector<hbkTurningSweep> groove{{axis, Placed(slanted, {40, 5}), {0, 0.5}}};
    RemoveBoth(narrowed, whole, groove, "the groove");
    RemoveBoth(narrowed, whole, Job(axis)[0], "the roughing passes");
}

std::vector<hbkVec2> Box(double along, double radial) {
    return {{0, 0}, {along, 0}, {along, radial}, {0, radial}};
}

// The end of the bar faced flat, then a move whose entry rises with the distance from the axis
// and a flat one just above its entries at the rays nearest the axis: in the tiles about the
// axis those rays lie inside their rows' runs, not at the runs' ends. The flat move cuts
// nothing there, which a deferral proves only from the entry bounds taken over every visited
// ray's distance; bounds taken over fewer rays let it raise their tops.
TEST(TurningBounds, NarrowedRemovalEqualsTheWholeBoxesAboutTheAxis) {
    hbkTriDexelStock narrowed({-25, -25, 0}, {25, 25, 80}, 0.25), whole({-25, -25, 0}, {25, 25, 80}, 0.25);
    for (hbkTriDexelStock* s : {&narrowed, &whole}) {
        s->Fill(hbkCylinderSolid({0, 0, 0}, {0, 0, 1}, 25, 80));
    }
    const std::vector<hbkTurningSweep> call{
        {2, Placed(Box(6, 30), {79, 0.5}), {0, 0.1}},
        {2, {{78, 0.5}, {85, 0.5}, {85, 6}, {79.5, 6}}, {0, 0.1}},
        {2, Placed(Box(7, 30), {78.705, 0.5}), {0, 0.1}}};
    RemoveBoth(narrowed, whole, call, "the end");
}

// Moves feeding down the bar's end at radii that step up and down: after a step up the rays
// between the two radii are left out of the next move's visits, in the middle of rows whose rays
// the move before deferred as one run (rows crossing the hole about the axis), and at both
// sides of tile edges. Those rays keep the move before as their deferred cut (some are never
// visited again); the others are deferred on with the new move's group, or again one by one
// after a step down.
TEST(TurningBounds, NarrowedRemovalEqualsTheWholeBoxesWhenAGroupSplits) {
    for (int axis = 0; axis < 3; ++axis) {
        const AxisBar bar(axis);
        hbkTriDexelStock narrowed(bar.lo, bar.hi, 0.25), whole(bar.lo, bar.hi, 0.25);
        for (hbkTriDexelStock* s : {&narrowed, &whole}) {
            s->Fill(hbkCylinderSolid({0, 0, 0}, bar.dir, 25, 80));
        }
        std::vector<hbkTurningSweep> call;
        double a = 81;
        for (double r : {20.0, 20.6, 21.2, 20.4, 21.0, 22.0}) {
            for (int k = 0; k < 5; ++k, a -= 0.5) {
                call.emplace_back(axis, Placed(Box(2, 10), {a, r}), hbkVec2{-0.5, 0});
            }
        }
        RemoveBoth(narrowed, whole, call, "axis " + std::to_string(axis));
    }
}

// A bar 80 long of radius 25 about z with a groove from 50 to 60 between radii 12 and 22.5: the
// rays along the axis there keep a segment above the groove, and a ring of material is left
// around it.
void GroovedBar(hbkTriDexelStock& stock) {
    stock.Fill(hbkCylinderSolid({0, 0, 0}, {0, 0, 1}, 25, 80));
    const hbkTurningSweep groove(2, Placed(Box(10, 10), {50, 12}), {0, 0.5});
    const hbkRaySweep* sweep = &groove;
    stock.RemoveSweeps(&sweep, 1);
}

// A plunge below the groove, at radii from 15 to 21: moves that each lower the segment below it
// (deferred together as a group of lower segments), from a = 50 down to 45.
std::vector<hbkTurningSweep> Plunge() {
    std::vector<hbkTurningSweep> moves;
    for (double a = 50; a > 45.25; a -= 0.5) {
        moves.emplace_back(2, Placed(Box(3, 6), {a, 15}), hbkVec2{-0.5, 0});
    }
    return moves;
}

// The plunge's last move asks on up into the segments above the groove, so its visits must be
// cut as they come, not deferred with the group: those segments lose their lower part. The end
// is faced first in the same call (the rays' top segments cut).
TEST(TurningBounds, NarrowedRemovalEqualsTheWholeBoxesBelowAGroove) {
    hbkTriDexelStock narrowed({-25, -25, 0}, {25, 25, 80}, 0.25), whole({-25, -25, 0}, {25, 25, 80}, 0.25);
    GroovedBar(narrowed);
    GroovedBar(whole);
    std::vector<hbkTurningSweep> call{{2, Placed(Box(12, 18), {79, 12}), {0, 0.5}}};
    for (const hbkTurningSweep& move : Plunge()) {
        call.push_back(move);
    }
    call.emplace_back(2, Placed(Box(17, 12), {45, 15}), hbkVec2{-0.5, 0});
    RemoveBoth(narrowed, whole, call, "the plunge");
}

// The change records of moves deferred as groups are those of the same moves cut in turn. After
// the plunge a move whose region rises away from the axis asks the segments below the groove up
// into the ring's depths, above the record the plunge left, while its exits at the rays lie
// lower: cut in turn, each ray's span raises the record to its exit, so the group may not be
// deferred.
TEST(TurningBounds, DeferredGroupsRecordTheChangesOfTheCutsInTurn) {
    hbkTriDexelStock grouped({-25, -25, 0}, {25, 25, 80}, 0.25), inTurn({-25, -25, 0}, {25, 25, 80}, 0.25);
    GroovedBar(grouped);
    GroovedBar(inTurn);
    std::vector<hbkTurningSweep> moves = Plunge();
    moves.emplace_back(2, Placed({{0, 0}, {10, 0}, {14, 6}, {0, 6}}, {45, 15}), hbkVec2{-0.5, 0});
    ExpectTheCutsInTurn(grouped, inTurn, moves, {{-30, -30, -10}, {30, 30, 90}}, "the plunge");
}

} // namespace
} // namespace calvex::test
