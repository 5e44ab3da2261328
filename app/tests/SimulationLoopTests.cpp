// The simulation loop against the recording engine: refresh points, step mode, the end of a
// run, the step parameters, stops, deferred commands, loop mode, errors and collision boxes.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "app/tests/SimulationLoopFixture.h"
#include "foundation/hbException.h"

namespace looptest {
namespace {

// Refresh points register the status updater with the engine and remove it again.
int RefreshPoints(const LoopEngine& engine) { return engine.Count("SetProgressHandler") / 2; }

// One row pairs a job length and two settings with the refresh points they must give. The spacing
// is moves / 100 in integer division, raised to at least 1 and capped at maxBufferedCuts. The
// updateInterval adds points of its own on top, so a move that meets both rules counts twice.
struct RefreshCase {
    const char* name;
    int moves;
    int updateInterval;
    int maxBufferedCuts;
    int expectedRefreshPoints;
};

class RefreshEvery : public SimulationLoop, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(RefreshEvery, MakesARefreshPointEveryRefreshEveryMoves) {
    const RefreshCase& c = GetParam();
    MakeJob(c.moves);
    // The checks below read only call counts, never call texts, which matters for the row with
    // 100000 moves.
    engine.SetCountOnly(true);
    document->maxBufferedCuts = c.maxBufferedCuts;
    frame->updateInterval = c.updateInterval;
    frame->OnPlay();
    EXPECT_EQ(document->currentMove, c.moves);
    // Holds for the row with interval 1 as 250 + 250 / 2 = 375, and for the capped row as 100000 /
    // 10 = 10000.
    EXPECT_EQ(RefreshPoints(engine), c.expectedRefreshPoints);
    EXPECT_EQ(engine.Count("FinishSimulation"), 1);
    EXPECT_FALSE(frame->running);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefreshEvery,
    ::testing::Values(
        // 250 / 100 = 2: every second move; with interval 1 every move adds its own.
        RefreshCase{"Moves250Interval1", 250, 1, INT_MAX, 250 + 125},
        RefreshCase{"Moves250NoInterval", 250, 1000000, INT_MAX, 125},
        // 50 / 100 = 0, raised to 1.
        RefreshCase{"Moves50", 50, 1000000, INT_MAX, 50},
        // 100000 / 100 = 1000, limited to maxBufferedCuts 10.
        RefreshCase{"Moves100000Buffered10", 100000, 1000000, 10, 10000}),
    [](const auto& info) { return std::string(info.param.name); });

// Relies on the frame's default update settings. A job of 250 moves also has refresh points from
// the moves / 100 rule, yet the redraws stay at 250, so those extra points fetch from the engine
// without asking for a picture.
TEST_F(SimulationLoop, CutBasedIntervalOneRedrawsEveryMoveAndOnceAtTheEnd) {
    MakeJob(250);
    frame->OnPlay();
    EXPECT_EQ(views.redraws, 250);
    EXPECT_EQ(views.draws, 1);  // the end picture, drawn at once
}

// A step runs updateInterval moves and then pauses the run instead of finishing it, so the engine
// is told StopSimulation and not FinishSimulation.
TEST_F(SimulationLoop, StepForwardWithIntervalFiveSimulatesMovesZeroToFourAndPauses) {
    MakeJob(20);
    frame->updateInterval = 5;
    frame->OnStepForward();
    EXPECT_EQ(rewind.initialisations, 1);
    // currentMove is the index of the next move to run, while lastSimulatedMove is the one just
    // done. After moves 0 to 4 they are therefore 5 and 4.
    EXPECT_EQ(document->currentMove, 5);
    EXPECT_EQ(document->lastSimulatedMove, 4);
    // Move 0 only sets the engine state; moves 1 to 4 cut.
    EXPECT_EQ(MoveNumbers(), (std::vector<std::string>{"SetMoveNumber(1)", "SetMoveNumber(2)", "SetMoveNumber(3)",
                                                        "SetMoveNumber(4)"}));
    EXPECT_FALSE(frame->running);
    EXPECT_FALSE(frame->step);
    EXPECT_FALSE(frame->started);
    EXPECT_EQ(engine.Count("StopSimulation"), 1);
    EXPECT_EQ(engine.Count("FinishSimulation"), 0);

    // The next step continues at 5 without a new initialisation.
    engine.ClearCalls();
    // The second step starts from currentMove 5 and runs 5 to 9. Its first move is sent to the
    // engine with its number, because only move 0 is treated as a mere starting state.
    frame->OnStepForward();
    EXPECT_EQ(document->currentMove, 10);
    EXPECT_EQ(MoveNumbers().front(), "SetMoveNumber(5)");
    EXPECT_EQ(rewind.initialisations, 1);
}

// After the first run currentMove equals the number of moves, so a second Play has nothing left to
// cut. It still goes through the end of the run: FinishSimulation is called again and the
// finishing line is logged again.
TEST_F(SimulationLoop, PlayOnAFinishedJobRepeatsTheEndOfTheRun) {
    MakeJob(4);
    frame->OnPlay();
    ASSERT_EQ(engine.Count("FinishSimulation"), 1);
    const int cuts = engine.Count("SimulateLinearMove");
    // Capturing starts after the first run, so the log line found below can only come from the
    // second one.
    testing::internal::CaptureStderr();
    frame->OnPlay();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(engine.Count("SimulateLinearMove"), cuts);
    EXPECT_EQ(engine.Count("FinishSimulation"), 2);
    EXPECT_NE(log.find("ZPS: Calculation finished after "), std::string::npos) << log;
    EXPECT_NE(window.statusTexts.back().find(L"BlkNo: 4/4"), std::wstring::npos);
}

TEST_F(SimulationLoop, EndOfRunShowsTheEndBoxWhenNotificationsAreOn) {
    MakeJob(3);
    document->showNotificationWindows = true;
    // The expected box has to be queued before OnPlay, because it is raised and answered inside
    // that call.
    prompt.Expect(L"Reached Simulation End!");
    frame->OnPlay();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].caption.GetText(), L"Simulation End");
    EXPECT_EQ(prompt.shown[0].icon, hbPromptIcon::Warning);
    EXPECT_TRUE(prompt.shown[0].withoutOwner);
}

