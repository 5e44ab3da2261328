#pragma once
// The three other interfaces through which the wx-free core reaches the window: the frame
// host (main window: status text, close requests, play, the run state), the view host
// (redraws) and the message pump (serving the event queue inside long work); beside them the
// window of the progress dialog. The wx classes implement them;
// tests inject scripted ones.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/hbAdvancedSettingsDialogValues.h"
#include "app/hbSimulationSettingsDialogValues.h"
#include "foundation/hbAutoPointer.h"
#include "foundation/hbString.h"
#include "overlays/hbToolPathDisplayLists.h"
#include "overlays/hbkSectionPlaneMouseController.h"

class hbMotraxCalvex;
class hbProgressWindow;
namespace CalvexUtil {
class hbkSectionPlaneHandler;
class hbkStockHandler;
class hbkToolManager;
} // namespace CalvexUtil

class hbFrameHost {
public:
    virtual ~hbFrameHost() = default;
    // False once the main window is gone (or closing).
    virtual bool HasMainWindow() const = 0;
    virtual void SetStatusText(const misc::hbString& text) = 0;
    // Posts a close request to the main window (it closes once the event loop gets to it).
    virtual void PostClose() = 0;
    // Starts playing the document (the Play command).
    virtual void Play() = 0;
    // Stops a running simulation (nothing when none runs).
    virtual void StopSimulation() = 0;
    // The "Single targets" popup of the View menu: with two or more ids it holds one item per
    // id (text the id, command 32907 + id) directly after "T&arget" (32806); with fewer it is
    // removed and "T&arget" is enabled exactly when there is one id.
    virtual void SetTargetMenu(const std::vector<int>& /*targetIds*/) {}

    // The run state the per-move simulation reads. IsRunning: the main frame's running flag,
    // cleared by Stop (and by commands that must wait for the run); a move cut into pieces
    // re-reads it after every pump. GetTimerSeconds: the main frame's run timer in seconds,
    // the clock of the frame-based step adaptation.
    virtual bool IsRunning() const { return false; }
    virtual double GetTimerSeconds() const { return 0; }
    // ---- Used by the opening of documents ----
    // A new job: clears the frame's started flag and restarts its run timer.
    virtual void RestartRunTimer() {}
    // True once the user asked to close the main window (its close waits for the run).
    virtual bool IsCloseRequested() const { return false; }
    // ---- Used by the simulation files and the exports ----
    // The save dialog over the main window: the initial file name and the filter ("text|
    // pattern|text|pattern"); the chosen path, or an empty text when it was cancelled (and
    // without a window).
    virtual misc::hbString ChooseSaveFile(const misc::hbString& /*fileName*/, const misc::hbString& /*filter*/) {
        return misc::hbString();
    }
    // A new, hidden window for the progress dialog of one engine operation; null when there is
    // no window to show it in.
    virtual std::unique_ptr<hbProgressWindow> CreateProgressWindow();
};

// The view's settings that the settings file keeps: draw the coordinate axes, orthographic
// projection.
struct hbViewFlags {
    bool showAxes = true;
    bool orthoProjection = false;
};

