// Runs of turning moves along the axis cut as one along it (hbkTurningRuns.h): which moves join,
// and the stock and change records they leave against the same moves cut in turn, bit for bit.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "CutInTurn.h"
#include "StockTestSupport.h"
#include "engine/hbkCylinderSolid.h"
#include "engine/hbkRaySweep.h"
#include "engine/hbkTriDexelStock.h"
#include "engine/hbkTurningRuns.h"
#include "engine/hbkTurningSweep.h"

namespace calvex::test {
namespace {

// A parallelogram insert with its tip at the tool's point, (a, r) in the axis half-plane.
const std::vector<hbkVec2> kInsert{{0, 0}, {-1.5, 5}, {1, 7}, {2.5, 2}};

// The moves of the tool's point through the points (a, r) about z, as the library makes them:
// the outline placed at each move's start, the move the difference of the points.
std::vector<hbkTurningSweep> Path(const std::vector<hbkVec2>& points, const std::vector<hbkVec2>& insert = kInsert) {
    std::vector<hbkTurningSweep> moves;
    moves.reserve(points.size());
    for (std::size_t k = 1; k < points.size(); ++k) {
        std::vector<hbkVec2> outline;
        for (const hbkVec2& p : insert) {
            outline.push_back(p + points[k - 1]);
        }
        moves.emplace_back(2, outline, points[k] - points[k - 1]);
    }
    return moves;
}

// The points from (a0, r0) to (a1, r1) in count equal steps, after the given ones.
std::vector<hbkVec2> Line(std::vector<hbkVec2> points, hbkVec2 from, hbkVec2 to, int count) {
    for (int k = 0; k <= count; ++k) {
        points.push_back({from.x + (to.x - from.x) * k / count, from.y + (to.y - from.y) * k / count});
    }
    return points;
}

struct RunCase {
    const char* what;
    std::vector<hbkVec2> points;
    std::size_t runs; // the runs joined
};

std::vector<RunCase> Cases() {
    return {
        // a radial approach, then a pass towards the chuck in 1 mm moves
        {"pass towards -a in 1 mm moves", Line({{22, 12}}, {22, 9}, {2, 9}, 20), 1},
        {"pass towards +a in 0.5 mm moves", Line({}, {-3, 8.5}, {17, 8.5}, 40), 1},
        {"pass in 0.05 mm moves", Line({}, {15, 9.5}, {5, 9.5}, 200), 1},
        // steps shorter than the join's least step: cut move by move
        {"steps of 1 micrometre", Line({}, {10, 9.2}, {9.99, 9.2}, 10), 0},
        // the tool inside the bar's length: the rays keep material on both sides of the pass
        {"pass between the bar's ends", Line({{14, 12}}, {14, 6}, {6, 6}, 16), 1},
        // the radius changes along the pass: no run
        {"pass that drifts in radius", Line({}, {18, 9}, {4, 8.5}, 14), 0},
        // down at 9, out, back up at 8, then the down pass again over the steps left
        {"passes back and forth", Line(Line(Line({}, {21, 9}, {3, 9}, 18), {3, 8}, {19, 8}, 16), {21, 7.5}, {9, 7.5}, 12),
         3},
    };
}

// A bar of radius 10 and length 20 about z.
const hbkVec3 kLo{-10, -10, 0}, kHi{10, 10, 20};

TEST(TurningRuns, RunsAlongTheAxisLeaveTheStockOfTheMovesCutInTurn) {
    for (const RunCase& c : Cases()) {
        const std::vector<hbkTurningSweep> moves = Path(c.points);
        std::vector<const hbkRaySweep*> sweeps;
        for (const hbkTurningSweep& m : moves) {
            sweeps.push_back(&m);
        }
        hbkTriDexelStock joined(kLo, kHi, 0.25), inTurn(kLo, kHi, 0.25);
        const hbkTurningRuns runs(sweeps.data(), sweeps.size(), joined.MinLength());
        EXPECT_EQ(runs.Runs().size(), c.runs) << c.what;
        for (hbkTriDexelStock* s : {&joined, &inTurn}) {
            s->Fill(hbkCylinderSolid({0, 0, 0}, {0, 0, 1}, 10, 20));
        }
        ExpectTheCutsInTurn(joined, inTurn, moves, {{-30, -30, -10}, {30, 30, 40}}, c.what);
        EXPECT_EQ(joined.CurrentVolume(), inTurn.CurrentVolume()) << c.what;
    }
}

// The batch a run makes: its region along the axis alone, then its moves across it alone; the
// moves around it on every grid, in order.
TEST(TurningRuns, ARunIsItsRegionAlongTheAxisThenItsMovesAcrossIt) {
    const std::vector<hbkTurningSweep> moves = Path(Line({{22, 12}}, {22, 9}, {2, 9}, 20));
    const Pause pause({{-1, -1, -1}, {1, 1, 1}});
    std::vector<const hbkRaySweep*> sweeps{&pause};
    for (const hbkTurningSweep& m : moves) {
        sweeps.push_back(&m);
    }
    const hbkTurningRuns runs(sweeps.data(), sweeps.size(), 1e-4);
    ASSERT_EQ(runs.Count(), sweeps.size() + 1);
    using Grids = hbkTurningRuns::Grids;
    EXPECT_EQ(runs.Sweeps()[0], &pause);
    EXPECT_EQ(runs.GridsOf(0), Grids::all);
    EXPECT_EQ(runs.Sweeps()[1], &moves[0]); // the radial approach
    EXPECT_EQ(runs.GridsOf(1), Grids::all);
    ASSERT_EQ(runs.Runs().size(), 1u);
    EXPECT_EQ(runs.Sweeps()[2], runs.Runs()[0].get());
    EXPECT_EQ(runs.GridsOf(2), Grids::alongOnly);
    for (std::size_t k = 1; k < moves.size(); ++k) {
        EXPECT_EQ(runs.Sweeps()[k + 2], &moves[k]) << k;
        EXPECT_EQ(runs.GridsOf(k + 2), Grids::acrossOnly) << k;
    }
    // the run's region spans the pass from its first move's start to its last one's end
    const hbkBox3 box = runs.Runs()[0]->Box();
    EXPECT_DOUBLE_EQ(box.lo.z, 2 - 1.5);
    EXPECT_DOUBLE_EQ(box.hi.z, 22 + 2.5);
    // no run at all: the batch as given
    const hbkTurningRuns none(sweeps.data(), 2, 1e-4);
    EXPECT_EQ(none.Sweeps(), sweeps.data());
    EXPECT_EQ(none.Count(), 2u);
}

// Moves that do not continue one another along the axis are not joined.
TEST(TurningRuns, OnlyMovesContinuingOneAnotherAlongTheAxisJoin) {
    const std::vector<hbkVec2> insert = kInsert;
    const std::vector<hbkVec2> concave{{0, 0}, {3, 1}, {1, 2}, {3, 4}, {0, 4}};
    struct Case {
        const char* what;
        std::vector<hbkTurningSweep> moves;
        bool joins;
    };
    auto two = [](hbkVec2 a, hbkVec2 b, hbkVec2 c, const std::vector<hbkVec2>& outline) {
        return Path({a, b, c}, outline);
    };
    std::vector<Case> cases;
    cases.push_back({"two moves along -a", two({10, 5}, {9, 5}, {8, 5}, insert), true});
    cases.push_back({"the second turns back", two({10, 5}, {9, 5}, {9.5, 5}, insert), false});
    cases.push_back({"the second leaves the radius", two({10, 5}, {9, 5}, {8, 5.001}, insert), false});
    cases.push_back({"the first is radial", two({10, 6}, {10, 5}, {9, 5}, insert), false});
    cases.push_back({"a concave outline", two({10, 5}, {9, 5}, {8, 5}, concave), false});
    cases.push_back({"an outline across the axis", two({10, -1}, {9, -1}, {8, -1}, insert), false});
    // the second starts a hair away from where the first ends; the second turns about x
    for (const auto& [what, start, axis] : {std::tuple{"a gap between the moves", 9 + 1e-6, 2},
                                            std::tuple{"another rotary axis", 9.0, 0}}) {
        std::vector<hbkTurningSweep> moves = Path({{10, 5}, {9, 5}}, insert);
        std::vector<hbkVec2> outline;
        for (const hbkVec2& p : insert) {
            outline.push_back(p + hbkVec2{start, 5});
        }
        moves.emplace_back(axis, outline, hbkVec2{-1, 0});
        cases.push_back({what, std::move(moves), false});
    }
    for (const Case& c : cases) {
        std::vector<const hbkRaySweep*> sweeps;
        for (const hbkTurningSweep& m : c.moves) {
            sweeps.push_back(&m);
        }
        const hbkTurningRuns runs(sweeps.data(), sweeps.size(), 1e-4);
        EXPECT_EQ(runs.Runs().size(), c.joins ? 1u : 0u) << c.what;
    }
}

} // namespace
} // namespace calvex::test
