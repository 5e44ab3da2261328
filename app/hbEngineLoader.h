#pragma once
// EngineLoader: one loaded engine library and the engine object made by it.
//
// LoadEngine(loader, path, debugFlag), in this order:
//  1. load the library (misc::LoadDynamicLibrary: its error when it cannot be loaded);
//  2. look up and call GetCalvexVersion; any value but 0x7080001 raises code 0
//     "The calvex was built with a different compiler or settings!";
//  3. look up CreateCalvex, CreateCalvexDebug and FreeCalvex (a library without any of them is
//     refused with the missing-symbol error, CreateCalvexDebug included);
//  4. create the engine (CreateCalvexDebug(flag) when the flag is not 0, else CreateCalvex); no
//     engine raises code 0 "Creating the calvex-library returned an empty object!";
//  5. SetDrawMode(0) on it.
// When a step raises, the engine made in step 4 is released through the library's FreeCalvex,
// the library of step 1 is unloaded, the record gets back what it held before the call, and
// the exception goes on. Since the library is gone by then, what goes on is a copy made by the
// program: a misc::hbException as misc::hbException (code, message and history kept), a
// standard exception as std::runtime_error with its text, anything else as std::runtime_error.
//
// Unload releases the engine through FreeCalvex, then unloads the library, leaving an empty
// record. A shared loader (MakeSharedEngineLoader) does the same when its last owner lets go.
#include "engine/api/hbCalvexExports.h"
#include "engine/api/hbMotraxCalvex.h"
#include "foundation/hbAutoPointer.h"
#include "foundation/hbString.h"
#include "foundation/files/hbDynamicLibrary.h"

struct EngineLoader {
    misc::hbModuleHandle module = nullptr;
    CalvexUtil::hbCreateCalvexFunction createEngine = nullptr;
    CalvexUtil::hbCreateCalvexDebugFunction createEngineDebug = nullptr;
    CalvexUtil::hbFreeCalvexFunction freeEngine = nullptr;
    hbMotraxCalvex* engine = nullptr;

    // Releases the engine (when there is one), then unloads the library (when loaded).
    void Unload();
};

constexpr wchar_t kCalvexVersionMismatchText[] = L"The calvex was built with a different compiler or settings!";
constexpr wchar_t kCalvexEmptyEngineText[] = L"Creating the calvex-library returned an empty object!";

void LoadEngine(EngineLoader& loader, const misc::hbString& path, int32_t debugFlag);

// A loader on the heap that unloads itself when its last owner lets go.
struct SharedEngineLoader : EngineLoader {
    SharedEngineLoader() = default;
    SharedEngineLoader(const SharedEngineLoader&) = delete;
    SharedEngineLoader& operator=(const SharedEngineLoader&) = delete;
    ~SharedEngineLoader();
};

using EngineLoaderPointer = misc::hbAutoPointer<SharedEngineLoader>;

// A further engine from the library at path (LoadEngine with flag 0) in a shared loader; its
// errors go on as LoadEngine's.
EngineLoaderPointer LoadSharedEngine(const misc::hbString& path);
