// The main frame's commands without wx: the update bar, the status text, the enabling of Play
// and its neighbours, record framerates, and the frame-rate file written when a run stops.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/tests/SimulationLoopFixture.h"

namespace looptest {
namespace {

// One reading of the edit text. All three values are expected in every row, so a mode that writes
// into another mode's value is noticed.
struct SyncCase {
    const char* name;
    int mode;
    std::wstring text;
    int expectedInterval;
    float expectedFramesPerSecond;
    float expectedStepLength;
};

class UpdateBarReading : public SimulationLoop, public ::testing::WithParamInterface<SyncCase> {};

// The starting values 7, 15 and 100 are what a row shows when its text left a value alone.
TEST_P(UpdateBarReading, ReadsTheEditIntoTheModesValue) {
    const SyncCase& c = GetParam();
    frame->updateInterval = 7;
    frame->framesPerSecond = 15;
    frame->stepLength = 100;
    frame->updateMode = c.mode;
    frame->SyncUpdateBar(false, misc::hbString(c.text));
    EXPECT_EQ(frame->updateInterval, c.expectedInterval);
    EXPECT_FLOAT_EQ(frame->framesPerSecond, c.expectedFramesPerSecond);
    EXPECT_FLOAT_EQ(frame->stepLength, c.expectedStepLength);
}

// The modes treat bad input differently. In mode 0, zero, a negative number and plain text all
// give 1, not the previous 7. In modes 1 and 2, zero and plain text keep the old value and the
// sign is dropped, so "-30" gives 30. Mode 3 changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateBarReading,
    ::testing::Values(SyncCase{"CutZero", 0, L"0", 1, 15, 100}, SyncCase{"CutMinus30", 0, L"-30", 1, 15, 100},
                      SyncCase{"CutText", 0, L"abc", 1, 15, 100}, SyncCase{"Cut12", 0, L"12", 12, 15, 100},
                      SyncCase{"FrameZero", 1, L"0", 7, 15, 100}, SyncCase{"FrameMinus30", 1, L"-30", 7, 30, 100},
                      SyncCase{"FrameText", 1, L"abc", 7, 15, 100}, SyncCase{"LengthZero", 2, L"0", 7, 15, 100},
                      SyncCase{"LengthMinus30", 2, L"-30", 7, 15, 30}, SyncCase{"LengthText", 2, L"abc", 7, 15, 100},
                      SyncCase{"OtherMode", 3, L"5", 7, 15, 100}),
    [](const auto& info) { return std::string(info.param.name); });

// Selecting a mode returns the text for the edit: the interval as a whole number, the other two
// with six decimals.
TEST_F(SimulationLoop, UpdateBarWritesTheTextOfTheMode) {
    frame->updateInterval = 4;
    frame->framesPerSecond = 25;
    frame->stepLength = 2.5f;
    EXPECT_EQ(frame->OnUpdateModeSelected(0).GetText(), L"4");
    EXPECT_EQ(frame->OnUpdateModeSelected(1).GetText(), L"25.000000");
    EXPECT_EQ(frame->OnUpdateModeSelected(2).GetText(), L"2.500000");
    EXPECT_EQ(frame->updateMode, 2);
}

TEST_F(SimulationLoop, UpdateButtonsSetOneOrATenthOfTheMoves) {
    MakeJob(9);
    frame->updateInterval = 3;
    // A tenth of 9 moves is 0 in whole numbers, which is no usable interval: the text is empty and
    // the 3 stays.
    EXPECT_EQ(frame->OnUpdateTenTimes().GetText(), L"");
    EXPECT_EQ(frame->updateInterval, 3);
    // MakeJob adds to the 9 moves already there, making 1234, and a tenth of that is 123. The 1225
    // alone would give 122.
    MakeJob(1234 - 9);
    EXPECT_EQ(frame->OnUpdateTenTimes().GetText(), L"123");
    EXPECT_EQ(frame->updateInterval, 123);
    EXPECT_EQ(frame->OnUpdateEveryStep().GetText(), L"1");
    EXPECT_EQ(frame->updateInterval, 1);
}

TEST_F(SimulationLoop, UpdateStatusFormatsTheRun) {
    MakeJob(4);
    Job().moves[1].position = {1.5f, -2.25f, 3};
    document->currentMove = 1;
    document->currentToolIndex = 0;
    // The fixture's clock; the status text shows it as 0.250s.
    now = 0.25;
    frame->UpdateStatus(*document);
    EXPECT_EQ(window.statusTexts.back(),
              L"[3-Axis] BlkNo: 1/4 (25.00%) ToolNo: 0 Pos: (1.50/-2.25/3.00), 0.250s elapsed");
    // The tilt is put on move 2 while the current move is 1, so the axis label is not taken from
    // the move whose position is shown.
    Job().moves[2].orientation = {0, 1, 1};
    frame->UpdateStatus(*document);
    EXPECT_EQ(window.statusTexts.back().substr(0, 9), L"[5-Axis] ");
    // Past the end: the last move's position, three-axis.
    document->currentMove = 4;
    frame->UpdateStatus(*document);
    // The 33 characters end inside "ToolNo", so the check covers the axis label, the count and the
    // percentage.
    EXPECT_EQ(window.statusTexts.back().substr(0, 33), L"[3-Axis] BlkNo: 4/4 (100.00%) Too");
}

// The clock is moved by hand: at 0.01 it is too early to write, at 0.05 the text is written, and
// at 0.07 just 20 ms have passed since then. Three positions thus give one text and one paint
// dispatch.
TEST_F(SimulationLoop, StatusUpdaterWritesAtMostEveryFiftyMilliseconds) {
    MakeJob(2);
    document->currentMove = 0;
    CMainFrame::ScopedStatusUpdater updater(&engine, *frame);
    // Constructing the updater raises the document's busy counter.
    EXPECT_EQ(document->busyCounter, 1);
    now = 0.01;
    EXPECT_EQ(updater.SetPosition(5), 5);
    EXPECT_TRUE(window.statusTexts.empty());
    now = 0.05;
    updater.SetPosition(6);
    now = 0.07;
    updater.SetPosition(7);
    EXPECT_EQ(window.statusTexts.size(), 1u);
    EXPECT_EQ(window.paintDispatches, 1);
    // Step returns the 3 it was given, not a sum with the position 7 set before.
    EXPECT_EQ(updater.Step(3), 3);
    EXPECT_FALSE(updater.IsAborted());
}

struct PlayEnablingCase {
    const char* name;
    int moves;
    int currentMove;
    bool canSimulate;
    bool streamEnded;
    bool expectedEnabled;
};

class PlayEnabling : public SimulationLoop, public ::testing::WithParamInterface<PlayEnablingCase> {};

// Play is shown as checked exactly when it is disabled, so the two flags are opposites in each
// row.
TEST_P(PlayEnabling, IsCheckedExactlyWhenDisabled) {
    const PlayEnablingCase& c = GetParam();
    MakeJob(c.moves);
    document->currentMove = c.currentMove;
    document->playerStreamEnded = c.streamEnded;
    engine.Answer("CanSimulate", c.canSimulate);
    const CMainFrame::Enabling play = frame->PlayEnabling();
    EXPECT_TRUE(play.known);
    EXPECT_EQ(play.enabled, c.expectedEnabled);
    EXPECT_EQ(play.checked, !c.expectedEnabled);
}

// Moves that remain enable Play even if the engine cannot simulate. With none left the engine's
// answer decides, except that an ended record stream disables Play although the engine could go
// on.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayEnabling,
    ::testing::Values(PlayEnablingCase{"MovesRemain", 5, 2, false, false, true},
                      PlayEnablingCase{"NotStarted", 5, -1, false, false, true},
                      PlayEnablingCase{"FinishedEngineCannot", 5, 5, false, false, false},
                      PlayEnablingCase{"FinishedEngineCan", 5, 5, true, false, true},
                      PlayEnablingCase{"RecordEnded", 0, -1, true, true, false},
                      PlayEnablingCase{"NoMovesEngineCannot", 0, -1, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimulationLoop, FastStepLoopAndEngineCommandsEnableAsTheirRulesSay) {
    MakeJob(3);
    document->currentMove = 1;
    EXPECT_TRUE(frame->FastEnabling().enabled);
    frame->running = true;
    EXPECT_FALSE(frame->FastEnabling().enabled);
    frame->loop = true;
    EXPECT_TRUE(frame->LoopEnabling().enabled);
    EXPECT_TRUE(frame->LoopEnabling().checked);
    // With 3 moves, 3 is the position past the last one, and Loop is disabled there although loop
    // and running are still set.
    document->currentMove = 3;
    EXPECT_FALSE(frame->LoopEnabling().enabled);
    EXPECT_TRUE(frame->EngineEnabling().enabled);
    // Without an engine the engine commands and the frame-rate recording are disabled. The pointer
    // is put back at the end, so the fixture is left as it was found.
    app->engineLoader.engine = nullptr;
    EXPECT_FALSE(frame->EngineEnabling().enabled);
    EXPECT_FALSE(frame->RecordFrameRatesEnabling().enabled);
    app->engineLoader.engine = &engine;
}

TEST_F(SimulationLoop, RecordFrameRatesTogglesRecordingAndTheViewsRateText) {
    // Added before recording starts: turning recording on clears the recent times, and this one is
    // not among allFrameTimes at the end.
    document->frameRateRecorder.AddFrameTime(0.1);
    frame->OnRecordFrameRates();
    EXPECT_TRUE(document->frameRateRecorder.recording);
    EXPECT_TRUE(document->showFrameRates);
    EXPECT_TRUE(document->frameRateRecorder.recentFrameTimes.empty());
    EXPECT_TRUE(frame->RecordFrameRatesEnabling().checked);
    document->frameRateRecorder.AddFrameTime(0.1);
    frame->OnRecordFrameRates();
    EXPECT_FALSE(document->showFrameRates);
    EXPECT_EQ(document->frameRateRecorder.allFrameTimes.size(), 1u);
}

TEST_F(SimulationLoop, ARecordingRunWritesTheFrameRateFileWhenItStops) {
    MakeJob(3);
    frame->OnRecordFrameRates();
    // Runs inside OnPlay, while the loop is pumping, so the time falls into the recorded run. It
    // has to be scheduled before OnPlay, which returns when the run has stopped.
    pump.RunAt(1, [&] { document->frameRateRecorder.AddFrameTime(0.025); });
    window.frameRateFile = apptest::MakeTemporaryFolder() + L"rates.csv";
    frame->OnPlay();
    std::ifstream file(std::filesystem::path(window.frameRateFile), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_GT(bytes.size(), 2u);
    // FF FE is the byte order mark of little-endian UTF-16. The size check above it makes sure
    // that text follows the mark.
    EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE", 2));
}

TEST_F(SimulationLoop, AFrameRateFileThatCannotBeOpenedIsReportedByTheLoop) {
    MakeJob(3);
    frame->OnRecordFrameRates();
    // The folder "missing" is not created, so opening the file fails. The prompt must name the
    // path, and the run must still end with started cleared.
    window.frameRateFile = apptest::MakeTemporaryFolder() + L"missing/rates.csv";
    prompt.Expect(L"could not be opened for writing");
    frame->OnPlay();
    EXPECT_NE(prompt.shown[0].text.GetText().find(window.frameRateFile), std::wstring::npos);
    EXPECT_FALSE(frame->started);
}

TEST_F(SimulationLoop, ACancelledFrameRateDialogWritesNothing) {
    MakeJob(3);
    frame->OnRecordFrameRates();
    // An empty path stands for the cancelled dialog. The run is finished with the engine once all
    // the same.
    window.frameRateFile.clear();
    frame->OnPlay();
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(engine.Count("FinishSimulation"), 1);
}

} // namespace
} // namespace looptest
