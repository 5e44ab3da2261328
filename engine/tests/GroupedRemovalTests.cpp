// Curved moves removed as groups (hbkTriDexelStock::RemoveMoveGroups): a group cuts what its
// fixed-axis pieces cut one by one, the ball of a ball-end mill turning about its centre is cut
// with its own pieces and the same solid, the bounds of a group's pieces change nothing, long
// groups are cut in runs, any thread count gives the same bits, and bad piece ranges are
// refused before anything changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "CurvedMoveTestSupport.h"
#include "engine/hbkArcMove.h"
#include "engine/hbkBoxSolid.h"
#include "engine/hbkOrientedMove.h"
#include "foundation/hbException.h"

using namespace calvex;
using namespace calvex::test;

namespace {

struct PathCase {
    const char* name;
    std::vector<hbkToolPiece> tool;
    std::function<hbkToolPose(double)> at;
    hbkPathBounds bounds;
};

std::vector<PathCase> PathCases() {
    const hbkArcMove arc = hbkArcMove::Arc({{6, 0, -1.5}, {}}, {{0, 6, -1.5}, {}}, {0, 0, -1.5}, {0, 0, 1});
    const hbkArcMove tiltedArc =
        hbkArcMove::Arc({{5, 0, -1}, TiltAboutY(0.2)}, {{0, 6, -2}, TiltAboutY(-0.3)}, {0, 0, 0}, {0, 0, 1});
    const hbkOrientedMove fiveAxis{{{-5, 0, -2}, TiltAboutY(-0.35)},
                                   {{5, 1, -1.5}, AxisAngle(Normalized({1, 1, 0}), 0.3)}};
    return {
        {"flat end mill along a quarter circle", hbkRevolvedTool::MakePieces(FlatEndMill(2, 10), "flat"),
         [arc](double t) { return arc.At(t); }, arc.Bounds()},
        {"bull nose mill along a turning arc", hbkRevolvedTool::MakePieces(BullNoseMill(2, 0.5, 6), "bull"),
         [tiltedArc](double t) { return tiltedArc.At(t); }, tiltedArc.Bounds()},
        {"ball-end mill on a five-axis move", hbkRevolvedTool::MakePieces(BallEndMill(2, 12), "ball"),
         [fiveAxis](double t) { return fiveAxis.At(t); }, fiveAxis.Bounds()},
    };
}

// The case's fixed-axis pieces, each sweeping every tool piece.
std::vector<hbkLinearMove> PlainPieces(const PathCase& c) {
    std::vector<hbkLinearMove> pieces;
    AppendFixedAxisPieces(c.at, PieceCount(c.bounds, ToolExtent(c.tool), kTolerance), pieces);
    return pieces;
}

hbkMoveGroups OneGroup(const std::vector<hbkLinearMove>& pieces, uint32_t toolPieces) {
    std::vector<hbkGroupedMove> group;
    for (const hbkLinearMove& m : pieces) {
        group.push_back({m, 0, toolPieces});
    }
    hbkMoveGroups groups;
    groups.Add(group);
    return groups;
}

// The case's plain pieces cut into a fresh box stock one by one and, into another, as one group.
struct BothCuts {
    hbkTriDexelStock oneByOne, grouped;
    hbkRemovalResult r; // the group's
};

BothCuts CutOneByOneAndGrouped(const PathCase& c) {
    const hbkVec3 lo{-8, -8, -5}, hi{8, 8, 0};
    const std::vector<hbkLinearMove> pieces = PlainPieces(c);
    BothCuts cuts{BoxStock(lo, hi), BoxStock(lo, hi), {}};
    cuts.oneByOne.RemoveLinearMoves(c.tool, pieces.data(), pieces.size());
    cuts.r = cuts.grouped.RemoveMoveGroups(c.tool, OneGroup(pieces, uint32_t(c.tool.size())));
    return cuts;
}

TEST(GroupedRemoval, AGroupCutsWhatItsPiecesCutOneByOne) {
    for (const PathCase& c : PathCases()) {
        const BothCuts cuts = CutOneByOneAndGrouped(c);
        const hbkTriDexelStock& oneByOne = cuts.oneByOne;
        const hbkTriDexelStock& grouped = cuts.grouped;
        const hbkRemovalResult& r = cuts.r;
        // the same union is cut; only float rounding of intermediate ends may differ
        ExpectSameStock(oneByOne, grouped, 1e-5, false, c.name);
        EXPECT_NEAR(Removed(grouped), Removed(oneByOne), 1e-6 * Removed(oneByOne)) << c.name;
        EXPECT_NEAR(r.removedVolume, Removed(grouped), 1e-9 * Removed(grouped)) << c.name;
        EXPECT_GT(Removed(grouped), 1.0) << c.name;
        EXPECT_LE(SurfaceDeviation(oneByOne, grouped, kReach), 1e-5) << c.name;
    }
}

// The new ends' normal codes are made once a tile's walk is over, from the move, piece and ray
// that cut each end: every end where both stocks end alike must carry the normal the pieces cut
// one by one give it, as a true code (bits 24..31 clear).
TEST(GroupedRemoval, TheNewEndsCarryTheNormalsOfThePiecesThatCutThem) {
    for (const PathCase& c : PathCases()) {
        const BothCuts cuts = CutOneByOneAndGrouped(c);
        const hbkTriDexelStock& oneByOne = cuts.oneByOne;
        const hbkTriDexelStock& grouped = cuts.grouped;
        std::vector<hbkDexelSegment> sa, sb;
        double worst = 0;
        std::size_t compared = 0;
        for (int k = 0; k < 3; ++k) {
            const hbkDexelGrid& ga = oneByOne.Grid(k);
            const hbkDexelGrid& gb = grouped.Grid(k);
            for (int j = 0; j < ga.RaysV(); ++j) {
                for (int i = 0; i < ga.RaysU(); ++i) {
                    ga.RaySegments(i, j, sa);
                    gb.RaySegments(i, j, sb);
                    for (const hbkDexelSegment& g : sb) {
                        ASSERT_EQ(g.nlo >> 24, 0u) << c.name;
                        ASSERT_EQ(g.nhi >> 24, 0u) << c.name;
                    }
                    if (sa.size() != sb.size()) {
                        continue;
                    }
                    for (std::size_t n = 0; n < sa.size(); ++n) {
                        if (std::fabs(sa[n].lo - sb[n].lo) <= 1e-5) {
                            worst = std::max(worst, AngleDegrees(DecodeNormal(sa[n].nlo), DecodeNormal(sb[n].nlo)));
                            ++compared;
                        }
                        if (std::fabs(sa[n].hi - sb[n].hi) <= 1e-5) {
                            worst = std::max(worst, AngleDegrees(DecodeNormal(sa[n].nhi), DecodeNormal(sb[n].nhi)));
                            ++compared;
                        }
                    }
                }
            }
        }
        EXPECT_GT(compared, 1000u) << c.name;
        EXPECT_LE(worst, 2.0) << c.name; // ends cut by neighbouring pieces in turn differ a little
    }
}

TEST(GroupedRemoval, RaysOfManySegmentsAreCutAsThePiecesCutThem) {
    // Grooves across the stock first leave rays of three to five segments (the removal reads
    // a ray's first two segments from beside the ray and the rest from the ray); each case's
    // group is then cut across the grooves.
    const hbkVec3 lo{-8, -8, -5}, hi{8, 8, 0};
    const std::vector<hbkToolPiece> slotter = hbkRevolvedTool::MakePieces(FlatEndMill(0.6, 10), "slot");
    std::vector<hbkLinearMove> grooves;
    for (double x : {-5.0, -2.5, 0.0, 2.5, 5.0}) {
        grooves.push_back({{x, -9, -3.5}, {x, 9, -3.5}, {0, 0, 1}});
    }
    for (double z : {-1.0, -4.0}) {
        grooves.push_back({{-9, 3, z}, {9, 3, z}, {0, 1, 0}});
    }
    for (const PathCase& c : PathCases()) {
        const std::vector<hbkLinearMove> pieces = PlainPieces(c);
        hbkTriDexelStock oneByOne = BoxStock(lo, hi);
        oneByOne.RemoveLinearMoves(slotter, grooves.data(), grooves.size());
        hbkTriDexelStock grouped = BoxStock(lo, hi);
        grouped.RemoveLinearMoves(slotter, grooves.data(), grooves.size());
        std::vector<hbkDexelSegment> segs;
        std::size_t most = 0;
        for (int k = 0; k < 3; ++k) {
            for (int j = 0; j < grouped.Grid(k).RaysV(); ++j) {
                for (int i = 0; i < grouped.Grid(k).RaysU(); ++i) {
                    grouped.Grid(k).RaySegments(i, j, segs);
                    most = std::max(most, segs.size());
                }
            }
        }
        ASSERT_GE(most, 4u) << c.name;
        const double before = Removed(grouped);
        oneByOne.RemoveLinearMoves(c.tool, pieces.data(), pieces.size());
        grouped.RemoveMoveGroups(c.tool, OneGroup(pieces, uint32_t(c.tool.size())));
        ExpectSameStock(oneByOne, grouped, 1e-5, false, c.name);
        EXPECT_NEAR(Removed(grouped), Removed(oneByOne), 1e-6 * Removed(oneByOne)) << c.name;
        EXPECT_GT(Removed(grouped) - before, 1.0) << c.name;
    }
}

TEST(GroupedRemoval, TheBallFirstToolIsTheSameSolid) {
    // The pieces of a ball-end mill with its ball whole and first remove what the tool removes.
    const std::vector<hbkToolPiece> tool = hbkRevolvedTool::MakePieces(BallEndMill(2, 12), "ball");
    const std::vector<hbkToolPiece> ballFirst = BallFirstPieces(tool, 2.0);
    ASSERT_FALSE(ballFirst.empty());
    EXPECT_TRUE(ballFirst.front().IsBall());
    EXPECT_FALSE(std::isfinite(ballFirst.front().h0));
    EXPECT_EQ(ballFirst.front().R, 2.0);
    const std::vector<hbkLinearMove> moves = {{{-4, 0, -2.5}, {4, 1, -2}, {0.3, 0, 1}},
                                              {{4, 1, -2}, {4, 5, -3}, {0, -0.4, 1}},
                                              {{-3, 3, -1}, {-3, 3, -1}, {1, 1, 1}}};
    hbkTriDexelStock plain = BoxStock({-8, -8, -5}, {8, 8, 0});
    plain.RemoveLinearMoves(tool, moves.data(), moves.size());
    hbkTriDexelStock first = BoxStock({-8, -8, -5}, {8, 8, 0});
    first.RemoveLinearMoves(ballFirst, moves.data(), moves.size());
    EXPECT_NEAR(Removed(first), Removed(plain), 1e-6 * Removed(plain));
    EXPECT_LE(SurfaceDeviation(plain, first, kReach), 1e-5);
    // a tool without a whole ball about that height has no such form
    EXPECT_THROW(BallFirstPieces(hbkRevolvedTool::MakePieces(FlatEndMill(2, 10), "flat"), 2.0), misc::hbException);
    EXPECT_THROW(BallFirstPieces(tool, 1.0), misc::hbException);
}

TEST(GroupedRemoval, ABallTurningAboutItsCentreNeedsFewerPiecesAndCutsWithinTheTolerance) {
    // The five-axis move of a ball-end mill cut about the ball's centre: the ball with its own
    // few pieces, the flute with the rest, one group; against 2,000 fixed poses.
    const std::vector<hbkToolPiece> tool = hbkRevolvedTool::MakePieces(BallEndMill(2, 30), "ball");
    const hbkOrientedMove move{{{-4, 0, -3}, TiltAboutY(-0.25)}, {{4, 0.5, -2.5}, AxisAngle(Normalized({1, 1, 0}), 0.3)}};
    const hbkVec3 lo{-8, -5, -5}, hi{8, 6, 0};
    const auto at = [&](double t) { return move.At(t); };
    const hbkPieceCut cut = CutWithinBox(tool, move.Bounds(), move.At(0), move.At(0.5), move.At(1), lo, hi, kTolerance);
    ASSERT_EQ(cut.pivot, 2.0);
    EXPECT_GE(cut.ballCount, 1);
    EXPECT_LT(cut.ballCount, cut.count);
    const std::vector<hbkToolPiece> ballFirst = BallFirstPieces(tool, cut.pivot);
    const hbkMoveGroup made = GroupedPieces(at, cut, uint32_t(ballFirst.size()));
    const std::vector<hbkGroupedMove>& group = made.moves;
    // the ball's pieces, then the rest's, each run of four or more preceded by its bound
    ASSERT_GE(cut.count, kBoundFrom);
    std::vector<hbkGroupedMove> withoutBounds;
    std::size_t bounds = 0;
    for (std::size_t k = 0; k < group.size(); ++k) {
        const bool ball = k < static_cast<std::size_t>(cut.ballCount);
        EXPECT_EQ(group[k].firstPiece, ball ? 0u : 1u);
        EXPECT_EQ(group[k].endPiece, ball ? 1u : uint32_t(ballFirst.size()));
        if (group[k].boundMargin > 0) {
            EXPECT_FALSE(ball);
            EXPECT_GE(group[k].boundSpan, uint32_t(kBoundFrom));
            EXPECT_LE(k + group[k].boundSpan, group.size() - 1);
            ++bounds;
        } else {
            withoutBounds.push_back(group[k]);
        }
    }
    EXPECT_EQ(withoutBounds.size(), static_cast<std::size_t>(cut.ballCount + cut.count));
    EXPECT_GE(bounds, 1u);
    EXPECT_EQ(group[static_cast<std::size_t>(cut.ballCount)].boundSpan,
              group.size() - static_cast<std::size_t>(cut.ballCount) - 1);
    hbkMoveGroups groups;
    groups.Add(made);
    hbkTriDexelStock grouped = BoxStock(lo, hi);
    grouped.RemoveMoveGroups(ballFirst, groups);
    // the bounds only spare work: without them the same material is cut
    hbkMoveGroups plainGroups;
    plainGroups.Add(withoutBounds);
    hbkTriDexelStock unbounded = BoxStock(lo, hi);
    unbounded.RemoveMoveGroups(ballFirst, plainGroups);
    ExpectSameStock(unbounded, grouped, 1e-6, false, "bounded against unbounded");
    EXPECT_NEAR(Removed(grouped), Removed(unbounded), 1e-9 * Removed(unbounded));
    hbkTriDexelStock reference = BoxStock(lo, hi);
    RemovePoses(reference, tool, EvenPoses(move, 2000));
    EXPECT_LE(SurfaceDeviation(grouped, reference, kReach), kTolerance);
    EXPECT_NEAR(Removed(grouped), Removed(reference), 1e-3 * Removed(reference));
}

TEST(GroupedRemoval, ABoundWhoseFirstPieceLiesInACutStillLetsItsMovesCutWhereItsNextPieceReaches) {
    // A flat disc cuts a slot; a ball-end mill then runs along the slot's floor, its ball inside
    // the slot and its flute through the material above it. On the rays down through its path
    // the bound's widened ball lies within the slot's cut but its widened flute does not, so the
    // moves under the bound must still cut there, as they do without the bound.
    std::vector<hbkToolPiece> pieces = BallFirstPieces(hbkRevolvedTool::MakePieces(BallEndMill(0.4, 6), "ball"), 0.4);
    ASSERT_GE(pieces.size(), 2u);
    ASSERT_TRUE(pieces.front().IsBall());
    const uint32_t ballEnd = uint32_t(pieces.size());
    const std::vector<hbkToolPiece> disc = hbkRevolvedTool::MakePieces(FlatEndMill(3, 1), "disc");
    pieces.insert(pieces.end(), disc.begin(), disc.end());
    const uint32_t discEnd = uint32_t(pieces.size());
    const hbkVec3 up{0, 0, 1};
    const hbkGroupedMove slot{{{-6, 0, -3}, {6, 0, -3}, up}, ballEnd, discEnd};
    const hbkGroupedMove first{{{-4, 0.05, -2.9}, {0, 0, -2.9}, up}, 0, ballEnd};
    const hbkGroupedMove second{{{0, 0, -2.9}, {4, -0.05, -2.9}, up}, 0, ballEnd};
    hbkGroupedMove bound{{{-4, 0, -2.9}, {4, 0, -2.9}, up}, 0, ballEnd};
    bound.boundMargin = 0.08;
    bound.boundSpan = 2;
    const hbkVec3 lo{-8, -5, -5}, hi{8, 5, 0};
    hbkMoveGroups groups;
    groups.Add({slot, bound, first, second});
    hbkTriDexelStock grouped = BoxStock(lo, hi);
    grouped.RemoveMoveGroups(pieces, groups);
    hbkMoveGroups plainGroups;
    plainGroups.Add({slot, first, second});
    hbkTriDexelStock unbounded = BoxStock(lo, hi);
    unbounded.RemoveMoveGroups(pieces, plainGroups);
    hbkMoveGroups slotGroups;
    slotGroups.Add({slot});
    hbkTriDexelStock slotOnly = BoxStock(lo, hi);
    slotOnly.RemoveMoveGroups(pieces, slotGroups);
    // the flute cuts above the slot
    EXPECT_GT(Removed(unbounded), Removed(slotOnly) + 1.0);
    ExpectSameStock(unbounded, grouped, 1e-9, true, "bounded against unbounded");
    EXPECT_EQ(Removed(grouped), Removed(unbounded));
}

TEST(GroupedRemoval, LongGroupsAreCutInRunsAndManyGroupsInOneCall) {
    // 5,000 pieces in one group (more than one pass holds) and the same pieces as 1,000 groups
    // of 5 cut what the pieces cut one by one.
    const std::vector<hbkToolPiece> tool = hbkRevolvedTool::MakePieces(FlatEndMill(1.5, 6), "flat");
    const hbkArcMove arc = hbkArcMove::Sweep({{5, 0, -1}, {}}, 350, {0, 0, -1}, {0, 0, 1}, -0.5, 0);
    std::vector<hbkLinearMove> pieces;
    AppendFixedAxisPieces([&](double t) { return arc.At(t); }, 5000, pieces);
    hbkTriDexelStock oneByOne = BoxStock({-8, -8, -4}, {8, 8, 0});
    oneByOne.RemoveLinearMoves(tool, pieces.data(), pieces.size());
    hbkTriDexelStock long1 = BoxStock({-8, -8, -4}, {8, 8, 0});
    long1.RemoveMoveGroups(tool, OneGroup(pieces, uint32_t(tool.size())));
    hbkMoveGroups many;
    for (std::size_t first = 0; first < pieces.size(); first += 5) {
        std::vector<hbkGroupedMove> group;
        for (std::size_t k = first; k < first + 5; ++k) {
            group.push_back({pieces[k], 0, uint32_t(tool.size())});
        }
        many.Add(group);
    }
    hbkTriDexelStock short5 = BoxStock({-8, -8, -4}, {8, 8, 0});
    short5.RemoveMoveGroups(tool, many);
    // One by one, a piece that moves a material end by less than the stock's minimum length
    // is dropped as a grazing touch, so 5,000 pieces a few micrometres apart leave up to that
    // length behind; cut together they do not.
    const double minLength = oneByOne.MinLength();
    for (const hbkTriDexelStock* s : {&long1, &short5}) {
        EXPECT_NEAR(Removed(*s), Removed(oneByOne), 1e-5 * Removed(oneByOne));
        EXPECT_GE(Removed(*s), Removed(oneByOne));
        EXPECT_LE(SurfaceDeviation(oneByOne, *s, kReach), 2 * minLength);
    }
    EXPECT_LE(SurfaceDeviation(long1, short5, kReach), 2 * minLength);
}

TEST(GroupedRemoval, AGroupCrossingRaysAnEarlierGroupOfTheCallEmptiedOrSplitCutsWhatItsPiecesCut) {
    // In one call a flat end mill first cuts through the stock's floor along a quarter circle,
    // emptying the rays along its axis and splitting those across it, then a second group
    // crosses that cut: in the tiles both reach, the second group's rays alternate between
    // empty, split and whole ones, and each must be cut by its own material.
    const std::vector<hbkToolPiece> tool = hbkRevolvedTool::MakePieces(FlatEndMill(1.5, 10), "flat");
    const hbkArcMove arc = hbkArcMove::Arc({{6, 0, -6}, {}}, {{0, 6, -6}, {}}, {0, 0, -6}, {0, 0, 1});
    std::vector<hbkLinearMove> through;
    AppendFixedAxisPieces([&](double t) { return arc.At(t); }, PieceCount(arc.Bounds(), ToolExtent(tool), kTolerance),
                          through);
    std::vector<hbkLinearMove> across;
    for (int k = 0; k < 12; ++k) {
        const double t0 = k / 12.0, t1 = (k + 1) / 12.0;
        across.push_back({{7 * t0, 7 * t0 - 1, -2}, {7 * t1, 7 * t1 - 1, -2}, {0, 0, 1}});
    }
    const hbkVec3 lo{-8, -8, -5}, hi{8, 8, 0};
    hbkTriDexelStock oneByOne = BoxStock(lo, hi);
    oneByOne.RemoveLinearMoves(tool, through.data(), through.size());
    oneByOne.RemoveLinearMoves(tool, across.data(), across.size());
    hbkMoveGroups groups = OneGroup(through, uint32_t(tool.size()));
    std::vector<hbkGroupedMove> second;
    for (const hbkLinearMove& m : across) {
        second.push_back({m, 0, uint32_t(tool.size())});
    }
    groups.Add(second);
    hbkTriDexelStock grouped = BoxStock(lo, hi);
    grouped.RemoveMoveGroups(tool, groups);
    ExpectSameStock(oneByOne, grouped, 1e-5, false, "two groups in one call");
    EXPECT_NEAR(Removed(grouped), Removed(oneByOne), 1e-6 * Removed(oneByOne));
    // the second group removes material of its own beside the first's cut
    hbkTriDexelStock firstOnly = BoxStock(lo, hi);
    firstOnly.RemoveLinearMoves(tool, through.data(), through.size());
    EXPECT_GT(Removed(grouped) - Removed(firstOnly), 1.0);
}

TEST(GroupedRemoval, MovesOfOneGroupSweepingDifferentPiecesCutWhatEachCutsAlone) {
    // The moves of one group sweep different ranges of the tool's pieces, of different lengths
    // and in turn (the ray walk keeps each move's pieces in a list of the run's own): each cuts
    // what its pieces cut alone.
    for (const PathCase& c : PathCases()) {
        const uint32_t n = uint32_t(c.tool.size());
        if (n < 2) {
            continue; // one piece: nothing to choose among
        }
        const uint32_t ranges[][2] = {{0, n}, {0, 1}, {1, n}, {n - 1, n}, {0, n - 1}, {1, 2}};
        const std::vector<hbkLinearMove> pieces = PlainPieces(c);
        std::vector<hbkGroupedMove> group;
        hbkTriDexelStock alone = BoxStock({-8, -8, -5}, {8, 8, 0});
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            const uint32_t* r = ranges[k % std::size(ranges)];
            group.push_back({pieces[k], r[0], r[1]});
            const std::vector<hbkToolPiece> sub(c.tool.begin() + r[0], c.tool.begin() + r[1]);
            alone.RemoveLinearMoves(sub, &pieces[k], 1);
        }
        hbkMoveGroups groups;
        groups.Add(group);
        hbkTriDexelStock grouped = BoxStock({-8, -8, -5}, {8, 8, 0});
        grouped.RemoveMoveGroups(c.tool, groups);
        ExpectSameStock(alone, grouped, 1e-5, false, c.name);
        EXPECT_NEAR(Removed(grouped), Removed(alone), 1e-6 * Removed(alone)) << c.name;
        EXPECT_GT(Removed(grouped), 1.0) << c.name;
    }
}

