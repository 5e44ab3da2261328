// The Simulation Settings dialog on a display: the values in its controls, the controls read
// back (a tick in "Collision Check" becomes the part's check), a field without a number keeps
// the dialog open, the accuracy and data model lists recompute the precision.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "app/hbSimulationSettings.h"
#include "app/hbTargetParameters.h"
#include "app/tests/support/hbScriptedHosts.h"
#include "view/wx/CDlgSettings.h"
#include "view/wx/tests/WxTestSupport.h"

namespace {

class SettingsDialog : public CalvexTest::WxTest {
protected:
    void SetUp() override {
        CalvexTest::WxTest::SetUp();
        if (IsSkipped())
            return;
        settings.stockSize = 1000;
        settings.SetDataModel(SimulationSettings::threeAxis);
        values.simulationSettings = &settings;
        values.collisionCheck = {0, 1, 0, 0};
        values.rapidCollisionTolerance = 0.25f;
        values.primaryPlane = {{0, 0, 1}, 12.5f, 1};
        values.sectionColor = 0x00FF8040u;
    }
    void TearDown() override {
        if (dialog)
            dialog->Destroy();
        prompt.VerifyAllShown();
    }
    CDlgSettings& Open() {
        dialog = new CDlgSettings(nullptr, values, prompt, [](const std::function<void()>& work) { work(); });
        return *dialog;
    }
    template <class T>
    T& Control(int id) {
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
    EXPECT_EQ(Control<wxTextCtrl>(CDlgSettings::kPrimaryPlaneIds[3]).GetValue(), "12.5");
    EXPECT_TRUE(Control<wxCheckBox>(CDlgSettings::kPrimaryPlaneIds[4]).GetValue());
    // Medium accuracy of a 1000 mm stock in the three-axis model, read-only.
    EXPECT_EQ(Control<wxTextCtrl>(CDlgSettings::kPrecisionId).GetValue(), "1");
    EXPECT_FALSE(Control<wxTextCtrl>(CDlgSettings::kPrecisionId).IsEditable());
    EXPECT_FALSE(Control<wxComboBox>(CDlgSettings::kTargetId).IsShown());

    Control<wxCheckBox>(CDlgSettings::kCollisionCheckIds[0]).SetValue(true);
    Control<wxCheckBox>(CDlgSettings::kCollisionCheckIds[3]).SetValue(true);
    Control<wxTextCtrl>(CDlgSettings::kCollisionToleranceIds[3]).ChangeValue(" 0.5 ");
    ASSERT_TRUE(dialog->ReadValues());
    EXPECT_EQ(values.collisionCheck, (std::array<int, 4>{1, 1, 0, 1}));
    EXPECT_EQ(values.collisionTolerance[3], 0.5f);
    EXPECT_EQ(values.primaryPlane.shift, 12.5f);
    EXPECT_EQ(values.sectionColor, 0x00FF8040u);
}

TEST_F(SettingsDialog, AFieldWithoutANumberSaysSoAndKeepsTheValues) {
    Open();
    for (const char* text : {"", "abc", "1.5x", "1 2"}) {
        SCOPED_TRACE(text);
        Control<wxTextCtrl>(CDlgSettings::kSafetyDistanceId).ChangeValue(text);
        prompt.Expect(L"Please enter a number.");
        EXPECT_FALSE(dialog->ReadValues());
    }
    EXPECT_EQ(values.safetyDistance, 0.0f);
}

TEST_F(SettingsDialog, TheListsOfAccuracyAndDataModelRecomputeThePrecisionAtOnce) {
    Open();
    wxChoice& accuracy = Control<wxChoice>(CDlgSettings::kAccuracyId);
    accuracy.SetSelection(SimulationSettings::high);
    wxCommandEvent chosen(wxEVT_CHOICE, CDlgSettings::kAccuracyId);
    chosen.SetInt(SimulationSettings::high);
    accuracy.GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(Control<wxTextCtrl>(CDlgSettings::kPrecisionId).GetValue(), "0.5");
    EXPECT_EQ(settings.precision, 0.5f);

    wxChoice& model = Control<wxChoice>(CDlgSettings::kDataModelId);
    model.SetSelection(SimulationSettings::fiveAxisWithTurning);
    wxCommandEvent modelChosen(wxEVT_CHOICE, CDlgSettings::kDataModelId);
    modelChosen.SetInt(SimulationSettings::fiveAxisWithTurning);
    model.GetEventHandler()->ProcessEvent(modelChosen);
    EXPECT_EQ(Control<wxTextCtrl>(CDlgSettings::kPrecisionId).GetValue(), "1.25");  // 1000 / 800

    // Custom: the typed precision goes to the settings.
    accuracy.SetSelection(SimulationSettings::custom);
    chosen.SetInt(SimulationSettings::custom);
    accuracy.GetEventHandler()->ProcessEvent(chosen);
    EXPECT_TRUE(Control<wxTextCtrl>(CDlgSettings::kPrecisionId).IsEditable());
    Control<wxTextCtrl>(CDlgSettings::kPrecisionId).SetValue("0.3");
    EXPECT_EQ(settings.precision, 0.3f);
}

TEST_F(SettingsDialog, NumbersShowWithSixDigitsAndADot) {
    EXPECT_EQ(CDlgSettings::NumberText(0.1f), "0.1");
    EXPECT_EQ(CDlgSettings::NumberText(-2.5f), "-2.5");
    EXPECT_EQ(CDlgSettings::NumberText(1234567.0f), "1.23457e+06");
    EXPECT_EQ(CDlgSettings::ParseNumber(" -0.25 "), -0.25f);
    EXPECT_EQ(CDlgSettings::ParseNumber("+3"), 3.0f);
    EXPECT_FALSE(CDlgSettings::ParseNumber("3,5"));
}

} // namespace
