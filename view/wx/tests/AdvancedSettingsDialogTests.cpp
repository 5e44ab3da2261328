// The Simulation Advanced Settings dialog on a display with the recording engine: the engine's
// memory load shown, handed back only when OK closes the dialog; an alpha outside 0..1 keeps
// the dialog open and the engine untouched; the tolerance edit follows its box; "Full tool" is
// position 1.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "app/tests/support/hbScriptedHosts.h"
#include "engine/api/testing/hbRecordingEngine.h"
#include "view/wx/CDlgAdvancedSettings.h"
#include "view/wx/tests/WxTestSupport.h"

namespace {

// Fixture that opens the dialog on a recording engine, a scripted prompt and known values. The
// dialog works on the fixture's own values, so a test can read after closing what OK wrote.
class AdvancedSettingsDialog : public CalvexTest::WxTest {
protected:
    void SetUp() override {
        CalvexTest::WxTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it is tested again here.
        // dialog then stays null, which TearDown allows for.
        if (IsSkipped())
            return;
        // The answer must be in place before the dialog is built, since the dialog shows the
        // engine's load.
        engine.Answer("GetMemoryLoad", 60.0f);
        values.surfaceAlpha = 0.5;
        values.testBreakMs = 250;
        values.cuttingTolerance = 0.05f;
        // The low byte is red: 0x00102030 has red 0x30, green 0x20 and blue 0x10, the colour the
        // swatch is compared with below.
        values.surfaceColor = 0x00102030u;
        // This guard just runs the work, so an exception is not turned into a report.
        dialog = new CDlgAdvancedSettings(nullptr, engine, values, prompt,
                                          [](const std::function<void()>& work) { work(); });
    }
    void TearDown() override {
        if (dialog)
            dialog->Destroy();
        prompt.VerifyAllShown();
    }
    // id must belong to a control of type T in the dialog.
    template <class T>
    T& Control(int id) {
        return *dynamic_cast<T*>(dialog->FindWindow(id));
    }
    // OK pressed while the dialog runs modally; the code it returned.
    int RunAndPressOk() {
        // ShowModal's result is assigned inside the macro's statement, so the variable has to
        // exist outside it.
        int code = 0;
        wxTEST_DIALOG(code = dialog->ShowModal(),
                      CalvexTest::ExpectModalDoing<CDlgAdvancedSettings>(
                          [](CDlgAdvancedSettings& shown) { return CalvexTest::PressOk(shown); }));
        return code;
    }

    CalvexTesting::RecordingEngine engine;
    hbAdvancedSettingsDialogValues values;
    apptest::ScriptedPrompt prompt;
    CDlgAdvancedSettings* dialog = nullptr;
};

TEST_F(AdvancedSettingsDialog, ShowsTheEnginesMemoryLoadAndTheValues) {
    EXPECT_EQ(dialog->GetTitle(), "Simulation Advanced Settings");
    // The engine's 60.0f is shown without decimals.
    EXPECT_EQ(Control<wxTextCtrl>(CDlgAdvancedSettings::kMemoryLoadId).GetValue(), "60");
    EXPECT_EQ(Control<wxTextCtrl>(CDlgAdvancedSettings::kAlphaId).GetValue(), "0.5");
    EXPECT_EQ(Control<wxTextCtrl>(CDlgAdvancedSettings::kTestBreakId).GetValue(), "250");
    EXPECT_TRUE(Control<wxCheckBox>(CDlgAdvancedSettings::kPulldownId).GetValue());
    EXPECT_EQ(Control<wxChoice>(CDlgAdvancedSettings::kAppliesToId).GetString(1), "Full tool");
    EXPECT_EQ(dialog->FindWindow(CDlgAdvancedSettings::kColorSwatchId)->GetBackgroundColour(), wxColour(0x30, 0x20, 0x10));
    // Opening the dialog only reads the load.
    EXPECT_EQ(engine.Count("SetMemoryLoad"), 0);
}

TEST_F(AdvancedSettingsDialog, TheToleranceEditFollowsItsBox) {
    wxCheckBox& box = Control<wxCheckBox>(CDlgAdvancedSettings::kCuttingToleranceCheckId);
    wxTextCtrl& tolerance = Control<wxTextCtrl>(CDlgAdvancedSettings::kCuttingToleranceId);
    EXPECT_FALSE(box.GetValue());
    EXPECT_FALSE(tolerance.IsEnabled());
    box.SetValue(true);
    // SetValue changes the box without sending an event, so the click is sent by hand; its int of
    // 1 means checked.
    wxCommandEvent clicked(wxEVT_CHECKBOX, CDlgAdvancedSettings::kCuttingToleranceCheckId);
    clicked.SetInt(1);
    box.GetEventHandler()->ProcessEvent(clicked);
    EXPECT_TRUE(tolerance.IsEnabled());
}

TEST_F(AdvancedSettingsDialog, AnAlphaOutsideZeroToOneKeepsTheDialogOpenAndTheEngineUntouched) {
    // The load is changed to a valid 80 as well, so the count of 0 below shows that one bad field
    // holds back the others.
    Control<wxTextCtrl>(CDlgAdvancedSettings::kMemoryLoadId).ChangeValue("80");
    Control<wxTextCtrl>(CDlgAdvancedSettings::kAlphaId).ChangeValue("1.5");
    // The message has to be expected before the dialog runs; TearDown checks that it was shown.
    prompt.Expect(L"Please enter a number between 0 and 1 for \"Surface alpha\".");
    // An accepted OK would return wxID_OK, so this code shows that the refused one did not close
    // the dialog.
    EXPECT_EQ(RunAndPressOk(), wxID_CANCEL);
    EXPECT_EQ(engine.Count("SetMemoryLoad"), 0);
    EXPECT_EQ(values.surfaceAlpha, 0.5);
}

TEST_F(AdvancedSettingsDialog, OkHandsTheShownMemoryLoadAndFullToolIsPositionOne) {
    Control<wxTextCtrl>(CDlgAdvancedSettings::kMemoryLoadId).ChangeValue("80");
    Control<wxChoice>(CDlgAdvancedSettings::kAppliesToId).SetSelection(1);
    Control<wxTextCtrl>(CDlgAdvancedSettings::kTestBreakId).ChangeValue("500");
    EXPECT_EQ(RunAndPressOk(), wxID_OK);
    // Comparing the whole list proves a single call, with the edited 80 and not the 60 first
    // shown.
    EXPECT_EQ(engine.GetCalls({"SetMemoryLoad"}), (std::vector<std::string>{"SetMemoryLoad(80)"}));
    EXPECT_EQ(values.toleranceAppliesTo, 1);
    EXPECT_EQ(values.testBreakMs, 500);
}

TEST_F(AdvancedSettingsDialog, CancelLeavesTheEnginesMemoryLoad) {
    // Without this edit the test could not tell a discarded change from no change.
    Control<wxTextCtrl>(CDlgAdvancedSettings::kMemoryLoadId).ChangeValue("80");
    wxTEST_DIALOG(EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL), wxExpectDismissableModal<CDlgAdvancedSettings>(wxID_CANCEL));
    EXPECT_EQ(engine.Count("SetMemoryLoad"), 0);
}

} // namespace
