/*
 * Finds the function pointer behind every GL call and works out which level of OpenGL the context
 * offers. The header's inline members read a slot of the selected table themselves and come here
 * only when that slot is null or no table is selected. ResolveEntryPointSlowly then initialises
 * the table if needed, loads the single slot into it, and reports when there is still no address.
 */
#include "render/hbGLFunctions.h"

#include <string>

#include "render/hbErrorHandler.h"
#include "render/hbGLEntryPointTable.h"
#include "render/hbGLFunctionTableRegistry.h"
#include "render/hbGLLoader.h"

namespace CalvexUtil {

hbGLFunctionTable& hbGLFunctions::GetCurrentTable() {
    if (hbGLFunctionTable* table = detail::currentGLFunctionTable.load(std::memory_order_acquire))
        return *table;
    GetGLErrorHandler().Report(
        "GL context not selected. Create an instance of hbGLFunctions::ScopedLock before using hbGLFunctions", 0);
    return hbGLFunctionTableRegistry::GetFallbackTable();
}

hbGLContextKey hbGLFunctions::GetCurrentContextKey() { return GetCurrentTable().key; }

void hbGLFunctions::EnsureTableInitialised(hbGLFunctionTable& table) {
    if (table.level != -1)
        return;
    table.level = GetGLLevel();
    table.key = hbGLContextKey::GetCurrent();
    table.LoadCommonFunctions();
}

int32_t hbGLFunctions::GetGLLevel() {
    if (!HasCurrentGLContext()) {
        GetGLErrorHandler().Report("OpenGL context does not exist", 0);
        return -1;
    }
    int32_t major = 0;
    int32_t minor = 0;
    if (!GetGLVersion(major, minor))
        return -1;
    // Major 0 means the version string did not start with a digit: "OpenGL ES 2.0" reads as major
    // 0 and so gets level 1, the lowest.
    if (major == 0)
        return 1;
    if (major == 1)
        return minor <= 3 ? 1 : minor == 4 ? 2 : 3;
    return 3;
}

bool hbGLFunctions::HasCurrentContext() { return HasCurrentGLContext(); }

hbGLProc hbGLFunctions::LoadFunctionAddress(const char* name) { return LoadGLFunctionAddress(name); }

hbGLProc hbGLFunctions::ResolveEntryPointSlowly(int32_t slot) {
    hbGLFunctionTable& table = GetCurrentTable();
    std::size_t index = static_cast<std::size_t>(slot);
    // A set missing bit sends the call straight to the report, without another lookup.
    if (table.slots[index] == nullptr && !table.missing.test(index)) {
        EnsureTableInitialised(table);
        // Tested again because initialising the table loads the common functions, which may
        // already have settled this slot.
        if (table.slots[index] == nullptr && !table.missing.test(index))
            table.LoadSlot(slot);
    }
    if (hbGLProc entry = table.slots[index])
        return entry;
    const hbGLEntryPoint* entry = GetGLEntryPointOfSlot(slot);
    std::string text = std::string("OpenGL function ") + (entry ? entry->name : "?") + " is not available on this platform";
    GetGLErrorHandler().Report(text.c_str(), 0);
    return nullptr;
}

} // namespace CalvexUtil
