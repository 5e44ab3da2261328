/*
 * Keeps the function tables by context key and publishes the selected one through the
 * current-table pointer that GL calls read. The first selection makes or finds the table and sets
 * the count to 1; selecting the same key again only raises the count. Each successful selection
 * needs its own deselection, and the pointer returns to null when the last one is undone.
 */
#include "render/hbGLFunctionTableRegistry.h"

#include <map>
#include <mutex>

#include "foundation/hbException.h"
#include "render/hbErrorHandler.h"

namespace CalvexUtil {
namespace {

using TableMap = std::map<hbGLContextKey, hbGLFunctionTable, hbGLContextKey::KeyOrder>;

struct Registry {
    std::mutex mutex;
    // Map nodes do not move when others are inserted, so the published pointer into an entry stays
    // good as tables are added.
    TableMap tables;
    // Meaningful only while hasActive is true.
    TableMap::iterator active;
    bool hasActive = false;
    int32_t nesting = 0;
    hbGLFunctionTable fallback;
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

bool hbGLFunctionTableRegistry::Select(const hbGLContextKey& key) {
    if (!key.IsValid()) {
        GetGLErrorHandler().Report("Cannot create an instance of hbGLContextWrapper without a valid OpenGL context", 0);
        return false;
    }
    Registry& registry = GetRegistry();
    {
        std::lock_guard lock(registry.mutex);
        if (!registry.hasActive) {
            registry.active = registry.tables.try_emplace(key).first;
            registry.hasActive = true;
            registry.nesting = 1;
            detail::currentGLFunctionTable.store(&registry.active->second, std::memory_order_release);
            return true;
        }
        // Searches without inserting, so a refused key leaves no table behind; an unknown key
        // gives end(), which never equals the active entry.
        TableMap::iterator found = registry.tables.find(key);
        if (found == registry.active) {
            ++registry.nesting;
            return true;
        }
    }
    // Reported after the inner scope has released the mutex, which is not recursive, so a handler
    // may call back into the registry.
    GetGLErrorHandler().Report("Only one instance of hbGLContextWrapper is allowed to exist at any given moment", 0);
    return false;
}

void hbGLFunctionTableRegistry::Deselect(const hbGLContextKey& key) {
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    if (!registry.hasActive || registry.tables.find(key) != registry.active)
        return;
    if (--registry.nesting == 0) {
        registry.hasActive = false;
        detail::currentGLFunctionTable.store(nullptr, std::memory_order_release);
    }
}

int32_t hbGLFunctionTableRegistry::GetNestingCount() {
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    return registry.nesting;
}

hbGLFunctionTable& hbGLFunctionTableRegistry::GetFallbackTable() { return GetRegistry().fallback; }

void hbGLFunctionTableRegistry::ForgetAllTables() {
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    if (registry.hasActive)
        throw misc::hbException(0, L"The GL function tables cannot be forgotten while a context is selected");
    registry.tables.clear();
    // Assigned in place, so references handed out earlier by GetFallbackTable still refer to the
    // live object.
    registry.fallback = hbGLFunctionTable();
}

} // namespace CalvexUtil
