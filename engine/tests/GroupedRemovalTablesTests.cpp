// The grouped removal keeps its tables from call to call: a call after one of other moves (more
// of them, another tool's pieces, bounds that stand in with and without their poses) cuts the
// same bits as the same call on a fresh stock. A group longer than a pass of the removal holds
// is cut in the same runs as groups of a run's length, in one call or in turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CurvedMoveTestSupport.h"
#include "engine/hbkArcMove.h"
#include "engine/hbkOrientedMove.h"

using namespace calvex;
using namespace calvex::test;

namespace {

const hbkVec3 kLo{-6, -5, -14}, kHi{10, 5, 0};

// A call's tool pieces and groups.
struct Call {
    std::vector<hbkToolPiece> pieces;
    hbkMoveGroups groups;
};

// A row of five-axis moves of a ball-end mill buried 10 mm deep, its axis turning across the
// travel, grouped as the library groups them: the ball with its own pieces, the flute's pieces
// under bounds that stand in within rayTolerance (0: none), with their run's poses when poses.
Call BuriedRow(double rayTolerance, bool poses) {
    const std::vector<hbkToolPiece> tool = hbkRevolvedTool::MakePieces(BallEndMill(3, 25), "ball");
    const double tilts[] = {-0.12, -0.06, 0.0, 0.07, 0.15};
    Call call;
    for (int k = 0; k + 1 < 5; ++k) {
        const hbkOrientedMove move{{{-2.0 + 2 * k, 0, -10}, AxisAngle(Normalized({0.1, 1, 0}), tilts[k])},
                                   {{2.0 * k, 0.2, -10}, AxisAngle(Normalized({0.1, 1, 0}), tilts[k + 1])}};
        hbkPieceCut cut = CutWithinBox(tool, move.Bounds(), move.At(0), move.At(0.5), move.At(1), kLo, kHi, kTolerance);
        cut.rayTolerance = rayTolerance;
        call.pieces = BallFirstPieces(tool, cut.pivot);
        hbkMoveGroup group = GroupedPieces([&](double t) { return move.At(t); }, cut, uint32_t(call.pieces.size()));
        for (hbkBoundAsPiece& ap : group.asPieces) {
            if (!poses) {
                ap.turning.count = 0;
            }
        }
        call.groups.Add(group);
    }
    return call;
}

// A flat end mill along most of a circle 1 mm deep: 2,000 moves in one group, each sweeping all
// of the tool's pieces.
Call PlainCircle() {
    Call call;
    call.pieces = hbkRevolvedTool::MakePieces(FlatEndMill(1.5, 6), "flat");
    const hbkArcMove arc = hbkArcMove::Sweep({{3, 0, -1}, {}}, 350, {0, 0, -1}, {0, 0, 1}, -0.5, 0);
    std::vector<hbkLinearMove> pieces;
    AppendFixedAxisPieces([&](double t) { return arc.At(t); }, 2000, pieces);
    std::vector<hbkGroupedMove> group;
    for (const hbkLinearMove& m : pieces) {
        group.push_back({m, 0, uint32_t(call.pieces.size())});
    }
    call.groups.Add(group);
    return call;
}

// The call raised by 40 mm, above the stock: it prepares and bins all its moves but cuts only
// air.
Call Raised(Call call) {
    const hbkVec3 up{0, 0, 40};
    for (hbkGroupedMove& m : call.groups.moves) {
        m.move.start = m.move.start + up;
        m.move.end = m.move.end + up;
    }
    for (hbkBoundAsPiece& ap : call.groups.asPieces) {
        for (int k = 0; k < ap.turning.count; ++k) {
            ap.turning.pivot[k] = ap.turning.pivot[k] + up;
        }
    }
    return call;
}

TEST(GroupedRemovalTables, ACallAfterOneOfOtherMovesCutsTheBitsOfAFreshStock) {
    struct Case {
        const char* name;
        Call before, after;
    };
    const Call standIn = BuriedRow(kTolerance, true);
    const Call boundsAlone = BuriedRow(kTolerance, false);
    const Call exact = BuriedRow(0.0, true);
    const Call circle = PlainCircle();
    // the cases tell a call's own moves from what an earlier call left in the tables only where
    // those moves cut other bits
    {
        hbkTriDexelStock a = BoxStock(kLo, kHi), b = BoxStock(kLo, kHi), c = BoxStock(kLo, kHi);
        a.RemoveMoveGroups(standIn.pieces, standIn.groups);
        b.RemoveMoveGroups(boundsAlone.pieces, boundsAlone.groups);
        c.RemoveMoveGroups(exact.pieces, exact.groups);
        ASSERT_NE(Removed(a), Removed(c));
        ASSERT_NE(Removed(b), Removed(c));
        ASSERT_NE(Removed(a), Removed(b));
    }
    const std::vector<Case> cases = {
        {"bounds without stand-ins after bounds standing in with poses", standIn, exact},
        {"bounds standing in with poses after bounds standing in without", boundsAlone, standIn},
        {"bounds standing in without poses after bounds standing in with", standIn, boundsAlone},
        {"bounds standing in with poses after many more moves of another tool", circle, standIn},
        {"many moves of another tool after bounds standing in with poses", standIn, circle},
        {"bounds without stand-ins after many more moves of another tool", circle, exact},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hbkTriDexelStock fresh = BoxStock(kLo, kHi);
        fresh.RemoveMoveGroups(c.after.pieces, c.after.groups);
        hbkTriDexelStock used = BoxStock(kLo, kHi);
        const Call before = Raised(c.before);
        used.RemoveMoveGroups(before.pieces, before.groups);
        ASSERT_EQ(Removed(used), 0.0);
        used.RemoveMoveGroups(c.after.pieces, c.after.groups);
        ExpectSameStock(fresh, used, 0.0, true, c.name);
        EXPECT_EQ(Removed(used), Removed(fresh));
    }
}

TEST(GroupedRemovalTables, AGroupLongerThanAPassIsCutInTheRunsOfShorterGroups) {
    // 40,000 moves of a small flat end mill around a circle twice over: more than one pass, its
    // runs of 4,096 moves cut as groups of that many give the same bits
    constexpr std::size_t kRun = 4096;
    const std::vector<hbkToolPiece> tool = hbkRevolvedTool::MakePieces(FlatEndMill(0.3, 3), "flat");
    const hbkArcMove arc = hbkArcMove::Sweep({{2, 0, -0.5}, {}}, 700, {0, 0, -0.5}, {0, 0, 1}, -0.5, 0);
    std::vector<hbkLinearMove> pieces;
    AppendFixedAxisPieces([&](double t) { return arc.At(t); }, 40000, pieces);
    std::vector<hbkGroupedMove> all;
    for (const hbkLinearMove& m : pieces) {
        all.push_back({m, 0, uint32_t(tool.size())});
    }
    const hbkVec3 lo{-3, -3, -2}, hi{3, 3, 0};
    hbkTriDexelStock longGroup = BoxStock(lo, hi);
    hbkMoveGroups one;
    one.Add(all);
    longGroup.RemoveMoveGroups(tool, one);
    hbkTriDexelStock runGroups = BoxStock(lo, hi), inTurn = BoxStock(lo, hi);
    hbkMoveGroups runs;
    for (std::size_t first = 0; first < all.size(); first += kRun) {
        const std::size_t count = std::min(kRun, all.size() - first);
        runs.Add(all.data() + first, count, nullptr, 0);
        hbkMoveGroups single;
        single.Add(all.data() + first, count, nullptr, 0);
        inTurn.RemoveMoveGroups(tool, single);
    }
    runGroups.RemoveMoveGroups(tool, runs);
    EXPECT_GT(Removed(longGroup), 1.0);
    ExpectSameStock(runGroups, longGroup, 0.0, true, "one long group against groups of a run");
    ExpectSameStock(inTurn, longGroup, 0.0, true, "one long group against a run a call");
    EXPECT_EQ(Removed(longGroup), Removed(runGroups));
    EXPECT_EQ(Removed(longGroup), Removed(inTurn));
}

} // namespace
