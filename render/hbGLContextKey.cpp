#include "render/hbGLContextKey.h"

#include <unistd.h>

#include "render/hbGLWindowSystem.h"

namespace CalvexUtil {

hbGLContextKey hbGLContextKey::GetCurrent() {
    hbGLCurrentHandles current = GetCurrentGLHandles();
    std::uint64_t thread = static_cast<std::uint64_t>(::gettid());
    if (current.api == hbGLApi::None)
        return {0, 0, thread};
    // A context made current without a surface (surfaceless EGL) is still a drawing context;
    // its display stands in for the missing surface.
    std::uintptr_t device = current.draw != 0 ? current.draw : current.display;
    return {device, current.context, thread};
}

} // namespace CalvexUtil
