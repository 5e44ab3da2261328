#pragma once
// The engine library of the benchmarks that drive it as the program does: libhbCalvex.so loaded
// from the runtime folder (HB_RUNTIME_DIR, defined for those benchmarks), once per process.
#include <string>

#include "engine/api/hbCalvexExports.h"
#include "foundation/files/hbDynamicLibrary.h"

namespace calvex::bench {

class EngineLibrary {
public:
    EngineLibrary()
        : m_module(misc::LoadDynamicLibrary(misc::hbString(std::string(HB_RUNTIME_DIR "/libhbCalvex.so")))) {
        create = reinterpret_cast<CalvexUtil::hbCreateCalvexFunction>(
            misc::GetLibrarySymbol(m_module, CalvexUtil::kCreateCalvexSymbol));
        free = reinterpret_cast<CalvexUtil::hbFreeCalvexFunction>(
            misc::GetLibrarySymbol(m_module, CalvexUtil::kFreeCalvexSymbol));
    }
    ~EngineLibrary() { misc::FreeDynamicLibrary(m_module); }
    EngineLibrary(const EngineLibrary&) = delete;
    EngineLibrary& operator=(const EngineLibrary&) = delete;
    CalvexUtil::hbCreateCalvexFunction create = nullptr;
    CalvexUtil::hbFreeCalvexFunction free = nullptr;

private:
    misc::hbModuleHandle m_module;
};

inline EngineLibrary& TheLibrary() {
    static EngineLibrary library;
    return library;
}

} // namespace calvex::bench
