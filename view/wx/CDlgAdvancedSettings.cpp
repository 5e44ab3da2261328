/*
 * Lays out the advanced settings dialog, fills its controls from m_values and the engine, and
 * copies them back on OK. Build has to run before anything else, because the other methods look
 * the controls up by id. Number edits are registered in m_numbers with the variable each one
 * edits, so one Show and one Read move them together, while the check boxes and the choice are
 * copied one by one in ShowValues and ReadValues. OnOk chains ReadValues, the engine call and the
 * closing. The surface colour does not wait for OK: OnSelectColor puts it into m_values at once.
 */
#include "view/wx/CDlgAdvancedSettings.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "engine/api/hbMotraxCalvex.h"
#include "view/wx/hbColourSwatch.h"
#include "view/wx/hbDialogControl.h"

CDlgAdvancedSettings::CDlgAdvancedSettings(wxWindow* parent, hbMotraxCalvex& engine,
                                           hbAdvancedSettingsDialogValues& values, hbPrompt& prompt, hbWxGuard guard)
    : wxDialog(parent, 147, "Simulation Advanced Settings", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxFRAME_TOOL_WINDOW),
      m_engine(engine), m_values(values), m_prompt(prompt), m_guard(std::move(guard)) {
    // Build registers m_memoryLoad while it still holds 0. m_numbers works on the member itself,
    // so the engine's value must be fetched before ShowValues, or the edit would show 0.
    Build();
    m_memoryLoad = m_engine.GetMemoryLoad();
    ShowValues();
}

