// Collision checks and crash records through the library: single moves over a box stock with
// the flags and move numbers expected, and the same records whether moves are flushed one by
// one or at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CalvexLibrary.h"
#include "EngineTools.h"

namespace calvex_test {
namespace {

// Flute of radius 3 up to 10, a non-cutting shaft of radius 2.5 from 10 to 20, an arbor of
// diameter 20 and length 40 (20 to 60) and a holder of diameter 40 and length 60 (60 to 120).
hbkToolPointer ToolWithHolder() {
    using namespace cadcam;
    Contour flute, shaft;
    AddLine(flute, {0, 0}, {3, 0});
    AddLine(flute, {3, 0}, {3, 10});
    AddLine(flute, {3, 10}, {0, 10});
    AddLine(shaft, {0, 0}, {2.5, 0});
    AddLine(shaft, {2.5, 0}, {2.5, 10});
    AddLine(shaft, {2.5, 10}, {0, 10});
    hbToolShaft::Shaft parts{
        misc::hbAutoPointer<hbToolPartDefinition<double>>(
            new hbCuttingPartDefinition<double>(hbRevolvedSolidDefinition<double>(flute, measures::metric))),
        misc::hbAutoPointer<hbToolPartDefinition<double>>(
            new hbNonCuttingPartDefinition<double>(hbRevolvedSolidDefinition<double>(shaft, measures::metric)))};
    return hbkToolPointer(new hbGenericRevolvedTool(CreateCylindricalHolder(40, 60, measures::metric),
                                                    CreateCylindricalArbor(20, 40, measures::metric), parts,
                                                    measures::metric));
}

constexpr int32_t kToolIndex = 7;

class CalvexCollisionTest : public CalvexEngineTest {
protected:
    // A 100 x 50 x 20 box (top at z = 20) at a pitch of 0.25 mm.
    void Start() {
        engine.SetPrecision(0.25f);
        engine.SetBoxStock({0, 0, 0}, {100, 50, 20}, {}, {});
        engine.SetMoveTool({{ToolWithHolder(), kToolIndex}});
    }
    void SetChecks(bool shaft, bool arbor, bool holder) {
        ToolBehaviourRecord behaviour;
        engine.GetAddMaterial(behaviour, 0);
        behaviour.Part(hbkToolPart::Shaft).collisionCheck = shaft;
        behaviour.Part(hbkToolPart::Arbor).collisionCheck = arbor;
        behaviour.Part(hbkToolPart::Holder).collisionCheck = holder;
        engine.AddMaterial(behaviour, 0);
    }
    std::vector<hbkCrashRecord> Records() {
        std::vector<hbkCrashRecord> records(1);  // replaced
        engine.GetCrashRecords(records);
        return records;
    }
};

TEST_F(CalvexCollisionTest, SingleMovesReportThePartsThatCameTooClose) {
    struct Case {
        std::string what;
        hbkMovePose start, end;
        bool rapid;
        float toleranceD, toleranceE;
        bool arborCheck;
        uint32_t flags;  // 0: no record
    };
    const std::vector<Case> cases = {
        {"a cut within the flute's length", At(-10, 25, 15), At(110, 25, 15), false, 0, 0, true, 0},
        // the flute cuts down from the top to 19.8; the shaft above sweeps the last 0.2 mm
        {"the shaft dips 0.2 mm into the stock", At(-10, 25, 9.8f), At(110, 25, 9.8f), false, 0, 0, true,
         hbkCrashRecord::kNonCuttingEdge},
        // axis at x = 112: the holder (radius 20) overhangs the stock from x = 92, the arbor
        // (radius 10) stays 2 mm beside it; the holder's face 0.05 mm above the top
        {"the holder 0.05 above, tolerance 0.1", At(112, -10, -39.95f), At(112, 60, -39.95f), false, 0.1f, 0, true,
         hbkCrashRecord::kHolder},
        {"the holder 0.05 above, tolerance 0", At(112, -10, -39.95f), At(112, 60, -39.95f), false, 0, 0, true, 0},
        // axis at x = 105: the arbor (radius 10, 5 to 45) reaches 5 mm into the stock's side
        {"an arbor collision", At(105, -10, -15), At(105, 60, -15), false, 0, 0, true, hbkCrashRecord::kArbor},
        {"an arbor collision, its check off", At(105, -10, -15), At(105, 60, -15), false, 0, 0, false, 0},
        {"a rapid through the stock", At(-10, 25, 15), At(110, 25, 15), true, 0, 0, true, hbkCrashRecord::kRapidEdge},
        {"a rapid grazing the top, tolerance 0.05", At(-10, 25, 20.02f), At(110, 25, 20.02f), true, 0, 0.05f, true,
         hbkCrashRecord::kRapidEdge},
        {"a rapid grazing the top, tolerance 0", At(-10, 25, 20.02f), At(110, 25, 20.02f), true, 0, 0, true, 0},
        {"a rapid touching the top", At(-10, 25, 20), At(110, 25, 20), true, 0, 0, true, 0},
        {"a cut 0.02 above the top", At(-10, 25, 20.02f), At(110, 25, 20.02f), false, 0, 0.05f, true, 0},
    };
    float number = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        SetChecks(true, c.arborCheck, true);
        engine.SetToleranceD(c.toleranceD);
        engine.SetToleranceE(c.toleranceE);
        engine.SetRapidMove(c.rapid);
        engine.SetMoveNumber(number);
        engine.SimulateLinearMove(c.start, c.end);
        const std::vector<hbkCrashRecord> records = Records();
        if (c.flags == 0) {
            EXPECT_TRUE(records.empty());
        } else {
            ASSERT_EQ(records.size(), 1u);
            EXPECT_EQ(records[0].flags, c.flags);
            EXPECT_EQ(records[0].moveNumber, number);
            EXPECT_EQ(records[0].toolNumber, kToolIndex);
        }
        EXPECT_TRUE(Records().empty()) << "a second call reports nothing new";
        number += 1.5f;
    }
}

TEST_F(CalvexCollisionTest, ACollidingPartRemovesMaterialOnlyWhenTheRecordSaysSo) {
    // The arbor collision of the table: the arbor reaches 5 mm into the stock's side.
    for (bool removes : {false, true}) {
        SCOPED_TRACE(removes);
        Start();
        ToolBehaviourRecord behaviour;
        engine.GetAddMaterial(behaviour, 0);
        behaviour.Part(hbkToolPart::Arbor).removesMaterial = removes;
        engine.AddMaterial(behaviour, 0);
        engine.SimulateLinearMove(At(105, -10, -15), At(105, 60, -15));
        const float removed = engine.GetInitialVolume() - engine.GetCurrentVolume();
        // 5 mm of the arbor's circle of radius 10 over the whole 50 mm, 15 mm high (5 to 20)
        if (removes)
            EXPECT_GT(removed, 1000.0f);
        else
            EXPECT_EQ(removed, 0.0f);
        ASSERT_EQ(Records().size(), 1u);
    }
}

TEST_F(CalvexCollisionTest, RecordsAreTheSameWhetherMovesAreFlushedOneByOneOrAtOnce) {
    // Move 1 cuts a slot 10 deep along x; move 2 runs 0.2 mm deeper in it, its shaft inside
    // the slot that move 1 cut (no collision, though the stock still holds that material while
    // move 1 is buffered); move 3 crosses the slot along y with the shaft in the material on
    // both sides; move 4 is a rapid back through the stock; move 5 rises out of it.
    const std::vector<std::pair<hbkMovePose, hbkMovePose>> moves = {
        {At(-10, 25, 10), At(110, 25, 10)},   {At(110, 25, 9.8f), At(-10, 25, 9.8f)},
        {At(50, -10, 9.8f), At(50, 60, 9.8f)}, {At(50, 60, 15), At(50, -10, 15)},
        {At(50, -10, 15), At(50, -10, 40)}};
    std::vector<std::vector<hbkCrashRecord>> results;
    std::vector<float> volumes;
    for (bool oneByOne : {true, false}) {
        Start();
        for (std::size_t i = 0; i < moves.size(); ++i) {
            engine.SetRapidMove(i == 3);
            engine.SetMoveNumber(float(i + 1));
            engine.SimulateLinearMove(moves[i].first, moves[i].second);
            if (oneByOne)
                engine.FlushMoves();
        }
        results.push_back(Records());
        volumes.push_back(engine.GetCurrentVolume());
    }
    ASSERT_EQ(results[0].size(), 2u);
    EXPECT_EQ(results[0][0].moveNumber, 3.0f);
    EXPECT_EQ(results[0][0].flags, hbkCrashRecord::kNonCuttingEdge);
    EXPECT_EQ(results[0][1].moveNumber, 4.0f);
    EXPECT_EQ(results[0][1].flags, hbkCrashRecord::kRapidEdge);
    ASSERT_EQ(results[1].size(), results[0].size());
    for (std::size_t i = 0; i < results[0].size(); ++i) {
        EXPECT_EQ(results[1][i].flags, results[0][i].flags);
        EXPECT_EQ(results[1][i].moveNumber, results[0][i].moveNumber);
    }
    EXPECT_EQ(volumes[0], volumes[1]);
}

TEST_F(CalvexCollisionTest, ACurvedMoveCutIntoPiecesGivesOneRecord) {
    // a rapid half circle through the stock, 5 deep: many fixed-axis pieces, one move
    Start();
    engine.SetRapidMove(true);
    engine.SetMoveNumber(12);
    engine.SimulateArcMove(At(30, 25, 15), At(70, 25, 15), {50, 25, 15}, {0, 0, 1});
    const std::vector<hbkCrashRecord> records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].flags, hbkCrashRecord::kRapidEdge);
    EXPECT_EQ(records[0].moveNumber, 12.0f);
}

