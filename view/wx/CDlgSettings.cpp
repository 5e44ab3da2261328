/*
 * Builds the simulation settings dialog and moves data between its controls, m_values and m_edits.
 * Number edits go through m_numbers; the other controls are copied by id in ShowValues and
 * ReadValues, so a new control usually needs a line in both. Data model, accuracy and precision go
 * to m_edits as soon as they change, and ShowPrecision then brings the precision edit into line.
 * Choosing another target first reads the whole dialog and afterwards shows the numbers again. The
 * remaining check boxes, radio buttons and numbers wait for a full ReadValues.
 */
#include "view/wx/CDlgSettings.h"

#include <string>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "app/hbPrompt.h"
#include "app/hbSimulationSettings.h"
#include "foundation/hbException.h"
#include "view/wx/hbColourSwatch.h"
#include "view/wx/hbDialogControl.h"

namespace {

// T has to be the class with which Build made the control of this id, or a base of it, as with
// wxWindow for the swatch.
template <class T>
T& Control(wxWindow& dialog, int id) {
    return DialogControl<T>(dialog, id);
}

} // namespace

CDlgSettings::CDlgSettings(wxWindow* parent, hbSimulationSettingsDialogValues& values, hbPrompt& prompt,
                           hbWxGuard guard)
    : wxDialog(parent, 135, "Simulation Settings", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxFRAME_TOOL_WINDOW),
      m_values(values), m_edits(values), m_prompt(prompt), m_guard(std::move(guard)) {
    // The order is fixed: AddNumberFields finds the edits that Build made, and ShowValues asks
    // m_edits for the target list, its position and the read-only state, so Init has to come
    // before it.
    Build();
    AddNumberFields();
    m_edits.Init();
    ShowValues();
    // Set last, because filling the precision edit can raise wxEVT_TEXT. OnPrecision ignores such
    // events until the dialog holds all its values.
    m_built = true;
}

