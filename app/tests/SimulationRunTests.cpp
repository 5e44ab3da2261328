// The run as the user meets it, against the recording engine and scripted hosts: what ends
// loop mode, the status during a run, a job replaced during a run, the end of a run and the
// close during a run.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "app/tests/SimulationLoopFixture.h"
#include "foundation/hbTextConversion.h"

namespace looptest {
namespace {

// The pump after every move advances the run timer by 10 ms.
void TenMillisecondsPerMove(apptest::ScriptedPump& pump, double& now, int moves) {
    for (int k = 1; k <= moves; ++k)
        pump.RunAt(k, [&now] { now += 0.01; });
}

int BlockNumber(const std::wstring& status) {
    const std::size_t at = status.find(L"BlkNo: ");
    return at == std::wstring::npos ? -1 : std::stoi(status.substr(at + 7));
}

struct StopperCase {
    const char* name;
    std::function<void(CMainFrame&)> press;
};

class LoopStoppers : public SimulationLoop, public ::testing::WithParamInterface<StopperCase> {};

// In loop mode, a stopper pressed during the second run (in the pump after its fourth move)
// ends the run after that move and no further run starts.
TEST_P(LoopStoppers, EndTheRunWithinOneMove) {
    MakeJob(10);
    // Run 1: pumps 1 to 10, the pump between runs: 11, run 2: pumps 12 on.
    pump.RunAt(15, [&] { GetParam().press(*frame); });
    frame->OnDoLoop();
    EXPECT_EQ(engine.Count("FinishSimulation"), 1);
    EXPECT_EQ(rewind.resets, 1);
    EXPECT_EQ(document->currentMove, 4);
    EXPECT_FALSE(frame->loop);
    EXPECT_FALSE(frame->running);
    EXPECT_FALSE(frame->HasDeferredWork());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoopStoppers,
    ::testing::Values(StopperCase{"DoLoop", [](CMainFrame& frame) { frame.OnDoLoop(); }},
                      StopperCase{"Play", [](CMainFrame& frame) { frame.OnPlay(); }},
                      StopperCase{"Close", [](CMainFrame& frame) { EXPECT_FALSE(frame.OnClose()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimulationLoop, DoLoopPressedDuringTheEndOfARunStartsNoOther) {
    MakeJob(5);
    // The pump between the runs sees the press.
    pump.RunAt(6, [&] { frame->OnDoLoop(); });
    frame->OnDoLoop();
    EXPECT_EQ(engine.Count("FinishSimulation"), 1);
    EXPECT_EQ(rewind.resets, 0);
    EXPECT_FALSE(frame->loop);
}

TEST_F(SimulationLoop, TheStatusShowsTheMoveDuringARunAtMostEveryFiftyMilliseconds) {
    MakeJob(250);
    TenMillisecondsPerMove(pump, now, 250);
    frame->OnPlay();
    std::vector<int> blocks;
    for (const std::wstring& status : window.statusTexts)
        blocks.push_back(BlockNumber(status));
    ASSERT_GE(blocks.size(), 2u);
    // Moves go on while the run goes: the status counts them before the last one.
    EXPECT_GT(blocks.front(), 0);
    EXPECT_LT(blocks.front(), 10);
    EXPECT_EQ(blocks.back(), 250);
    for (std::size_t i = 1; i < blocks.size(); ++i)
        EXPECT_LE(blocks[i - 1], blocks[i]);
    // 2.5 s of run: about one status every 50 ms, never more.
    EXPECT_GE(blocks.size(), 40u);
    EXPECT_LE(blocks.size(), 51u + 1u);
}

TEST_F(SimulationLoop, ThePausedRunAndAStepShowTheirMove) {
    MakeJob(20);
    pump.RunAt(7, [&] { frame->OnPlay(); });
    frame->OnPlay();
    ASSERT_FALSE(window.statusTexts.empty());
    EXPECT_NE(window.statusTexts.back().find(L"BlkNo: 7/20"), std::wstring::npos) << window.statusTexts.back();

    frame->updateInterval = 5;
    frame->OnStepForward();
    EXPECT_NE(window.statusTexts.back().find(L"BlkNo: 12/20"), std::wstring::npos) << window.statusTexts.back();
}

TEST_F(SimulationLoop, AnEmptyJobIsNoneDone) {
    document->currentMove = 0;
    frame->UpdateStatus(*document);
    EXPECT_NE(window.statusTexts.back().find(L"BlkNo: 0/0 (0.00%)"), std::wstring::npos) << window.statusTexts.back();
}

TEST_F(SimulationLoop, TheEndPictureAndTheToolBarComeBeforeTheEndIsReported) {
    MakeJob(5);
    document->showNotificationWindows = true;
    std::vector<std::string> order;
    views.onDraw = [&] { order.push_back("draw"); };
    prompt.Expect(L"Reached Simulation End!");
    engine.SetObserver([&](const std::string& name) {
        if (name == "FinishSimulation")
            order.push_back("finish");
    });
    frame->OnFast();
    EXPECT_EQ(order, (std::vector<std::string>{"finish", "draw"}));
    EXPECT_EQ(window.commandStateUpdates, 1);
    EXPECT_NE(window.statusTexts.back().find(L"BlkNo: 5/5"), std::wstring::npos);
}

// A job replaced during a run: the file dialog first, then the question.
struct ReplaceCase {
    const char* name;
    std::wstring chosen;          // empty: the dialog is cancelled
    hbPromptAnswer answer;        // to the question, when it comes
    bool asked;
    bool opened;
};

class ReplaceDuringARun : public SimulationLoop, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceDuringARun, GoesOnUnlessTheUserChoseAFileAndAgreed) {
    const ReplaceCase& c = GetParam();
    MakeJob(10);
    std::vector<std::wstring> opened;
    int openedInsideTheRun = -1;
    if (c.asked)
        prompt.Expect(L"The simulation is currently running, stop simulation and load application anyway?", c.answer);
    pump.RunAt(3, [&] {
        frame->ReplaceJob([&] { return misc::hbString(c.chosen); },
                          [&](const misc::hbString& path) { opened.push_back(path.GetText()); });
        openedInsideTheRun = static_cast<int>(opened.size());
    });
    frame->OnPlay();
    EXPECT_EQ(openedInsideTheRun, 0);
    if (c.opened) {
        EXPECT_EQ(document->currentMove, 3);
        EXPECT_EQ(engine.Count("FinishSimulation"), 0);
        EXPECT_TRUE(frame->RunDeferred());
        EXPECT_EQ(opened, std::vector<std::wstring>{c.chosen});
    } else {
        EXPECT_EQ(document->currentMove, 10);
        EXPECT_EQ(engine.Count("FinishSimulation"), 1);
        EXPECT_FALSE(frame->HasDeferredWork());
        EXPECT_TRUE(opened.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplaceDuringARun,
                         ::testing::Values(ReplaceCase{"No", L"/jobs/b.nc", hbPromptAnswer::No, true, false},
                                           ReplaceCase{"Yes", L"/jobs/b.nc", hbPromptAnswer::Yes, true, true},
                                           ReplaceCase{"Cancelled", L"", hbPromptAnswer::Yes, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimulationLoop, AJobReplacedYesEndsLoopMode) {
    MakeJob(10);
    prompt.Expect(L"stop simulation and load application anyway?", hbPromptAnswer::Yes);
    int opens = 0;
    pump.RunAt(3, [&] { frame->ReplaceJob({}, [&](const misc::hbString&) { ++opens; }); });
    frame->OnDoLoop();
    EXPECT_FALSE(frame->loop);
    EXPECT_EQ(rewind.resets, 0);
    EXPECT_TRUE(frame->RunDeferred());
    EXPECT_EQ(opens, 1);
}

TEST_F(SimulationLoop, WithoutARunTheJobIsReplacedAtOnce) {
    MakeJob(10);
    int opens = 0;
    EXPECT_TRUE(frame->ReplaceJob([] { return misc::hbString(L"/jobs/c.nc"); }, [&](const misc::hbString&) { ++opens; }));
    EXPECT_EQ(opens, 1);
    EXPECT_FALSE(frame->ReplaceJob([] { return misc::hbString(); }, [&](const misc::hbString&) { ++opens; }));
    EXPECT_EQ(opens, 1);
}

TEST_F(SimulationLoop, AClosingProgramAsksNothingAndSaysWhyTheFrameRatesAreNotWritten) {
    MakeJob(10);
    document->showNotificationWindows = true;  // the end box is not shown either
    frame->OnRecordFrameRates();
    window.frameRateFile = L"/never/written.csv";
    pump.RunAt(4, [&] { EXPECT_FALSE(frame->OnClose()); });
    testing::internal::CaptureStderr();
    frame->OnPlay();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(window.frameRateAsks, 0);
    EXPECT_NE(log.find("ZPS: the recorded frame rates were not written: the program is closing"), std::string::npos)
        << log;
    EXPECT_EQ(window.closes, 1);
    EXPECT_EQ(document->currentMove, 4);
    // The close was told in the status bar while the run stopped.
    bool told = false;
    for (const std::wstring& status : window.statusTexts)
        told = told || status.starts_with(L"Closing: the simulation stops after the current move");
    EXPECT_TRUE(told);
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(SimulationLoop, ClosingAtTheEndOfARunShowsNoEndBox) {
    MakeJob(3);
    document->showNotificationWindows = true;
    pump.RunAt(3, [&] { EXPECT_FALSE(frame->OnClose()); });
    frame->OnPlay();
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(window.closes, 1);
}

TEST_F(SimulationLoop, AFailedLoadLeavesAnEmptyJobThatPlaysWithoutAnotherBox) {
    const std::wstring folder = apptest::MakeTemporaryFolder();
    const std::wstring path = folder + L"broken.nc";
    // Two moves are read before the stock file that is not there stops the interpreter.
    std::FILE* file = std::fopen(misc::WideToNarrow(path).c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("STOCK 0 0 0 10 10 10 ;\nTOOL 4 0 10 ;\nCUT X 5 ;\nCUT Y 5 ;\nSTOCKFILE none.stl ;\n", file);
    std::fclose(file);
    prompt.Expect(L"none.stl", hbPromptAnswer::Cancel);
    EXPECT_EQ(app->OpenDocumentFile(misc::hbString(path)), nullptr);
    EXPECT_TRUE(Job().moves.empty());
    EXPECT_EQ(document->ncFilePath.GetText(), L"");
    const CMainFrame::Enabling play = frame->PlayEnabling();
    EXPECT_FALSE(play.enabled);
    // Play (from the command line, say) finds nothing to do and shows nothing more.
    frame->OnPlay();
    EXPECT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(engine.Count("SimulateLinearMove"), 0);
    EXPECT_NE(window.statusTexts.back().find(L"BlkNo: 0/0 (0.00%)"), std::wstring::npos);
}

} // namespace
} // namespace looptest
