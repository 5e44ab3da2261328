/*
 * Turns the entry point list into one constant array and looks its rows up by name or by slot. A
 * newer entry point yields two rows that share a slot, one under the plain name and one under the
 * ARB name, while a core or GLU one yields a single row. A name search can return either kind, but
 * a slot leads only to the unsuffixed row.
 */
#include "render/hbGLEntryPointTable.h"

#include <array>
#include <cstring>

#include "render/hbGLEntryPoints.h"
#include "render/hbGLFunctionTable.h"

namespace CalvexUtil {
namespace {

// clang-format off
#define HB_NEWER_ENTRY(result, name, params, args, slot, major, minor, extension) \
    {#name, hbGLEntryOrigin::Newer, slot, major, minor, nullptr, (extension) ? #name "ARB" : nullptr}, \
    {#name "ARB", hbGLEntryOrigin::NewerArb, slot, 1, 1, extension, nullptr},
#define HB_CORE_ENTRY(result, name, params, args, slot) {#name, hbGLEntryOrigin::Core, slot},
#define HB_GLU_ENTRY(result, name, params, args, slot) {#name, hbGLEntryOrigin::Glu, slot},
constexpr hbGLEntryPoint kEntryPoints[] = {HB_GL_ENTRY_POINTS(HB_NEWER_ENTRY, HB_CORE_ENTRY, HB_GLU_ENTRY)};
#undef HB_NEWER_ENTRY
#undef HB_CORE_ENTRY
#undef HB_GLU_ENTRY
// clang-format on

constexpr bool SlotsAreDistinctAndInRange() {
    std::array<int, hbGLFunctionTable::kSlotCount> owners{};
    for (const hbGLEntryPoint& entry : kEntryPoints) {
        if (entry.slot < 0 || entry.slot >= hbGLFunctionTable::kSlotCount)
            return false;
        // ARB rows are not counted, since glBindBuffer and glBindBufferARB both carry slot 0 and
        // counting both would stop the build.
        if (entry.origin != hbGLEntryOrigin::NewerArb && owners[static_cast<std::size_t>(entry.slot)]++ != 0)
            return false;
    }
    return true;
}
static_assert(SlotsAreDistinctAndInRange(), "every entry point needs a slot of its own");

} // namespace

const hbGLEntryPoint* FindGLEntryPoint(const char* name) {
    if (name == nullptr)
        return nullptr;
    for (const hbGLEntryPoint& entry : kEntryPoints)
        if (std::strcmp(entry.name, name) == 0)
            return &entry;
    return nullptr;
}

const hbGLEntryPoint* GetGLEntryPointOfSlot(int32_t slot) {
    // Filled once, at the first call; a slot without a row, such as 19, stays null.
    static const std::array<const hbGLEntryPoint*, hbGLFunctionTable::kSlotCount> bySlot = [] {
        std::array<const hbGLEntryPoint*, hbGLFunctionTable::kSlotCount> table{};
        for (const hbGLEntryPoint& entry : kEntryPoints)
            if (entry.origin != hbGLEntryOrigin::NewerArb)
                table[static_cast<std::size_t>(entry.slot)] = &entry;
        return table;
    }();
    if (slot < 0 || slot >= hbGLFunctionTable::kSlotCount)
        return nullptr;
    return bySlot[static_cast<std::size_t>(slot)];
}

} // namespace CalvexUtil
