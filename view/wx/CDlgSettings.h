#pragma once
// CDlgSettings: the modal "Simulation Settings" dialog of the Parameters command (F1). It shows
// and edits the dialog values (app/hbSimulationSettingsDialogValues.h): data model, accuracy and
// precision (edited in the document's SimulationSettings at once), selection mode, turning
// spindle mode, the tool behaviour of flute, shaft, arbor and holder (removes material,
// collision check, safety distance check, adds material, collision tolerance), the rapid
// collision tolerance and the safety distance, both section planes with fill, half-spaces and
// colour, and the deviation parameters with the thresholds of each target. Its reactions to its
// own controls are hbSimulationSettingsEdits (view/).
//
// Sizers lay the groups out in the order of the dialog template 135; the control ids are the
// template's (kDataModelId, kCollisionCheckIds, ...). The values go into the controls when the
// dialog is made; OK reads them back: a number field that does not hold exactly one number is
// named in a message through the prompt, takes the focus, and the dialog stays open. Numbers
// are shown and read in the C locale (hbNumberFields). With a custom accuracy each change of the
// precision text reads that one field into the settings (an unfinished number elsewhere is no
// matter until OK).
#include <array>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "app/hbSimulationSettingsDialogValues.h"
#include "view/hbSimulationSettingsEdits.h"
#include "view/wx/hbNumberFields.h"
#include "view/wx/hbWxGuard.h"

class hbPrompt;

class CDlgSettings : public wxDialog {
public:
    static constexpr int kPrecisionId = 1003;
    static constexpr int kPrecisionSpinId = 1002;
    static constexpr int kDataModelId = 1009;
    static constexpr int kAccuracyId = 1047;
    static constexpr int kSelectionId = 1010;
    static constexpr int kTargetId = 1060;
    static constexpr std::array<int, 3> kSpindleIds{1067, 1068, 1069};
    static constexpr std::array<int, 4> kRemovesMaterialIds{1018, 1024, 1025, 1026};
    static constexpr std::array<int, 4> kAddsMaterialIds{1027, 1028, 1029, 1030};
    static constexpr std::array<int, 4> kCollisionCheckIds{1031, 1032, 1033, 1037};
    static constexpr std::array<int, 4> kSafetyDistanceCheckIds{1038, 1051, 1052, 1053};
    static constexpr std::array<int, 4> kCollisionToleranceIds{1054, 1055, 1056, 1057};
    static constexpr int kRapidCollisionToleranceId = 1058;
    static constexpr int kSafetyDistanceId = 1059;
    static constexpr std::array<int, 5> kPrimaryPlaneIds{1019, 1020, 1021, 1022, 1023};    // x, y, z, shift, enable
    static constexpr std::array<int, 5> kSecondaryPlaneIds{1039, 1040, 1041, 1042, 1043};  // x, y, z, shift, enable
    static constexpr int kFillSectionId = 1044;
    static constexpr int kAddHalfspacesId = 1048;
    static constexpr int kColorSwatchId = 1046;
    static constexpr int kSelectColorId = 1045;
    static constexpr int kTargetOffsetId = 1036;
    static constexpr int kMaxRangeId = 1034;
    static constexpr int kMinRangeId = 1049;
    static constexpr int kExcessThresholdId = 1050;
    static constexpr int kGougeThresholdId = 1035;

    // values must outlive the dialog; the dialog edits them (and the records they point to).
    // prompt shows the dialog's messages; guard reports the errors of its handlers.
    CDlgSettings(wxWindow* parent, hbSimulationSettingsDialogValues& values, hbPrompt& prompt, hbWxGuard guard);

    // The values into the controls (all of them).
    void ShowValues();
    // The controls into the values; false (after the message, focus on the field) when a number
    // field does not hold a number.
    bool ReadValues();

private:
    void Build();
    void OnDataModel(wxCommandEvent& event);
    void OnAccuracy(wxCommandEvent& event);
    void OnPrecision(wxCommandEvent& event);
    void OnPrecisionSpin(wxSpinEvent& event);
    void OnSelection(wxCommandEvent& event);
    void OnTarget(wxCommandEvent& event);
    void OnSelectColor(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    void ShowPrecision();
    void ShowColor();
    // The number fields with the value each one edits, in the order they are checked.
    void AddNumberFields();

    hbSimulationSettingsDialogValues& m_values;
    hbSimulationSettingsEdits m_edits;
    hbPrompt& m_prompt;
    hbWxGuard m_guard;
    hbNumberFields m_numbers;
    bool m_built = false;
};
