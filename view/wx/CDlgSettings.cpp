#include "view/wx/CDlgSettings.h"

#include <charconv>
#include <cstdio>
#include <string>

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/frame.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "app/hbPrompt.h"
#include "app/hbSimulationSettings.h"
#include "foundation/hbException.h"

namespace {

template <class T>
T& Control(wxWindow& dialog, int id) {
    T* control = dynamic_cast<T*>(dialog.FindWindow(id));
    if (!control)
        throw misc::hbException(0, misc::hbString(L"CDlgSettings: control " + std::to_wstring(id) + L" is missing"));
    return *control;
}

wxColour Colour(uint32_t value) { return wxColour(value & 0xFFu, (value >> 8) & 0xFFu, (value >> 16) & 0xFFu); }

} // namespace

CDlgSettings::CDlgSettings(wxWindow* parent, hbSimulationSettingsDialogValues& values, hbPrompt& prompt,
                           hbWxGuard guard)
    : wxDialog(parent, 135, "Simulation Settings", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxFRAME_TOOL_WINDOW),
      m_values(values), m_edits(values), m_prompt(prompt), m_guard(std::move(guard)) {
    Build();
    m_edits.Init();
    ShowValues();
    m_built = true;
}

wxString CDlgSettings::NumberText(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof(text), value, std::chars_format::general, 6);
    return wxString(text, static_cast<std::size_t>(result.ptr - text));
}

std::optional<float> CDlgSettings::ParseNumber(const wxString& text) {
    const std::string narrow = text.Strip(wxString::both).ToStdString();
    if (narrow.empty())
        return std::nullopt;
    const char* begin = narrow.data();
    const char* end = begin + narrow.size();
    if (*begin == '+')
        ++begin;
    float value = 0;
    const auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return value;
}