// Works in three steps whose order matters: the controls are made, the number edits are registered
// (found by id, so they must exist), then the handlers are bound. The order in which controls are
// made is also their tab order.
void CDlgAdvancedSettings::Build() {
    const int gap = 4;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // One group box of lines, each line its windows side by side.
    auto group = [&](const char* title) {
        // The controls of a group are made as children of its static box, not of the dialog, which
        // is how wxWidgets wants the contents of a static box sizer.
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
        sizer->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap);
        return box;
    };
    // The text takes all spare width (proportion 1) and so pushes the window to the right edge. A
    // null text adds no label; the check boxes use that, since they carry their own text.
    auto line = [&](wxStaticBoxSizer* box, const char* text, wxWindow* window) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        if (text)
            row->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, text), 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
        row->Add(window, 0, wxALIGN_CENTER_VERTICAL);
        box->Add(row, 0, wxEXPAND | wxALL, gap / 2);
    };
    // FromDIP scales the width of 80 to the display, and -1 leaves the height to the control. The
    // control keeps its own clone of the validator, so passing a temporary is fine.
    auto edit = [&](wxStaticBoxSizer* box, int id, const wxValidator& validator = wxDefaultValidator) {
        return new wxTextCtrl(box->GetStaticBox(), id, "", wxDefaultPosition, FromDIP(wxSize(80, -1)), 0, validator);
    };
    // Check boxes with their text on the left.
    auto check = [&](wxStaticBoxSizer* box, int id, const char* text) {
        return new wxCheckBox(box->GetStaticBox(), id, text, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
    };

    wxStaticBoxSizer* memory = group("Memory usage");
    line(memory, "Maximum Memory Load: ", edit(memory, kMemoryLoadId));
    wxStaticBoxSizer* targets = group("Target handling");
    line(targets, nullptr, check(targets, kPulldownId, "Try to pulldown open borders"));
    line(targets, nullptr, check(targets, kDistanceDeviationId, "Use distance based deviation"));
    wxStaticBoxSizer* display = group("Workpiece display");
    line(display, "Surface alpha", edit(display, kAlphaId));
    // Put together by hand because two windows, the swatch and the button, share the right side,
    // and line takes only one.
    auto* colour = new wxBoxSizer(wxHORIZONTAL);
    colour->Add(MakeColourSwatch(display->GetStaticBox(), kColorSwatchId), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    colour->Add(new wxButton(display->GetStaticBox(), kSelectColorId, "Select", wxDefaultPosition, wxDefaultSize,
                             wxBU_EXACTFIT));
    auto* colourLine = new wxBoxSizer(wxHORIZONTAL);
    colourLine->Add(new wxStaticText(display->GetStaticBox(), wxID_ANY, "Surface color"), 1,
                    wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    colourLine->Add(colour);
    display->Add(colourLine, 0, wxEXPAND | wxALL, gap / 2);
    wxStaticBoxSizer* decimation = group("Decimation handling");
    line(decimation, "Decimation tolerance", edit(decimation, kDecimationId));
    wxStaticBoxSizer* testing = group("Automatic Testing");
    // The validator filters keystrokes, so neither a sign nor a decimal point can be typed here.
    // The other number edits accept any text until they are read.
    line(testing, "Break after testfile (msec)", edit(testing, kTestBreakId, wxTextValidator(wxFILTER_DIGITS)));
    wxStaticBoxSizer* approximation = group("5ax approximation");
    // Put together by hand because the label of this line is itself a check box, where line would
    // make a static text.
    auto* toleranceLine = new wxBoxSizer(wxHORIZONTAL);
    toleranceLine->Add(check(approximation, kCuttingToleranceCheckId, "Cutting tolerance"), 1,
                       wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    toleranceLine->Add(edit(approximation, kCuttingToleranceId));
    approximation->Add(toleranceLine, 0, wxEXPAND | wxALL, gap / 2);
    // The position in this array is the number kept in toleranceAppliesTo: 0 is "Tooltip", 1 is
    // "Full tool". Reordering the entries would change what stored values mean.
    const wxString parts[] = {"Tooltip", "Full tool"};
    line(approximation, "Tolerance applies to",
         new wxChoice(approximation->GetStaticBox(), kAppliesToId, wxDefaultPosition, wxDefaultSize, 2, parts));

    AddOkCancelRow(*this, *sizer, gap);
    // Fits the dialog to its contents, so every row has to be in the sizer by now. The dialog owns
    // the sizer from here on.
    SetSizerAndFit(sizer);

    // The text given with each edit is its name in messages to the user. Surface alpha is the one
    // field with limits: 0.5 lies within them, 1.5 does not.
    m_numbers.Add(DialogControl<wxTextCtrl>(*this, kMemoryLoadId), L"Maximum Memory Load", m_memoryLoad);
    m_numbers.Add(DialogControl<wxTextCtrl>(*this, kCuttingToleranceId), L"Cutting tolerance", m_values.cuttingTolerance);
    m_numbers.Add(DialogControl<wxTextCtrl>(*this, kAlphaId), L"Surface alpha", m_values.surfaceAlpha, 0.0, 1.0);
    m_numbers.Add(DialogControl<wxTextCtrl>(*this, kDecimationId), L"Decimation tolerance", m_values.decimationTolerance);
    m_numbers.Add(DialogControl<wxTextCtrl>(*this, kTestBreakId), L"Break after testfile (msec)", m_values.testBreakMs);

    Bind(wxEVT_BUTTON, &CDlgAdvancedSettings::OnOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CDlgAdvancedSettings::OnSelectColor, this, kSelectColorId);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableTolerance(); }, kCuttingToleranceCheckId);
}

// A flag counts as set only when it equals 1; another value shows as a clear box, and the next
// ReadValues then stores 0 for it.
void CDlgAdvancedSettings::ShowValues() {
    m_numbers.Show();
    DialogControl<wxCheckBox>(*this, kPulldownId).SetValue(m_values.pulldownOpenBorders == 1);
    DialogControl<wxCheckBox>(*this, kDistanceDeviationId).SetValue(m_values.distanceBasedDeviation == 1);
    DialogControl<wxCheckBox>(*this, kCuttingToleranceCheckId).SetValue(m_values.cuttingToleranceEnabled == 1);
    DialogControl<wxChoice>(*this, kAppliesToId).SetSelection(m_values.toleranceAppliesTo);
    ShowSwatchColour(DialogControl<wxWindow>(*this, kColorSwatchId), m_values.surfaceColor);
    // SetValue on a check box sends no wxEVT_CHECKBOX, so the handler bound in Build does not run
    // and the edit's state has to be set here.
    EnableTolerance();
}

void CDlgAdvancedSettings::EnableTolerance() {
    DialogControl<wxTextCtrl>(*this, kCuttingToleranceId)
        .Enable(DialogControl<wxCheckBox>(*this, kCuttingToleranceCheckId).GetValue());
}

// The number fields go first: if one fails, the method returns before the check boxes and the
// choice are copied, and their members keep the former values.
bool CDlgAdvancedSettings::ReadValues() {
    if (!m_numbers.Read(m_prompt))
        return false;
    m_values.pulldownOpenBorders = DialogControl<wxCheckBox>(*this, kPulldownId).GetValue() ? 1 : 0;
    m_values.distanceBasedDeviation = DialogControl<wxCheckBox>(*this, kDistanceDeviationId).GetValue() ? 1 : 0;
    m_values.cuttingToleranceEnabled = DialogControl<wxCheckBox>(*this, kCuttingToleranceCheckId).GetValue() ? 1 : 0;
    m_values.toleranceAppliesTo = DialogControl<wxChoice>(*this, kAppliesToId).GetSelection();
    return true;
}

// The return inside the lambda leaves only the lambda, so done carries the outcome out. It stays
// false when a field does not read and when SetMemoryLoad throws, and the dialog closes only on
// true.
void CDlgAdvancedSettings::OnOk(wxCommandEvent&) {
    bool done = false;
    m_guard([&] {
        // The memory load reaches the engine only once every field has read; an engine that
        // refuses it keeps the dialog open.
        if (!ReadValues())
            return;
        m_engine.SetMemoryLoad(m_memoryLoad);
        done = true;
    });
    if (done)
        CloseWithOk(*this);
}

// ChooseSwatchColour works directly on m_values.surfaceColor; the swatch is redrawn only when it
// reports true.
void CDlgAdvancedSettings::OnSelectColor(wxCommandEvent&) {
    if (ChooseSwatchColour(this, m_values.surfaceColor))
        ShowSwatchColour(DialogControl<wxWindow>(*this, kColorSwatchId), m_values.surfaceColor);
}
