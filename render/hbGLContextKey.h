#pragma once
// CalvexUtil::hbGLContextKey: which OpenGL rendering context a function table belongs to.
//
// Three fields: the device (the current draw surface or drawable, or, for a context that is
// current without one, its display), the rendering context and the calling thread's id. The
// handles are kept whole, so two contexts never share a key. A key is valid when device and
// context are both non-zero. Tables are looked up by context and device only (KeyOrder), so
// two threads presenting the same context share one table; equality compares all three.
#include <cstdint>

namespace CalvexUtil {

struct hbGLContextKey {
    std::uintptr_t device = 0;
    std::uintptr_t context = 0;
    std::uint64_t thread = 0;

    constexpr hbGLContextKey() = default;
    constexpr hbGLContextKey(std::uintptr_t deviceHandle, std::uintptr_t contextHandle, std::uint64_t threadId)
        : device(deviceHandle), context(contextHandle), thread(threadId) {}

    // The key of the context current on the calling thread (EGL first, then GLX); the zero
    // device and context when none is current.
    static hbGLContextKey GetCurrent();

    bool IsValid() const { return device != 0 && context != 0; }
    bool operator==(const hbGLContextKey&) const = default;

    // Orders by context, then device; the thread takes no part.
    struct KeyOrder {
        bool operator()(const hbGLContextKey& a, const hbGLContextKey& b) const {
            return a.context != b.context ? a.context < b.context : a.device < b.device;
        }
    };
};

} // namespace CalvexUtil
