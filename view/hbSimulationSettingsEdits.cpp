/*
 * Keeps the dialog's displayed values and the document's settings and target thresholds in step as
 * controls change. Each handler writes the change to the document first and then reads back what
 * the document makes of it. The accuracy decides which way precision flows: from the dialog when
 * it is custom, from the settings otherwise.
 */
#include "view/hbSimulationSettingsEdits.h"

#include "app/hbSimulationSettings.h"
#include "app/hbTargetParameters.h"
#include "foundation/hbException.h"

hbSimulationSettingsEdits::hbSimulationSettingsEdits(hbSimulationSettingsDialogValues& dialogValues)
    : values(dialogValues) {
    // Checked once here because the other methods dereference the pointer without a test.
    if (!values.simulationSettings)
        throw misc::hbException(0, misc::hbString(L"hbSimulationSettingsEdits: the dialog has no simulation settings"));
}

void hbSimulationSettingsEdits::Init() {
    SimulationSettings& settings = *values.simulationSettings;
    // Without targets the thresholds already in the values stay as they are.
    if (TargetParameters* targets = values.targetParameters; targets && !targets->IsEmpty()) {
        values.gougeThreshold = targets->GetGougeThreshold();
        values.excessThreshold = targets->GetExcessThreshold();
    }
    values.precision = settings.precision;
    settings.SetAccuracy(settings.accuracy);
    // Read again because SetAccuracy may just have computed a new precision.
    if (PrecisionReadOnly())
        values.precision = settings.precision;
}

bool hbSimulationSettingsEdits::PrecisionReadOnly() const {
    return values.simulationSettings->accuracy != SimulationSettings::custom;
}

void hbSimulationSettingsEdits::AccuracyChanged(int accuracy) {
    SimulationSettings& settings = *values.simulationSettings;
    settings.SetAccuracy(accuracy);
    if (PrecisionReadOnly())
        values.precision = settings.precision;
}

void hbSimulationSettingsEdits::DataModelChanged(int choice) {
    SimulationSettings& settings = *values.simulationSettings;
    settings.SetDataModel(choice);
    if (PrecisionReadOnly()) {
        // The computed precision depends on the data model, so the unchanged accuracy is applied
        // again after the model is set.
        settings.SetAccuracy(settings.accuracy);
        values.precision = settings.precision;
    }
}

void hbSimulationSettingsEdits::PrecisionChanged() {
    SimulationSettings& settings = *values.simulationSettings;
    if (PrecisionReadOnly())
        values.precision = settings.precision;
    else
        settings.precision = values.precision;
}

void hbSimulationSettingsEdits::TargetChanged(int position) {
    TargetParameters* targets = values.targetParameters;
    if (!targets || targets->IsEmpty())
        return;
    const std::vector<int> ids = targets->GetIds();
    // Also covers a position of -1, which TargetPosition returns when no target matches.
    if (position < 0 || position >= static_cast<int>(ids.size()))
        return;
    // The threshold accessors work on the current target, so edits must be stored before
    // SetCurrentId. Afterwards they would land on the newly chosen target.
    if (values.gougeThreshold != targets->GetGougeThreshold())
        targets->SetGougeThreshold(values.gougeThreshold);
    if (values.excessThreshold != targets->GetExcessThreshold())
        targets->SetExcessThreshold(values.excessThreshold);
    // The position indexes the id list: with ids 2, 5 and 9, position 1 makes target 5 current.
    targets->SetCurrentId(ids[static_cast<std::size_t>(position)]);
    values.gougeThreshold = targets->GetGougeThreshold();
    values.excessThreshold = targets->GetExcessThreshold();
}

// Items follow the order of GetIds, which TargetChanged and TargetPosition also index, so a list
// position means the same target in all three.
std::vector<std::wstring> hbSimulationSettingsEdits::TargetItems() const {
    std::vector<std::wstring> items;
    if (values.targetParameters)
        for (int id : values.targetParameters->GetIds())
            items.push_back(std::to_wstring(id));
    return items;
}

int hbSimulationSettingsEdits::TargetPosition() const {
    if (!values.targetParameters)
        return -1;
    const std::vector<int> ids = values.targetParameters->GetIds();
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == values.targetParameters->GetCurrentId())
            return static_cast<int>(i);
    return -1;
}
