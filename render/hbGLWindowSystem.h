#pragma once
// The window-system side of OpenGL: which rendering context is current on the calling thread,
// making a context current again, and the window system's entry-point query.
//
// A context is current through EGL (the program's canvas under Wayland, the headless test
// contexts) or through GLX (the canvas under X11). Both libraries are opened with dlopen
// (libEGL.so.1, libGL.so.1 for GLX) and never closed; a library that cannot be opened simply
// has no current context. EGL is asked first.
#include <cstdint>

namespace CalvexUtil {

using hbGLProc = void (*)();

enum class hbGLApi { None, Egl, Glx };

// The handles of a current context. display is the EGLDisplay or the X Display; draw and read
// the EGL surfaces or GLX drawables (0 when the context is current without one); context the
// EGLContext or GLXContext. All zero with api None.
struct hbGLCurrentHandles {
    hbGLApi api = hbGLApi::None;
    std::uintptr_t display = 0;
    std::uintptr_t draw = 0;
    std::uintptr_t read = 0;
    std::uintptr_t context = 0;

    bool operator==(const hbGLCurrentHandles&) const = default;
};

// The context current on the calling thread, api None when there is none.
hbGLCurrentHandles GetCurrentGLHandles();

// Makes the handles current on the calling thread; with api None, releases the thread's
// current context (of whichever API). A context of the other API that is current is released
// first, as a thread holds one current context. Returns false when the window system refuses.
bool MakeGLHandlesCurrent(const hbGLCurrentHandles& handles);

// eglGetProcAddress or glXGetProcAddressARB for the API; null for api None. Both answer with
// a dispatch stub for any name, so a non-null result does not prove the driver has it.
hbGLProc GetWindowSystemProcAddress(hbGLApi api, const char* name);

} // namespace CalvexUtil
