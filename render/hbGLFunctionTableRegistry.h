#pragma once
// The process-wide registry of function tables: one table per context key, kept for the rest
// of the run once made, the selected entry with its nesting count, and the fallback table that
// GL calls use while no context is selected. One mutex guards the map, the selection and the
// count; the current-table pointer (detail::currentGLFunctionTable) is published under it.
//
// At most one context is selected in the whole process; wrappers of that same context nest.
#include <cstdint>

#include "render/hbGLContextKey.h"
#include "render/hbGLFunctionTable.h"

namespace CalvexUtil {

class hbGLFunctionTableRegistry {
public:
    // Selects the key's table (making it when the key is new) or, when the key's context is
    // already selected, nests once more. Returns false after a report when the key is invalid
    // or another context is selected; then nothing changes.
    static bool Select(const hbGLContextKey& key);
    // Undoes one successful Select of the key; with the count at 0 nothing is selected.
    static void Deselect(const hbGLContextKey& key);

    static int32_t GetNestingCount();
    static hbGLFunctionTable& GetFallbackTable();

    // Forgets every table and empties the fallback table. For tests, which create and destroy
    // contexts whose handles the allocator may hand out again. Throws misc::hbException while a
    // context is selected.
    static void ForgetAllTables();
};

} // namespace CalvexUtil
