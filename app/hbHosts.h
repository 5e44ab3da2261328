#pragma once
// The three other interfaces through which the wx-free core reaches the window: the frame
// host (main window: status text, close requests, play), the view host (redraws) and the
// message pump (serving the event queue inside long work). The wx classes implement them;
// tests inject scripted ones.
#include <functional>
#include <memory>
#include <vector>

#include "foundation/hbAutoPointer.h"
#include "foundation/hbString.h"
#include "overlays/hbkSectionPlaneMouseController.h"

class hbMotraxCalvex;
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
    // Runs work with the active view's GL context current and selected (hbGLContextWrapper),
    // so that GL names of the stock drawing are made and deleted in that context; without a
    // view, runs it as it is.
    virtual void RunInViewContext(const std::function<void()>& work) { work(); }
    // Synchronises the section planes of the active view, the document and the engine once,
    // with the view's renderer choice 0 for the duration of the call; nothing without a view.
    virtual void SyncSectionPlanes() {}
    // Gives the active view a new section-plane mouse controller in place of its old one.
    virtual void SetSectionPlaneMouseController(const misc::hbAutoPointer<hbkSectionPlaneMouseController>& /*controller*/) {}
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

class hbMessagePump {
public:
    virtual ~hbMessagePump() = default;
    // Handles the events that are waiting, then returns. Never re-enters itself: a call made
    // while it is pumping returns at once.
    virtual void Pump() = 0;
};