// Stacks three parts: the top row of three groups, the middle row with tool behaviour and
// deviation on the left and the section on the right, and the buttons. The ids given here are the
// only link to the methods that show and read the controls.
void CDlgSettings::Build() {
    auto* dialogSizer = new wxBoxSizer(wxVERTICAL);
    const int gap = 4;
    // Only makes the box. The caller adds it, because the groups go into different sizers with
    // different proportions.
    auto group = [&](const char* text, int id = wxID_ANY) {
        auto* box = new wxStaticBoxSizer(new wxStaticBox(this, id, text), wxVERTICAL);
        return box;
    };
    auto label = [&](wxWindow* parent, const char* text, int id = wxID_ANY) {
        return new wxStaticText(parent, id, text);
    };
    auto edit = [&](wxWindow* parent, int id, int width = 48) {
        return new wxTextCtrl(parent, id, "", wxDefaultPosition, FromDIP(wxSize(width, -1)));
    };
    // Adds windows that already exist, from left to right. A braced list is evaluated in order, so
    // windows created inside it also get their tab order from it.
    auto row = [&](wxSizer& sizer, std::initializer_list<wxWindow*> windows) {
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        for (wxWindow* window : windows)
            line->Add(window, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
        sizer.Add(line, 0, wxALL, gap / 2);
    };

    // Data model, selection mode, turning spindle mode.
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    wxStaticBoxSizer* model = group("Data model");
    wxWindow* modelBox = model->GetStaticBox();
    // The position is the stored value: ShowValues selects by dataModelChoice and OnDataModel
    // passes the position on unchanged, so 0 is "automatic" and 2 is "5 axis + turning". New
    // entries must not shift the old ones.
    const wxString models[] = {"automatic", "3 axis ", "5 axis + turning"};
    row(*model, {new wxChoice(modelBox, kDataModelId, wxDefaultPosition, wxDefaultSize, 3, models),
                 label(modelBox, "Data Model")});
    // Positions count here as well: 0 is "custom" and 3 is "high", as kept in settings.accuracy.
    const wxString accuracies[] = {"custom", "low", "medium", "high"};
    row(*model, {new wxChoice(modelBox, kAccuracyId, wxDefaultPosition, wxDefaultSize, 4, accuracies),
                 label(modelBox, "Accuracy")});
    row(*model, {edit(modelBox, kPrecisionId, 80),
                 new wxSpinButton(modelBox, kPrecisionSpinId, wxDefaultPosition, wxDefaultSize,
                                  wxSP_VERTICAL | wxSP_ARROW_KEYS),
                 label(modelBox, "Precision")});
    top->Add(model, 0, wxEXPAND | wxRIGHT, gap);

    wxStaticBoxSizer* selection = group("Selection mode");
    // wxChoice reads kSelectionPositions strings from this array, so the constant and the nine
    // names must stay in step. The position is what selectionModeIndex holds.
    const wxString selections[] = {"Off",       "Points",    "Distances",     "Zoom Window", "Zoom Dynamic",
                                   "Delete Part", "Keep Part", "Split + Merge", "Visibility"};
    row(*selection, {new wxChoice(selection->GetStaticBox(), kSelectionId, wxDefaultPosition, wxDefaultSize,
                                  kSelectionPositions, selections)});
    top->Add(selection, 0, wxEXPAND | wxRIGHT, gap);

    wxStaticBoxSizer* spindle = group("Turning spindle mode");
    const char* spindles[] = {"OFF", "ON", "AUTO"};
    // wxRB_GROUP on the first button starts a group that the next two join, so picking one clears
    // the others. The index is also the spindleMode value: OFF is 0, ON is 1, AUTO is 2.
    for (int i = 0; i < 3; ++i)
        row(*spindle, {new wxRadioButton(spindle->GetStaticBox(), kSpindleIds[static_cast<std::size_t>(i)],
                                         spindles[i], wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0)});
    top->Add(spindle, 1, wxEXPAND);
    dialogSizer->Add(top, 0, wxEXPAND | wxALL, gap);

    // Tool behaviour and deviation parameters on the left, the section on the right.
    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    wxStaticBoxSizer* behaviour = group("Tool Behavior", 1079);
    wxWindow* behaviourBox = behaviour->GetStaticBox();
    // Five columns: a title and one for each of the four tool parts. Cells fill strictly in the
    // order of Add, so every row must add exactly five items or all later rows shift. The spacer
    // fills the empty corner of the heading row.
    auto* grid = new wxFlexGridSizer(5, gap, 2 * gap);
    grid->AddSpacer(0);
    const char* parts[] = {"Flute", "Shaft", "Arbor", "Holder"};
    for (int i = 0; i < 4; ++i)
        grid->Add(label(behaviourBox, parts[i], 1080 + i), 0, wxALIGN_CENTER_HORIZONTAL);
    // Each record is one grid row: its title, the title's id and four check box ids in the column
    // order flute, shaft, arbor, holder. The same index selects the part in the arrays of
    // m_values.
    const struct {
        const char* text;
        int id;
        const std::array<int, 4>& ids;
    } checks[] = {{"Removes Material", 1084, kRemovesMaterialIds},
                  {"Collision Check", 1086, kCollisionCheckIds},
                  {"Safety Distance Check", 1087, kSafetyDistanceCheckIds},
                  {"Adds Material", 1085, kAddsMaterialIds}};
    for (const auto& line : checks) {
        grid->Add(label(behaviourBox, line.text, line.id), 0, wxALIGN_CENTER_VERTICAL);
        for (int id : line.ids)
            grid->Add(new wxCheckBox(behaviourBox, id, ""), 0, wxALIGN_CENTER);
    }
    grid->Add(label(behaviourBox, "Collision Tolerance", 1088), 0, wxALIGN_CENTER_VERTICAL);
    // Four edits after the title complete the last five-cell row.
    for (int id : kCollisionToleranceIds)
        grid->Add(edit(behaviourBox, id, 56));
    behaviour->Add(grid, 0, wxALL, gap / 2);
    row(*behaviour, {label(behaviourBox, "Rapid Collision Tolerance", 1089), edit(behaviourBox, kRapidCollisionToleranceId, 64),
                     label(behaviourBox, "Safety Distance", 1090), edit(behaviourBox, kSafetyDistanceId, 64)});
    left->Add(behaviour, 0, wxEXPAND | wxBOTTOM, gap);

    wxStaticBoxSizer* deviation = group("Deviation parameters");
    wxWindow* deviationBox = deviation->GetStaticBox();
    auto* deviationGrid = new wxFlexGridSizer(4, gap, 2 * gap);
    // Fills two of the grid's four columns, an edit and the text to its right, so two calls make
    // one row.
    const auto pair = [&](int id, const char* text) {
        deviationGrid->Add(edit(deviationBox, id, 64), 0, wxALIGN_CENTER_VERTICAL);
        deviationGrid->Add(label(deviationBox, text), 0, wxALIGN_CENTER_VERTICAL);
    };
    pair(kTargetOffsetId, "Target offset");
    // The two spacers fill up the first row, which holds only the target offset. This puts Max
    // range beside Excess Threshold and Min range beside Gouge Threshold.
    deviationGrid->AddSpacer(0);
    deviationGrid->AddSpacer(0);
    pair(kMaxRangeId, "Max range");
    pair(kExcessThresholdId, "Excess Threshold");
    pair(kMinRangeId, "Min range");
    pair(kGougeThresholdId, "Gouge Threshold");
    auto* deviationLine = new wxBoxSizer(wxHORIZONTAL);
    deviationLine->Add(deviationGrid, 0, wxALL, gap / 2);
    // Starts empty; ShowValues fills it with the target items and hides it when there are no
    // target parameters.
    deviationLine->Add(new wxComboBox(deviationBox, kTargetId, "", wxDefaultPosition, FromDIP(wxSize(64, -1)), 0,
                                      nullptr, wxCB_DROPDOWN),
                       0, wxALIGN_CENTER_VERTICAL | wxLEFT, gap);
    deviation->Add(deviationLine);
    left->Add(deviation, 0, wxEXPAND);
    middle->Add(left, 0, wxEXPAND | wxRIGHT, gap);

    wxStaticBoxSizer* section = group("Section");
    wxWindow* sectionBox = section->GetStaticBox();
    row(*section, {new wxCheckBox(sectionBox, kFillSectionId, "Fill Section")});
    row(*section, {new wxCheckBox(sectionBox, kAddHalfspacesId, "Add plane halfspaces")});
    row(*section, {label(sectionBox, "Color"), MakeColourSwatch(sectionBox, kColorSwatchId), new wxButton(sectionBox, kSelectColorId, "Select")});
    const struct {
        const char* text;
        const std::array<int, 5>& ids;
    } planes[] = {{"Primary Plane", kPrimaryPlaneIds}, {"Secondary Plane", kSecondaryPlaneIds}};
    // Both planes share one layout. Texts that follow an edit name it, so ids[3] is the shift edit
    // to the left of "Shift", and ids[4] is a check box, not a number field.
    for (const auto& plane : planes) {
        row(*section, {label(sectionBox, plane.text)});
        row(*section, {label(sectionBox, "x"), edit(sectionBox, plane.ids[0], 44), label(sectionBox, "y"),
                       edit(sectionBox, plane.ids[1], 44), label(sectionBox, "z"), edit(sectionBox, plane.ids[2], 44),
                       label(sectionBox, "Normal")});
        row(*section, {edit(sectionBox, plane.ids[3], 80), label(sectionBox, "Shift"),
                       new wxCheckBox(sectionBox, plane.ids[4], "Enable")});
    }
    middle->Add(section, 1, wxEXPAND);
    dialogSizer->Add(middle, 0, wxEXPAND | wxLEFT | wxRIGHT, gap);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxRIGHT, gap);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    buttons->Add(ok);
    dialogSizer->Add(buttons, 0, wxEXPAND | wxALL, gap);
    // The size is worked out while the target combo box is still visible, so its room is counted
    // even if ShowValues hides it later.
    SetSizerAndFit(dialogSizer);

    // Only controls with an immediate effect get a handler; the rest are picked up by ReadValues.
    // Cancel has none, since wxDialog itself closes on wxID_CANCEL.
    Bind(wxEVT_CHOICE, &CDlgSettings::OnDataModel, this, kDataModelId);
    Bind(wxEVT_CHOICE, &CDlgSettings::OnAccuracy, this, kAccuracyId);
    Bind(wxEVT_CHOICE, &CDlgSettings::OnSelection, this, kSelectionId);
    Bind(wxEVT_COMBOBOX, &CDlgSettings::OnTarget, this, kTargetId);
    Bind(wxEVT_TEXT, &CDlgSettings::OnPrecision, this, kPrecisionId);
    Bind(wxEVT_SPIN, &CDlgSettings::OnPrecisionSpin, this, kPrecisionSpinId);
    Bind(wxEVT_BUTTON, &CDlgSettings::OnSelectColor, this, kSelectColorId);
    Bind(wxEVT_BUTTON, &CDlgSettings::OnOk, this, wxID_OK);
}

