#include "app/hbEngineLoader.h"

#include <cstdio>
#include <optional>
#include <stdexcept>

#include "foundation/hbException.h"

void EngineLoader::Unload() {
    if (engine) {
        hbMotraxCalvex* released = engine;
        engine = nullptr;
        if (freeEngine)
            freeEngine(released);
    }
    if (module) {
        misc::hbModuleHandle unloaded = module;
        module = nullptr;
        misc::FreeDynamicLibrary(unloaded);
    }
}

void LoadEngine(EngineLoader& loader, const misc::hbString& path, int32_t debugFlag) {
    // The library is loaded into a record of its own; the caller's record is written only when
    // every step has succeeded, so a failure leaves it as it was.
    EngineLoader loading;
    loading.module = misc::LoadDynamicLibrary(path);
    // An exception object may live in the library's code, which is gone once the library is
    // unloaded: the handlers keep a copy made by the program and the library is unloaded only
    // after the original exception has been destroyed.
    std::optional<misc::hbException> hbError;
    std::optional<std::runtime_error> otherError;
    try {
        auto getVersion = reinterpret_cast<CalvexUtil::hbGetCalvexVersionFunction>(
            misc::GetLibrarySymbol(loading.module, CalvexUtil::kGetCalvexVersionSymbol));
        if (getVersion() != CalvexUtil::kCalvexVersion)
            throw misc::hbException(0, kCalvexVersionMismatchText);
        loading.createEngine = reinterpret_cast<CalvexUtil::hbCreateCalvexFunction>(
            misc::GetLibrarySymbol(loading.module, CalvexUtil::kCreateCalvexSymbol));
        loading.createEngineDebug = reinterpret_cast<CalvexUtil::hbCreateCalvexDebugFunction>(
            misc::GetLibrarySymbol(loading.module, CalvexUtil::kCreateCalvexDebugSymbol));
        loading.freeEngine = reinterpret_cast<CalvexUtil::hbFreeCalvexFunction>(
            misc::GetLibrarySymbol(loading.module, CalvexUtil::kFreeCalvexSymbol));
        loading.engine = debugFlag != 0 ? loading.createEngineDebug(debugFlag) : loading.createEngine();
        if (!loading.engine)
            throw misc::hbException(0, kCalvexEmptyEngineText);
        loading.engine->SetDrawMode(0);
    } catch (const misc::hbException& exception) {
        hbError.emplace(exception);
    } catch (const std::exception& exception) {
        otherError.emplace(exception.what());
    } catch (...) {
        otherError.emplace("An unknown exception left the engine library while it was loaded");
    }
    if (hbError || otherError) {
        loading.Unload();
        if (hbError)
            throw *hbError;
        throw *otherError;
    }
    loader = loading;
}

SharedEngineLoader::~SharedEngineLoader() {
    try {
        Unload();
    } catch (...) {
        std::fputs("ZPS: releasing a further engine failed\n", stderr);
    }
}

EngineLoaderPointer LoadSharedEngine(const misc::hbString& path) {
    EngineLoaderPointer loader(new SharedEngineLoader());
    LoadEngine(*loader, path, 0);
    return loader;
}
