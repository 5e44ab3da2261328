#pragma once
// hbEngineProgressScope: the progress dialog around one long engine operation (loading and
// saving simulations). Construction makes the dialog's window through the frame host (a
// hidden stand-in when there is none), initialises the dialog and registers it with
// hbMotraxCalvex::SetProgressHandler. Destruction, however the scope ends, removes it from the
// engine (SetProgressHandler with null) and then destroys the window; a failure of the
// removal is written to the debug output (nothing escapes the destructor).
#include <memory>

#include "app/hbHosts.h"
#include "app/hbZPSProgress.h"
#include "engine/api/hbMotraxCalvex.h"

// The frame host's window for a progress dialog, or a hidden stand-in (nothing shown, no event
// served) when the frame host has none to give.
std::unique_ptr<hbProgressWindow> CreateProgressWindowOf(hbFrameHost& frame);

class hbEngineProgressScope {
public:
    hbEngineProgressScope(hbMotraxCalvex& engine, hbFrameHost& frame);
    ~hbEngineProgressScope();
    hbEngineProgressScope(const hbEngineProgressScope&) = delete;
    hbEngineProgressScope& operator=(const hbEngineProgressScope&) = delete;

private:
    hbMotraxCalvex& m_engine;
    std::unique_ptr<hbProgressWindow> m_window;
    std::unique_ptr<ZPSProgress> m_progress;
};