class hbViewHost {
public:
    virtual ~hbViewHost() = default;
    // Asks every view of the document to redraw.
    virtual void RedrawAll() = 0;
    // Draws every view of the document now, before returning (the end picture of a run is on
    // screen before the end is reported); the default asks for a redraw.
    virtual void DrawNow() { RedrawAll(); }
    // The flags of the main frame's active view; none while no view is active.
    virtual hbViewFlags* GetActiveViewFlags() { return nullptr; }
    // The first of the digit keys 0..9 of the main keyboard held down now, or -1 for none (or
    // when the window system does not tell).
    virtual int GetHeldDigit() { return -1; }
    // Runs work with the active view's GL context current and selected (hbGLContextWrapper),
    // so that GL names of the stock drawing are made and deleted in that context; without a
    // view, runs it as it is.
    virtual void RunInViewContext(const std::function<void()>& work) { work(); }
    // Synchronises the section planes of the active view, the document and the engine once,
    // with the view's renderer choice 0 for the duration of the call; nothing without a view.
    virtual void SyncSectionPlanes() {}
    // Gives the active view a new section-plane mouse controller in place of its old one.
    virtual void SetSectionPlaneMouseController(const misc::hbAutoPointer<hbkSectionPlaneMouseController>& /*controller*/) {}
    // ---- Settings dialogs ----
    // Runs the modal "Simulation Settings" dialog over the active view with values; NoView
    // when there is no active view.
    virtual hbDialogResult RunSimulationSettingsDialog(hbSimulationSettingsDialogValues& /*values*/) {
        return hbDialogResult::NoView;
    }
    // Runs the modal "Simulation Advanced Settings" dialog with values; the dialog shows the
    // engine's maximum memory load and hands the one shown to engine when OK closes it. NoView
    // when there is no main window to show it over.
    virtual hbDialogResult RunAdvancedSettingsDialog(hbMotraxCalvex& /*engine*/, hbAdvancedSettingsDialogValues& /*values*/) {
        return hbDialogResult::NoView;
    }
    // The engine command console and the engine ini editor: modeless windows made at the first
    // use and kept while the document lives; each use shows the window again (the console with
    // the text of its last Execute, the editor with the file read again). Nothing without a
    // main window.
    virtual void ShowCommandConsole() {}
    virtual void ShowEngineIniEditor() {}
    // Whether the active view draws the section planes itself (its renderer kind is not 0):
    // the document's section-plane handler then holds them, else the engine.
    virtual bool ViewDrawsSectionPlanes() { return false; }
    // ---- Exports ----
    // The chunk dialog ("Select chunk id") for engine over the active view: true with the chosen
    // chunk id, false when it was cancelled or there is no view.
    virtual bool ChooseChunk(hbMotraxCalvex& /*engine*/, int32_t& /*chunkId*/) { return false; }
    // ---- Tool-path display ----
    // Deletes the tool-path display lists in the active view's GL context, where the view
    // compiled them, and marks them invalid. Without a view no context holds them any more
    // (the view deletes them when it goes): they are only marked invalid.
    virtual void DeleteToolPathLists(CalvexUtil::hbToolPathDisplayLists& lists) {
        CalvexUtil::ForgetToolPathDisplayLists(lists);
    }
};

// The scene overlays the document owns but does not build itself: the section-plane handler
// (which puts its planes back to their defaults whenever the engine resets) and the tool
// manager (which draws the engine's tools). The document asks for them through this seam and
// leaves its members empty while no seam is installed.
class hbSceneOverlays {
public:
    virtual ~hbSceneOverlays() = default;
    // A section-plane handler clipping stock and registered with engine.
    virtual misc::hbAutoPointer<CalvexUtil::hbkSectionPlaneHandler> CreateSectionPlaneHandler(
        const misc::hbAutoPointer<CalvexUtil::hbkStockHandler>& stock, hbMotraxCalvex& engine) = 0;
    // A tool manager over the engines (the document passes its one engine).
    virtual std::shared_ptr<CalvexUtil::hbkToolManager> CreateToolManager(const std::vector<hbMotraxCalvex*>& engines) = 0;
};

// The window of the progress dialog (ZPSProgress, app/hbZPSProgress.h), a modeless dialog made
// hidden: caption "Progress Bar Dialog", Cancel, the progress control 1050 and the static texts
// 1051 (info line), 1052 "Time elapsed ...", 1053 "Time remaining ...", 1054 and 1055 (the
// elapsed and the remaining time, "0:00" at first). The wx program implements it with a
// wxDialog (app/wx/hbWxProgressDialog.h); tests inject a scripted one.
class hbProgressWindow {
public:
    enum Control : int { ProgressControl = 1050, InfoText = 1051, ElapsedTime = 1054, RemainingTime = 1055 };

    virtual ~hbProgressWindow() = default;
    // The Cancel button runs callback (set once by the progress dialog's core).
    virtual void SetCancelCallback(std::function<void()> callback) = 0;
    // The width of the progress control in pixels.
    virtual int GetBarWidth() = 0;
    // The progress control's range 0 .. maximum and its position.
    virtual void SetBarRange(int maximum) = 0;
    virtual void SetBarPosition(int position) = 0;
    // The text of the static text control (InfoText, ElapsedTime, RemainingTime).
    virtual void SetControlText(int control, const misc::hbString& text) = 0;
    // The window's caption.
    virtual void SetWindowText(const misc::hbString& text) = 0;
    virtual void ShowWindow(bool show) = 0;
    // Repaints the window at once.
    virtual void RepaintNow() = 0;
    // Whether the window still exists.
    virtual bool Exists() const = 0;
    // Handles one waiting event of the GUI thread; false when none was waiting.
    virtual bool PumpOne() = 0;
};

inline std::unique_ptr<hbProgressWindow> hbFrameHost::CreateProgressWindow() { return nullptr; }

class hbMessagePump {
public:
    virtual ~hbMessagePump() = default;
    // Handles the events that are waiting, then returns. Never re-enters itself: a call made
    // while it is pumping returns at once.
    virtual void Pump() = 0;
};