// Each edit is tied to a member of m_values by reference, so reading a field writes straight into
// the values. The names carry their group where the label alone would be ambiguous: "x" occurs in
// both planes, "Secondary Plane: x" only once.
void CDlgSettings::AddNumberFields() {
    auto add = [&](int id, const wchar_t* name, float& value) { m_numbers.Add(Control<wxTextCtrl>(*this, id), name, value); };
    add(kPrecisionId, L"Precision", m_values.precision);
    const wchar_t* partNames[] = {L"Collision Tolerance: Flute", L"Collision Tolerance: Shaft",
                                  L"Collision Tolerance: Arbor", L"Collision Tolerance: Holder"};
    // One index ties the edit, its name and its value together: i = 2 gives id 1056, "Collision
    // Tolerance: Arbor" and collisionTolerance[2].
    for (std::size_t i = 0; i < 4; ++i)
        add(kCollisionToleranceIds[i], partNames[i], m_values.collisionTolerance[i]);
    add(kRapidCollisionToleranceId, L"Rapid Collision Tolerance", m_values.rapidCollisionTolerance);
    add(kSafetyDistanceId, L"Safety Distance", m_values.safetyDistance);
    const wchar_t* primaryNames[] = {L"Primary Plane: x", L"Primary Plane: y", L"Primary Plane: z"};
    const wchar_t* secondaryNames[] = {L"Secondary Plane: x", L"Secondary Plane: y", L"Secondary Plane: z"};
    // Indices 0 to 2 are the components of the normal and 3 is the shift. Index 4 is the enable
    // box, which ShowValues and ReadValues handle.
    for (std::size_t i = 0; i < 3; ++i)
        add(kPrimaryPlaneIds[i], primaryNames[i], m_values.primaryPlane.normal[i]);
    add(kPrimaryPlaneIds[3], L"Primary Plane: Shift", m_values.primaryPlane.shift);
    for (std::size_t i = 0; i < 3; ++i)
        add(kSecondaryPlaneIds[i], secondaryNames[i], m_values.secondaryPlane.normal[i]);
    add(kSecondaryPlaneIds[3], L"Secondary Plane: Shift", m_values.secondaryPlane.shift);
    add(kTargetOffsetId, L"Target offset", m_values.targetOffset);
    add(kMaxRangeId, L"Max range", m_values.maxRange);
    add(kMinRangeId, L"Min range", m_values.minRange);
    add(kExcessThresholdId, L"Excess Threshold", m_values.excessThreshold);
    add(kGougeThresholdId, L"Gouge Threshold", m_values.gougeThreshold);
}

