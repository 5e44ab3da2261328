// An engine library that misbehaves in one way, chosen when it is built, for the tests of the
// program's engine loading:
//   HB_FAKE_WRONG_VERSION   GetCalvexVersion returns 0x7080000
//   HB_FAKE_NO_DEBUG        CreateCalvexDebug is not exported
//   HB_FAKE_NULL_ENGINE     CreateCalvex and CreateCalvexDebug return null
//   HB_FAKE_THROWING_DRAW   the engine's SetDrawMode throws misc::hbException 4711
//                           "SetDrawMode refused by the fake engine"
//   HB_FAKE_GOOD            a well-behaved library
// Its engines are recording engines. When the environment names a file in
// HB_FAKE_CALVEX_EVENTS, every creation, release and the library's unloading append one line
// to it ("create", "free", "unload"), so that a test can see what a failed load left behind
// after the library is gone.
#include <cstdio>
#include <cstdlib>

#include "engine/api/hbCalvexExports.h"
#include "engine/api/testing/hbRecordingEngine.h"
#include "foundation/hbException.h"

namespace {

void WriteEvent(const char* event) {
    const char* path = std::getenv("HB_FAKE_CALVEX_EVENTS");
    if (!path || !*path)
        return;
    if (std::FILE* file = std::fopen(path, "a")) {
        std::fprintf(file, "%s\n", event);
        std::fclose(file);
    }
}

struct UnloadEvent {
    ~UnloadEvent() { WriteEvent("unload"); }
} unloadEvent;

hbMotraxCalvex* MakeEngine() {
#if defined(HB_FAKE_NULL_ENGINE)
    return nullptr;
#else
    auto* engine = new CalvexTesting::RecordingEngine();
#if defined(HB_FAKE_THROWING_DRAW)
    engine->ThrowOn("SetDrawMode", 0,
                    [] { throw misc::hbException(4711, L"SetDrawMode refused by the fake engine"); });
#endif
    WriteEvent("create");
    return engine;
#endif
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) int32_t GetCalvexVersion() {
#if defined(HB_FAKE_WRONG_VERSION)
    return 0x7080000;
#else
    return CalvexUtil::kCalvexVersion;
#endif
}

__attribute__((visibility("default"))) hbMotraxCalvex* CreateCalvex() { return MakeEngine(); }

#if !defined(HB_FAKE_NO_DEBUG)
__attribute__((visibility("default"))) hbMotraxCalvex* CreateCalvexDebug(int32_t) { return MakeEngine(); }
#endif

__attribute__((visibility("default"))) void FreeCalvex(hbMotraxCalvex* engine) {
    if (!engine)
        return;
    delete engine;
    WriteEvent("free");
}

} // extern "C"
