#include "app/wx/hbMainFrame.h"

#include <wx/accel.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/button.h>
#include <wx/dnd.h>

#include "app/hbApplication.h"
#include "app/hbCommandKeys.h"
#include "app/hbCommandTable.h"
#include "app/hbDocument.h"
#include "app/hbRecentFiles.h"
#include "app/hbRunGuarded.h"
#include "foundation/files/hbFileSystem.h"
#include "foundation/hbTextConversion.h"
#include "app/hbEngineIniText.h"
#include "view/wx/CCalvecEngineDialog.h"
#include "view/wx/CCalvexCommandDialog.h"
#include "view/wx/CChunkDialog.h"
#include "view/wx/CDlgAdvancedSettings.h"
#include "view/wx/CDlgSettings.h"
#include "view/wx/CKeyDialog.h"
#include "view/hbViewCommandRows.h"
#include "view/wx/hbViewCanvas.h"

namespace {

// The template's filter: "Calvex Files (*.nc;*.txt;*.ostr;*.sim;*.csb)".
constexpr wchar_t kOpenFilter[] =
    L"Calvex Files (*.nc;*.txt;*.ostr;*.sim;*.csb)|*.nc;*.txt;*.ostr;*.sim;*.csb|All Files (*.*)|*";
// The engine is a shared library here: the dialog filters "*.so".
constexpr wchar_t kEngineFilter[] = L"Verification plugin library (*.so)|*.so|All Files (*.*)|*";

// wx window ids lie below 0x7FFF; the command ids of 0x8000 and above are taken without that bit.
int WxId(int32_t commandId) { return commandId >= 0x8000 ? commandId - 0x8000 : commandId; }
int32_t CommandIdOf(const hbCommandTable& commands, int wxId) {
    for (const hbCommand& command : commands.Rows())
        if (WxId(command.id) == wxId)
            return command.id;
    return -1;
}

// Files dropped on the window are opened in turn, as if chosen with File Open.
class hbFileDropTarget : public wxFileDropTarget {
public:
    hbFileDropTarget(hbMainFrame& frame, CCalvexApplicationSampleApp& application)
        : m_frame(frame), m_application(application) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override {
        RunGuarded(&m_application, [&] {
            m_frame.GetRun().ReplaceJob({}, [this, files](const misc::hbString&) {
                for (const wxString& file : files)
                    m_frame.OpenFile(misc::hbString(file.ToStdWstring()));
            });
        });
        return true;
    }

private:
    hbMainFrame& m_frame;
    CCalvexApplicationSampleApp& m_application;
};

} // namespace

int hbMainFrame::WxIdOf(int32_t commandId) { return WxId(commandId); }

hbMainFrame::hbMainFrame(CCalvexApplicationSampleApp& application)
    : wxFrame(nullptr, wxID_ANY, L"Calvex Application Sample", wxDefaultPosition, wxSize(1024, 768)),
      m_application(application), m_commands(GetCommandTable()), m_history(kRecentFileCount) {
    m_commands.Add(ViewCommandRows([this]() -> CCalvexApplicationSampleView* {
        return m_canvas && !m_closing ? &m_canvas->GetView() : nullptr;
    }));
    CreateStatusBar();
    BuildMenus();
    BuildSimulationRun();
    // The view's canvas fills the client area below the update bar.
    m_canvas = new hbViewCanvas(this, application, *this);
    GetSizer()->Add(m_canvas, 1, wxEXPAND);
    m_canvas->Bind(wxEVT_KEY_DOWN, &hbMainFrame::OnViewKey, this);
    m_canvas->SetAutomaticTesting([this] { RunAutomaticTesting(); });
    SetDropTarget(new hbFileDropTarget(*this, application));
    Bind(wxEVT_CLOSE_WINDOW, &hbMainFrame::OnClose, this);
}

hbMainFrame::~hbMainFrame() = default;

