// The main frame's simulation run in wx: the tool bar of the run commands, the update bar,
// the commands and their enabling from the run's rules, the deferred work at idle time, and
// the window services the loop asks for (status text, paints, the frame-rate file dialog).
#include <cstdio>

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include "app/hbApplication.h"
#include "app/hbCommandTable.h"
#include "app/hbRunGuarded.h"
#include "app/wx/hbMainFrame.h"

namespace {

constexpr int kSimulationCommands[] = {hbCommandId::Play,   hbCommandId::Fast,         hbCommandId::StepForward,
                                       hbCommandId::DoLoop, hbCommandId::Reset,        hbCommandId::RecordFrameRates,
                                       hbCommandId::DialogBar};

constexpr wchar_t kFrameRateFilter[] = L"Comma separated values (*.csv)|*.csv|All Files (*.*)|*.*";

int32_t SimulationCommandOf(int wxId) {
    for (int32_t command : kSimulationCommands)
        if (hbMainFrame::WxIdOf(command) == wxId)
            return command;
    return -1;
}

} // namespace

bool hbMainFrame::IsCheckCommand(int32_t commandId) {
    return commandId == hbCommandId::Play || commandId == hbCommandId::DoLoop ||
           commandId == hbCommandId::RecordFrameRates || commandId == hbCommandId::DialogBar ||
           commandId == hbCommandId::Tool;
}

void hbMainFrame::BuildSimulationRun() {
    m_run = std::make_unique<CMainFrame>(m_application, *this, *this, m_rewind);

    wxToolBar* tools = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT);
    tools->SetName(L"Tool Bar");
    const auto add = [&](int32_t command, const wxArtID& art, const wchar_t* help) {
        tools->AddTool(WxIdOf(command), wxEmptyString, wxArtProvider::GetBitmap(art, wxART_TOOLBAR), help,
                       IsCheckCommand(command) ? wxITEM_CHECK : wxITEM_NORMAL);
    };
    add(hbCommandId::Reset, wxART_GO_HOME, L"Reset the simulation \nReset (Ctrl+R)");
    add(hbCommandId::Play, wxART_GO_FORWARD, L"Start the simulation \nStart (Ctrl+P)");
    add(hbCommandId::StepForward, wxART_GO_DOWN, L"Step Forward \n StepFwd (Ctrl+T)");
    add(hbCommandId::Fast, wxART_GOTO_LAST, L"Fast simulation \n Fast (Ctrl+F)");
    add(hbCommandId::DoLoop, wxART_REDO, L"Play current file in aloop. ");
    tools->Realize();

    m_updateBar = new hbUpdateBar(this, m_run->updateMode);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_updateBar, 0, wxEXPAND);
    SetSizer(sizer);
    SetUpdateValue(m_run->SyncUpdateBar(true));

    for (int32_t command : kSimulationCommands) {
        Bind(wxEVT_MENU, &hbMainFrame::OnSimulationCommand, this, WxIdOf(command));
        Bind(wxEVT_UPDATE_UI, &hbMainFrame::OnUpdateSimulationCommand, this, WxIdOf(command));
    }
    Bind(wxEVT_TOOL, &hbMainFrame::OnSimulationCommand, this, hbUpdateBar::kEveryStepId);
    Bind(wxEVT_TOOL, &hbMainFrame::OnSimulationCommand, this, hbUpdateBar::kTenTimesId);
    m_updateBar->GetModeList()->Bind(wxEVT_CHOICE, &hbMainFrame::OnUpdateModeSelected, this);
    m_updateBar->GetValueEdit()->Bind(wxEVT_TEXT, &hbMainFrame::OnUpdateValueChanged, this);
    Bind(wxEVT_IDLE, &hbMainFrame::OnIdle, this);
}

void hbMainFrame::SetUpdateValue(const misc::hbString& text) {
    if (!text.GetText().empty())
        m_updateBar->GetValueEdit()->SetValue(wxString(text.GetText()));  // the edit's change reads it back
}

void hbMainFrame::OnSimulationCommand(wxCommandEvent& event) {
    RunGuarded(&m_application, [&] {
        switch (event.GetId()) {
        case hbUpdateBar::kEveryStepId: SetUpdateValue(m_run->OnUpdateEveryStep()); return;
        case hbUpdateBar::kTenTimesId: SetUpdateValue(m_run->OnUpdateTenTimes()); return;
        default: break;
        }
        switch (SimulationCommandOf(event.GetId())) {
        case hbCommandId::Play: m_run->OnPlay(); break;
        case hbCommandId::Fast: m_run->OnFast(); break;
        case hbCommandId::StepForward: m_run->OnStepForward(); break;
        case hbCommandId::DoLoop: m_run->OnDoLoop(); break;
        case hbCommandId::Reset: m_run->ResetSimulation(); break;
        case hbCommandId::RecordFrameRates: m_run->OnRecordFrameRates(); break;
        case hbCommandId::DialogBar:
            m_updateBar->Show(!m_updateBar->IsShown());
            Layout();
            break;
        default: event.Skip();
        }
    });
}

void hbMainFrame::OnUpdateSimulationCommand(wxUpdateUIEvent& event) {
    CMainFrame::Enabling enabling;
    const int32_t command = SimulationCommandOf(event.GetId());
    if (command == hbCommandId::DialogBar) {
        event.Check(m_updateBar->IsShown());
        return;
    }
    // The rules ask the engine (CanSimulate): a failure disables the item.
    const bool asked = RunEnablingGuarded("enabling a simulation command", [&] {
        switch (command) {
        case hbCommandId::Play: enabling = m_run->PlayEnabling(); break;
        case hbCommandId::Fast:
        case hbCommandId::StepForward: enabling = m_run->FastEnabling(); break;
        case hbCommandId::DoLoop: enabling = m_run->LoopEnabling(); break;
        case hbCommandId::Reset: enabling = m_run->EngineEnabling(); break;
        case hbCommandId::RecordFrameRates: enabling = m_run->RecordFrameRatesEnabling(); break;
        default: break;
        }
    });
    if (!asked) {
        event.Enable(false);
        return;
    }
    if (!enabling.known)
        return;
    event.Enable(enabling.enabled);
    // Play looks pressed while it cannot be used; Do loop while loop mode is on.
    if (command == hbCommandId::Play || command == hbCommandId::DoLoop || command == hbCommandId::RecordFrameRates)
        event.Check(enabling.checked);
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