// In frame-based mode the frame time is the reciprocal of framesPerSecond, here 1 / 25 = 0.04. The
// step length starts at 4 and is lifted to the largest tolerance the engine reports.
TEST_F(SimulationLoop, FrameBasedStartsWithTheFrameTimeAndRaisesTheStepToTheLargestTolerance) {
    MakeJob(3);
    frame->updateMode = 1;
    frame->framesPerSecond = 25;
    double startStep = -1, startFrameTime = -1;
    // GetToleranceD is the last of the six tolerances to be read, so at this moment the step must
    // still have its starting value; it is raised only once all six are known. The test on
    // startStep keeps the first observation from being overwritten.
    engine.SetObserver([&](const std::string& name) {
        if (name == "GetToleranceD" && startStep < 0) {
            startStep = document->stepLength;
            startFrameTime = document->frameTime;
        }
    });
    // Tolerance C is the second one read and exceeds the starting step of 4, so it alone decides
    // the final 7. A loop that looked only at the last value read would miss it.
    engine.Answer("GetToleranceC", 7.0f);
    frame->OnPlay();
    EXPECT_DOUBLE_EQ(startFrameTime, 0.04);
    EXPECT_DOUBLE_EQ(startStep, 4.0);
    EXPECT_DOUBLE_EQ(document->stepLength, 7.0);
    EXPECT_DOUBLE_EQ(document->stepRemaining, 7.0);
    for (double time : document->frameTimeHistory)
        EXPECT_DOUBLE_EQ(time, 0.04);
    // The six tolerances are read once per call, in this order.
    EXPECT_EQ(engine.GetCalls({"GetToleranceA", "GetToleranceB", "GetToleranceC", "GetToleranceD", "GetToleranceE",
                               "GetToleranceF"}),
              (std::vector<std::string>{"GetToleranceA()", "GetToleranceC()", "GetToleranceF()", "GetToleranceE()",
                                        "GetToleranceB()", "GetToleranceD()"}));
}

