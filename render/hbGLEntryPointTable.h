#pragma once
// What the loader and the function tables know of each entry point of HB_GL_ENTRY_POINTS: its
// names, its slot and what promises it on a driver.
#include <cstdint>

namespace CalvexUtil {

enum class hbGLEntryOrigin {
    Core,      // OpenGL 1.1, exported by libGL.so.1
    Newer,     // core from a later OpenGL version
    NewerArb,  // the ARB-suffixed name of a newer entry point, offered by an extension
    Glu,       // exported by libGLU.so.1
};

struct hbGLEntryPoint {
    const char* name;
    hbGLEntryOrigin origin;
    int32_t slot;
    int32_t major = 1;             // Newer: the first OpenGL version that has it
    int32_t minor = 1;
    const char* extension = nullptr;  // NewerArb: the GL_EXTENSIONS name that offers it
    const char* arbName = nullptr;    // Newer: the ARB-suffixed fallback, null when there is none
};

// The entry point by its name (an ARB-suffixed fallback included); null for names the system
// does not use.
const hbGLEntryPoint* FindGLEntryPoint(const char* name);

// The entry point that owns the slot (its unsuffixed form); null for a spare slot.
const hbGLEntryPoint* GetGLEntryPointOfSlot(int32_t slot);

} // namespace CalvexUtil
