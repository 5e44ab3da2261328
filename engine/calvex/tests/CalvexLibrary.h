#pragma once
// The engine library and its message library, loaded from the runtime folder with dlopen as
// the program loads them, and the error helper of the engine tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/api/hbCalvexExports.h"
#include "engine/api/hbMotraxCalvex.h"
#include "foundation/files/hbDynamicLibrary.h"
#include "foundation/hbException.h"

namespace calvex_test {

// A file of the runtime folder, where the build puts the engine libraries.
misc::hbString RuntimeFile(const char* name);

// The number and message of the misc::hbException the action raises; {-1, ""} when it
// raises none.
struct Error {
    int32_t code = -1;
    std::wstring message;
};

inline Error ErrorOf(auto&& action) {
    try {
        action();
    } catch (const misc::hbException& error) {
        return {error.GetCode(), error.GetMessage().GetText()};
    }
    return {};
}

// libhbCalvex.so with its four exports; unloaded at the end.
class CalvexLibrary {
public:
    CalvexLibrary() : m_module(misc::LoadDynamicLibrary(RuntimeFile("libhbCalvex.so"))) {
        getVersion = reinterpret_cast<CalvexUtil::hbGetCalvexVersionFunction>(
            misc::GetLibrarySymbol(m_module, CalvexUtil::kGetCalvexVersionSymbol));
        create = reinterpret_cast<CalvexUtil::hbCreateCalvexFunction>(
            misc::GetLibrarySymbol(m_module, CalvexUtil::kCreateCalvexSymbol));
        createDebug = reinterpret_cast<CalvexUtil::hbCreateCalvexDebugFunction>(
            misc::GetLibrarySymbol(m_module, CalvexUtil::kCreateCalvexDebugSymbol));
        free = reinterpret_cast<CalvexUtil::hbFreeCalvexFunction>(
            misc::GetLibrarySymbol(m_module, CalvexUtil::kFreeCalvexSymbol));
    }
    ~CalvexLibrary() { misc::FreeDynamicLibrary(m_module); }
    CalvexLibrary(const CalvexLibrary&) = delete;
    CalvexLibrary& operator=(const CalvexLibrary&) = delete;

    // An engine freed with FreeCalvex when the holder goes.
    auto Create() {
        hbMotraxCalvex* engine = create();
        EXPECT_NE(engine, nullptr);
        return std::unique_ptr<hbMotraxCalvex, CalvexUtil::hbFreeCalvexFunction>(engine, free);
    }

    CalvexUtil::hbGetCalvexVersionFunction getVersion = nullptr;
    CalvexUtil::hbCreateCalvexFunction create = nullptr;
    CalvexUtil::hbCreateCalvexDebugFunction createDebug = nullptr;
    CalvexUtil::hbFreeCalvexFunction free = nullptr;

private:
    misc::hbModuleHandle m_module;
};

// A test that holds the library and one engine.
class CalvexEngineTest : public ::testing::Test {
protected:
    CalvexLibrary library;
    std::unique_ptr<hbMotraxCalvex, CalvexUtil::hbFreeCalvexFunction> owner = library.Create();
    hbMotraxCalvex& engine = *owner;
};

} // namespace calvex_test
