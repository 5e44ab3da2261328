#pragma once
// CalvexUtil::hbRefineHelpers::ViewUpdater: during automatic refinement, a background thread
// that asks the view to repaint once the camera has rested, so that the paint recomputes the
// refine regions (GetRefineBoxes) and hands them to the engine.
//
// While running, the thread wakes every 10 ms; when a notifier is set, the regions are
// outdated and the view has been still for longer than the interval, it calls the notifier's
// Redraw and then pauses 100 ms. So after Start, and after every camera movement that
// GetRefineBoxes notices, the view gets a repaint request about every 110 ms from the moment it
// has rested for longer than the interval, until a paint has computed the regions anew.
//
// Threads: Start, Stop, SetNotifier, IsRunning and GetRefineBoxes run on the GUI thread; the
// notifier's Redraw runs on the updater's thread and must only post work to the GUI thread
// (it must touch neither the GUI toolkit nor GL). The lock guarding the state is never held
// while Redraw runs or while the thread pauses, so a paint never waits for the thread. Redraw
// may call Stop: on the updater's own thread Stop only asks the thread to end.
//
// An exception thrown by Redraw ends the thread; the next Stop (also the one inside Start)
// raises it again on the calling thread. The destructor stops the thread and writes such an
// exception as a diagnostic line instead.
#include <cstdint>
#include <vector>

#include "engine/api/hbkRefineBox.h"
#include "engine/api/hbkRefineNotifier.h"
#include "foundation/hbAutoPointer.h"
#include "render/hbDrawCallback.h"

namespace CalvexUtil::hbRefineHelpers {

class ViewUpdater {
public:
    ViewUpdater();
    ~ViewUpdater();
    ViewUpdater(const ViewUpdater&) = delete;
    ViewUpdater& operator=(const ViewUpdater&) = delete;

    // Stops a running thread, then: interval in milliseconds, the regions outdated, the last
    // change now, and a new thread started. A thread that cannot be started raises
    // std::system_error; a negative interval and a call from the updater's own thread raise
    // misc::hbException.
    void Start(int32_t intervalMilliseconds);
    // Asks the thread to end and waits for it (on the updater's own thread: only asks); not
    // running afterwards. Returns at once when not running.
    void Stop();
    // Shares the notifier (an empty pointer: no repaint requests).
    void SetNotifier(const misc::hbAutoPointer<RefineNotifier>& notifier);
    bool IsRunning() const;

    // The refine regions of the current view, from the paint with the view's context selected.
    // A snapshot of the view that differs from the stored one (matrices or viewport) becomes
    // the stored one, outdates the regions and restarts the rest interval. When the regions are
    // outdated, or resolution differs from theirs, and the view has rested for longer than the
    // interval, a depth image is captured through callback and the regions become its
    // ComputeRefineBoxes(image, resolution). Returns the stored regions; a nested call (from
    // the callback) returns them at once.
    std::vector<RefineBox> GetRefineBoxes(DrawCallback& callback, float resolution);

    struct Impl;

private:
    misc::hbAutoPointer<Impl> m_impl;
};

} // namespace CalvexUtil::hbRefineHelpers
