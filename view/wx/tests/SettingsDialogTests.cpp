// The Simulation Settings dialog on a display: the values in its controls, the controls read
// back (a tick in "Collision Check" becomes the part's check), a field without a number keeps
// the dialog open, the accuracy and data model lists recompute the precision.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/testing.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "app/hbSimulationSettings.h"
#include "app/hbTargetParameters.h"
#include "app/tests/support/hbScriptedHosts.h"
#include "view/wx/CDlgSettings.h"
#include "view/wx/tests/WxTestSupport.h"

namespace {

// Prepares the values but leaves opening to each test, so that a test can change the settings, or
// add targets, before the dialog fills its controls. The dialog works on the fixture's own
// records: the tests look for its results in values, settings and targets.
class SettingsDialog : public CalvexTest::WxTest {
protected:
    void SetUp() override {
        CalvexTest::WxTest::SetUp();
        // A skip inside the base SetUp returns only from that function, so it has to be asked for
        // here.
        if (IsSkipped())
            return;
        // A round size that keeps the expected precisions easy to check: 1 at medium and 0.5 at
        // high accuracy in the three-axis model, 1.25 at high accuracy in the five-axis model with
        // turning.
        settings.stockSize = 1000;
        settings.SetDataModel(SimulationSettings::threeAxis);
        values.simulationSettings = &settings;
        values.collisionCheck = {0, 1, 0, 0};
        values.rapidCollisionTolerance = 0.25f;
        values.primaryPlane = {{0, 0, 1}, 12.5f, 1};
        // Red is in the lowest byte: 0x40 red, 0x80 green, 0xFF blue, as the swatch test expects.
        values.sectionColor = 0x00FF8040u;
    }
    void TearDown() override {
        // Still null when the test was skipped before Open().
        if (dialog)
            dialog->Destroy();
        prompt.VerifyAllShown();
    }
    CDlgSettings& Open() {
        // The last argument runs the work it is given at once, on the calling thread, so no event
        // loop is needed for it.
        dialog = new CDlgSettings(nullptr, values, prompt, [](const std::function<void()>& work) { work(); });
        return *dialog;
    }
    template <class T>
    T& Control(int id) {
        // The id must belong to a control of class T in the opened dialog; the cast gives null for
        // any other.
        return *dynamic_cast<T*>(dialog->FindWindow(id));
    }

