// The Advanced Settings command (F2) against the recording engine with a scripted dialog: what
// the dialog is given, what OK hands the engine (colour only when it changed, the cutting
// tolerance 0 while switched off, both parameter records, the tolerance mode in the
// tool-behaviour record), what Cancel leaves.
#include <gtest/gtest.h>

#include <functional>

#include "app/tests/ScriptedApplicationFixture.h"
#include "engine/api/hbkParameterRecord.h"
#include "engine/api/hbkToolBehaviourRecord.h"
#include "engine/api/testing/hbRecordingEngine.h"

namespace {

// Keeps the records handed over, which the log prints as {}.
class RecordKeepingEngine : public CalvexTesting::RecordingEngine {
public:
    // The base call comes first so the call still reaches the log that Count and GetCalls read. If
    // it throws, recordA keeps its earlier content.
    void SetParameterRecordA(const ParameterRecord& record) override {
        RecordingEngine::SetParameterRecordA(record);
        recordA = record;
    }
    void SetParameterRecordB(const ParameterRecord& record) override {
        RecordingEngine::SetParameterRecordB(record);
        recordB = record;
    }
    void AddMaterial(const ToolBehaviourRecord& record, int32_t tool) override {
        RecordingEngine::AddMaterial(record, tool);
        behaviour = record;
    }
    ParameterRecord recordA, recordB;
    ToolBehaviourRecord behaviour;
};

// The document starts with a colour whose channels do not fall on whole 255ths and with tolerance
// mode 1. That makes both the rounding on the way through the dialog and the offset between dialog
// choice and engine mode visible to the tests.
class AdvancedSettingsCommand : public apptest::ScriptedApplicationTest<RecordKeepingEngine> {
protected:
    void SetUp() override {
        ScriptedApplicationTest::SetUp();
        document->workpieceColor = {1.0f, 0.5f, 0.25f, 0.5f};
        document->toleranceAppliesTo = 1;
    }
    // Scripts a dialog closed with OK. The values are copied to shown before edit runs, so shown
    // holds what the command filled in and not what the user changed. The edit is captured by
    // value because the script runs later, inside OnAdvancedSettings.
    void DialogOk(std::function<void(hbAdvancedSettingsDialogValues&)> edit) {
        views.advancedDialog = [this, edit](hbMotraxCalvex&, hbAdvancedSettingsDialogValues& values) {
            shown = values;
            edit(values);
            return hbDialogResult::Ok;
        };
    }