TEST(GroupedRemoval, AnyThreadCountGivesTheSameBits) {
    const std::vector<PathCase> cases = PathCases();
    const auto cut = [&](int threads) {
        hbkTriDexelStock stock = BoxStock({-8, -8, -5}, {8, 8, 0});
        stock.SetThreadCount(threads);
        for (const PathCase& c : cases) {
            stock.RemoveMoveGroups(c.tool, OneGroup(PlainPieces(c), uint32_t(c.tool.size())));
        }
        return stock;
    };
    const hbkTriDexelStock one = cut(1);
    for (int threads : {2, 3, 8}) {
        const hbkTriDexelStock many = cut(threads);
        ExpectSameStock(one, many, 0.0, true, std::to_string(threads) + " threads");
        EXPECT_EQ(one.CurrentVolume(), many.CurrentVolume());
    }
}

TEST(GroupedRemoval, BadMovesAreRefusedBeforeAnythingChanges) {
    const std::vector<hbkToolPiece> tool = hbkRevolvedTool::MakePieces(FlatEndMill(2, 10), "flat");
    const uint32_t n = uint32_t(tool.size());
    const double nan = std::nan("");
    struct Case {
        const char* name;
        hbkGroupedMove bad;
    };
    // the bad move's group stands in by these records: record 0 carries too many poses
    std::vector<hbkBoundAsPiece> records(2);
    records[0].turning.count = kMaxTurningPoses + 1;
    records[1].turning.count = kMaxTurningPoses;
    const auto standingInBy = [&](uint32_t record) {
        hbkGroupedMove m{{{0, 0, -1}, {1, 0, -1}, {0, 0, 1}}, 0, n};
        m.asPiece = record;
        return m;
    };
    const std::vector<Case> cases = {
        {"a piece range beyond the tool", {{{0, 0, -1}, {1, 0, -1}, {0, 0, 1}}, 0, n + 1}},
        {"a piece range that runs backwards", {{{0, 0, -1}, {1, 0, -1}, {0, 0, 1}}, n, 0}},
        {"a position that is not a number", {{{0, nan, -1}, {1, 0, -1}, {0, 0, 1}}, 0, n}},
        {"a zero tool axis", {{{0, 0, -1}, {1, 0, -1}, {0, 0, 0}}, 0, n}},
        {"a position 2^24 pitches away", {{{0, 0, -1}, {1e7, 0, -1}, {0, 0, 1}}, 0, n}},
        {"more poses of a turning run than a bound holds", standingInBy(0)},
        {"a record beyond the list of records", standingInBy(2)},
    };
    for (const Case& c : cases) {
        hbkTriDexelStock stock = BoxStock({-4, -4, -3}, {4, 4, 0});
        const uint64_t stamp = stock.Stamp();
        hbkMoveGroups groups;
        groups.Add({{{{-2, 0, -1}, {2, 0, -1}, {0, 0, 1}}, 0, n}});
        // listed as made (Add would refuse a record beyond the list itself)
        groups.moves.push_back(c.bad);
        groups.asPieces.assign(records.begin(), records.end());
        groups.ends.push_back(groups.moves.size());
        EXPECT_THROW(stock.RemoveMoveGroups(tool, groups), misc::hbException) << c.name;
        EXPECT_EQ(stock.Stamp(), stamp) << c.name;
        EXPECT_EQ(stock.CurrentVolume(), stock.InitialVolume()) << c.name;
    }
}

