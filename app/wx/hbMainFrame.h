#pragma once
// The main window: a plain frame with the menus of the command table, the recent-file list and
// a status bar; files dropped on it are opened. It is the frame host and the view host of the application core. Closing it
// shuts the core down (stop, undo stack, engine) before the window goes.
#include <wx/docview.h>
#include <wx/frame.h>

#include "app/hbHosts.h"

class CCalvexApplicationSampleApp;
class hbViewCanvas;

class hbMainFrame : public wxFrame, public hbFrameHost, public hbViewHost {
public:
    explicit hbMainFrame(CCalvexApplicationSampleApp& application);
    ~hbMainFrame() override;

    // hbFrameHost
    bool HasMainWindow() const override { return !m_closing; }
    void SetStatusText(const misc::hbString& text) override;
    void PostClose() override;
    void Play() override;
    void StopSimulation() override;
    void SetTargetMenu(const std::vector<int>& targetIds) override;
    bool IsRunning() const override { return m_running; }
    bool IsCloseRequested() const override { return m_closing; }
    // hbViewHost: the one view fills the frame's client area.
    void RedrawAll() override;
    hbViewFlags* GetActiveViewFlags() override;
    // Under Wayland the key state may not be known: no digit then.
    int GetHeldDigit() override;

    // The wx window id of a command of the command table (wx ids lie below 0x7FFF).
    static int WxIdOf(int32_t commandId);

    // Adds a successfully opened file to the recent-file list and keeps the list.
    void AddRecentFile(const wxString& path);
    hbViewCanvas* GetCanvas() { return m_canvas; }

private:
    void BuildMenus();
    void OnCommand(wxCommandEvent& event);
    void OnUpdateCommand(wxUpdateUIEvent& event);
    void OnRecentFile(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    // The preset views, Center view and the viewer-settings store; all but the save redraw.
    void RunCameraCommand(int32_t commandId);
    void OpenWithDialog();
    void LoadEngineWithDialog();
    void ShowKeyWords();
    void ShowAbout();
    // The File menu's load commands (hbMainFrameLoadCommands.cpp): a file dialog, then the
    // chosen file through OpenDocumentFile (the target mesh through the document).
    void LoadProcessDefinitionWithDialog();
    void LoadSimulationWithDialog();
    void LoadRecordWithDialog();
    void LoadTargetMeshWithDialog();
    void OpenChosenFile(const wchar_t* fileName, const wchar_t* filter, long style);

    CCalvexApplicationSampleApp& m_application;
    wxFileHistory m_history;
    hbViewCanvas* m_canvas = nullptr;
    bool m_closing = false;
    bool m_running = false;
};
