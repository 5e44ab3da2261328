// Moves cut into pieces of the step length: where the pieces end, what a stop in the middle or
// at the very end leaves, the engagement numbering, the step adaptation and the crash reports.
#include <algorithm>
#include <cmath>

#include "app/tests/MoveSimulationFixture.h"
#include "overlays/hbkArcSweepCutInterpolator.h"

namespace {

using CalvexUtil::hbNCMoveRecord;
using CalvexUtil::hbNCMoveRecordType;
using movetest::Move;
using movetest::MoveSimulation;

// Sets up the conditions for cutting: a running frame and a step length above zero. A test takes
// one away to see moves go whole.
class PartialMoves : public MoveSimulation {
protected:
    void SetUp() override {
        MoveSimulation::SetUp();
        AddTools(1);
        document->currentToolIndex = 0;
        frame.running = true;
        document->stepLength = 3;
        // The length still to go until the next piece ends. It carries over from move to move, so
        // it starts here as one full step.
        document->stepRemaining = 3;
    }
    std::vector<std::string> Linear() const { return engine.GetCalls({"SimulateLinearMove"}); }
    // Builds the expected call for a move along x, leaving the rest of both poses at their
    // defaults. The text comes from the engine's own formatter, so it can be compared exactly.
    static std::string LinearCall(float x0, float x1) {
        hbkMovePose a, b;
        a.position[0] = x0;
        b.position[0] = x1;
        return "SimulateLinearMove(" + CalvexTesting::FormatArgument(a) + ", " + CalvexTesting::FormatArgument(b) + ")";
    }
};

TEST_F(PartialMoves, ATenMillimetreLineInStepsOfThreeEndsAtThreeSixNineAndTen) {
    // The first entry only gives the start pose; Simulate(1) runs the move from entry 0 to entry
    // 1.
    Job().moves = {Move(0, 0, 0), Move(10, 0, 0)};
    Simulate(1);
    EXPECT_EQ(Linear(), (std::vector<std::string>{LinearCall(0, 3), LinearCall(3, 6), LinearCall(6, 9),
                                                  LinearCall(9, 10)}));
    // Pump, redraw and crash query follow each full step, at 3, 6 and 9. The 1 mm left at the end
    // makes a fourth engine call but no fourth pump.
    EXPECT_EQ(pump.calls, 3);
    EXPECT_EQ(views.redraws, 3);
    EXPECT_EQ(engine.Count("GetCrashRecords"), 3);
    // The last millimetre counts towards the next piece.
    EXPECT_NEAR(document->stepRemaining, 2.0, 1e-9);
    EXPECT_EQ(document->lastSimulatedMove, 1);
}

TEST_F(PartialMoves, AStopAfterTheSecondPumpHandsTheRestOverInOneCall) {
    Job().moves = {Move(0, 0, 0), Move(10, 0, 0)};
    // The second pump comes when the tool is at x = 6, so the remaining 4 mm must follow as a
    // single piece; dropping them would leave material uncut.
    pump.RunAt(2, [&] { frame.running = false; });
    Simulate(1);
    EXPECT_EQ(Linear(), (std::vector<std::string>{LinearCall(0, 3), LinearCall(3, 6), LinearCall(6, 10)}));
    EXPECT_EQ(pump.calls, 2);
}

TEST_F(PartialMoves, AStopAtTheVeryEndMakesNoFurtherCall) {
    // 9 mm is exactly three steps, so the third pump comes with nothing left. Handing over a rest
    // regardless would add an empty call from 9 to 9.
    Job().moves = {Move(0, 0, 0), Move(9, 0, 0)};
    pump.RunAt(3, [&] { frame.running = false; });
    Simulate(1);
    EXPECT_EQ(Linear(), (std::vector<std::string>{LinearCall(0, 3), LinearCall(3, 6), LinearCall(6, 9)}));
}

TEST_F(PartialMoves, WithoutAStepLengthOrWhileStoppedAMoveGoesWhole) {
    Job().moves = {Move(0, 0, 0), Move(10, 0, 0), Move(20, 0, 0)};
    // Each condition is tried alone: first running without a step length, then stopped with one.
    document->stepLength = 0;
    Simulate(1);
    frame.running = false;
    document->stepLength = 3;
    Simulate(2);
    EXPECT_EQ(Linear(), (std::vector<std::string>{LinearCall(0, 10), LinearCall(10, 20)}));
    EXPECT_EQ(pump.calls, 0);
}

TEST_F(PartialMoves, AMoveOfNoLengthGoesWholeInsteadOfLoopingOnEmptyPieces) {
    Job().moves = {Move(5, 0, 0), Move(5, 0, 0)};
    // With nothing remaining in the step and no length in the move, a piece would advance by zero
    // and the loop would never reach an end.
    document->stepRemaining = 0;
    Simulate(1);
    EXPECT_EQ(Linear(), std::vector<std::string>{LinearCall(5, 5)});
    EXPECT_EQ(pump.calls, 0);
}

TEST_F(PartialMoves, ACircularMoveEndsAtItsEndPose) {
    hbNCMoveRecord arc = Move(0, 10, 0);
    arc.type = hbNCMoveRecordType::CounterClockwiseCircular;
    Job().moves = {Move(10, 0, 0), arc};
    // 15.7 / 5 gives three full pieces and a rest, hence four calls.
    document->stepLength = document->stepRemaining = 5;  // a quarter of radius 10 is 15.7 mm
    Simulate(1);
    const std::vector<std::string> calls = engine.GetCalls({"SimulateArcMove"});
    ASSERT_EQ(calls.size(), 4u);
    // rfind with position 0 is a test for a prefix: the first piece starts at the move's start
    // pose.
    EXPECT_EQ(calls[0].rfind("SimulateArcMove((10, 0, 0; 1, 0, 0, 0), ", 0), 0u);
    // The last piece must name the programmed end pose itself, not a point computed on the arc, or
    // rounding errors would pass into the next move.
    EXPECT_NE(calls[3].find(", (0, 10, 0; 1, 0, 0, 0), (0, 0, 0), (0, 0, 1))"), std::string::npos) << calls[3];
}

// The sweeps of the pieces add up to the move's sweep; a stop at the very end leaves none.
TEST_F(PartialMoves, AnArcSweepsPiecesAddUpAndAStopAtTheEndLeavesNothing) {
    for (const bool stopAtTheEnd : {false, true}) {
        SCOPED_TRACE(stopAtTheEnd ? "stopped at the end" : "running");
        // The engine, frame and pump are shared by both passes, so the recorded calls, the running
        // flag stopped by a pass and the pump count are put back each time.
        engine.ClearCalls();
        frame.running = true;
        pump.calls = 0;
        hbNCMoveRecord sweep = Move(0, 0, 0);
        sweep.type = hbNCMoveRecordType::CounterClockwiseArcSweep;
        sweep.sweepAngle = 90;
        sweep.heightChange = 2;
        Job().moves = {Move(10, 0, 0), sweep};
        // Three pieces of a third of the length as the interpolator computes it.
        hbkMovePose start;
        start.position[0] = 10;
        const CalvexUtil::hbkArcSweepCutInterpolator path(start, 90, {0, 0, 0}, {0, 0, 1}, 2, 0, false);
        // The step comes from the interpolator because the path also climbs by 2, so its length is
        // not that of the flat quarter circle.
        document->stepLength = document->stepRemaining = double(path.GetLength()) / 3;
        if (stopAtTheEnd)
            pump.RunAt(3, [&] { frame.running = false; });
        Simulate(1);
        const std::vector<std::string> calls = engine.GetCalls({"SimulateArcSweepMove"});
        // While running, a closing call follows the three full pieces; after a stop at the third
        // pump there must be none.
        ASSERT_EQ(calls.size(), stopAtTheEnd ? 3u : 4u);
        // A third of 90 degrees is 30. Only the beginning is compared, so digits after 30 from
        // rounding are accepted.
        EXPECT_EQ(calls[0].rfind("SimulateArcSweepMove((10, 0, 0; 1, 0, 0, 0), 30", 0), 0u) << calls[0];
        EXPECT_EQ(pump.calls, 3);
    }
}

// A document whose job writes an engagement file: the cut numbers it is given.
class EngagementDocument : public CCalvexApplicationSampleDoc {
public:
    using CCalvexApplicationSampleDoc::CCalvexApplicationSampleDoc;
    // Cut numbers in the order they were written.
    std::vector<float> cuts;

protected:
    bool HasEngagementOutput() const override { return true; }
    void WriteEngagementCut(float cut, hbMotraxCalvex&) override { cuts.push_back(cut); }
};

TEST_F(PartialMoves, EachPieceWritesAnEngagementBlockNumberedWithinItsMove) {
    auto owned = std::make_unique<EngagementDocument>(prompt, frame, views);
    // Taken before the move below empties owned; the application owns the document from then on.
    EngagementDocument* engagement = owned.get();
    app->SetDocument(std::move(owned));
    document = engagement;
    AddTools(1);
    // SetUp gave the tool index and step values to the document just replaced, so the new one
    // needs its own.
    document->currentToolIndex = 0;
    document->stepLength = document->stepRemaining = 3;
    Job().moves = {Move(0, 0, 0), Move(0, 0, 0), Move(10, 0, 0)};
    // The numbers are the move's index plus k/4 for pieces k = 0 to 3: 2, 2.25, 2.5 and 2.75. They
    // stay below 3, so they can't run into the next move's.
    Simulate(2);
    // E = ceil((10 - 3) / 3 + 1) = 4 pieces expected; the last block follows the last piece.
    EXPECT_EQ(engagement->cuts, (std::vector<float>{2.0f, 2.25f, 2.5f, 2.75f}));

    engagement->cuts.clear();
    // Uncut, a move writes one block with its bare index.
    document->stepLength = 0;
    Simulate(1);
    EXPECT_EQ(engagement->cuts, std::vector<float>{1.0f});
}

// One frame of the step control: the state before it, the time at which it ends and the state it
// must leave.
struct AdaptCase {
    const char* name;
    double stepBefore;      // mm
    double timer;           // seconds when the piece ends
    double integralBefore;  // stepLengthIntegral
    double stepAfter;
    double integralAfter;
};

class StepAdaptation : public MoveSimulation, public ::testing::WithParamInterface<AdaptCase> {};

// frameTime 0.04 s, the frame started at 1 s.
TEST_P(StepAdaptation, AddsTheMillisecondsAndTheirBoundedIntegral) {
    const AdaptCase& c = GetParam();
    // With a start at 1 s the frame is due at 1.04 s. The error is the milliseconds left until
    // then, negative when late.
    document->frameTime = 0.04;
    document->frameStartTime = 1.0;
    document->stepLength = c.stepBefore;
    document->stepLengthIntegral = c.integralBefore;
    frame.timerSeconds = c.timer;
    document->AdaptStepLength();
    EXPECT_NEAR(document->stepLength, c.stepAfter, 1e-9);
    EXPECT_NEAR(document->stepLengthIntegral, c.integralAfter, 1e-9);
    // The end of this frame is the start of the next; the timer value is taken over unchanged, so
    // it is compared exactly.
    EXPECT_EQ(document->frameStartTime, c.timer);
}

// The new step is the old one plus error plus integral, the integral being clamped first. Ending
// at 1.03 s gives 10, so 4 + 10 + 10 = 24; with 95 before, 105 is cut to 100 and 4 + 10 + 100 =
// 114. At 2.0 s the error is -960 and the sum falls below zero, so the step becomes 0.1.
INSTANTIATE_TEST_SUITE_P(Table, StepAdaptation,
                         ::testing::Values(AdaptCase{"TenMillisecondsEarly", 4, 1.03, 0, 24, 10},
                                           AdaptCase{"IntegralClampedAtPlus100", 4, 1.03, 95, 114, 100},
                                           AdaptCase{"IntegralClampedAtMinus100", 200, 1.05, -95, 90, -100},
                                           AdaptCase{"ANegativeResultGives0.1", 4, 2.0, 0, 0.1, -100},
                                           AdaptCase{"OnTimeKeepsTheStep", 4, 1.04, 0, 4, 0}),
                         [](const ::testing::TestParamInfo<AdaptCase>& info) {
                             std::string name = info.param.name;
                             // gtest allows only letters, digits and underscores in these names,
                             // and one row has a dot in 0.1.
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

TEST_F(MoveSimulation, StepAdaptationDoesNothingOutsideTheFrameBasedMode) {
    // A frame time of 0 switches the adaptation off. The 8 seconds that pass here would otherwise
    // change both the step and the start time.
    document->frameTime = 0;
    document->stepLength = 4;
    document->frameStartTime = 1;
    frame.timerSeconds = 9;
    document->AdaptStepLength();
    EXPECT_EQ(document->stepLength, 4);
    EXPECT_EQ(document->frameStartTime, 1);
}

TEST_F(MoveSimulation, CrashRecordsWithFlagsBecomeCollisionReports) {
    // Keeps its default flags and must be filtered out, so one report results from two records.
    hbkCrashRecord quiet;
    hbkCrashRecord holder;
    // Two bits at once, to show that the report takes over the whole mask.
    holder.flags = hbkCrashRecord::kHolder | hbkCrashRecord::kRapidEdge;
    holder.moveNumber = 12;
    holder.toolNumber = 2;
    engine.AnswerOutputs("GetCrashRecords", std::vector<hbkCrashRecord>{quiet, holder});
    ::testing::internal::CaptureStderr();
    document->FetchCrashReports();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "ZPS: Crash during simulation \n");
    ASSERT_EQ(document->collisionReports.size(), 1u);
    EXPECT_EQ(document->collisionReports[0].flags, holder.flags);
    EXPECT_EQ(document->collisionReports[0].moveNumber, 12.0f);
    EXPECT_EQ(document->collisionReports[0].toolNumber, 2);
    // Fetched records are used up, so a second fetch can't report them again.
    EXPECT_TRUE(document->crashRecords.empty());
    // checkCollidingChunks is not set in this test, and then the engine isn't even asked.
    EXPECT_EQ(engine.Count("GetChunkCollisions"), 0);
}

TEST_F(MoveSimulation, ChunkCollisionsBelongToTheLastMovesUpToTheCurrentOne) {
    document->checkCollidingChunks = true;
    // Three records with the current move at 10 belong to moves 8, 9 and 10: the last record goes
    // with the current move and the others count back from it.
    document->currentMove = 10;
    hbkChunkCollisionRecord first, second, third;
    first.flute = {3, 1};
    first.holder = {7};
    third.arbor = {2, 2};
    engine.AnswerOutputs("GetChunkCollisions", std::vector<hbkChunkCollisionRecord>{first, second, third});
    ::testing::internal::CaptureStderr();
    document->FetchCrashReports();
    const std::string log = ::testing::internal::GetCapturedStderr();
    // Move 9 has an empty record and gets no line. The numbers are sorted, 3, 1 becoming 1, 3, but
    // duplicates stay, as 2, 2 shows.
    EXPECT_EQ(log, "ZPS: Chunk-Collisions move 8: (flute: 1, 3) (holder: 7)\n"
                   "ZPS: Chunk-Collisions move 10: (arbor: 2, 2)\n");
}

TEST_F(MoveSimulation, WithoutAnEngineTheReportsDoNothing) {
    app->engineLoader.engine = nullptr;
    document->checkCollidingChunks = true;
    document->FetchCrashReports();
    // Called directly as well, since FetchCrashReports may return before reaching it; each needs
    // its own check for the engine.
    document->ReportChunkCollisions();
    EXPECT_TRUE(document->collisionReports.empty());
}

} // namespace