TEST_F(CalvexCollisionTest, ResetDropsRecordsNotYetFetched) {
    Start();
    engine.SetRapidMove(true);
    engine.SimulateLinearMove(At(-10, 25, 15), At(110, 25, 15));
    engine.ResetSimulation();
    EXPECT_TRUE(Records().empty());
}

} // namespace
} // namespace calvex_test

namespace calvex_test {
namespace {

// Chunk collisions: a bar 100 x 50 x 8 cut in two by a slot at x = 30 (chunk 1: x 0..27,
// chunk 2: x 33..100); the tool of the crash tests (flute 0..10, shaft 10..20, arbor 20..60,
// holder 60..120 above the tip).
class CalvexChunkCollisionTest : public CalvexCollisionTest {
protected:
    void Start() {
        engine.SetPrecision(0.25f);
        engine.SetBoxStock({0, 0, 0}, {100, 50, 8}, {}, {});
        engine.SetMoveTool({{ToolWithHolder(), kToolIndex}});
        engine.SetChunkCollisionCheck(true);
    }
    void Move(float number, const hbkMovePose& start, const hbkMovePose& end) {
        engine.SetMoveNumber(number);
        engine.SimulateLinearMove(start, end);
    }
    void Slot(float number) { Move(number, At(30, -10, -1), At(30, 60, -1)); }
    std::vector<hbkChunkCollisionRecord> ChunkRecords() {
        std::vector<hbkChunkCollisionRecord> records(1);  // replaced
        engine.GetChunkCollisions(records);
        return records;
    }
};

using Lists = std::vector<std::vector<int32_t>>;  // flute, shaft, arbor, holder

Lists ListsOf(const hbkChunkCollisionRecord& r) { return {r.flute, r.shaft, r.arbor, r.holder}; }

TEST_F(CalvexChunkCollisionTest, EachMoveHasARecordOfTheChunksEachPartTouched) {
    struct Case {
        std::string what;
        hbkMovePose start, end;
        float toleranceD;
        Lists expected;
    };
    const std::vector<Case> cases = {
        // the flute cuts into chunk 2; the shaft passes 7 mm above it
        {"a cut in the right part", At(60, -10, 5), At(60, 60, 5), 0, {{2}, {}, {}, {}}},
        {"a cut across both parts", At(-10, 25, 5), At(110, 25, 5), 0, {{1, 2}, {}, {}, {}}},
        // axis at x = -15: the holder (radius 20) overhangs chunk 1 up to x = 5, its face
        // 0.05 above the top
        {"the holder 0.05 above chunk 1, tolerance 0.1", At(-15, -10, -51.95f), At(-15, 60, -51.95f), 0.1f,
         {{}, {}, {}, {1}}},
        {"the holder 0.05 above chunk 1, tolerance 0", At(-15, -10, -51.95f), At(-15, 60, -51.95f), 0, {{}, {}, {}, {}}},
        // the arbor (radius 10, 12..52) reaches x 97..100 of chunk 2 at the stock's side
        {"the arbor beside chunk 2", At(107, -10, -15), At(107, 60, -15), 0, {{}, {}, {2}, {}}},
        {"a move in the air", At(50, -10, 30), At(50, 60, 30), 0, {{}, {}, {}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        Slot(1);
        const std::vector<hbkChunkCollisionRecord> slot = ChunkRecords();
        ASSERT_EQ(slot.size(), 1u);
        EXPECT_EQ(ListsOf(slot[0]), (Lists{{1}, {}, {}, {}})) << "the slot cut the one bar";
        ASSERT_EQ(engine.GetNumberOfChunks(), 2);
        engine.SetToleranceD(c.toleranceD);
        Move(2, c.start, c.end);
        const std::vector<hbkChunkCollisionRecord> records = ChunkRecords();
        ASSERT_EQ(records.size(), 1u);
        Lists lists = ListsOf(records[0]);
        for (auto& list : lists)
            std::sort(list.begin(), list.end());
        EXPECT_EQ(lists, c.expected);
        EXPECT_TRUE(ChunkRecords().empty()) << "handed over once";
    }
}

TEST_F(CalvexChunkCollisionTest, PiecesOfOneMoveShareItsRecordAndTheCheckCanBeSwitchedOff) {
    Start();
    Slot(1);
    Move(2, At(60, -10, 5), At(60, 20, 5));
    Move(2, At(60, 20, 5), At(10, 20, 5));  // the same move number: the same record
    Move(3, At(10, 20, 30), At(10, 40, 30));
    const std::vector<hbkChunkCollisionRecord> records = ChunkRecords();
    ASSERT_EQ(records.size(), 3u);
    Lists second = ListsOf(records[1]);
    std::sort(second[0].begin(), second[0].end());
    EXPECT_EQ(second, (Lists{{1, 2}, {}, {}, {}}));
    EXPECT_EQ(ListsOf(records[2]), (Lists{{}, {}, {}, {}}));

    engine.SetChunkCollisionCheck(false);
    Move(4, At(60, -10, 5), At(60, 60, 5));
    EXPECT_TRUE(ChunkRecords().empty());
    engine.SetChunkCollisionCheck(true);
    Move(5, At(60, -10, 5), At(60, 60, 5));
    engine.ResetSimulation();
    EXPECT_TRUE(ChunkRecords().empty()) << "a reset drops them";
}

} // namespace
} // namespace calvex_test