// Play acts as a switch: pressed while a run is active it stops that run. The move whose pump
// served the press counts as done, so the next Play goes on after it and does not initialise
// again.
TEST_F(SimulationLoop, StopPressedInAMovesPumpStopsOnceAndPlayContinuesAtTheNextMove) {
    MakeJob(10);
    const int k = 4;
    // The pump is called once after each move and its calls count from 1, so the call after move 4
    // is the fifth.
    pump.RunAt(k + 1, [&] { frame->OnPlay(); });  // the pump after move k
    frame->OnPlay();
    EXPECT_EQ(document->currentMove, k + 1);
    EXPECT_EQ(engine.Count("StopSimulation"), 1);
    EXPECT_EQ(engine.Count("FinishSimulation"), 0);
    EXPECT_FALSE(frame->running);

    // Clearing the recorded calls makes the first move number and the finish count below belong to
    // the second run alone.
    engine.ClearCalls();
    frame->OnPlay();
    EXPECT_EQ(MoveNumbers().front(), "SetMoveNumber(" + std::to_string(k + 1) + ")");
    EXPECT_EQ(document->currentMove, 10);
    EXPECT_EQ(engine.Count("FinishSimulation"), 1);
    EXPECT_EQ(rewind.initialisations, 1);
}

// A reset during a run only stops the loop and is remembered. Rewinding at once would set
// currentMove back underneath a loop that is still using it, so the rewind waits for RunDeferred.
TEST_F(SimulationLoop, ResetPressedMidRunRewindsOnlyAfterTheLoopHasReturned) {
    MakeJob(10);
    // Starts at -1 so that the 0 expected later also proves that the pump callback ran.
    int resetsInsideTheRun = -1;
    pump.RunAt(3, [&] {
        frame->ResetSimulation();
        resetsInsideTheRun = rewind.resets;
    });
    frame->OnPlay();
    EXPECT_EQ(resetsInsideTheRun, 0);
    EXPECT_EQ(rewind.resets, 0);
    EXPECT_EQ(engine.Count("ResetSimulation"), 1);  // the initialisation's only
    // The third pump call follows move 2, so the loop stops with 3 as the next move, and that
    // position stands until the deferred reset puts it back to 0.
    EXPECT_EQ(document->currentMove, 3);
    EXPECT_TRUE(frame->HasDeferredWork());
    EXPECT_GE(window.deferredRequests, 1);

    EXPECT_TRUE(frame->RunDeferred());
    EXPECT_EQ(rewind.resets, 1);
    EXPECT_EQ(document->currentMove, 0);
    EXPECT_FALSE(frame->HasDeferredWork());
}

// OnClose refuses while the loop is on the stack, sets closeRequested and lets the run end. The
// frame then closes the window itself before OnPlay returns, with no idle time needed.
// closeRequested lives outside the frame and the fixture, which is why the fixture clears it
// before and after each test.
TEST_F(SimulationLoop, CloseRequestedMidRunClosesTheWindowAfterTheLoop) {
    MakeJob(10);
    bool mayClose = true;
    int closesInsideTheRun = -1;
    pump.RunAt(3, [&] {
        mayClose = frame->OnClose();
        closesInsideTheRun = window.closes;
    });
    frame->OnPlay();
    EXPECT_FALSE(mayClose);
    EXPECT_EQ(closesInsideTheRun, 0);
    EXPECT_TRUE(closeRequested);
    EXPECT_EQ(window.closes, 1);
    EXPECT_EQ(document->currentMove, 3);
    // The close handler then lets the window go.
    EXPECT_TRUE(frame->OnClose());
}

// Unlike a close during a run, this one is not carried out by the frame in this test: the request
// stays recorded, and a second OnClose is let through once loading is over.
TEST_F(SimulationLoop, CloseWhileAProcessDefinitionLoadsIsIgnoredButRemembered) {
    document->loadingProcessDefinition = true;
    EXPECT_FALSE(frame->OnClose());
    EXPECT_TRUE(closeRequested);
    document->loadingProcessDefinition = false;
    EXPECT_TRUE(frame->OnClose());
}

TEST_F(SimulationLoop, PlayInsideALoadsPumpStartsTheRunAfterTheLoad) {
    MakeJob(5);
    {
        // A load in progress, serving events.
        document->loadingProcessDefinition = true;
        // For as long as this object lives the frame takes itself to be called from inside an
        // event pump, so OnPlay only records a start. Leaving the block ends that state.
        hbPumpScope loadPump;
        frame->OnPlay();
        EXPECT_EQ(rewind.initialisations, 0);
        EXPECT_EQ(engine.Count("SimulateLinearMove"), 0);
        // Two conditions hold back deferred work, and each is checked in turn: first the load in
        // progress together with the pump, then the pump alone.
        EXPECT_FALSE(frame->RunDeferred());
        document->loadingProcessDefinition = false;
        EXPECT_FALSE(frame->RunDeferred());  // still inside the pump
    }
    EXPECT_TRUE(frame->HasDeferredWork());
    EXPECT_TRUE(frame->RunDeferred());
    EXPECT_EQ(document->currentMove, 5);
    EXPECT_EQ(engine.Count("FinishSimulation"), 1);
}

