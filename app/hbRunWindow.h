#pragma once
// What the simulation loop (CMainFrame, app/hbSimulationLoop.h) needs of the main window
// beyond the hosts of the application core. The wx main frame implements it; tests inject a
// scripted one.
#include "foundation/hbString.h"

class hbRunWindow {
public:
    virtual ~hbRunWindow() = default;
    // False once the main window is gone (or closing).
    virtual bool Exists() const = 0;
    // Sets the status bar's first pane and repaints the frame at once.
    virtual void ShowStatusText(const misc::hbString& text) = 0;
    // Posts a close request (the window closes once the event loop gets to it).
    virtual void PostClose() = 0;
    // Closes the window through the framework now (its close handler runs).
    virtual void CloseWindow() = 0;
    // Serves the waiting paint requests only: the views repaint now.
    virtual void DispatchPendingPaints() = 0;
    // Brings the enabling and check marks of the menus and tool bars up to date now (they
    // otherwise follow at the next idle time, which a long draw delays).
    virtual void UpdateCommandStates() {}
    // Asks for CMainFrame::RunDeferred to be called once the event loop is idle again.
    virtual void RequestDeferredRun() = 0;
    // The save dialog of the frame-rate file; an empty text when it was cancelled.
    virtual misc::hbString AskFrameRateFile() = 0;
};

// The engine set-up of a run, which the document provides (the full initialisation and the
// engine reset). The loop and the Reset command reach it only through this interface.
class CCalvexApplicationSampleDoc;
class hbRunRewind {
public:
    virtual ~hbRunRewind() = default;
    // The full initialisation of a run; never throws (failures are reported).
    virtual void InitSimulation(CCalvexApplicationSampleDoc& document) = 0;
    // The engine reset; errors propagate.
    virtual void ResetEngine(CCalvexApplicationSampleDoc& document) = 0;
};
