#pragma once
// CDlgAdvancedSettings: the modal "Simulation Advanced Settings" dialog of the Advanced Settings
// command (F2). It edits the engine's maximum memory load (read from the engine when the dialog
// opens, handed to the engine when OK closes it, never before every field has read), the
// target handling switches, the workpiece's surface alpha (0 to 1) and colour, the decimation
// tolerance, the pause after each file of the automatic test (digits only), and the cutting
// tolerance of the 5-axis approximation (its edit enabled exactly while its box is ticked) with
// the part of the tool it applies to. All but the memory load are the dialog values
// (app/hbAdvancedSettingsDialogValues.h), which the opener fills and applies after OK.
//
// Ids are those of the dialog template 147; sizers lay the groups out in its order. A number
// field that does not read is named in a message through the prompt and the dialog stays open.
#include <wx/dialog.h>

#include "app/hbAdvancedSettingsDialogValues.h"
#include "view/wx/hbNumberFields.h"
#include "view/wx/hbWxGuard.h"

class hbMotraxCalvex;
class hbPrompt;

class CDlgAdvancedSettings : public wxDialog {
public:
    static constexpr int kMemoryLoadId = 1003;
    static constexpr int kAlphaId = 1004;
    static constexpr int kPulldownId = 1023;
    static constexpr int kDistanceDeviationId = 1024;
    static constexpr int kColorSwatchId = 1046;
    static constexpr int kSelectColorId = 1045;
    static constexpr int kDecimationId = 1058;
    static constexpr int kTestBreakId = 1059;
    static constexpr int kCuttingToleranceCheckId = 1065;
    static constexpr int kCuttingToleranceId = 1066;
    static constexpr int kAppliesToId = 1076;

    // engine and values must outlive the dialog. Reads the engine's memory load.
    CDlgAdvancedSettings(wxWindow* parent, hbMotraxCalvex& engine, hbAdvancedSettingsDialogValues& values,
                         hbPrompt& prompt, hbWxGuard guard);

    // The controls into the values and the memory load; false (after the message, focus on the
    // field) when a number field does not read.
    bool ReadValues();
    float GetMemoryLoad() const { return m_memoryLoad; }

private:
    void Build();
    void ShowValues();
    void EnableTolerance();
    void OnOk(wxCommandEvent& event);
    void OnSelectColor(wxCommandEvent& event);

    hbMotraxCalvex& m_engine;
    hbAdvancedSettingsDialogValues& m_values;
    hbPrompt& m_prompt;
    hbWxGuard m_guard;
    float m_memoryLoad = 0;
    hbNumberFields m_numbers;
};