// simulationSettings is dereferenced without a test, so it must point to a record before the
// dialog is constructed.
void CDlgSettings::ShowValues() {
    const SimulationSettings& settings = *m_values.simulationSettings;
    Control<wxChoice>(*this, kDataModelId).SetSelection(settings.dataModelChoice);
    Control<wxChoice>(*this, kAccuracyId).SetSelection(settings.accuracy);
    Control<wxChoice>(*this, kSelectionId).SetSelection(m_values.selectionModeIndex);
    // Sets each button by comparison: with spindleMode 1 only i = 1, the ON button, is ticked.
    for (std::size_t i = 0; i < 3; ++i)
        Control<wxRadioButton>(*this, kSpindleIds[i]).SetValue(m_values.spindleMode == static_cast<int>(i));
    // As with the other flags below, only the value 1 ticks a box.
    for (std::size_t i = 0; i < 4; ++i) {
        Control<wxCheckBox>(*this, kRemovesMaterialIds[i]).SetValue(m_values.removesMaterial[i] == 1);
        Control<wxCheckBox>(*this, kAddsMaterialIds[i]).SetValue(m_values.addsMaterial[i] == 1);
        Control<wxCheckBox>(*this, kCollisionCheckIds[i]).SetValue(m_values.collisionCheck[i] == 1);
        Control<wxCheckBox>(*this, kSafetyDistanceCheckIds[i]).SetValue(m_values.safetyDistanceCheck[i] == 1);
    }
    Control<wxCheckBox>(*this, kPrimaryPlaneIds[4]).SetValue(m_values.primaryPlane.enabled == 1);
    Control<wxCheckBox>(*this, kSecondaryPlaneIds[4]).SetValue(m_values.secondaryPlane.enabled == 1);
    Control<wxCheckBox>(*this, kFillSectionId).SetValue(m_values.fillSection == 1);
    Control<wxCheckBox>(*this, kAddHalfspacesId).SetValue(m_values.addPlaneHalfspaces == 1);
    m_numbers.Show();
    Control<wxTextCtrl>(*this, kPrecisionId).SetEditable(!m_edits.PrecisionReadOnly());
    wxComboBox& targets = Control<wxComboBox>(*this, kTargetId);
    // The method is public and may run again, so the old items go first; otherwise the list would
    // double.
    targets.Clear();
    for (const std::wstring& item : m_edits.TargetItems())
        targets.Append(wxString(item));
    targets.Show(m_values.targetParameters != nullptr);
    // A negative position means there is no target to select, and the combo box is left without a
    // selection.
    if (const int position = m_edits.TargetPosition(); position >= 0)
        targets.SetSelection(position);
    ShowColor();
}

