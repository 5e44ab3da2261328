#pragma once
// CalvexUtil::hbGLFunctionTable: the resolved entry points of one rendering context.
//
// level is -1 until the table is initialised (the first GL call that finds an empty slot),
// then 1 (OpenGL 1.0-1.3), 2 (1.4) or 3 (1.5 and later). Each slot of HB_GL_ENTRY_POINTS
// holds its entry point once loaded; a slot whose entry point was looked for while a context
// was current and not found is marked in `missing` and not looked for again. key is zero until
// initialisation, then the key current at that moment.
#include <array>
#include <atomic>
#include <bitset>
#include <cstdint>

#include "render/hbGLContextKey.h"
#include "render/hbGLWindowSystem.h"

namespace CalvexUtil {

struct hbGLFunctionTable {
    static constexpr int32_t kSlotCount = 357;

    int32_t level = -1;
    std::array<hbGLProc, kSlotCount> slots{};
    std::bitset<kSlotCount> missing;
    hbGLContextKey key{};

    // With a level of 1 to 3, loads the entry points every drawing path needs at once (the
    // others are loaded at their first call). Each replaces what its slot held.
    void LoadCommonFunctions();

    // Loads the slot's entry point by name, then, when that fails, its ARB-suffixed fallback.
    // A failure with a context current and the table initialised marks the slot missing.
    // Returns the entry point or null; reports nothing itself beyond the loader's reports.
    hbGLProc LoadSlot(int32_t slot);
};

namespace detail {
// The table of the selected context, null while none is selected. Written under the registry's
// lock; read by every GL call without it (all GL work runs on the thread of the selected
// context).
extern std::atomic<hbGLFunctionTable*> currentGLFunctionTable;
} // namespace detail

} // namespace CalvexUtil
