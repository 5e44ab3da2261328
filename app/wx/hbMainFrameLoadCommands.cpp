// The File menu's load commands and the save dialog of the save and export commands. Each load
// command chooses a file in a dialog; the open handler's dispatch by extension decides what is
// loaded. The filters' "All Files" entries match every name ("*"):
// on this platform "*.*" would skip names without a dot.
#include <wx/filedlg.h>

#include "app/hbApplication.h"
#include "app/wx/hbMainFrame.h"
#include "view/wx/hbWxDrawProgressWindow.h"

namespace {

constexpr wchar_t kNoEngineText[] = L"Calvex not found.";

constexpr wchar_t kRecordFilter[] = L"Calvex Record Files (*.csb)|*.csb|All Files (*.*)|*";
// Unlike the other filters here, this one has no "All Files" entry, so the list offers just the
// three binary formats.
constexpr wchar_t kSimulationFilter[] =
    L"All binary simulation formats (*.bin; *.wp; *.zps)|*.bin;*.wp;*.zps|"
    L"Calvex Core Simulation Files (*.bin)|*.bin|Calvex Core Stock Files (*.wp)|*.wp|"
    L"Application Sample Simulation Files (*.zps)|*.zps";
constexpr wchar_t kLoadableFilter[] =
    L"All loadable formats (*.txt;*.nc;*.ostr;*.csb;*.cl;*.cldata;*.zps;*.bin;*.wp;*.ini;*.stl)|"
    L"*.txt;*.nc;*.ostr;*.csb;*.cl;*.cldata;*.zps;*.bin;*.wp;*.ini;*.stl|All Files (*.*)|*";
// The same patterns as the first entry of kLoadableFilter, used as the dialog's initial file name;
// a new extension has to be added in both places.
constexpr wchar_t kLoadableFiles[] = L"*.txt;*.nc;*.ostr;*.csb;*.cl;*.cldata;*.zps;*.bin;*.wp;*.ini;*.stl";
constexpr wchar_t kTargetFilter[] = L"Target Mesh Definition (*.stl)|*.stl|All files (*.*)|*";

} // namespace

misc::hbString hbMainFrame::ChooseFile(const wchar_t* fileName, const wchar_t* filter, long style) {
    wxFileDialog dialog(this, wxFileSelectorPromptStr, wxEmptyString, fileName, filter, style);
    if (dialog.ShowModal() != wxID_OK)
        return misc::hbString();
    return misc::hbString(dialog.GetPath().ToStdWstring());
}

// The two text pointers are needed only while ChooseFile runs: the dialog is modal and the chosen
// path comes back as a text of its own.
misc::hbString hbMainFrame::ChooseSaveFile(const misc::hbString& fileName, const misc::hbString& filter) {
    return ChooseFile(fileName.GetText().c_str(), filter.GetText().c_str(), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
}

std::unique_ptr<hbProgressWindow> hbMainFrame::CreateProgressWindow() {
    return std::make_unique<hbWxDrawProgressWindow>(this);
}

// The recent-file list is extended and saved only after OpenDocumentFile reports success, so a
// file that failed to open does not enter it.
void hbMainFrame::OpenFile(const misc::hbString& path) {
    if (m_application.OpenDocumentFile(path))
        AddRecentFile(wxString(path.GetText()));
}

// The chooser captures the two pointers, not the characters behind them. Callers pass literals or
// constants of static lifetime, which stay valid whenever ReplaceJob calls it; a pointer into a
// temporary string would not be sure to.
void hbMainFrame::OpenChosenFile(const wchar_t* fileName, const wchar_t* filter, long style) {
    // The dialog comes at once, also during a run; a cancel leaves the run going.
    m_run->ReplaceJob([=, this] { return ChooseFile(fileName, filter, style); },
                      [this](const misc::hbString& path) { OpenFile(path); });
}

void hbMainFrame::LoadRecordWithDialog() {
    if (!m_application.GetEngine()) {
        m_application.GetPrompt().ShowOk(misc::hbString(kNoEngineText));
        return;
    }
    // Without wxFD_FILE_MUST_EXIST the dialog may return a typed name that has no file, so
    // OpenFile has to cope with a missing one.
    OpenChosenFile(L"*.csb", kRecordFilter, wxFD_OPEN);
}

void hbMainFrame::LoadSimulationWithDialog() {
    if (!m_application.GetEngine()) {
        m_application.GetPrompt().ShowOk(misc::hbString(kNoEngineText));
        return;
    }
    OpenChosenFile(L"*.bin;*.wp;*.zps", kSimulationFilter, wxFD_OPEN);
}

void hbMainFrame::LoadProcessDefinitionWithDialog() {
    if (!m_application.GetEngine()) {
        m_application.GetPrompt().Show({misc::hbString(L"Please choose a calvex library first !"), {},
                                        hbPromptButtons::Ok, hbPromptIcon::Exclamation, false});
        return;
    }
    // Set after the engine check, so a refused command leaves the status text as it was.
    SetStatusText(misc::hbString(L"Load a process definition "));
    OpenChosenFile(kLoadableFiles, kLoadableFilter, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
}

// There is no engine check here, and the path goes to the document instead of OpenFile, so this
// command adds nothing to the recent files.
void hbMainFrame::LoadTargetMeshWithDialog() {
    SetStatusText(misc::hbString(L"Load a target definition "));
    m_run->ReplaceJob([this] { return ChooseFile(L"*.stl", kTargetFilter, wxFD_OPEN | wxFD_FILE_MUST_EXIST); },
                      [this](const misc::hbString& path) {
                          // The document is looked up when the job is replaced, not when the
                          // command starts; without one the chosen path is dropped.
                          if (CCalvexApplicationSampleDoc* document = m_application.GetDocument())
                              document->LoadTargetMesh(path);
                      });
}