void hbMainFrame::BuildMenus() {
    auto* fileMenu = new wxMenu();
    auto* viewMenu = new wxMenu();
    auto* analysisMenu = new wxMenu();
    auto* simulationMenu = new wxMenu();
    auto* debugMenu = new wxMenu();
    auto* helpMenu = new wxMenu();
    std::vector<wxAcceleratorEntry> accelerators;
    for (const hbCommand& command : m_commands.Rows()) {
        wxMenu* menu = command.menu == hbCommandMenu::File         ? fileMenu
                       : command.menu == hbCommandMenu::View       ? viewMenu
                       : command.menu == hbCommandMenu::Analysis   ? analysisMenu
                       : command.menu == hbCommandMenu::Simulation ? simulationMenu
                       : command.menu == hbCommandMenu::Debug      ? debugMenu
                       : command.menu == hbCommandMenu::Help       ? helpMenu
                                                                   : nullptr;
        // Items of a popup go into the popup of that text, made at its first item.
        if (menu && *command.text && *command.submenu) {
            wxMenu* popup = nullptr;
            for (wxMenuItem* item : menu->GetMenuItems())
                if (item->IsSubMenu() && item->GetItemLabel() == command.submenu)
                    popup = item->GetSubMenu();
            menu = popup ? popup : menu->AppendSubMenu(new wxMenu(), command.submenu)->GetSubMenu();
        }
        if (menu && *command.text)
            menu->Append(WxId(command.id), wxString(command.text) + (*command.accelerator ? L"\t" + wxString(command.accelerator) : L""),
                         wxEmptyString, command.checked ? wxITEM_CHECK : wxITEM_NORMAL);
        // A menu item's key is the window system's accelerator of that item, which serves the
        // focused control first: letters and Ctrl+A typed into an edit field stay in the field.
        // Only the commands without a menu item go into the frame's own table, which sees every
        // key before the focused control does; their keys all carry Ctrl.
        if (*command.accelerator && !(menu && *command.text)) {
            wxAcceleratorEntry entry;
            if (entry.FromString(command.accelerator)) {
                entry.Set(entry.GetFlags(), entry.GetKeyCode(), WxId(command.id));
                accelerators.push_back(entry);
            }
        }
        Bind(wxEVT_MENU, &hbMainFrame::OnCommand, this, WxId(command.id));
        Bind(wxEVT_UPDATE_UI, &hbMainFrame::OnUpdateCommand, this, WxId(command.id));
    }
    m_history.UseMenu(fileMenu);
    auto* bar = new wxMenuBar();
    // A menu without items is left out.
    const std::pair<wxMenu*, const wchar_t*> menus[] = {{fileMenu, L"&File"},         {viewMenu, L"&View"},
                                                        {analysisMenu, L"&Analysis"}, {simulationMenu, L"&Simulation"},
                                                        {debugMenu, L"&Debug"},       {helpMenu, L"&Help"}};
    for (const auto& [menu, title] : menus) {
        if (menu->GetMenuItemCount() > 0)
            bar->Append(menu, title);
        else
            delete menu;
    }
    SetMenuBar(bar);
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(accelerators.size()), accelerators.data()));
    Bind(wxEVT_MENU, &hbMainFrame::OnRecentFile, this, wxID_FILE1, wxID_FILE9);
    RunGuarded(&m_application, [&] {
        const std::vector<std::wstring> files = LoadRecentFiles();
        for (auto it = files.rbegin(); it != files.rend(); ++it)
            m_history.AddFileToHistory(wxString(*it));
    });
}

void hbMainFrame::AddRecentFile(const wxString& path) {
    m_history.AddFileToHistory(path);
    std::vector<std::wstring> files;
    for (size_t i = 0; i < m_history.GetCount(); ++i)
        files.push_back(m_history.GetHistoryFile(i).ToStdWstring());
    SaveRecentFiles(files);
}

hbCommandContext hbMainFrame::GetCommandContext() {
    hbCommandContext context;
    context.application = &m_application;
    context.run = m_run.get();
    context.window = this;
    return context;
}

void hbMainFrame::OnCommand(wxCommandEvent& event) {
    const int32_t commandId = CommandIdOf(m_commands, event.GetId());
    if (commandId < 0) {
        event.Skip();
        return;
    }
    // The table asks the command's enabled rule again: a key may reach a disabled item.
    RunGuarded(&m_application, [&] { m_commands.Run(commandId, GetCommandContext()); });
}

