// The main frame's simulation run in wx: the tool bar, the update bar,
// the update bar's buttons, the deferred work at idle time, and
// the window services the loop asks for (status text, paints, the frame-rate file dialog).
#include <cstdio>

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include "app/hbApplication.h"
#include "app/hbCommandTable.h"
#include "app/hbRunGuarded.h"
#include "app/wx/hbMainFrame.h"

namespace {

constexpr wchar_t kFrameRateFilter[] = L"Comma separated values (*.csv)|*.csv|All Files (*.*)|*.*";

} // namespace

void hbMainFrame::BuildSimulationRun() {
    m_run = std::make_unique<CMainFrame>(m_application, *this, *this, m_rewind);

    BuildToolBar();

    m_updateBar = new hbUpdateBar(this, m_run->updateMode);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_updateBar, 0, wxEXPAND);
    SetSizer(sizer);
    SetUpdateValue(m_run->SyncUpdateBar(true));

    // The run's commands are rows of the command table (BuildMenus binds them, tools included).
    Bind(wxEVT_TOOL, &hbMainFrame::OnUpdateBarButton, this, hbUpdateBar::kEveryStepId);
    Bind(wxEVT_TOOL, &hbMainFrame::OnUpdateBarButton, this, hbUpdateBar::kTenTimesId);
    m_updateBar->GetModeList()->Bind(wxEVT_CHOICE, &hbMainFrame::OnUpdateModeSelected, this);
    m_updateBar->GetValueEdit()->Bind(wxEVT_TEXT, &hbMainFrame::OnUpdateValueChanged, this);
    Bind(wxEVT_IDLE, &hbMainFrame::OnIdle, this);
}

void hbMainFrame::SetUpdateValue(const misc::hbString& text) {
    if (!text.GetText().empty())
        m_updateBar->GetValueEdit()->SetValue(wxString(text.GetText()));  // the edit's change reads it back
}

void hbMainFrame::OnUpdateBarButton(wxCommandEvent& event) {
    RunGuarded(&m_application, [&] {
        SetUpdateValue(event.GetId() == hbUpdateBar::kEveryStepId ? m_run->OnUpdateEveryStep()
                                                                  : m_run->OnUpdateTenTimes());
    });
}

void hbMainFrame::OnUpdateModeSelected(wxCommandEvent& event) {
    RunGuarded(&m_application, [&] { SetUpdateValue(m_run->OnUpdateModeSelected(event.GetSelection())); });
}

void hbMainFrame::OnUpdateValueChanged(wxCommandEvent& event) {
    RunGuarded(&m_application, [&] { m_run->SyncUpdateBar(false, misc::hbString(event.GetString().ToStdWstring())); });
}

void hbMainFrame::OnIdle(wxIdleEvent& event) {
    event.Skip();
    if (!m_run->HasDeferredWork())
        return;
    // Work that must still wait (a loop, pump or load on the stack) is tried at the next idle
    // time the event loop reaches by itself; asking for more idle events here would spin
    // inside a pump that serves idle events too.
    bool ran = false;
    RunGuarded(&m_application, [&] { ran = m_run->RunDeferred(); });
    if (ran && m_run->HasDeferredWork())
        event.RequestMore();
}

void hbMainFrame::ShowStatusText(const misc::hbString& text) {
    wxFrame::SetStatusText(wxString(text.GetText()));
    if (wxStatusBar* status = GetStatusBar())
        status->Update();
}

void hbMainFrame::DispatchPendingPaints() {
    // Only the paints: the frame and its views repaint what is invalid now; no other event runs.
    std::fprintf(stderr, "HBKUtil: %s (628):\t %d\n", __FILE__, 15);
    Update();
    for (wxWindow* child : GetChildren())
        child->Update();
}

void hbMainFrame::RequestDeferredRun() { wxWakeUpIdle(); }

void hbMainFrame::UpdateCommandStates() {
    UpdateWindowUI(wxUPDATE_UI_RECURSE);
    if (wxToolBar* tools = GetToolBar())
        tools->UpdateWindowUI(wxUPDATE_UI_RECURSE);
}

misc::hbString hbMainFrame::AskFrameRateFile() {
    wxFileDialog dialog(this, wxFileSelectorPromptStr, wxEmptyString, L"*.csv", kFrameRateFilter,
                        wxFD_SAVE);
    if (dialog.ShowModal() != wxID_OK)
        return misc::hbString();
    return misc::hbString(dialog.GetPath().ToStdWstring());
}