// A group's records of bounds that stand in are copied beside the list's earlier ones, each
// move numbering its own record in the list, with the pieces shifted; a move that numbers a
// record its group does not hold is refused, the list unchanged.
TEST(GroupedRemoval, AddingAGroupRenumbersTheRecordsItsBoundsStandInBy) {
    const auto record = [](double tolerance, int poses) {
        hbkBoundAsPiece ap;
        ap.tolerance = tolerance;
        ap.turning.count = poses;
        return ap;
    };
    const hbkLinearMove line{{0, 0, -1}, {1, 0, -1}, {0, 0, 1}};
    hbkMoveGroup first;
    first.moves = {{line, 0, 1}, {line, 0, 2, 0.1, 1}, {line, 0, 2}};
    first.moves[1].asPiece = 0;
    first.asPieces = {record(0.01, 3)};
    hbkMoveGroup second;
    second.moves = {{line, 0, 2, 0.1, 2}, {line, 0, 2, 0.1, 1}, {line, 1, 2}, {line, 1, 2}};
    second.moves[0].asPiece = 1; // the records in another order than their moves
    second.moves[1].asPiece = 0;
    second.asPieces = {record(0.02, 5), record(0.03, 7)};
    hbkMoveGroups groups;
    groups.Add(first);
    groups.Add(second.moves.data(), second.moves.size(), second.asPieces.data(), second.asPieces.size(), 3);
    ASSERT_EQ(groups.moves.size(), 7u);
    ASSERT_EQ(groups.asPieces.size(), 3u);
    EXPECT_EQ(std::vector<std::size_t>(groups.ends.begin(), groups.ends.end()), (std::vector<std::size_t>{3, 7}));
    const uint32_t none = kNoAsPiece;
    const std::vector<uint32_t> numbers = {none, 0, none, 1, 2, none, none};
    const std::vector<uint32_t> firstPieces = {0, 0, 0, 3, 3, 4, 4};
    for (std::size_t m = 0; m < groups.moves.size(); ++m) {
        EXPECT_EQ(groups.moves[m].asPiece, numbers[m]) << m;
        EXPECT_EQ(groups.moves[m].firstPiece, firstPieces[m]) << m;
    }
    EXPECT_EQ(groups.asPieces[0].tolerance, 0.01);
    EXPECT_EQ(groups.asPieces[1].tolerance, 0.03);
    EXPECT_EQ(groups.asPieces[1].turning.count, 7);
    EXPECT_EQ(groups.asPieces[2].tolerance, 0.02);
    EXPECT_EQ(groups.asPieces[2].turning.count, 5);
    // a group's record numbers its own list: one beyond it is refused
    hbkMoveGroup bad;
    bad.moves = {{line, 0, 2, 0.1, 0}};
    bad.moves[0].asPiece = 1;
    bad.asPieces = {record(0.01, 3)};
    EXPECT_THROW(groups.Add(bad), misc::hbException);
    EXPECT_EQ(groups.moves.size(), 7u);
    EXPECT_EQ(groups.asPieces.size(), 3u);
    EXPECT_EQ(groups.ends.size(), 2u);
    groups.Clear();
    EXPECT_TRUE(groups.moves.empty() && groups.asPieces.empty() && groups.ends.empty());
}

} // namespace