// Data model and accuracy are missing here on purpose of the flow: their handlers have already
// passed them to m_edits. When a number fails, the method returns before any of the choices,
// buttons and boxes below are copied.
bool CDlgSettings::ReadValues() {
    if (!m_numbers.Read(m_prompt))
        return false;
    m_values.selectionModeIndex = Control<wxChoice>(*this, kSelectionId).GetSelection();
    // Stores the index of the ticked button. If none is ticked, spindleMode keeps its value.
    for (std::size_t i = 0; i < 3; ++i)
        if (Control<wxRadioButton>(*this, kSpindleIds[i]).GetValue())
            m_values.spindleMode = static_cast<int>(i);
    for (std::size_t i = 0; i < 4; ++i) {
        m_values.removesMaterial[i] = Control<wxCheckBox>(*this, kRemovesMaterialIds[i]).GetValue() ? 1 : 0;
        m_values.addsMaterial[i] = Control<wxCheckBox>(*this, kAddsMaterialIds[i]).GetValue() ? 1 : 0;
        m_values.collisionCheck[i] = Control<wxCheckBox>(*this, kCollisionCheckIds[i]).GetValue() ? 1 : 0;
        m_values.safetyDistanceCheck[i] = Control<wxCheckBox>(*this, kSafetyDistanceCheckIds[i]).GetValue() ? 1 : 0;
    }
    m_values.primaryPlane.enabled = Control<wxCheckBox>(*this, kPrimaryPlaneIds[4]).GetValue() ? 1 : 0;
    m_values.secondaryPlane.enabled = Control<wxCheckBox>(*this, kSecondaryPlaneIds[4]).GetValue() ? 1 : 0;
    m_values.fillSection = Control<wxCheckBox>(*this, kFillSectionId).GetValue() ? 1 : 0;
    m_values.addPlaneHalfspaces = Control<wxCheckBox>(*this, kAddHalfspacesId).GetValue() ? 1 : 0;
    return true;
}

