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

} // namespace apptest
