#pragma once
// RealEngineApplication: an application with scripted hosts over the real engine library,
// loaded from the program's runtime folder as the program loads it at start-up.
#include "app/hbApplication.h"
#include "app/tests/support/hbScriptedHosts.h"

namespace apptest {

struct RealEngineApplication {
    RealEngineApplication();

    ScriptedPrompt prompt;
    ScriptedFrame frame;
    ScriptedViews views;
    ScriptedPump pump;
    CCalvexApplicationSampleApp app;
};

// A bar 100 x 20 x 10 with a slot across it at x 30 through its whole height (two parts, 27
// and 67 mm long) written to a temporary folder, opened in app and every move simulated (the
// engine's moves flushed); null when it did not open.
CCalvexApplicationSampleDoc* OpenAndCutSlottedBar(CCalvexApplicationSampleApp& app);

} // namespace apptest
