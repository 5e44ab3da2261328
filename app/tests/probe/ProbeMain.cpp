// hbApplicationProbe: the program's wx application with a scripted prompt, for the GUI tests.
// Every box is written to standard output as "BOX: <text>" (line ends as "|") and answered
// with the answer named by HB_PROBE_ANSWER ("ok", the default, or "cancel"). The engine
// libraries are looked for in HB_PROBE_LIBRARY_FOLDER (ending with '/'; default: beside the
// probe). Once start-up has finished, "STARTED engine=<yes|no> file=<open process definition>"
// is written, then "STATUS <status bar's first pane>" and "PLAY enabled=<yes|no> checked=<yes|no>"
// (the tool bar's Play), and a close is posted to the main window; "EXIT engine=<yes|no>" ends the run.
// With HB_PROBE_COMMAND set to a command id, that command is sent to the main window before the
// close; the modal dialog it opens is answered OK and written as "DIALOG <id> <title>", with
// its text control 1003, when it has one, as "TEXT <text>" (line ends as "|"), a file dialog's
// wildcard as "FILES <wildcard>" (it is answered OK with no file chosen). With
// HB_PROBE_DROP set to a path, that file is dropped on the main window before "STARTED". With
// HB_PROBE_TARGET_MENUS set to groups of target ids ("0,1,2;0;" : three, one, none), the target
// menu is set for each group in turn and the View menu written as "VIEW <items>", items
// separated by "|", a popup as "<text>[<item> <item>...]", a greyed item with a "-" before it. With
// HB_PROBE_PROGRESS set, a progress dialog is driven as by an engine operation (positions 1 to
// 100 of 100, 30 ms apart) with Cancel posted at position 50, then
// "PROGRESS aborted=<yes|no> at=<position> caption=<caption> shown=<yes|no>" is written.
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include "app/hbZPSProgress.h"
#include "app/wx/hbMainFrame.h"
#include "app/wx/hbWxApplication.h"
#include "app/wx/hbWxProgressDialog.h"
#include "foundation/hbTextConversion.h"

namespace {

class PrintingPrompt : public hbPrompt {
public:
    hbPromptAnswer Show(const hbPromptRequest& request) override {
        std::string text = misc::WideToNarrow(request.text.GetText());
        for (char& c : text)
            if (c == '\n')
                c = '|';
        std::printf("BOX: %s\n", text.c_str());
        std::fflush(stdout);
        const char* answer = std::getenv("HB_PROBE_ANSWER");
        return answer && std::string(answer) == "cancel" ? hbPromptAnswer::Cancel : hbPromptAnswer::Ok;
    }
};

std::string OneLine(const wxString& text) {
    std::string line(text.utf8_str().data());
    for (char& c : line)
        if (c == '\n')
            c = '|';
    return line;
}

class ExpectAnyDialog : public wxExpectModalBase<wxDialog> {
protected:
    int OnInvoked(wxDialog* dialog) const override {
        std::printf("DIALOG %d %s\n", dialog->GetId(), OneLine(dialog->GetTitle()).c_str());
        if (auto* text = wxDynamicCast(dialog->FindWindow(1003), wxTextCtrl))
            std::printf("TEXT %s\n", OneLine(text->GetValue()).c_str());
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog))
            std::printf("FILES %s\n", OneLine(files->GetWildcard()).c_str());
        std::fflush(stdout);
        return wxID_OK;
    }
};

std::string MenuText(wxMenu& menu) {
    std::string text;
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        if (!text.empty())
            text += "|";
        text += (item->IsEnabled() ? "" : "-") + OneLine(item->GetItemLabelText());
        if (wxMenu* popup = item->GetSubMenu()) {
            text += "[";
            for (wxMenuItem* sub : popup->GetMenuItems())
                text += OneLine(sub->GetItemLabelText()) + "=" + std::to_string(sub->GetId()) + " ";
            text += "]";
        }
    }
    return text;
}

void ProbeTargetMenus(hbMainFrame& frame, const std::string& groups) {
    std::size_t start = 0;
    while (start <= groups.size()) {
        const std::size_t end = std::min(groups.find(';', start), groups.size());
        std::vector<int> ids;
        std::size_t at = start;
        while (at < end) {
            const std::size_t comma = std::min(groups.find(',', at), end);
            ids.push_back(std::atoi(groups.substr(at, comma - at).c_str()));
            at = comma + 1;
        }
        frame.SetTargetMenu(ids);
        wxMenuBar* bar = frame.GetMenuBar();
        std::printf("VIEW %s\n", MenuText(*bar->GetMenu(static_cast<size_t>(bar->FindMenu(L"&View")))).c_str());
        start = end + 1;
    }
    std::fflush(stdout);
}

