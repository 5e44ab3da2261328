// The four C functions of libhbCalvex.so (see engine/api/hbCalvexExports.h). Only these are
// exported; everything else in the library is hidden.
#include <memory>
#include <type_traits>

#include "engine/api/hbCalvexExports.h"
#include "engine/calvex/hbkCalvexRecorder.h"

#define HB_CALVEX_EXPORT extern "C" __attribute__((visibility("default")))

HB_CALVEX_EXPORT int32_t GetCalvexVersion() { return CalvexUtil::kCalvexVersion; }

// The program gets the recording layer, with the engine behind it.
HB_CALVEX_EXPORT hbMotraxCalvex* CreateCalvex() {
    return new calvex::hbkCalvexRecorder(std::make_unique<calvex::hbkCalvexEngine>());
}

HB_CALVEX_EXPORT hbMotraxCalvex* CreateCalvexDebug(int32_t debugFlag) {
    return new calvex::hbkCalvexRecorder(std::make_unique<calvex::hbkCalvexEngine>(debugFlag));
}

HB_CALVEX_EXPORT void FreeCalvex(hbMotraxCalvex* engine) { delete engine; }

// The declarations of the header and the definitions here must stay the same functions.
static_assert(std::is_same_v<decltype(&GetCalvexVersion), CalvexUtil::hbGetCalvexVersionFunction>);
static_assert(std::is_same_v<decltype(&CreateCalvex), CalvexUtil::hbCreateCalvexFunction>);
static_assert(std::is_same_v<decltype(&CreateCalvexDebug), CalvexUtil::hbCreateCalvexDebugFunction>);
static_assert(std::is_same_v<decltype(&FreeCalvex), CalvexUtil::hbFreeCalvexFunction>);