void CDlgSettings::Build() {
    auto at = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
    auto size = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
    auto label = [&](const char* text, int x, int y, int w = 45) {
        new wxStaticText(this, wxID_ANY, text, at(x, y + 2), size(w, 10));
    };
    auto edit = [&](int id, int x, int y, int w = 34) { new wxTextCtrl(this, id, "", at(x, y), size(w, 13)); };
    auto check = [&](int id, int x, int y, const char* text = "") {
        new wxCheckBox(this, id, text, at(x, y), size(text[0] ? 70 : 12, 10));
    };

    new wxStaticBox(this, wxID_ANY, "Data model", at(6, 7), size(149, 77));
    const wxString models[] = {"automatic", "3 axis ", "5 axis + turning"};
    new wxChoice(this, kDataModelId, at(10, 22), size(69, 14), 3, models);
    label("Data Model", 84, 21);
    const wxString accuracies[] = {"custom", "low", "medium", "high"};
    new wxChoice(this, kAccuracyId, at(10, 40), size(70, 14), 4, accuracies);
    label("Accuracy", 84, 39);
    edit(kPrecisionId, 10, 59, 56);
    new wxSpinButton(this, kPrecisionSpinId, at(67, 59), size(7, 13), wxSP_VERTICAL | wxSP_ARROW_KEYS);
    label("Precision", 84, 59, 46);

    new wxStaticBox(this, wxID_ANY, "Selection mode", at(157, 7), size(89, 77));
    const wxString selections[] = {"Off",       "Points",    "Distances",     "Zoom Window", "Zoom Dynamic",
                                   "Delete Part", "Keep Part", "Split + Merge", "Visibility"};
    new wxChoice(this, kSelectionId, at(162, 22), size(78, 14), kSelectionPositions, selections);

    new wxStaticBox(this, wxID_ANY, "Turning spindle mode", at(249, 7), size(131, 77));
    const char* spindles[] = {"OFF", "ON", "AUTO"};
    for (int i = 0; i < 3; ++i)
        new wxRadioButton(this, kSpindleIds[static_cast<std::size_t>(i)], spindles[i], at(258, 23 + 14 * i), size(40, 10),
                          i == 0 ? wxRB_GROUP : 0);

    new wxStaticBox(this, 1079, "Tool Behavior", at(6, 84), size(240, 124));
    const char* parts[] = {"Flute", "Shaft", "Arbor", "Holder"};
    const int columns[] = {92, 130, 168, 206};
    for (int i = 0; i < 4; ++i)
        new wxStaticText(this, 1080 + i, parts[i], at(columns[i], 94), size(30, 10));
    const struct {
        const char* text;
        int y;
        const std::array<int, 4>& ids;
    } rows[] = {{"Removes Material", 108, kRemovesMaterialIds},
                {"Collision Check", 124, kCollisionCheckIds},
                {"Safety Distance Check", 140, kSafetyDistanceCheckIds},
                {"Adds Material", 156, kAddsMaterialIds}};
    for (const auto& row : rows) {
        label(row.text, 10, row.y - 2, 80);
        for (int i = 0; i < 4; ++i)
            check(row.ids[static_cast<std::size_t>(i)], columns[i], row.y);
    }
    label("Collision Tolerance", 10, 170, 80);
    for (int i = 0; i < 4; ++i)
        edit(kCollisionToleranceIds[static_cast<std::size_t>(i)], columns[i], 170);
    label("Rapid Collision Tolerance", 10, 188, 82);
    edit(kRapidCollisionToleranceId, 92, 188, 45);
    label("Safety Distance", 140, 188, 54);
    edit(kSafetyDistanceId, 195, 188, 45);

    new wxStaticBox(this, wxID_ANY, "Section", at(249, 84), size(131, 161));
    check(kFillSectionId, 252, 96, "Fill Section");
    check(kAddHalfspacesId, 252, 109, "Add plane halfspaces");
    label("Color", 252, 123, 30);
    auto* swatch = new wxPanel(this, kColorSwatchId, at(290, 125), size(44, 14), wxBORDER_SIMPLE);
    swatch->SetName("swatch");
    new wxButton(this, kSelectColorId, "Select", at(341, 125), size(29, 14));
    const struct {
        const char* text;
        int y;
        const std::array<int, 5>& ids;
    } planes[] = {{"Primary Plane", 141, kPrimaryPlaneIds}, {"Secondary Plane", 194, kSecondaryPlaneIds}};
    for (const auto& plane : planes) {
        label(plane.text, 252, plane.y - 2, 60);
        const char* axes[] = {"x", "y", "z"};
        for (int i = 0; i < 3; ++i) {
            label(axes[i], 252 + 30 * i, plane.y + 11, 5);
            edit(plane.ids[static_cast<std::size_t>(i)], 258 + 30 * i, plane.y + 11, 22);
        }
        label("Normal", 344, plane.y + 11, 26);
        edit(plane.ids[3], 252, plane.y + 31, 50);
        label("Shift", 305, plane.y + 31, 20);
        check(plane.ids[4], 335, plane.y + 31, "Enable");
    }

    new wxStaticBox(this, wxID_ANY, "Deviation parameters", at(7, 211), size(239, 63));
    edit(kTargetOffsetId, 10, 221, 40);
    label("Target offset", 53, 221, 50);
    edit(kMaxRangeId, 10, 239, 40);
    label("Max range", 53, 239, 50);
    edit(kMinRangeId, 10, 257, 40);
    label("Min range", 53, 257, 50);
    edit(kExcessThresholdId, 107, 239, 40);
    label("Excess Threshold", 150, 239, 66);
    edit(kGougeThresholdId, 107, 257, 40);
    label("Gouge Threshold", 150, 257, 66);
    new wxComboBox(this, kTargetId, "", at(221, 239), size(22, 13), 0, nullptr, wxCB_DROPDOWN);

    new wxButton(this, wxID_CANCEL, "Cancel", at(330, 248), size(50, 14));
    auto* ok = new wxButton(this, wxID_OK, "OK", at(330, 267), size(50, 14));
    ok->SetDefault();
    SetClientSize(size(387, 287));

    Bind(wxEVT_CHOICE, &CDlgSettings::OnDataModel, this, kDataModelId);
    Bind(wxEVT_CHOICE, &CDlgSettings::OnAccuracy, this, kAccuracyId);
    Bind(wxEVT_CHOICE, &CDlgSettings::OnSelection, this, kSelectionId);
    Bind(wxEVT_COMBOBOX, &CDlgSettings::OnTarget, this, kTargetId);
    Bind(wxEVT_TEXT, &CDlgSettings::OnPrecision, this, kPrecisionId);
    Bind(wxEVT_SPIN, &CDlgSettings::OnPrecisionSpin, this, kPrecisionSpinId);
    Bind(wxEVT_BUTTON, &CDlgSettings::OnSelectColor, this, kSelectColorId);
    Bind(wxEVT_BUTTON, &CDlgSettings::OnOk, this, wxID_OK);
}

std::vector<std::pair<wxTextCtrl*, float*>> CDlgSettings::NumberFields() {
    std::vector<std::pair<wxTextCtrl*, float*>> fields;
    auto add = [&](int id, float& value) { fields.emplace_back(&Control<wxTextCtrl>(*this, id), &value); };
    add(kPrecisionId, m_values.precision);
    for (std::size_t i = 0; i < 4; ++i)
        add(kCollisionToleranceIds[i], m_values.collisionTolerance[i]);
    add(kRapidCollisionToleranceId, m_values.rapidCollisionTolerance);
    add(kSafetyDistanceId, m_values.safetyDistance);
    for (std::size_t i = 0; i < 3; ++i)
        add(kPrimaryPlaneIds[i], m_values.primaryPlane.normal[i]);
    add(kPrimaryPlaneIds[3], m_values.primaryPlane.shift);
    for (std::size_t i = 0; i < 3; ++i)
        add(kSecondaryPlaneIds[i], m_values.secondaryPlane.normal[i]);
    add(kSecondaryPlaneIds[3], m_values.secondaryPlane.shift);
    add(kTargetOffsetId, m_values.targetOffset);
    add(kMaxRangeId, m_values.maxRange);
    add(kMinRangeId, m_values.minRange);
    add(kExcessThresholdId, m_values.excessThreshold);
    add(kGougeThresholdId, m_values.gougeThreshold);
    return fields;
}

