#pragma once
// The main window: the menus of the command table, the recent-file list, the tool bar, the
// update bar and a status bar; files dropped on it are opened. Its simulation run is a
// CMainFrame (app/hbSimulationLoop.h, wired in hbMainFrameSimulation.cpp). It is the frame host and the view host of the application core. Closing it
// shuts the core down (stop, undo stack, engine) before the window goes.
#include <wx/docview.h>
#include <wx/frame.h>

#include <memory>

#include "app/hbCommandKeys.h"
#include "app/hbCommandTable.h"
#include "app/hbHosts.h"
#include "app/hbSimulationLoop.h"
#include "app/wx/hbUpdateBar.h"

class CCalvecEngineDialog;
class CCalvexApplicationSampleApp;
class CCalvexCommandDialog;
class hbViewCanvas;

class hbMainFrame : public wxFrame,
                    public hbFrameHost,
                    public hbViewHost,
                    public hbRunWindow,
                    public hbCommandWindow {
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
    // The run state answers from the simulation run: its running flag, its run timer and the
    // close request.
    bool IsRunning() const override { return m_run->running; }
    double GetTimerSeconds() const override { return m_run->GetTimerSeconds(); }
    void RestartRunTimer() override { m_run->RestartRunTimer(); }
    bool IsCloseRequested() const override { return closeRequested || m_closing; }
    // The save dialog (hbMainFrameLoadCommands.cpp) and the progress dialog's window.
    misc::hbString ChooseSaveFile(const misc::hbString& fileName, const misc::hbString& filter) override;
    std::unique_ptr<hbProgressWindow> CreateProgressWindow() override;
    // hbViewHost: the one view fills the frame's client area below the update bar.
    void RedrawAll() override;
    // The canvas draws its frame now.
    void DrawNow() override;
    hbViewFlags* GetActiveViewFlags() override;
    // Under Wayland the key state may not be known: no digit then.
    int GetHeldDigit() override;
    // The canvas's context current and selected for the work and for the tool-path lists'
    // deletion; without a canvas as the base class does.
    void RunInViewContext(const std::function<void()>& work) override;
    void DeleteToolPathLists(CalvexUtil::hbToolPathDisplayLists& lists) override;
    // The Simulation Settings dialog (CDlgSettings), modal over the frame.
    hbDialogResult RunSimulationSettingsDialog(hbSimulationSettingsDialogValues& values) override;
    // The Simulation Advanced Settings dialog (CDlgAdvancedSettings), modal over the frame.
    hbDialogResult RunAdvancedSettingsDialog(hbMotraxCalvex& engine, hbAdvancedSettingsDialogValues& values) override;
    bool ViewDrawsSectionPlanes() override;
    // The console and the ini editor, made at the first use, destroyed with the frame.
    void ShowCommandConsole() override;
    void ShowEngineIniEditor() override;
    // Runs the command whose accelerator is the key, with exactly its modifiers (when its item
    // is enabled); false when no command has that key (hbCommandKeys.h).
    bool RunKeyCommand(const wxKeyEvent& key);
    bool RunKeyCommand(hbKeyStroke key);
    // Automatic testing (the view's key 'l'): the list chosen in a file dialog, its files run
    // one after the other (hbMainFrameAutomaticTesting.cpp). Nothing without a document, an
    // engine or a message pump; errors are reported.
    void RunAutomaticTesting();
    // The "Select chunk id" dialog (CChunkDialog), modal over the frame.
    bool ChooseChunk(hbMotraxCalvex& engine, int32_t& chunkId) override;

    // The wx window id of a command of the command table (wx ids lie below 0x7FFF).
    static int WxIdOf(int32_t commandId);
    // The frame's command table (the core's rows and those of the layers above) and what its
    // handlers work on.
    const hbCommandTable& GetCommands() const { return m_commands; }
    hbCommandContext GetCommandContext();
    // hbCommandWindow: the frame's dialogs, its close and the dialog bar.
    void RunWindowCommand(int32_t commandId) override;
    bool IsWindowCommandChecked(int32_t commandId) override;
    // The colour dialog, the zoom box and the mesh file of the document's commands
    // (hbMainFrameDocumentCommands.cpp).
    bool ChooseColor(uint32_t& rgb) override;
    bool RunZoomBoxDialog(cadcam::hbTPoint3d<float>& lower, cadcam::hbTPoint3d<float>& upper) override;
    misc::hbString ChooseMeshFile() override;

    // Adds a successfully opened file to the recent-file list and keeps the list.
    void AddRecentFile(const wxString& path);
    // Opens path through OpenDocumentFile; a file that opened goes to the recent files.
    void OpenFile(const misc::hbString& path);
    hbViewCanvas* GetCanvas() { return m_canvas; }

    // ---- Simulation run (hbMainFrameSimulation.cpp) ----
    // The run of the frame without wx: commands, update-bar values, the loop.
    CMainFrame& GetRun() { return *m_run; }
    hbUpdateBar* GetUpdateBar() const { return m_updateBar; }
    // hbRunWindow
    bool Exists() const override { return !m_closing; }
    void ShowStatusText(const misc::hbString& text) override;
    void CloseWindow() override { Close(); }
    void DispatchPendingPaints() override;
    void RequestDeferredRun() override;
    void UpdateCommandStates() override;
    misc::hbString AskFrameRateFile() override;

private:
    void BuildMenus();
    void OnCommand(wxCommandEvent& event);
    void OnUpdateCommand(wxUpdateUIEvent& event);
    void OnRecentFile(wxCommandEvent& event);
    // A key pressed in the view: the command whose key it is (the view's letters V, F, T, C,
    // and the other keys of the command table).
    void OnViewKey(wxKeyEvent& event);
    void OnClose(wxCloseEvent& event);
    void OpenWithDialog();
    void LoadEngineWithDialog();
    void ShowKeyWords();
    void ShowAbout();
    // The File menu's load commands (hbMainFrameLoadCommands.cpp): a file dialog, then the
    // chosen file through OpenDocumentFile (the target mesh through the document). During a
    // run the dialog comes at once and the run goes on unless the user chose a file and agreed
    // to stop it (CMainFrame::ReplaceJob).
    void LoadProcessDefinitionWithDialog();
    void LoadSimulationWithDialog();
    void LoadRecordWithDialog();
    void LoadTargetMeshWithDialog();
    void OpenChosenFile(const wchar_t* fileName, const wchar_t* filter, long style);
    // The file dialog; an empty text when it was cancelled.
    misc::hbString ChooseFile(const wchar_t* fileName, const wchar_t* filter, long style);

    CCalvexApplicationSampleApp& m_application;
    hbCommandTable m_commands;
    wxFileHistory m_history;
    hbViewCanvas* m_canvas = nullptr;
    bool m_closing = false;
    CCalvexCommandDialog* m_console = nullptr;
    CCalvecEngineDialog* m_iniEditor = nullptr;

    // ---- Simulation run ----
    // Whether the command's menu item and tool carry a check mark.
    bool IsCheckCommand(int32_t commandId) const;
    void BuildSimulationRun();
    void BuildToolBar();
    // The update bar's buttons "1" and "10x".
    void OnUpdateBarButton(wxCommandEvent& event);
    void OnUpdateModeSelected(wxCommandEvent& event);
    void OnUpdateValueChanged(wxCommandEvent& event);
    void OnIdle(wxIdleEvent& event);
    void SetUpdateValue(const misc::hbString& text);
    hbDocumentRunRewind m_rewind;
    std::unique_ptr<CMainFrame> m_run;
    hbUpdateBar* m_updateBar = nullptr;
};
