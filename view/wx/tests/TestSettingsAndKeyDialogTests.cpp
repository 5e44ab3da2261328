// The "Test settings" dialog (the record copied back only on OK, a tolerance without a number
// named) and the "ZPS Key Words" dialog (the embedded text, read-only).
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "app/tests/support/hbScriptedHosts.h"
#include "view/wx/CKeyDialog.h"
#include "view/wx/CZpsTestDialog.h"
#include "view/wx/tests/WxTestSupport.h"

namespace {

// Run() drives a modal dialog from start to end; tests that only look at the controls build the
// dialog themselves and never show it.
class TestSettingsDialog : public CalvexTest::WxTest {
protected:
    void TearDown() override { prompt.VerifyAllShown(); }
    // Runs the dialog on record; while it runs, edit changes its controls, then OK (or Cancel)
    // is pressed; Cancel closes a dialog that OK left open.
    int Run(hbkTestSettings& settings, std::function<void(wxDialog&)> edit, int button) {
        // A new dialog for each run, filled from the record, so edits cancelled in one run can't
        // leak into the next.
        CZpsTestDialog dialog(nullptr, settings, prompt);
        int code = 0;
        // ShowModal blocks, so the edit and the button press happen in this callback while the
        // dialog is up. OK goes through PressOk to run the dialog's own checks; a returned
        // wxID_CANCEL just dismisses it.
        wxTEST_DIALOG(code = dialog.ShowModal(), CalvexTest::ExpectModalDoing<CZpsTestDialog>([&](CZpsTestDialog& shown) {
                          edit(shown);
                          return button == wxID_CANCEL ? wxID_CANCEL : CalvexTest::PressOk(shown);
                      }));
        return code;
    }
    static void Tick(wxDialog& dialog, int id) { dynamic_cast<wxCheckBox*>(dialog.FindWindow(id))->SetValue(true); }
    static wxTextCtrl& Edit(wxDialog& dialog, int id) { return *dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id)); }

    apptest::ScriptedPrompt prompt;
};

TEST_F(TestSettingsDialog, ANewRecordShowsItsDefaults) {
    hbkTestSettings settings;
    CZpsTestDialog dialog(nullptr, settings, prompt);
    EXPECT_EQ(dialog.GetTitle(), "Test settings");
    EXPECT_EQ(Edit(dialog, CZpsTestDialog::kNailToleranceId).GetValue(), "1e-06");
    EXPECT_EQ(Edit(dialog, CZpsTestDialog::kAngleToleranceId).GetValue(), "0.001");
    // Relies on the ids of the tick boxes following one another from the first to the last.
    for (int id = CZpsTestDialog::kIgnoreMoveNumbersId; id <= CZpsTestDialog::kIgnoreChunkIdId; ++id)
        EXPECT_FALSE(dynamic_cast<wxCheckBox*>(dialog.FindWindow(id))->GetValue()) << id;
    EXPECT_EQ(dynamic_cast<wxCheckBox*>(dialog.FindWindow(CZpsTestDialog::kIgnoreChunkIdId))->GetLabel(),
              "Ignore chunk id:");
}

// The same edits are made twice on one record, first cancelled and then accepted, so the button
// alone makes the difference.
TEST_F(TestSettingsDialog, CancelKeepsTheRecordAndOkCopiesAllTwelveBytes) {
    hbkTestSettings settings;
    const auto edit = [](wxDialog& dialog) {
        Edit(dialog, CZpsTestDialog::kNailToleranceId).ChangeValue("-0.5");
        Edit(dialog, CZpsTestDialog::kAngleToleranceId).ChangeValue("0.25");
        Tick(dialog, CZpsTestDialog::kIgnoreChunkIdId);
        Tick(dialog, CZpsTestDialog::kIgnoreMoveNumbersId);
    };
    EXPECT_EQ(Run(settings, edit, wxID_CANCEL), wxID_CANCEL);
    // Still the default that a new dialog shows as "1e-06", although -0.5 was typed.
    EXPECT_EQ(settings.relativeNailTolerance, 1e-6f);
    EXPECT_EQ(settings.ignoreChunkId, 0);

    EXPECT_EQ(Run(settings, edit, wxID_OK), wxID_OK);
    EXPECT_EQ(settings.relativeNailTolerance, -0.5f);
    EXPECT_EQ(settings.normalAngleTolerance, 0.25f);
    EXPECT_EQ(settings.ignoreMoveNumbers, 1);
    // The two boxes between the ticked ones stay 0, which would show a tick stored in the wrong
    // member.
    EXPECT_EQ(settings.ignoreCollisionStatus, 0);
    EXPECT_EQ(settings.ignoreAdditionalValue, 0);
    EXPECT_EQ(settings.ignoreChunkId, 1);
}

TEST_F(TestSettingsDialog, ATolerenceWithoutANumberIsNamedAndTheRecordStays) {
    hbkTestSettings settings;
    prompt.Expect(L"Please enter a number for \"Normal angle tolerance (rad)\".");
    // OK is refused for the bad angle, and the Cancel that follows gives the code.
    EXPECT_EQ(Run(
                  settings,
                  [](wxDialog& dialog) {
                      // A valid number in the other field: it must not reach the record either,
                      // since the copy is made for all fields or none.
                      Edit(dialog, CZpsTestDialog::kNailToleranceId).ChangeValue("0.5");
                      // A number followed by text is no number; the 0.1 isn't taken from it.
                      Edit(dialog, CZpsTestDialog::kAngleToleranceId).ChangeValue("0.1 rad");
                  },
                  wxID_OK),
              wxID_CANCEL);
    EXPECT_EQ(settings.relativeNailTolerance, 1e-6f);
}

TEST(KeyDialog, ShowsTheEmbeddedKeyWordsReadOnly) {
    // A plain TEST without the fixture, so wx has to be started here before a dialog can be made.
    if (!CalvexTest::StartWx())
        GTEST_SKIP() << "no display";
    const wxString text = CKeyDialog::EmbeddedText();
    // The line ends on both sides make this match a whole line, not a part of a longer key word.
    EXPECT_NE(text.Find("\nARCCUT\n"), wxNOT_FOUND) << text.Left(40);
    // Lines end with a newline alone, the form in which a wx text control returns its text, so the
    // comparison with GetValue below can hold.
    EXPECT_EQ(text.Find('\r'), wxNOT_FOUND);
    CKeyDialog dialog(nullptr, text);
    EXPECT_EQ(dialog.GetTitle(), "ZPS Key Words");
    auto* edit = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CKeyDialog::kTextId));
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->IsEditable());
    EXPECT_TRUE(edit->IsMultiLine());
    EXPECT_EQ(edit->GetValue(), text);
    wxTEST_DIALOG(EXPECT_EQ(dialog.ShowModal(), wxID_OK), wxExpectDismissableModal<CKeyDialog>(wxID_OK));
}

} // namespace