class ProbeApplication : public hbWxApplication {
protected:
    std::unique_ptr<hbPrompt> MakePrompt() override { return std::make_unique<PrintingPrompt>(); }
    std::wstring LibraryFolder() override {
        const char* folder = std::getenv("HB_PROBE_LIBRARY_FOLDER");
        return folder ? misc::NarrowToWide(folder, -1) : std::wstring();
    }
    void OnStartedUp() override {
        if (const char* dropped = std::getenv("HB_PROBE_DROP"); dropped && GetFrame()) {
            if (auto* target = dynamic_cast<wxFileDropTarget*>(GetFrame()->GetDropTarget())) {
                wxArrayString files;
                files.Add(wxString::FromUTF8(dropped));
                target->OnDropFiles(0, 0, files);
            }
        }
        std::printf("STARTED engine=%s file=%s\n", GetCore()->GetEngine() ? "yes" : "no",
                    misc::WideToNarrow(GetCore()->GetDocument()->ncFilePath.GetText()).c_str());
        if (GetFrame()) {
            std::printf("STATUS %s\n", OneLine(GetFrame()->GetStatusBar()->GetStatusText(0)).c_str());
            // The tool bar's Play as the run's rules set it.
            GetFrame()->UpdateWindowUI(wxUPDATE_UI_RECURSE);
            const int play = hbMainFrame::WxIdOf(32773);
            std::printf("PLAY enabled=%s checked=%s\n", GetFrame()->GetToolBar()->GetToolEnabled(play) ? "yes" : "no",
                        GetFrame()->GetToolBar()->GetToolState(play) ? "yes" : "no");
            // The tool bar's buttons by wx id, "-" for a separator.
            std::string buttons;
            for (size_t at = 0; at < GetFrame()->GetToolBar()->GetToolsCount(); ++at) {
                const wxToolBarToolBase* tool = GetFrame()->GetToolBar()->GetToolByPos(static_cast<int>(at));
                buttons += tool->IsSeparator() ? std::string(" -") : " " + std::to_string(tool->GetId());
            }
            std::printf("TOOLBAR%s\n", buttons.c_str());
        }
        std::fflush(stdout);
        if (const char* groups = std::getenv("HB_PROBE_TARGET_MENUS"); groups && GetFrame())
            ProbeTargetMenus(*GetFrame(), groups);
        if (const char* command = std::getenv("HB_PROBE_COMMAND"); command && GetFrame()) {
            wxCommandEvent event(wxEVT_MENU, hbMainFrame::WxIdOf(std::atoi(command)));
            wxTEST_DIALOG(GetFrame()->GetEventHandler()->ProcessEvent(event), ExpectAnyDialog());
        }
        if (std::getenv("HB_PROBE_PROGRESS") && GetFrame())
            DriveProgressDialog();
        if (GetFrame())
            GetFrame()->PostClose();
    }
    void DriveProgressDialog() {
        auto* dialog = new hbWxProgressDialog(GetFrame());
        int at = 0;
        bool shown = false;
        {
            ZPSProgress progress(*dialog);
            progress.SetTitle(misc::hbString(L"Saving"));
            progress.InitDialog();
            progress.SetRange(100);
            for (at = 1; at <= 100 && !progress.IsAborted(); ++at) {
                if (at == 50) {
                    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
                    cancel.SetEventObject(dialog);
                    wxPostEvent(dialog, cancel);
                }
                progress.SetPosition(at);
                wxMilliSleep(30);
            }
            shown = dialog->IsShown();
            std::printf("PROGRESS aborted=%s at=%d caption=%s shown=%s\n", progress.IsAborted() ? "yes" : "no", at - 1,
                        OneLine(dialog->GetTitle()).c_str(), shown ? "yes" : "no");
            std::fflush(stdout);
        }
        dialog->Destroy();
    }
    int OnExit() override {
        std::printf("EXIT engine=%s\n", GetCore() && GetCore()->GetEngine() ? "yes" : "no");
        std::fflush(stdout);
        return hbWxApplication::OnExit();
    }
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(ProbeApplication);

int main(int argc, char** argv) {
    // A failed wx assertion would open a modal box that nobody answers: end the run instead.
    wxSetAssertHandler([](const wxString& file, int line, const wxString& function, const wxString& condition,
                          const wxString& message) {
        std::fprintf(stderr, "wx assertion failed: %s:%d %s: %s %s\n", file.utf8_str().data(), line,
                     function.utf8_str().data(), condition.utf8_str().data(), message.utf8_str().data());
        std::abort();
    });
    return wxEntry(argc, argv);
}