    hbAdvancedSettingsDialogValues shown;
};

TEST_F(AdvancedSettingsCommand, OkWithoutChangesHandsTheRecordsButNoColour) {
    document->decimationTolerance = 0.25f;
    DialogOk([](hbAdvancedSettingsDialogValues&) {});
    document->OnAdvancedSettings();
    EXPECT_EQ(frame.stops, 1);
    // The colour packed red low, from the channels times 255, truncated.
    EXPECT_EQ(shown.surfaceColor, 0x3F7FFFu);
    // Alpha travels beside the packed colour, not in it: 0x3F7FFF is blue 63, green 127 and red
    // 255, from 0.25, 0.5 and 1.0.
    EXPECT_EQ(shown.surfaceAlpha, 0.5);
    EXPECT_EQ(shown.toleranceAppliesTo, 0);
    // An untouched colour must stay unsent, because the trip through the dialog loses precision:
    // 0.5 becomes 127 and would return as 0.498.
    EXPECT_EQ(engine.Count("SetWorkpieceColor"), 0);
    EXPECT_EQ(engine.Count("InvalidateWorkpiece"), 0);
    // The tool-behaviour record is fetched for tool 0 before it is sent back for the same tool,
    // after both parameter records have gone out.
    EXPECT_EQ(engine.GetCalls({"SetParameterRecordA", "SetParameterRecordB", "GetAddMaterial", "AddMaterial"}),
              (std::vector<std::string>{"SetParameterRecordA({})", "SetParameterRecordB({})", "GetAddMaterial(0)",
                                        "AddMaterial({}, 0)"}));
    const ParameterRecord defaults;
    EXPECT_EQ(engine.recordA.subVolumeSize, 32);
    EXPECT_EQ(engine.recordA.limit, 3.0e38f);
    // The document's decimation tolerance goes into record B alone; record A carries 0 although
    // the document holds 0.25.
    EXPECT_EQ(engine.recordA.decimationTolerance, 0.0f);
    EXPECT_EQ(engine.recordB.decimationTolerance, 0.25f);
    EXPECT_EQ(engine.recordB.flags40[3], defaults.flags40[3]);
    // The dialog counts its choices from 0 and the engine mode from 1, so choice 0 above comes
    // back as mode 1.
    EXPECT_EQ(engine.behaviour.toleranceAppliesTo, 1);
    EXPECT_GE(views.redraws, 1);
}

TEST_F(AdvancedSettingsCommand, AnAlphaAloneSendsColourAndAlphaAndInvalidatesTheWorkpiece) {
    DialogOk([](hbAdvancedSettingsDialogValues& values) { values.surfaceAlpha = 0.75; });
    document->OnAdvancedSettings();
    // Colour and alpha share one engine call, so a new alpha sends the rounded channels too:
    // 127/255 is 0.49803922 and 63/255 is 0.24705882.
    EXPECT_EQ(engine.GetCalls({"SetWorkpieceColor", "InvalidateWorkpiece"}),
              (std::vector<std::string>{"SetWorkpieceColor(1, 0.49803922, 0.24705882, 0.75)", "InvalidateWorkpiece()"}));
    EXPECT_EQ(document->workpieceColor[3], 0.75f);
}

TEST_F(AdvancedSettingsCommand, FullToolGivesModeTwoAndASwitchedOffToleranceGivesZero) {
    DialogOk([](hbAdvancedSettingsDialogValues& values) {
        values.toleranceAppliesTo = 1;  // "Full tool"
        values.cuttingToleranceEnabled = 0;
        values.cuttingTolerance = 0.125f;
        values.testBreakMs = 250;
        values.pulldownOpenBorders = 0;
    });
    document->OnAdvancedSettings();
    EXPECT_EQ(engine.behaviour.toleranceAppliesTo, 2);
    EXPECT_EQ(document->toleranceAppliesTo, 2);
    // Switching the tolerance off sends 0 to the engine, while the document keeps 0.125 for the
    // next time it is switched on.
    EXPECT_EQ(engine.GetCalls({"SetCutParameter"}), (std::vector<std::string>{"SetCutParameter(0)"}));
    EXPECT_EQ(document->cuttingToleranceValue, 0.125f);
    EXPECT_EQ(document->testBreakMs, 250);
    EXPECT_FALSE(document->tryPullDownOpenBorders);

    // The settings file keeps them.
    CCalvexApplicationSampleDoc& reread = *document;
    // The value in memory is cleared first, so the 250 read afterwards can come only from the
    // stored settings.
    reread.testBreakMs = 0;
    reread.LoadSettings();
    EXPECT_EQ(reread.testBreakMs, 250);

    DialogOk([](hbAdvancedSettingsDialogValues& values) { values.cuttingToleranceEnabled = 1; });
    document->OnAdvancedSettings();
    // The log still holds the earlier SetCutParameter(0), hence back(). The script changes nothing
    // but the switch, so 0.125 is the value remembered from the first OK.
    EXPECT_EQ(engine.GetCalls({"SetCutParameter"}).back(), "SetCutParameter(0.125)");
}

TEST_F(AdvancedSettingsCommand, CancelAppliesNothingAndWithoutTheEngineNoDialogRuns) {
    // The script edits the values before it cancels, which shows that the command works on a copy
    // and drops it: 999 does not reach the document.
    views.advancedDialog = [](hbMotraxCalvex&, hbAdvancedSettingsDialogValues& values) {
        values.testBreakMs = 999;
        return hbDialogResult::Cancelled;
    };
    document->OnAdvancedSettings();
    EXPECT_EQ(document->testBreakMs, 0);
    EXPECT_EQ(engine.Count("SetParameterRecordA"), 0);
    EXPECT_EQ(engine.Count("SetCutParameter"), 0);

    app->engineLoader.engine = nullptr;
    document->OnAdvancedSettings();
    // The count stays at the one dialog of the first call, so the missing engine is noticed before
    // a dialog opens.
    EXPECT_EQ(views.advancedDialogs, 1);
}

TEST_F(AdvancedSettingsCommand, AnEngineErrorIsReported) {
    DialogOk([](hbAdvancedSettingsDialogValues&) {});
    // Record A has already been handed over when record B fails. The exception ends the sequence
    // before AddMaterial and is turned into a box inside the command, so it does not reach the
    // test.
    engine.ThrowOn("SetParameterRecordB", 1, [] { throw misc::hbException(0, misc::hbString(L"record refused")); });
    prompt.Expect(L"record refused", hbPromptAnswer::No);
    document->OnAdvancedSettings();
    EXPECT_EQ(engine.Count("AddMaterial"), 0);
}

} // namespace