void CDlgSettings::ShowValues() {
    const SimulationSettings& settings = *m_values.simulationSettings;
    Control<wxChoice>(*this, kDataModelId).SetSelection(settings.dataModelChoice);
    Control<wxChoice>(*this, kAccuracyId).SetSelection(settings.accuracy);
    Control<wxChoice>(*this, kSelectionId).SetSelection(m_values.selectionModeIndex);
    for (std::size_t i = 0; i < 3; ++i)
        Control<wxRadioButton>(*this, kSpindleIds[i]).SetValue(m_values.spindleMode == static_cast<int>(i));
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
    for (const auto& [field, value] : NumberFields())
        field->ChangeValue(NumberText(*value));
    Control<wxTextCtrl>(*this, kPrecisionId).SetEditable(!m_edits.PrecisionReadOnly());
    wxComboBox& targets = Control<wxComboBox>(*this, kTargetId);
    targets.Clear();
    for (const std::wstring& item : m_edits.TargetItems())
        targets.Append(wxString(item));
    targets.Show(m_values.targetParameters != nullptr);
    if (const int position = m_edits.TargetPosition(); position >= 0)
        targets.SetSelection(position);
    ShowColor();
}

bool CDlgSettings::ReadValues() {
    for (const auto& [field, value] : NumberFields()) {
        const std::optional<float> number = ParseNumber(field->GetValue());
        if (!number) {
            m_prompt.Show({misc::hbString(L"Please enter a number."), {}, hbPromptButtons::Ok, hbPromptIcon::Exclamation,
                           false});
            field->SetFocus();
            field->SelectAll();
            return false;
        }
        *value = *number;
    }
    m_values.selectionModeIndex = Control<wxChoice>(*this, kSelectionId).GetSelection();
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

void CDlgSettings::ShowPrecision() {
    wxTextCtrl& precision = Control<wxTextCtrl>(*this, kPrecisionId);
    precision.SetEditable(!m_edits.PrecisionReadOnly());
    const wxString text = NumberText(m_values.precision);
    if (precision.GetValue() != text)
        precision.ChangeValue(text);
}

void CDlgSettings::ShowColor() {
    wxWindow& swatch = Control<wxWindow>(*this, kColorSwatchId);
    swatch.SetBackgroundColour(Colour(m_values.sectionColor));
    swatch.Refresh();
}

void CDlgSettings::OnDataModel(wxCommandEvent& event) {
    m_guard([&] {
        m_edits.DataModelChanged(event.GetSelection());
        ShowPrecision();
    });
}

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
        if (m_edits.PrecisionReadOnly()) {
            m_edits.PrecisionChanged();
            ShowPrecision();
            return;
        }
        // A custom precision goes to the settings with every change of its text.
        if (const std::optional<float> number = ParseNumber(Control<wxTextCtrl>(*this, kPrecisionId).GetValue())) {
            m_values.precision = *number;
            m_edits.PrecisionChanged();
        }
    });
}

void CDlgSettings::OnPrecisionSpin(wxSpinEvent& event) {
    // The up-down control sets the edit's integer text.
    Control<wxTextCtrl>(*this, kPrecisionId).SetValue(wxString::Format("%d", event.GetPosition()));
}

void CDlgSettings::OnSelection(wxCommandEvent& event) { m_values.selectionModeIndex = event.GetSelection(); }

void CDlgSettings::OnTarget(wxCommandEvent& event) {
    m_guard([&] {
        if (!ReadValues())
            return;
        m_edits.TargetChanged(event.GetSelection());
        Control<wxTextCtrl>(*this, kGougeThresholdId).ChangeValue(NumberText(m_values.gougeThreshold));
        Control<wxTextCtrl>(*this, kExcessThresholdId).ChangeValue(NumberText(m_values.excessThreshold));
    });
}

void CDlgSettings::OnSelectColor(wxCommandEvent&) {
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(Colour(m_values.sectionColor));
    wxColourDialog dialog(this, &data);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxColour chosen = dialog.GetColourData().GetColour();
    m_values.sectionColor = static_cast<uint32_t>(chosen.Red()) | (static_cast<uint32_t>(chosen.Green()) << 8) |
                            (static_cast<uint32_t>(chosen.Blue()) << 16);
    ShowColor();
}

void CDlgSettings::OnOk(wxCommandEvent&) {
    bool read = false;
    m_guard([&] { read = ReadValues(); });
    if (read)
        EndModal(wxID_OK);
}