// A start that is still waiting is toggled off by a second press, just as a running simulation is,
// so the later RunDeferred finds no run to begin.
TEST_F(SimulationLoop, PlayPressedAgainBeforeADeferredStartCancelsIt) {
    MakeJob(5);
    {
        hbPumpScope pumping;
        frame->OnPlay();
        frame->OnPlay();
    }
    frame->RunDeferred();
    EXPECT_EQ(rewind.initialisations, 0);
    EXPECT_FALSE(frame->running);
}

// Each new run must begin after the previous one has returned. If a run started the next from
// within itself, an endless loop mode would use up the stack.
TEST_F(SimulationLoop, LoopModeRestartsEachRunFromTheSameStackDepth) {
    MakeJob(6);
    // Three runs of six moves, with one pump between two runs: 6 + 1 + 6 + 1 + 6.
    std::vector<const void*> depths;  // per pump call: the stack position of the pump
    // Each callback stores the address of its own stack frame, so equal addresses mean equal call
    // depth. Calls 1 to 6 belong to the first run, 7 lies between runs, 8 to 13 are the second
    // run, 14 lies between again, and 15 to 20 are the third. Counted from 0, the second and third
    // runs start at entries 7 and 14.
    for (int k = 1; k <= 20; ++k)
        pump.RunAt(k, [&] { depths.push_back(__builtin_frame_address(0)); });
    // The count already includes the call being observed, so loop mode is switched off during the
    // third finish and no fourth run follows.
    engine.SetObserver([&](const std::string& name) {
        if (name == "FinishSimulation" && engine.Count("FinishSimulation") == 3)
            frame->loop = false;
    });
    frame->OnDoLoop();
    EXPECT_EQ(engine.Count("FinishSimulation"), 3);
    EXPECT_EQ(rewind.initialisations, 1);
    EXPECT_EQ(rewind.resets, 2);
    ASSERT_EQ(depths.size(), 20u);
    // The second and the third run pump at the same depth: no run nests in the one before.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(depths[7 + i], depths[14 + i]) << "pump " << i;
    // Nothing waits for an idle time: the runs follow one another in the command.
    EXPECT_FALSE(frame->HasDeferredWork());
    EXPECT_FALSE(frame->running);
}

// The second press comes in the pump after move 1. It leaves loop mode and stops the current run,
// so currentMove stays at 2 instead of being rewound for another round.
TEST_F(SimulationLoop, DoLoopPressedAgainEndsLoopMode) {
    MakeJob(6);
    pump.RunAt(2, [&] { frame->OnDoLoop(); });
    frame->OnDoLoop();
    // Works off whatever was put back for idle time, so the checks below would notice a restart
    // that had only been deferred.
    RunIdle();
    EXPECT_FALSE(frame->loop);
    EXPECT_EQ(rewind.resets, 0);
    EXPECT_EQ(document->currentMove, 2);
}

// Each row throws a different kind of exception: the program's own, a standard one, and a plain
// int that only a catch-all can take. The first two show their own message, the last a fixed text.
struct LoopErrorCase {
    const char* name;
    std::function<void()> thrower;
    std::wstring text;
};

class LoopErrors : public SimulationLoop, public ::testing::WithParamInterface<LoopErrorCase> {};

