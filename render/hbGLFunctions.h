#pragma once
// CalvexUtil::hbGLFunctions: the base through which every class of the system calls OpenGL
// and GLU. It holds no data and has no virtual operations.
//
// It has one member operation per entry point of HB_GL_ENTRY_POINTS, named and typed like the
// entry point (glPushAttrib, glReadPixels, gluProject ...). Nothing is linked: a member calls
// through the function table of the context selected by an hbGLContextWrapper (ScopedLock),
// loading its entry point into the table at the first call. When the entry point cannot be
// had, the member reports "OpenGL function <name> is not available on this platform" to the
// GL error handler and returns without calling GL: 0, false or null for a result.
//
// Cost of a call whose entry point is loaded: one pointer read, one test and an indirect call.
#include <cstdint>
#include <type_traits>

#include "render/hbGLContextWrapper.h"
#include "render/hbGLDefines.h"
#include "render/hbGLEntryPoints.h"
#include "render/hbGLFunctionTable.h"

namespace CalvexUtil {

class hbGLFunctions : public hbGLDefines {
public:
    using ScopedLock = hbGLContextWrapper;

    // The selected context's table; with none selected, reports "GL context not selected.
    // Create an instance of hbGLFunctions::ScopedLock before using hbGLFunctions" and gives the
    // fallback table.
    static hbGLFunctionTable& GetCurrentTable();
    // The key stored in the current table (zero until that table is initialised).
    static hbGLContextKey GetCurrentContextKey();
    // A table of level -1 gets its level, the current key and its common entry points; any
    // other table is left alone. A level that stays -1 makes the next call try again.
    static void EnsureTableInitialised(hbGLFunctionTable& table);
    // -1 without a current context (after the report "OpenGL context does not exist") or
    // without a version string; else 1 for OpenGL 1.0-1.3, 2 for 1.4, 3 for 1.5 and later.
    static int32_t GetGLLevel();
    static bool HasCurrentContext();
    static hbGLProc LoadFunctionAddress(const char* name);

#define HB_GL_MEMBER(result, name, params, args, slot, ...)                         \
    result name params const {                                                      \
        hbGLProc entry = ResolveEntryPoint(slot);                                   \
        if (entry == nullptr)                                                       \
            return SkippedResult<result>();                                         \
        return reinterpret_cast<result(*) params>(entry) args;                      \
    }
    HB_GL_ENTRY_POINTS(HB_GL_MEMBER, HB_GL_MEMBER, HB_GL_MEMBER)
#undef HB_GL_MEMBER

private:
    template <typename T>
    static T SkippedResult() {
        if constexpr (!std::is_void_v<T>)
            return T{};
    }

    static hbGLProc ResolveEntryPoint(int32_t slot) {
        if (hbGLFunctionTable* table = detail::currentGLFunctionTable.load(std::memory_order_acquire))
            if (hbGLProc entry = table->slots[static_cast<std::size_t>(slot)])
                return entry;
        return ResolveEntryPointSlowly(slot);
    }
    static hbGLProc ResolveEntryPointSlowly(int32_t slot);
};

} // namespace CalvexUtil
