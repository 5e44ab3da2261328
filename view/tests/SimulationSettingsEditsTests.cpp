// The Simulation Settings dialog's own reactions: precision, accuracy and data model edited in
// the document's settings at once; thresholds kept per target while the user switches targets.
#include <gtest/gtest.h>

#include "app/hbSimulationSettings.h"
#include "app/hbTargetParameters.h"
#include "foundation/hbException.h"
#include "view/hbSimulationSettingsEdits.h"

namespace {

// The state behind one dialog. The values point at the settings member of the same object, so an
// edit shows at once in d.settings, and a copied Dialog would still edit the first one's settings.
// The stock size of 1000 is the dividend of the computed precisions. A test that needs targets
// sets targetParameters itself.
struct Dialog {
    Dialog() {
        settings.stockSize = 1000;
        settings.SetDataModel(SimulationSettings::threeAxis);
        values.simulationSettings = &settings;
    }
    SimulationSettings settings;
    TargetParameters targets;
    hbSimulationSettingsDialogValues values;
};

TEST(SimulationSettingsEdits, ANonCustomAccuracyShowsTheComputedPrecisionReadOnly) {
    Dialog d;
    d.settings.accuracy = SimulationSettings::high;
    // This 7 must not reach the dialog: with a non-custom accuracy, Init shows the computed value
    // instead.
    d.settings.precision = 7;
    hbSimulationSettingsEdits edits(d.values);
    edits.Init();
    EXPECT_TRUE(edits.PrecisionReadOnly());
    EXPECT_EQ(d.values.precision, 0.5f);  // 1000 / 2000
    edits.AccuracyChanged(SimulationSettings::low);
    // Three-axis low divides by 500: 1000 / 500 = 2.
    EXPECT_EQ(d.values.precision, 2.0f);
    // The data model changes the divisor at once: five-axis low is 1000 / 100.
    edits.DataModelChanged(SimulationSettings::fiveAxisWithTurning);
    EXPECT_EQ(d.values.precision, 10.0f);
    EXPECT_EQ(d.settings.precision, 10.0f);
    // A typed precision is put back.
    d.values.precision = 3;
    edits.PrecisionChanged();
    EXPECT_EQ(d.values.precision, 10.0f);
}

TEST(SimulationSettingsEdits, ACustomPrecisionGoesToTheSettingsWithEveryChange) {
    Dialog d;
    hbSimulationSettingsEdits edits(d.values);
    edits.Init();
    edits.AccuracyChanged(SimulationSettings::custom);
    EXPECT_FALSE(edits.PrecisionReadOnly());
    // With a custom accuracy the typed value is kept, and PrecisionChanged passes it on to the
    // settings.
    d.values.precision = 0.3f;
    edits.PrecisionChanged();
    EXPECT_EQ(d.settings.precision, 0.3f);
    EXPECT_EQ(d.settings.accuracy, SimulationSettings::custom);
}

TEST(SimulationSettingsEdits, SwitchingTargetsStoresTheShownThresholdsFirst) {
    Dialog d;
    // Ids 0 to 11 equal their list positions. Two-digit ids tell number order from text order:
    // sorted as text, "10" would stand right after "1" and not at position 10.
    for (int id = 0; id < 12; ++id)
        d.targets.Insert(id, -0.1f * static_cast<float>(id), 0.1f * static_cast<float>(id), 1, 0, 0, 1);
    d.targets.SetCurrentId(1);
    d.values.targetParameters = &d.targets;
    hbSimulationSettingsEdits edits(d.values);
    edits.Init();
    EXPECT_EQ(d.values.gougeThreshold, -0.1f);
    EXPECT_EQ(edits.TargetPosition(), 1);
    ASSERT_EQ(edits.TargetItems().size(), 12u);
    EXPECT_EQ(edits.TargetItems()[10], L"10");

    // The edit exists only in the dialog values so far. TargetChanged has to store it in target 1
    // before it loads the thresholds of target 10, or the edit would be lost.
    d.values.gougeThreshold = -0.05f;
    edits.TargetChanged(10);
    EXPECT_EQ(d.targets.GetCurrentId(), 10);
    EXPECT_EQ(d.values.excessThreshold, 0.1f * 10);
    EXPECT_TRUE(d.targets.IsChanged());
    // Back on target 1, the edited gouge threshold is there, and the excess threshold is still its
    // own 0.1, not the 1.0 of target 10.
    d.targets.SetCurrentId(1);
    EXPECT_EQ(d.targets.GetGougeThreshold(), -0.05f);
    EXPECT_EQ(d.targets.GetExcessThreshold(), 0.1f);
}

TEST(SimulationSettingsEdits, WithoutTargetsTheListIsEmptyAndWithoutSettingsThereIsNoDialog) {
    Dialog d;
    hbSimulationSettingsEdits edits(d.values);
    EXPECT_TRUE(edits.TargetItems().empty());
    EXPECT_EQ(edits.TargetPosition(), -1);
    edits.TargetChanged(0);  // nothing to switch
    hbSimulationSettingsDialogValues none;
    // The missing settings are refused by the constructor, before Init is called.
    EXPECT_THROW(hbSimulationSettingsEdits{none}, misc::hbException);
}

} // namespace