    SimulationSettings settings;
    TargetParameters targets;
    hbSimulationSettingsDialogValues values;
    apptest::ScriptedPrompt prompt;
    CDlgSettings* dialog = nullptr;
};

TEST_F(SettingsDialog, ShowsTheValuesAndReadsTheTickedChecksBack) {
    Open();
    EXPECT_EQ(dialog->GetTitle(), "Simulation Settings");
    EXPECT_FALSE(Control<wxCheckBox>(CDlgSettings::kCollisionCheckIds[0]).GetValue());
    EXPECT_TRUE(Control<wxCheckBox>(CDlgSettings::kCollisionCheckIds[1]).GetValue());
    EXPECT_TRUE(Control<wxCheckBox>(CDlgSettings::kRemovesMaterialIds[0]).GetValue());
    EXPECT_EQ(Control<wxTextCtrl>(CDlgSettings::kRapidCollisionToleranceId).GetValue(), "0.25");
    // Index 3 is the plane's shift and index 4 its tick box, set from the last member of
    // primaryPlane.
    EXPECT_EQ(Control<wxTextCtrl>(CDlgSettings::kPrimaryPlaneIds[3]).GetValue(), "12.5");
    EXPECT_TRUE(Control<wxCheckBox>(CDlgSettings::kPrimaryPlaneIds[4]).GetValue());
    // Medium accuracy of a 1000 mm stock in the three-axis model, read-only.
    EXPECT_EQ(Control<wxTextCtrl>(CDlgSettings::kPrecisionId).GetValue(), "1");
    EXPECT_FALSE(Control<wxTextCtrl>(CDlgSettings::kPrecisionId).IsEditable());
    // No target parameters were given in values, so the target list stays hidden; the test with
    // twelve targets sees it shown.
    EXPECT_FALSE(Control<wxComboBox>(CDlgSettings::kTargetId).IsShown());

    Control<wxCheckBox>(CDlgSettings::kCollisionCheckIds[0]).SetValue(true);
    Control<wxCheckBox>(CDlgSettings::kCollisionCheckIds[3]).SetValue(true);
    // The blanks around the number are accepted. ChangeValue sends no text event, so the number
    // reaches values only through ReadValues.
    Control<wxTextCtrl>(CDlgSettings::kCollisionToleranceIds[3]).ChangeValue(" 0.5 ");
    ASSERT_TRUE(dialog->ReadValues());
    // Started as {0, 1, 0, 0}; boxes 0 and 3 were ticked, and box 1 keeps its tick.
    EXPECT_EQ(values.collisionCheck, (std::array<int, 4>{1, 1, 0, 1}));
    EXPECT_EQ(values.collisionTolerance[3], 0.5f);
    EXPECT_EQ(values.primaryPlane.shift, 12.5f);
    EXPECT_EQ(values.sectionColor, 0x00FF8040u);
}

TEST_F(SettingsDialog, AFieldWithoutANumberIsNamedAndKeepsTheValues) {
    Open();
    // Nothing at all, letters, a trailing letter, two numbers, a decimal comma, and a number
    // beyond the range of float (about 3.4e38): each must be refused, not read up to the first bad
    // character.
    for (const char* text : {"", "abc", "1.5x", "1 2", "3,5", "1e39"}) {
        SCOPED_TRACE(text);
        Control<wxTextCtrl>(CDlgSettings::kSafetyDistanceId).ChangeValue(text);
        // The expected message is scripted before the call that shows it; TearDown verifies that
        // it was shown.
        prompt.Expect(L"Please enter a number for \"Safety Distance\".");
        EXPECT_FALSE(dialog->ReadValues());
    }
    EXPECT_EQ(values.safetyDistance, 0.0f);
    // OK with the bad field keeps the dialog open.
    prompt.Expect(L"\"Safety Distance\"");
    // PressOk closes with Cancel a dialog that OK left open, so this code shows that OK was
    // refused.
    EXPECT_EQ(CalvexTest::PressOk(*dialog), wxID_CANCEL);
}

TEST_F(SettingsDialog, ACustomPrecisionIsReadAloneWhileTypedAndStaysAfterCancel) {
    // Set before Open(), so that the dialog starts with the precision field open to typing.
    settings.accuracy = SimulationSettings::custom;
    settings.precision = 0.7f;
    Open();
    // An unfinished number elsewhere says nothing while the precision is typed.
    Control<wxTextCtrl>(CDlgSettings::kMaxRangeId).ChangeValue("1.");
    Control<wxTextCtrl>(CDlgSettings::kMinRangeId).ChangeValue("-");
    // SetValue, unlike ChangeValue, sends the text event that typing would, and the dialog's
    // handler writes the number straight into settings without ReadValues.
    Control<wxTextCtrl>(CDlgSettings::kPrecisionId).SetValue("0.2");
    EXPECT_EQ(settings.precision, 0.2f);
    Control<wxTextCtrl>(CDlgSettings::kPrecisionId).SetValue("0.2x");  // not a number: kept
    EXPECT_EQ(settings.precision, 0.2f);
    // Neither the unfinished range fields nor the bad precision brought up a message.
    EXPECT_TRUE(prompt.shown.empty());
    // Cancel takes nothing back from the settings.
    wxTEST_DIALOG(EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL), wxExpectDismissableModal<CDlgSettings>(wxID_CANCEL));
    EXPECT_EQ(settings.precision, 0.2f);
    EXPECT_EQ(settings.accuracy, SimulationSettings::custom);
}

TEST_F(SettingsDialog, TheListsOfAccuracyAndDataModelRecomputeThePrecisionAtOnce) {
    Open();
    wxChoice& accuracy = Control<wxChoice>(CDlgSettings::kAccuracyId);
    // Selecting from code sends no event in wx, so the test sends the choice event itself.
    // ProcessEvent runs the handler before it returns, and the results can be checked on the next
    // line.
    accuracy.SetSelection(SimulationSettings::high);
    wxCommandEvent chosen(wxEVT_CHOICE, CDlgSettings::kAccuracyId);
    chosen.SetInt(SimulationSettings::high);
    accuracy.GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(Control<wxTextCtrl>(CDlgSettings::kPrecisionId).GetValue(), "0.5");
    EXPECT_EQ(settings.precision, 0.5f);

    wxChoice& model = Control<wxChoice>(CDlgSettings::kDataModelId);
    model.SetSelection(SimulationSettings::fiveAxisWithTurning);
    wxCommandEvent modelChosen(wxEVT_CHOICE, CDlgSettings::kDataModelId);
    // The accuracy is still high here, so the expected 1.25 belongs to high accuracy in the new
    // model.
    modelChosen.SetInt(SimulationSettings::fiveAxisWithTurning);
    model.GetEventHandler()->ProcessEvent(modelChosen);
    EXPECT_EQ(Control<wxTextCtrl>(CDlgSettings::kPrecisionId).GetValue(), "1.25");  // 1000 / 800

    // Custom: the typed precision goes to the settings.
    accuracy.SetSelection(SimulationSettings::custom);
    chosen.SetInt(SimulationSettings::custom);
    accuracy.GetEventHandler()->ProcessEvent(chosen);
    EXPECT_TRUE(Control<wxTextCtrl>(CDlgSettings::kPrecisionId).IsEditable());
    // The field accepts typing again, and its text event carries 0.3 to the settings at once.
    Control<wxTextCtrl>(CDlgSettings::kPrecisionId).SetValue("0.3");
    EXPECT_EQ(settings.precision, 0.3f);
}

