/*
 * Lays out a tool bar with the mode list, the value edit and two buttons; the controls do nothing
 * by themselves here, and the accessors hand the list and the edit to the owner, which binds their
 * events.
 */
#include "app/wx/hbUpdateBar.h"

#include <wx/artprov.h>

// Taken from wx at run time, so it cannot clash with the fixed ids of the bar's other items.
const int hbUpdateBar::kModeListId = wxWindow::NewControlId();

hbUpdateBar::hbUpdateBar(wxWindow* parent, int mode)
    : wxToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER) {
    SetName(L"Update Bar");
    const wxString modes[] = {L"Cut based", L"Frame based", L"Length based"};
    m_modeList = new wxChoice(this, kModeListId, wxDefaultPosition, wxSize(94, -1), 3, modes);
    // The mode is the index into the three names above: 0 is "Cut based", 2 is "Length based".
    m_modeList->SetSelection(mode);
    AddControl(m_modeList);
    m_valueEdit = new wxTextCtrl(this, kValueEditId, wxEmptyString, wxDefaultPosition, wxSize(74, -1));
    AddControl(m_valueEdit);
    AddSeparator();
    AddTool(kEveryStepId, L"Update every step", wxArtProvider::GetBitmap(wxART_GO_FORWARD, wxART_TOOLBAR),
            L"Update workpiece display every step \n Update every step");
    AddTool(kTenTimesId, L"Update 10 times", wxArtProvider::GetBitmap(wxART_GOTO_LAST, wxART_TOOLBAR),
            L"Update workpiece display 10 times per simulation  \n Update 10 times ");
    // wx lays out the added controls and tools only here, so additions belong above this call.
    Realize();
}
