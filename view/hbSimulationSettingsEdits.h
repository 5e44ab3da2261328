#pragma once
// hbSimulationSettingsEdits: the reactions of the "Simulation Settings" dialog to its own
// controls, without wx (the dialog window is view/wx/CDlgSettings.h). It works on the dialog's
// values (app/hbSimulationSettingsDialogValues.h) and, through them, directly on the document's
// SimulationSettings and TargetParameters, which the dialog edits in place (a change stays when
// the dialog is then cancelled).
//
// - Init: the precision from the settings; the accuracy shown applied again (a non-custom
//   accuracy computes the precision from the stock size and the effective data model); with
//   targets, the thresholds of the current target.
// - The precision edit is read-only exactly when the accuracy is not custom.
// - AccuracyChanged, DataModelChanged: into the settings; a non-custom accuracy puts the
//   computed precision into the values.
// - PrecisionChanged: custom accuracy: the values' precision into the settings; otherwise the
//   settings' precision back into the values.
// - TargetChanged: the thresholds shown go to the target shown so far (only a changed value is
//   stored, which marks the record changed), then the new target's thresholds are shown.
#include <string>
#include <vector>

#include "app/hbSimulationSettingsDialogValues.h"

class hbSimulationSettingsEdits {
public:
    // values.simulationSettings must be set; values.targetParameters may be null.
    explicit hbSimulationSettingsEdits(hbSimulationSettingsDialogValues& values);

    void Init();
    bool PrecisionReadOnly() const;
    void AccuracyChanged(int accuracy);
    void DataModelChanged(int choice);
    void PrecisionChanged();
    void TargetChanged(int position);

    // The target list: one item per target id ("%d", ascending), and the current one's
    // position; empty without targets.
    std::vector<std::wstring> TargetItems() const;
    int TargetPosition() const;

    hbSimulationSettingsDialogValues& values;
};