void hbMainFrame::RunWindowCommand(int32_t commandId) {
    switch (commandId) {
    case hbCommandId::FileNew:
        // The one document stays; it starts empty again. The job is replaced once a running
        // loop has returned.
        m_run->ReplaceJob({}, [this](const misc::hbString&) {
            if (CCalvexApplicationSampleDoc* document = m_application.GetDocument()) {
                document->OnNewDocument();
                RedrawAll();
            }
        });
        break;
    case hbCommandId::FileOpen: OpenWithDialog(); break;
    case hbCommandId::Exit: Close(); break;
    case hbCommandId::AppAbout: ShowAbout(); break;
    case hbCommandId::KeyWords: ShowKeyWords(); break;
    case hbCommandId::LoadEngineLibrary: LoadEngineWithDialog(); break;
    case hbCommandId::LoadProcessDefinition: LoadProcessDefinitionWithDialog(); break;
    case hbCommandId::LoadSimulation: LoadSimulationWithDialog(); break;
    case hbCommandId::LoadRecord: LoadRecordWithDialog(); break;
    case hbCommandId::LoadTargetMesh: LoadTargetMeshWithDialog(); break;
    case hbCommandId::DialogBar:
        m_updateBar->Show(!m_updateBar->IsShown());
        Layout();
        break;
    case hbCommandId::CommandLine: ShowCommandConsole(); break;
    case hbCommandId::OpenCalvexEngine: ShowEngineIniEditor(); break;
    default: break;
    }
}

bool hbMainFrame::IsWindowCommandChecked(int32_t commandId) {
    return commandId == hbCommandId::DialogBar && m_updateBar && m_updateBar->IsShown();
}

bool hbMainFrame::IsCheckCommand(int32_t commandId) const {
    const hbCommand* command = m_commands.Find(commandId);
    return command && command->checked;
}

void hbMainFrame::SetTargetMenu(const std::vector<int>& targetIds) {
    wxMenuBar* bar = GetMenuBar();
    const int viewIndex = bar ? bar->FindMenu(L"View") : wxNOT_FOUND;
    if (viewIndex == wxNOT_FOUND)
        return;
    wxMenu* view = bar->GetMenu(static_cast<size_t>(viewIndex));
    const int targetId = WxId(hbCommandId::Target);
    size_t position = 0;
    const wxMenuItemList& items = view->GetMenuItems();
    for (; position < items.size(); ++position)
        if (items[position]->GetId() == targetId)
            break;
    if (position == items.size())
        return;
    // The popup after "T&arget" is recognised by its text.
    wxMenuItem* popup = position + 1 < items.size() && items[position + 1]->GetItemLabelText() == L"Single targets"
                            ? items[position + 1]
                            : nullptr;
    if (targetIds.size() > 1) {
        wxMenu* singleTargets = popup ? popup->GetSubMenu() : new wxMenu();
        while (singleTargets->GetMenuItemCount() > 0)
            singleTargets->Destroy(singleTargets->FindItemByPosition(0));
        for (int id : targetIds)
            singleTargets->Append(WxId(hbCommandId::FirstSingleTarget + id), wxString::Format(L"%d", id));
        if (!popup)
            view->Insert(position + 1, wxID_ANY, L"Single targets", singleTargets);
        return;
    }
    if (popup)
        view->Destroy(popup);
    view->Enable(targetId, targetIds.size() == 1);
}

namespace {

// The key of a key-down event as the command table names keys.
hbKeyStroke KeyStrokeOf(const wxKeyEvent& key) {
    hbKeyStroke stroke;
    const int code = key.GetKeyCode();
    if (code >= WXK_F1 && code <= WXK_F24)
        stroke.key = hbKeyCode::F1 + (code - WXK_F1);
    else if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
        stroke.key = code;
    const int modifiers = key.GetModifiers();
    if (modifiers & wxMOD_SHIFT)
        stroke.modifiers |= hbKeyModifier::Shift;
    if (modifiers & wxMOD_CONTROL)
        stroke.modifiers |= hbKeyModifier::Ctrl;
    if (modifiers & wxMOD_ALT)
        stroke.modifiers |= hbKeyModifier::Alt;
    if (modifiers & ~(wxMOD_SHIFT | wxMOD_CONTROL | wxMOD_ALT))
        stroke.modifiers |= hbKeyModifier::Other;
    return stroke;
}

} // namespace