TEST_F(SettingsDialog, TwelveTargetsListInNumericOrderAndPositionTenIsTargetTen) {
    // Target n gets the thresholds -0.01 n and 0.01 n, so the value in a field tells which target
    // it came from: 0.1 is target 10.
    for (int id = 0; id < 12; ++id)
        targets.Insert(id, -0.01f * static_cast<float>(id), 0.01f * static_cast<float>(id), 1, 0, 0, 1);
    targets.SetCurrentId(0);
    values.targetParameters = &targets;
    Open();
    wxComboBox& list = Control<wxComboBox>(CDlgSettings::kTargetId);
    EXPECT_TRUE(list.IsShown());
    ASSERT_EQ(list.GetCount(), 12u);
    // Sorted as text, "10" would come right after "1", at position 2, and choosing position 10
    // would pick another target.
    for (unsigned i = 0; i < 12; ++i)
        EXPECT_EQ(list.GetString(i), wxString::Format("%u", i));
    // Typed while target 0 is current; changing the target below must store it there first.
    Control<wxTextCtrl>(CDlgSettings::kGougeThresholdId).ChangeValue("-0.5");
    list.SetSelection(10);
    wxCommandEvent chosen(wxEVT_COMBOBOX, CDlgSettings::kTargetId);
    chosen.SetInt(10);
    list.GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(targets.GetCurrentId(), 10);
    EXPECT_EQ(Control<wxTextCtrl>(CDlgSettings::kExcessThresholdId).GetValue(), "0.1");
    // Back to target 0 in the record itself, to see that the typed -0.5 was kept for it and not
    // lost with the change of target.
    targets.SetCurrentId(0);
    EXPECT_EQ(targets.GetGougeThreshold(), -0.5f);
}

TEST_F(SettingsDialog, ColourSwatchShowsTheSectionColour) {
    Open();
    wxWindow* swatch = dialog->FindWindow(CDlgSettings::kColorSwatchId);
    ASSERT_NE(swatch, nullptr);
    // 0x00FF8040 taken apart from its lowest byte upwards.
    EXPECT_EQ(swatch->GetBackgroundColour(), wxColour(0x40, 0x80, 0xFF));
    // The colour dialog cancelled keeps the colour.
    wxTEST_DIALOG(
        {
            wxCommandEvent select(wxEVT_BUTTON, CDlgSettings::kSelectColorId);
            dialog->GetEventHandler()->ProcessEvent(select);
        },
        wxExpectDismissableModal<wxColourDialog>(wxID_CANCEL));
    EXPECT_EQ(values.sectionColor, 0x00FF8040u);
}

TEST(NumberFields, ShowWithSixDigitsAndReadInTheCLocale) {
    // 0.1f widened to double is about 0.1000000015; six significant digits hide the difference.
    EXPECT_EQ(hbNumberFields::Text(static_cast<double>(0.1f)), "0.1");
    EXPECT_EQ(hbNumberFields::Text(-2.5), "-2.5");
    // Seven digits are one too many: the number is rounded and shown with an exponent.
    EXPECT_EQ(hbNumberFields::Text(1234567.0), "1.23457e+06");
    EXPECT_EQ(hbNumberFields::Text(42), "42");
    EXPECT_EQ(hbNumberFields::ParseReal(" -0.25 "), -0.25);
    EXPECT_EQ(hbNumberFields::ParseReal("+3"), 3.0);
    EXPECT_FALSE(hbNumberFields::ParseReal("3,5"));
    EXPECT_FALSE(hbNumberFields::ParseReal("+"));
    EXPECT_EQ(hbNumberFields::ParseInt(" 250 "), 250);
    // Refused as a whole, not cut down to 2.
    EXPECT_FALSE(hbNumberFields::ParseInt("2.5"));
    // Above 2147483647, the largest 32-bit int.
    EXPECT_FALSE(hbNumberFields::ParseInt("99999999999"));
}

} // namespace
