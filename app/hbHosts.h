#pragma once
// The three other interfaces through which the wx-free core reaches the window: the frame
// host (main window: status text, close requests, play), the view host (redraws) and the
// message pump (serving the event queue inside long work). The wx classes implement them;
// tests inject scripted ones.
#include "foundation/hbString.h"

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
    // The simulation loop is running.
    virtual bool IsRunning() const { return false; }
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
    // The flags of the main frame's active view; none while no view is active.
    virtual hbViewFlags* GetActiveViewFlags() { return nullptr; }
    // The first of the digit keys 0..9 of the main keyboard held down now, or -1 for none (or
    // when the window system does not tell).
    virtual int GetHeldDigit() { return -1; }
};

class hbMessagePump {
public:
    virtual ~hbMessagePump() = default;
    // Handles the events that are waiting, then returns. Never re-enters itself: a call made
    // while it is pumping returns at once.
    virtual void Pump() = 0;
};