TEST_P(LoopErrors, AFailingCrashRecordFetchStopsTheRunThenShowsTheLoopsBox) {
    MakeJob(6);
    int stopsAtTheBox = -1;
    // Move 0 makes two refresh points; the third is the first of move 1.
    engine.ThrowOn("GetCrashRecords", 3, GetParam().thrower);
    prompt.Expect(GetParam().text);
    frame->OnPlay();
    stopsAtTheBox = engine.Count("StopSimulation");
    EXPECT_EQ(stopsAtTheBox, 1);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text.GetText(), GetParam().text);
    EXPECT_EQ(prompt.shown[0].buttons, hbPromptButtons::Ok);
    EXPECT_FALSE(frame->running);
    EXPECT_FALSE(frame->started);
    // Move 0 was completed and counted. The error came during move 1 before the index advanced, so
    // 1 is still the next move.
    EXPECT_EQ(document->currentMove, 1);
    EXPECT_EQ(engine.Count("FinishSimulation"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LoopErrors,
    ::testing::Values(LoopErrorCase{"Numbered", [] { throw misc::hbException(0, misc::hbString(L"records lost")); },
                                    L"records lost"},
                      LoopErrorCase{"Standard", [] { throw std::runtime_error("no records"); }, L"no records"},
                      LoopErrorCase{"Other", [] { throw 42; },
                                    L"Some serious exception has occurred inside CMainFrame::SimulationLoop() catch "
                                    L"all. Please check code."}),
    [](const auto& info) { return std::string(info.param.name); });

// An error in a single move is handled inside the loop, in contrast to a failing record fetch,
// which ends the run.
TEST_F(SimulationLoop, AFailingMoveIsReportedAndTheLoopGoesOn) {
    MakeJob(6);
    engine.ThrowOn("SimulateLinearMove", 2, [] { throw misc::hbException(0, misc::hbString(L"bad cut")); });
    prompt.Expect(L"bad cut", hbPromptAnswer::Cancel);
    frame->OnPlay();
    EXPECT_EQ(document->currentMove, 6);
    // Six moves give five cuts, as move 0 only sets the state. The failed second cut is included
    // in the five, so it is skipped over and not tried again.
    EXPECT_EQ(engine.Count("SimulateLinearMove"), 5);
    EXPECT_EQ(engine.Count("FinishSimulation"), 1);
}

TEST_F(SimulationLoop, VSyncThatCannotBeSwitchedOffIsAWarning) {
    MakeJob(10);
    engine.vsyncFails = true;
    prompt.Expect(L"Warning: V-Sync could not be disabled. This could decrease the simulation performance.");
    frame->OnPlay();
    // The list holds the whole run, so the switch is attempted just once for ten moves, and its
    // failure gives one warning without stopping the run.
    EXPECT_EQ(engine.GetCalls({"SetVSync"}), std::vector<std::string>{"SetVSync(false)"});
    EXPECT_EQ(document->currentMove, 10);
}

TEST_F(SimulationLoop, TheFirstStartEmptiesTheFrameRateRecorder) {
    MakeJob(3);
    document->frameRateRecorder.AddFrameTime(0.1);
    frame->OnPlay();
    // Empty means both that the old 0.1 entry is gone and that this run, in the default update
    // mode, left no entries of its own.
    EXPECT_TRUE(document->frameRateRecorder.recentFrameTimes.empty());
}

// ---- Collision reports ----

struct CollisionCase {
    const char* name;
    // The bit tested in the record's flags; one record may carry several.
    uint32_t flags;
    // Keeps its trailing space, since the box text puts the phrases directly one after another,
    // followed by a line break.
    std::wstring phrase;
    // A pointer to member, so that the same test body can read or set whichever of the document's
    // four switches belongs to the row.
    bool CCalvexApplicationSampleDoc::*reportSwitch;
};

class CollisionBoxes : public SimulationLoop, public ::testing::WithParamInterface<CollisionCase> {
protected:
    // Queues one answer holding a single record. Successive calls serve successive GetCrashRecords
    // fetches in order. The move number is a float, which is why the box prints 2 as 2.000000.
    void AnswerCrash(uint32_t flags, float move) {
        hbkCrashRecord record;
        record.flags = flags;
        record.moveNumber = move;
        record.toolNumber = 3;
        engine.AnswerOutputs("GetCrashRecords", std::vector<hbkCrashRecord>{record});
    }
};

TEST_P(CollisionBoxes, YesSilencesThatKind) {
    const CollisionCase& c = GetParam();
    MakeJob(6);
    // Two records of the same kind arrive in separate fetches. Only the first may raise a box,
    // naming move 2; the Yes clears the switch before the second one is looked at.
    AnswerCrash(c.flags, 2);
    AnswerCrash(c.flags, 3);
    const std::wstring text = L"Simulation detected that, \n" + c.phrase +
                              L"\ncollided with the actual stock!\n\nTool number   : 3\nMove number : 2.000000\n\n"
                              L"Continue an ignore next? ";
    prompt.Expect(text, hbPromptAnswer::Yes);
    frame->OnPlay();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text.GetText(), text);
    EXPECT_EQ(prompt.shown[0].buttons, hbPromptButtons::YesNo);
    EXPECT_FALSE(document->*c.reportSwitch);
    EXPECT_EQ(document->currentMove, 6);
    // The silenced second record must be discarded too, not left waiting in the list.
    EXPECT_TRUE(frame->collisionReports.empty());
}

