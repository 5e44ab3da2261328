/*
 * Shows the settings in edits and check boxes and edits them in m_copy, so that the caller's
 * record stays whole until OK succeeds. The tolerances pass through m_numbers, which keeps
 * pointers into m_copy; the flags are read from their boxes only in OnOk. The record is assigned
 * last, once every tolerance has been read.
 */
#include "view/wx/CZpsTestDialog.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "view/wx/hbDialogControl.h"

namespace {

// Ties a check box to its byte in the settings, so the constructor and OnOk walk one table and
// cannot pair them differently.
struct Flag {
    int id;
    const char* text;
    uint8_t hbkTestSettings::*member;
};
constexpr Flag kFlags[] = {
    {CZpsTestDialog::kIgnoreMoveNumbersId, "Ignore move numbers:", &hbkTestSettings::ignoreMoveNumbers},
    {CZpsTestDialog::kIgnoreCollisionStatusId, "Ignore collision status:", &hbkTestSettings::ignoreCollisionStatus},
    {CZpsTestDialog::kIgnoreAdditionalValueId, "Ignore additional value:", &hbkTestSettings::ignoreAdditionalValue},
    {CZpsTestDialog::kIgnoreChunkIdId, "Ignore chunk id:", &hbkTestSettings::ignoreChunkId},
};

} // namespace

CZpsTestDialog::CZpsTestDialog(wxWindow* parent, hbkTestSettings& record, hbPrompt& prompt)
    : wxDialog(parent, 154, "Test settings"), m_record(record), m_copy(record), m_prompt(prompt) {
    const int gap = 6;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, gap, 2 * gap);
    grid->AddGrowableCol(0);
    // The references lead into m_copy, not into this local array, so the addresses given to
    // m_numbers stay valid after the constructor returns.
    const struct {
        int id;
        const char* text;
        const wchar_t* name;
        float& value;
    } tolerances[] = {{kNailToleranceId, "Relative nail tolerance:", L"Relative nail tolerance", m_copy.relativeNailTolerance},
                      {kAngleToleranceId, "Normal angle tolerance (rad):", L"Normal angle tolerance (rad)",
                       m_copy.normalAngleTolerance}};
    for (const auto& tolerance : tolerances) {
        grid->Add(new wxStaticText(this, wxID_ANY, tolerance.text), 0, wxALIGN_CENTER_VERTICAL);
        auto* edit = new wxTextCtrl(this, tolerance.id, "", wxDefaultPosition, FromDIP(wxSize(80, -1)));
        grid->Add(edit);
        m_numbers.Add(*edit, tolerance.name, tolerance.value);
    }
    sizer->Add(grid, 0, wxEXPAND | wxALL, gap);
    for (const Flag& flag : kFlags) {
        auto* box = new wxCheckBox(this, flag.id, flag.text, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
        box->SetValue(m_copy.*flag.member != 0);
        sizer->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap);
    }
    AddOkCancelRow(*this, *sizer, gap);
    SetSizerAndFit(sizer);
    // The edits were created empty; this fills them, and must follow the Add calls because it
    // covers only fields already registered.
    m_numbers.Show();
    Bind(wxEVT_BUTTON, &CZpsTestDialog::OnOk, this, wxID_OK);
}

void CZpsTestDialog::OnOk(wxCommandEvent&) {
    // A failure at the second tolerance may leave the first one changed in m_copy, but m_record is
    // still untouched.
    if (!m_numbers.Read(m_prompt))
        return;
    // Flags come back as exactly 0 or 1, even where the record held another nonzero value.
    for (const Flag& flag : kFlags)
        m_copy.*flag.member = DialogControl<wxCheckBox>(*this, flag.id).GetValue() ? 1 : 0;
    m_record = m_copy;
    CloseWithOk(*this);
}
