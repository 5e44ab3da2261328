/*
 * Builds the progress window and carries out the orders given through the hbProgressWindow
 * interface: range, position, texts, visibility and repaint. Work that blocks the event loop keeps
 * the window alive by calling RepaintNow and PumpOne. A press of Cancel reaches OnCancel only when
 * events are dispatched, and from there goes to the stored callback.
 */
#include "app/wx/hbWxProgressDialog.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

hbWxProgressDialog::hbWxProgressDialog(wxWindow* parent)
    : wxDialog(parent, 146, wxString(L"Progress Bar Dialog"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, InfoText, wxString(L"Info...")), 0, wxALL | wxEXPAND, 8);
    m_gauge = new wxGauge(this, ProgressControl, 100, wxDefaultPosition, wxSize(300, -1));
    sizer->Add(m_gauge, 0, wxLEFT | wxRIGHT | wxEXPAND, 8);
    auto* times = new wxFlexGridSizer(2, 4, 16);
    times->Add(new wxStaticText(this, 1052, wxString(L"Time elapsed ...")));
    times->Add(new wxStaticText(this, ElapsedTime, wxString(L"0:00")));
    times->Add(new wxStaticText(this, 1053, wxString(L"Time remaining ...")));
    times->Add(new wxStaticText(this, RemainingTime, wxString(L"0:00")));
    sizer->Add(times, 0, wxALL, 8);
    sizer->Add(new wxButton(this, wxID_CANCEL, wxString(L"Cancel")), 0, wxALL | wxALIGN_RIGHT, 8);
    SetSizerAndFit(sizer);
    Bind(wxEVT_BUTTON, &hbWxProgressDialog::OnCancel, this, wxID_CANCEL);
}

int hbWxProgressDialog::GetBarWidth() { return m_gauge->GetSize().GetWidth(); }

// A zero or negative maximum becomes 1, so the gauge keeps a usable range.
void hbWxProgressDialog::SetBarRange(int maximum) { m_gauge->SetRange(maximum > 0 ? maximum : 1); }

void hbWxProgressDialog::SetBarPosition(int position) {
    // Positions outside the range are pulled to its ends: with a range of 100, 120 shows as 100
    // and -5 as 0. The range therefore has to be set before the positions that rely on it.
    m_gauge->SetValue(std::clamp(position, 0, m_gauge->GetRange()));
}

void hbWxProgressDialog::SetControlText(int control, const misc::hbString& text) {
    // An id that belongs to no child, or to one that is not a static text such as the gauge, is
    // ignored.
    if (auto* label = wxDynamicCast(FindWindow(control), wxStaticText))
        label->SetLabel(wxString(text.GetText()));
}

void hbWxProgressDialog::SetWindowText(const misc::hbString& text) { SetTitle(wxString(text.GetText())); }

void hbWxProgressDialog::ShowWindow(bool show) { Show(show); }

void hbWxProgressDialog::RepaintNow() {
    // Refresh only marks the window as invalid; Update then paints it at once, without waiting for
    // the event loop.
    Refresh();
    Update();
}

// A window-system event first; when none waits, the events posted inside the program
// (wxPostEvent, CallAfter), which the window system's queue does not hold.
bool hbWxProgressDialog::PumpOne() {
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (!loop)
        return false;
    // Dispatch blocks when the queue is empty, so Pending is asked first.
    if (loop->Pending())
        return loop->Dispatch();
    if (wxTheApp && wxTheApp->HasPendingEvents()) {
        // This handles the posted events as a batch, not just one, and true tells the caller that
        // something was handled.
        wxTheApp->ProcessPendingEvents();
        return true;
    }
    return false;
}

void hbWxProgressDialog::OnCancel(wxCommandEvent&) {
    // The event is not skipped, so wx's own Cancel handling does not hide the dialog; it stays up
    // until the caller removes it.
    if (m_cancel)
        m_cancel();
}
