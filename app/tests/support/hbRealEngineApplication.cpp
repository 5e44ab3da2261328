#include "app/tests/support/hbRealEngineApplication.h"

namespace apptest {

RealEngineApplication::RealEngineApplication() : app(RuntimeFolder()) {
    app.SetHosts(prompt, frame, views, pump);
    app.ComposeLibraryPaths();
    app.LoadEngineAtStartUp();
}

} // namespace apptest
