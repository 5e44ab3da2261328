// The Parameters command (F1) against the recording engine with a scripted Simulation Settings
// dialog: what the dialog is given, what OK applies (the collision checks above all, which the
// settings file keeps), what Cancel leaves, and the failure that opens the dialog again.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/tests/ScriptedApplicationFixture.h"
#include "engine/api/testing/hbRecordingEngine.h"

namespace {

// Scripts the dialog as a callback that OnParameters runs while the test waits, so every test sets
// its callback first, then calls the command and looks at the document, the engine's recorded
// calls and the frame.
class ParametersCommand : public apptest::ScriptedApplicationTest<CalvexTesting::RecordingEngine> {
protected:
    void SetUp() override {
        ScriptedApplicationTest::SetUp();
        // OnParameters runs the dialog only while a view is active; a test for the other case has
        // to clear this again.
        views.activeView = true;
        // The tests that set 0.5 or -1 therefore ask for a precision that differs from the
        // engine's.
        engine.Answer("GetPrecision", 2.0f);
    }
    // The dialog answers OK after edit changed the values.
    void DialogOk(std::function<void(hbSimulationSettingsDialogValues&)> edit) {
        // The callback runs after DialogOk has returned, so edit is captured by value; a reference
        // to the parameter would dangle.
        views.settingsDialog = [this, edit](hbSimulationSettingsDialogValues& values) {
            // Copied before edit runs, so shown keeps what the command passed in. Its
            // simulationSettings is a pointer, though, and still leads to the live settings.
            shown = values;
            edit(values);
            return hbDialogResult::Ok;
        };
    }