void hbMainFrame::OnViewKey(wxKeyEvent& event) {
    // The view's canvas takes letters as text input, which the menu items' accelerators never
    // see: the command of the key is run here (when its item is enabled) and the key ends.
    // While a record file plays, Ctrl+F in the view plays (Ctrl+P) instead of fast-forwarding.
    const CCalvexApplicationSampleDoc* document = m_application.GetDocument();
    if (RunKeyCommand(PlayerModeKey(KeyStrokeOf(event), document && document->playerMode)))
        return;
    // Any other key goes on to the view as a character ('l' runs the automatic testing).
    event.Skip();
}

bool hbMainFrame::RunKeyCommand(const wxKeyEvent& key) { return RunKeyCommand(KeyStrokeOf(key)); }

bool hbMainFrame::RunKeyCommand(hbKeyStroke key) {
    const int32_t commandId = FindKeyCommand(m_commands, key);
    if (commandId < 0)
        return false;
    // The command runs only when it is enabled (hbCommandTable::Run).
    wxCommandEvent run(wxEVT_MENU, WxId(commandId));
    run.SetEventObject(this);
    ProcessWindowEvent(run);
    return true;
}

void hbMainFrame::ShowCommandConsole() {
    if (m_closing)
        return;
    if (!m_console)
        m_console = new CCalvexCommandDialog([this] { return m_application.GetEngine(); }, m_application.GetPrompt(),
                                             MakeApplicationGuard(m_application),
                                             [this](const wxKeyEvent& key) { return RunKeyCommand(key); });
    RedrawAll();
    m_console->ShowConsole();
}

void hbMainFrame::ShowEngineIniEditor() {
    if (m_closing)
        return;
    if (!m_iniEditor)
        m_iniEditor = new CCalvecEngineDialog(EngineIniPath(), MakeApplicationGuard(m_application),
                                              [this](const wxKeyEvent& key) { return RunKeyCommand(key); });
    m_iniEditor->ReloadFile();
    RedrawAll();
    m_iniEditor->ShowAndRaise();
}

void hbMainFrame::OnUpdateCommand(wxUpdateUIEvent& event) {
    const hbCommand* command = m_commands.Find(CommandIdOf(m_commands, event.GetId()));
    if (!command)
        return;
    const hbCommandContext context = GetCommandContext();
    bool enabled = false;
    bool checked = false;
    // A rule that fails (the engine threw) disables the item.
    const bool asked = RunEnablingGuarded("enabling a command", [&] {
        enabled = hbCommandTable::IsEnabled(*command, context);
        checked = hbCommandTable::IsChecked(*command, context);
    });
    event.Enable(asked && enabled);
    if (command->checked)
        event.Check(asked && checked);
}

void hbMainFrame::OnRecentFile(wxCommandEvent& event) {
    const wxString path = m_history.GetHistoryFile(event.GetId() - wxID_FILE1);
    RunGuarded(&m_application, [&] {
        m_run->ReplaceJob({}, [this, path](const misc::hbString&) { OpenFile(misc::hbString(path.ToStdWstring())); });
    });
}

void hbMainFrame::OpenWithDialog() { OpenChosenFile(L"", kOpenFilter, wxFD_OPEN | wxFD_FILE_MUST_EXIST); }