// No stops the run but still counts the move at which the box appeared, so a later Play would go
// on at move 1 and not repeat move 0. The switch stays on, so this kind is reported again.
TEST_P(CollisionBoxes, NoAdvancesAndStops) {
    const CollisionCase& c = GetParam();
    MakeJob(6);
    AnswerCrash(c.flags, 0);
    prompt.Expect(c.phrase, hbPromptAnswer::No);
    frame->OnPlay();
    EXPECT_EQ(document->currentMove, 1);
    EXPECT_FALSE(frame->running);
    EXPECT_EQ(engine.Count("StopSimulation"), 1);
    EXPECT_TRUE(document->*c.reportSwitch);
}

// With the switch off beforehand the record neither asks nor interrupts, and the run reaches its
// end.
TEST_P(CollisionBoxes, ASilencedKindShowsNoBox) {
    const CollisionCase& c = GetParam();
    MakeJob(3);
    document->*c.reportSwitch = false;
    AnswerCrash(c.flags, 1);
    frame->OnPlay();
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(document->currentMove, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Bits, CollisionBoxes,
    ::testing::Values(
        CollisionCase{"RapidEdge", 1u, L"during a rapidmove the edge ",
                      &CCalvexApplicationSampleDoc::reportRapidEdgeCollisions},
        CollisionCase{"NonCuttingEdge", 2u, L"the non cutting part of the edge ",
                      &CCalvexApplicationSampleDoc::reportNonCuttingEdgeCollisions},
        CollisionCase{"Arbor", 4u, L"the arbor ", &CCalvexApplicationSampleDoc::reportArborCollisions},
        CollisionCase{"Holder", 8u, L"the Holder ", &CCalvexApplicationSampleDoc::reportHolderCollisions}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimulationLoop, CollisionsFetchedAtTheEndOfARunAreNotShownInTheNextRun) {
    MakeJob(3);
    // The large interval adds no refresh points, and 3 / 100 = 0 is raised to 1, so there is
    // exactly one fetch per move. That places the fourth queued answer at the end of the run.
    frame->updateInterval = 1000;
    document->maxBufferedCuts = 1000;
    // Moves 0 to 2 fetch three times; the fourth fetch is the end of the run.
    for (int i = 0; i < 3; ++i)
        engine.AnswerOutputs("GetCrashRecords", std::vector<hbkCrashRecord>{});
    hbkCrashRecord record;
    record.flags = 8u;
    engine.AnswerOutputs("GetCrashRecords", std::vector<hbkCrashRecord>{record});
    frame->OnPlay();
    ASSERT_EQ(engine.Count("GetCrashRecords"), 4);
    frame->ResetSimulation();
    frame->OnPlay();
    // The list of shown boxes covers both runs, so the late record appeared neither at the end of
    // the first nor during the second.
    EXPECT_TRUE(prompt.shown.empty());
}

// Flags 4 | 8 = 12 give one box, not two, with the phrases in ascending bit order. The single Yes
// applies to every kind named in it, while the switch for rapid moves, whose bit is not set, stays
// on.
TEST_F(SimulationLoop, ACollisionOfTwoKindsNamesBothAndYesSilencesBoth) {
    MakeJob(3);
    hbkCrashRecord record;
    record.flags = 4u | 8u;
    engine.AnswerOutputs("GetCrashRecords", std::vector<hbkCrashRecord>{record});
    prompt.Expect(L"that, \nthe arbor the Holder \ncollided", hbPromptAnswer::Yes);
    frame->OnPlay();
    EXPECT_FALSE(document->reportArborCollisions);
    EXPECT_FALSE(document->reportHolderCollisions);
    EXPECT_TRUE(document->reportRapidEdgeCollisions);
}

} // namespace
} // namespace looptest