    hbSimulationSettingsDialogValues shown;
};

TEST_F(ParametersCommand, CollisionChecksTickedInTheDialogAreTheDocumentsAndTheSettingsFilesKeepThem) {
    // Set before the command runs, so that finding 0.25 in shown proves the dialog is filled from
    // the document.
    document->collisionTolerance[1] = 0.25f;
    DialogOk([](hbSimulationSettingsDialogValues& values) {
        // Part 1 stays unticked, which tells a part by part transfer from one that switches all
        // four on.
        values.collisionCheck = {1, 0, 1, 1};
        values.collisionTolerance[3] = 0.5f;
        values.rapidCollisionTolerance = 0.75f;
    });
    document->OnParameters();
    EXPECT_EQ(frame.stops, 1);
    // The dialog showed the document's tool behaviour.
    EXPECT_EQ(shown.removesMaterial, (std::array<int, 4>{1, 0, 0, 0}));
    EXPECT_EQ(shown.collisionCheck, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(shown.collisionTolerance[1], 0.25f);
    // The dialog gets the address of the document's own settings, not a copy, so edits through
    // this pointer take effect at once, whatever the answer is.
    EXPECT_EQ(shown.simulationSettings, &document->simulationSettings);
    EXPECT_EQ(shown.targetParameters, nullptr);
    for (int part = 0; part < 4; ++part)
        EXPECT_EQ(document->collisionCheck[part], part != 1) << part;
    EXPECT_EQ(document->collisionTolerance[3], 0.5f);
    EXPECT_EQ(document->rapidCollisionTolerance, 0.75f);
    EXPECT_EQ(frame.statusTexts.back(), L"Parameters set");
    EXPECT_EQ(views.redraws, 1);

    // A new document reads them from the settings file the command wrote.
    apptest::ScriptedViews otherViews;
    CCalvexApplicationSampleDoc other(prompt, frame, otherViews);
    // The path is the only thing handed over, and it has to be set before LoadSettings. The values
    // checked below can't come from the first document's memory.
    other.settingsFilePath = document->settingsFilePath;
    other.LoadSettings();
    EXPECT_TRUE(other.collisionCheck[0]);
    EXPECT_FALSE(other.collisionCheck[1]);
    EXPECT_EQ(other.collisionTolerance[3], 0.5f);
    EXPECT_EQ(other.rapidCollisionTolerance, 0.75f);
}

// One row: the state before the command (the engine's mode and the document's two flags) and the
// position the dialog must show for it.
struct SelectionCase {
    const char* name;
    int32_t engineMode;
    bool split;
    bool visibility;
    // Also the index into kSelectionEngineModes when OK gives the position back.
    int position;
};

// ParametersCommand already brings the gtest base class, so only WithParamInterface is added;
// TestWithParam would bring that base in a second time.
class SelectionPositions : public ParametersCommand, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(SelectionPositions, ShowTheEnginesModeAndGiveItBack) {
    const SelectionCase& c = GetParam();
    engine.Answer("GetSelectionMode", c.engineMode);
    document->splitMode = c.split;
    document->visibilityMode = c.visibility;
    // An empty edit: OK returns the values just as they were shown, so the test covers the way
    // there and back.
    DialogOk([](hbSimulationSettingsDialogValues&) {});
    document->OnParameters();
    EXPECT_EQ(shown.selectionModeIndex, c.position);
    // OK gives the position back: the engine's mode of the table and the document's modes.
    const int32_t expectedMode = kSelectionEngineModes[static_cast<std::size_t>(c.position)];
    // Comparing the whole list also proves that the mode is set exactly once.
    EXPECT_EQ(engine.GetCalls({"SetSelectionMode"}),
              std::vector<std::string>{"SetSelectionMode(" + std::to_string(expectedMode) + ")"});
    // Positions 7 and 8 are held as flags in the document. Any other position must leave both
    // flags false.
    EXPECT_EQ(document->splitMode, c.position == 7);
    EXPECT_EQ(document->visibilityMode, c.position == 8);
}

// Mode numbers are not positions: mode 6 shows at 4 and mode 4 at 6. With the engine at mode 0, a
// set flag decides instead, giving 7 or 8 where the plain row gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, SelectionPositions,
                         ::testing::Values(SelectionCase{"Off", 0, false, false, 0},
                                           SelectionCase{"ZoomDynamic", 6, false, false, 4},
                                           SelectionCase{"KeepPart", 4, false, false, 6},
                                           SelectionCase{"SplitMerge", 0, true, false, 7},
                                           SelectionCase{"Visibility", 0, false, true, 8},
                                           SelectionCase{"UnknownModeShowsOff", 7, false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParametersCommand, CancelAppliesNothingAndWithoutAViewNoDialogRuns) {
    views.settingsDialog = [](hbSimulationSettingsDialogValues& values) {
        // These checks are members of values itself, so after Cancel the command simply doesn't
        // copy them to the document.
        values.collisionCheck = {1, 1, 1, 1};
        return hbDialogResult::Cancelled;
    };
    document->OnParameters();
    EXPECT_FALSE(document->collisionCheck[0]);
    EXPECT_EQ(engine.Count("SetSelectionMode"), 0);
    EXPECT_EQ(engine.Count("SetPrecision"), 0);
    EXPECT_TRUE(frame.statusTexts.empty());

    views.activeView = false;
    // The first half has already opened the dialog, so the count is compared with its value here
    // and not with zero.
    const int dialogs = views.settingsDialogs;
    document->OnParameters();
    EXPECT_EQ(views.settingsDialogs, dialogs);
}

// Settings edited through the pointer are not rolled back on Cancel; the engine hears of them only
// after OK. Code that changes the cancel path must keep both halves.
TEST_F(ParametersCommand, ACustomPrecisionAndModelEditedInTheDialogStayAfterCancelButReachNoEngine) {
    views.settingsDialog = [](hbSimulationSettingsDialogValues& values) {
        values.simulationSettings->SetDataModel(SimulationSettings::fiveAxisWithTurning);
        values.simulationSettings->SetAccuracy(SimulationSettings::custom);
        values.simulationSettings->precision = 0.3f;
        return hbDialogResult::Cancelled;
    };
    document->OnParameters();
    EXPECT_EQ(document->simulationSettings.accuracy, SimulationSettings::custom);
    EXPECT_EQ(document->simulationSettings.precision, 0.3f);
    EXPECT_EQ(document->simulationSettings.effectiveDataModel, 2);
    EXPECT_EQ(engine.Count("SetPrecision"), 0);
    EXPECT_EQ(engine.Count("ResetSimulation"), 0);
}

TEST_F(ParametersCommand, AChangedPrecisionResetsTheEngine) {
    DialogOk([this](hbSimulationSettingsDialogValues& values) { values.simulationSettings->precision = 0.5f; });
    document->OnParameters();
    // Pins the first call and at least one reset, leaving the command free to make further ones.
    EXPECT_EQ(engine.GetCalls({"SetPrecision"}).front(), "SetPrecision(0.5)");
    EXPECT_GE(engine.Count("ResetSimulation"), 1);
    EXPECT_EQ(frame.statusTexts.back(), L"Parameters set");
}

TEST_F(ParametersCommand, APrecisionTheEngineRefusesIsToldAndTheDialogOpensAgain) {
    int runs = 0;
    views.settingsDialog = [&](hbSimulationSettingsDialogValues& values) {
        ++runs;
        // Only the first opening answers OK. The second cancels, which ends the command without
        // another attempt at the engine.
        if (runs == 1) {
            values.simulationSettings->precision = -1.0f;
            return hbDialogResult::Ok;
        }
        return hbDialogResult::Cancelled;
    };
    // The refusal is scripted by call number, so the first SetPrecision throws. The exception's
    // text must turn up behind the command's own words in the box expected below.
    engine.ThrowOn("SetPrecision", 1, [] { throw misc::hbException(20002, misc::hbString(L"precision out of range")); });
    prompt.Expect(L"Parameters can't be set: precision out of range");
    document->OnParameters();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(prompt.shown.back().icon, hbPromptIcon::Exclamation);
}

TEST_F(ParametersCommand, ThreeRefusalsShowThreeBoxesAndOpenTheDialogAgainAtTheSameStackDepth) {
    std::vector<const void*> frames;
    views.settingsDialog = [&](hbSimulationSettingsDialogValues& values) {
        // The address of the callback's own stack frame. If the command called itself after a
        // refusal, each opening would lie deeper and give a different address.
        frames.push_back(__builtin_frame_address(0));
        // The address is stored before this test, so sizes 1 to 3 answer OK and are refused, and
        // the fourth opening cancels.
        if (frames.size() > 3)
            return hbDialogResult::Cancelled;
        values.simulationSettings->precision = -1.0f;
        return hbDialogResult::Ok;
    };
    for (int call = 1; call <= 3; ++call)
        engine.ThrowOn("SetPrecision", call, [] { throw misc::hbException(20002, misc::hbString(L"precision out of range")); });
    for (int box = 0; box < 3; ++box)
        prompt.Expect(L"Parameters can't be set: precision out of range");
    document->OnParameters();
    // Has to stop the test on failure: with no openings recorded, the loop below would check
    // nothing and pass.
    ASSERT_EQ(frames.size(), 4u);
    // Each opening runs from the command's own loop, not nested in the refused one.
    for (const void* opening : frames)
        EXPECT_EQ(opening, frames.front());
}

TEST_F(ParametersCommand, WithoutTheEngineNothingHappens) {
    // The view stays active from SetUp, so the missing engine alone keeps the dialog shut. The
    // command must notice it before it stops the frame, which a normal run does once.
    app->engineLoader.engine = nullptr;
    document->OnParameters();
    EXPECT_EQ(views.settingsDialogs, 0);
    EXPECT_EQ(frame.stops, 0);
}

} // namespace
