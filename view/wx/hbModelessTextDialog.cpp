/*
 * Builds a resizable text window that is hidden rather than destroyed when the user closes it, so
 * its edit keeps its text for the next ShowAndRaise. Key presses meet OnCharHook first, which
 * either consumes them through the runner or lets them go on to the focused control.
 */
#include "view/wx/hbModelessTextDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

hbModelessTextDialog::hbModelessTextDialog(int templateId, const wxString& title, int editId, int actionId,
                                           const wxString& actionLabel, MainKeyRunner runMainKey)
    : wxDialog(nullptr, templateId, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_runMainKey(std::move(runMainKey)) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_edit = new wxTextCtrl(this, editId, "", wxDefaultPosition, FromDIP(wxSize(560, 420)),
                            wxTE_MULTILINE | wxTE_PROCESS_ENTER | wxHSCROLL | wxVSCROLL);
    sizer->Add(m_edit, 1, wxEXPAND | wxALL, 6);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(new wxButton(this, actionId, actionLabel), 0, wxEXPAND | wxBOTTOM, 4);
    buttons->Add(new wxButton(this, kCloseId, "Close"), 0, wxEXPAND);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    SetSizerAndFit(sizer);
    // No button is the default: Return in the edit starts a new line.
    SetDefaultItem(nullptr);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Hide(); }, kCloseId);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        // A close that can be vetoed becomes a hide; one that cannot is passed on to the default
        // handling.
        if (event.CanVeto()) {
            event.Veto();
            Hide();
        } else {
            event.Skip();
        }
    });
    Bind(wxEVT_CHAR_HOOK, &hbModelessTextDialog::OnCharHook, this);
}

void hbModelessTextDialog::ShowAndRaise() {
    Show();
    Raise();
}

void hbModelessTextDialog::OnCharHook(wxKeyEvent& event) {
    // The focus test comes first, so a key typed in the edit never reaches the runner. An empty
    // runner is allowed. Returning without Skip consumes the key.
    if (FindFocus() != m_edit && m_runMainKey && m_runMainKey(event))
        return;
    event.Skip();
}