// ChangeValue sends no wxEVT_TEXT, so calling this from OnPrecision does not start OnPrecision
// again; SetValue would. The comparison leaves an edit that already shows the right text alone, so
// its insertion point stays put.
void CDlgSettings::ShowPrecision() {
    wxTextCtrl& precision = Control<wxTextCtrl>(*this, kPrecisionId);
    precision.SetEditable(!m_edits.PrecisionReadOnly());
    const wxString text = hbNumberFields::Text(static_cast<double>(m_values.precision));
    if (precision.GetValue() != text)
        precision.ChangeValue(text);
}

void CDlgSettings::ShowColor() { ShowSwatchColour(Control<wxWindow>(*this, kColorSwatchId), m_values.sectionColor); }

// The choice can alter both the precision and whether it may be edited, so the edit is refreshed
// after m_edits has taken the change. If m_edits throws, the refresh is skipped.
void CDlgSettings::OnDataModel(wxCommandEvent& event) {
    m_guard([&] {
        m_edits.DataModelChanged(event.GetSelection());
        ShowPrecision();
    });
}

// Takes the same path as OnDataModel; choosing "medium" passes 2.
void CDlgSettings::OnAccuracy(wxCommandEvent& event) {
    m_guard([&] {
        m_edits.AccuracyChanged(event.GetSelection());
        ShowPrecision();
    });
}

void CDlgSettings::OnPrecision(wxCommandEvent&) {
    if (!m_built)
        return;
    m_guard([&] {
        // A read-only edit can still change through OnPrecisionSpin, because SetEditable blocks
        // typing but not SetValue. The new text is not read in that case; ShowPrecision puts the
        // text of m_values.precision back.
        if (m_edits.PrecisionReadOnly()) {
            m_edits.PrecisionChanged();
            ShowPrecision();
            return;
        }
        // A custom precision goes to the settings with every change of its text; only this
        // field is read here, the others when OK is pressed.
        if (m_numbers.ReadOne(Control<wxTextCtrl>(*this, kPrecisionId)))
            m_edits.PrecisionChanged();
    });
}

// SetValue is needed rather than ChangeValue: it raises wxEVT_TEXT, and OnPrecision then takes the
// number over or restores the old one. Position 7 gives the text "7", replacing any fraction.
void CDlgSettings::OnPrecisionSpin(wxSpinEvent& event) {
    // The up-down control sets the edit's integer text.
    Control<wxTextCtrl>(*this, kPrecisionId).SetValue(wxString::Format("%d", event.GetPosition()));
}

void CDlgSettings::OnSelection(wxCommandEvent& event) { m_values.selectionModeIndex = event.GetSelection(); }

// What was typed for the former target must be in m_values before TargetChanged switches;
// otherwise Show would overwrite it. A field that does not read stops the switch.
void CDlgSettings::OnTarget(wxCommandEvent& event) {
    m_guard([&] {
        if (!ReadValues())
            return;
        m_edits.TargetChanged(event.GetSelection());
        m_numbers.Show();
    });
}

// The colour goes into m_values.sectionColor without waiting for OK, and the swatch is redrawn
// only when ChooseSwatchColour reports true.
void CDlgSettings::OnSelectColor(wxCommandEvent&) {
    if (ChooseSwatchColour(this, m_values.sectionColor))
        ShowColor();
}

// read stays false both when a field fails and when ReadValues throws inside the guard, so either
// keeps the dialog open.
void CDlgSettings::OnOk(wxCommandEvent&) {
    bool read = false;
    m_guard([&] { read = ReadValues(); });
    if (read)
        CloseWithOk(*this);
}