void hbMainFrame::LoadEngineWithDialog() {
    SetStatusText(misc::hbString(L"Load a verification plugin  "));
    wxFileDialog dialog(this, wxFileSelectorPromptStr, wxEmptyString, L"*.so", kEngineFilter,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const misc::hbString path(dialog.GetPath().ToStdWstring());
    if (misc::FileExists(path))
        m_application.LoadAnotherEngine(path);
}

void hbMainFrame::ShowKeyWords() {
    CKeyDialog dialog(this, CKeyDialog::EmbeddedText());
    dialog.ShowModal();
}

void hbMainFrame::ShowAbout() {
    wxDialog dialog(this, 100, L"About Calvex Application Sample");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(&dialog, wxID_ANY, L"Calvex Application Sample"), 0, wxALL, 10);
    auto* usage = new wxStaticBoxSizer(wxVERTICAL, &dialog, L"Usage ..");
    usage->Add(new wxStaticText(usage->GetStaticBox(), wxID_ANY, L"1. Load an appropriate process definition."), 0, wxALL, 4);
    usage->Add(new wxStaticText(usage->GetStaticBox(), wxID_ANY, L"2. Start the simulation via play button."), 0, wxALL, 4);
    sizer->Add(usage, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    sizer->Add(dialog.CreateButtonSizer(wxOK), 0, wxEXPAND | wxALL, 10);
    dialog.SetSizerAndFit(sizer);
    dialog.ShowModal();
}

void hbMainFrame::SetStatusText(const misc::hbString& text) { wxFrame::SetStatusText(wxString(text.GetText())); }

void hbMainFrame::PostClose() {
    CallAfter([this] { Close(); });
}

void hbMainFrame::Play() { m_run->OnPlay(); }

void hbMainFrame::StopSimulation() { m_run->StopSimulation(); }

void hbMainFrame::RedrawAll() {
    if (m_canvas)
        m_canvas->Refresh(false);
}

void hbMainFrame::DrawNow() {
    if (m_canvas)
        m_canvas->PaintNow();
}

hbViewFlags* hbMainFrame::GetActiveViewFlags() { return m_canvas ? &m_canvas->GetViewFlags() : nullptr; }

void hbMainFrame::RunInViewContext(const std::function<void()>& work) {
    if (m_canvas)
        m_canvas->RunInContext(work);
    else
        work();
}

void hbMainFrame::DeleteToolPathLists(CalvexUtil::hbToolPathDisplayLists& lists) {
    if (m_canvas)
        m_canvas->DeleteToolPathLists(lists);
    else
        hbViewHost::DeleteToolPathLists(lists);
}

hbDialogResult hbMainFrame::RunSimulationSettingsDialog(hbSimulationSettingsDialogValues& values) {
    if (!m_canvas)
        return hbDialogResult::NoView;
    CDlgSettings dialog(this, values, m_application.GetPrompt(), MakeApplicationGuard(m_application));
    return dialog.ShowModal() == wxID_OK ? hbDialogResult::Ok : hbDialogResult::Cancelled;
}

hbDialogResult hbMainFrame::RunAdvancedSettingsDialog(hbMotraxCalvex& engine, hbAdvancedSettingsDialogValues& values) {
    CDlgAdvancedSettings dialog(this, engine, values, m_application.GetPrompt(), MakeApplicationGuard(m_application));
    return dialog.ShowModal() == wxID_OK ? hbDialogResult::Ok : hbDialogResult::Cancelled;
}

bool hbMainFrame::ChooseChunk(hbMotraxCalvex& engine, int32_t& chunkId) {
    if (!m_canvas)
        return false;
    CChunkDialog dialog(this, engine, m_application.GetPrompt());
    if (dialog.ShowModal() != wxID_OK)
        return false;
    chunkId = dialog.GetChunkId();
    return true;
}

bool hbMainFrame::ViewDrawsSectionPlanes() { return m_canvas && m_canvas->DrawsSectionPlanes(); }

int hbMainFrame::GetHeldDigit() {
    for (int digit = 0; digit <= 9; ++digit)
        if (wxGetKeyState(static_cast<wxKeyCode>('0' + digit)))
            return digit;
    return -1;
}

void hbMainFrame::OnClose(wxCloseEvent& event) {
    // The window is already going (a close posted twice): it is shut down once.
    if (m_closing)
        return;
    // A running loop stops and closes the window once it has returned; a load ignores it. A
    // frame on the stack holds the close, also one that cannot be vetoed (the engine and the
    // view's context would go under it), and posts it when it has returned.
    if (!m_run->OnClose()) {
        if (event.CanVeto())
            event.Veto();
        if (event.CanVeto() || m_run->IsCloseHeld())
            return;
    }
    m_closing = true;
    // The console and the ini editor have no parent: they go with the frame.
    for (wxDialog* dialog : {static_cast<wxDialog*>(m_console), static_cast<wxDialog*>(m_iniEditor)})
        if (dialog)
            dialog->Destroy();
    m_console = nullptr;
    m_iniEditor = nullptr;
    CCalvexApplicationSampleDoc* document = m_application.GetDocument();
    // Closing the document keeps the user's settings for the next start and lets the tool
    // path's lists go while the view's context is still there.
    RunGuarded(&m_application, [&] {
        if (document)
            document->OnCloseDocument();
    });
    // The view shuts the core down with its context current (the engine goes before the
    // view's GL objects and the context).
    if (m_canvas)
        m_canvas->ShutDown();
    RunGuarded(&m_application, [&] { m_application.Shutdown(); });
    Destroy();
}
