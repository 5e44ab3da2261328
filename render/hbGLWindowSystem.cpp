/*
 * Reads and switches the calling thread's current GL context through EGL or GLX, whichever is in
 * use. Both libraries are opened at run time into function tables, and a table that is not
 * complete counts as an absent library. GetCurrentGLHandles records the api with the display,
 * surfaces and context as plain integers; MakeGLHandlesCurrent takes such a record and restores
 * it, first releasing a context of the other api. GetWindowSystemProcAddress looks up GL functions
 * through the same tables.
 */
#include "render/hbGLWindowSystem.h"

#include <dlfcn.h>

namespace CalvexUtil {
namespace {

// EGL types and tokens as the EGL ABI defines them.
using EGLDisplay = void*;
using EGLSurface = void*;
using EGLContext = void*;
using EGLBoolean = unsigned int;
using EGLint = std::int32_t;
constexpr EGLint kEglDraw = 0x3059;
constexpr EGLint kEglRead = 0x305A;

// GLX types as the GLX ABI defines them.
using GLXDrawable = unsigned long;
using GLXContext = void*;
using XDisplay = void;

struct EglFunctions {
    EGLContext (*getCurrentContext)() = nullptr;
    EGLDisplay (*getCurrentDisplay)() = nullptr;
    EGLSurface (*getCurrentSurface)(EGLint) = nullptr;
    EGLBoolean (*makeCurrent)(EGLDisplay, EGLSurface, EGLSurface, EGLContext) = nullptr;
    hbGLProc (*getProcAddress)(const char*) = nullptr;

    // All or nothing, so that code holding a table can call its members without testing them.
    bool Complete() const { return getCurrentContext && getCurrentDisplay && getCurrentSurface && makeCurrent && getProcAddress; }
};

struct GlxFunctions {
    GLXContext (*getCurrentContext)() = nullptr;
    XDisplay* (*getCurrentDisplay)() = nullptr;
    GLXDrawable (*getCurrentDrawable)() = nullptr;
    GLXDrawable (*getCurrentReadDrawable)() = nullptr;
    int (*makeContextCurrent)(XDisplay*, GLXDrawable, GLXDrawable, GLXContext) = nullptr;
    hbGLProc (*getProcAddress)(const unsigned char*) = nullptr;

    bool Complete() const {
        return getCurrentContext && getCurrentDisplay && getCurrentDrawable && getCurrentReadDrawable && makeContextCurrent &&
               getProcAddress;
    }
};

// A symbol that is not found leaves the target null, which Complete() then turns into "library not
// available".
template <typename Fn>
void Bind(void* library, const char* name, Fn& target) {
    target = reinterpret_cast<Fn>(::dlsym(library, name));
}

// Opened once, on first use, and kept for the life of the process: the drivers they load must
// not be unloaded while contexts exist.
const EglFunctions* Egl() {
    // The initialiser runs once even with several threads calling. A failed load is remembered
    // too: later calls return null without trying again.
    static const EglFunctions functions = [] {
        EglFunctions f;
        if (void* library = ::dlopen("libEGL.so.1", RTLD_LAZY | RTLD_LOCAL)) {
            Bind(library, "eglGetCurrentContext", f.getCurrentContext);
            Bind(library, "eglGetCurrentDisplay", f.getCurrentDisplay);
            Bind(library, "eglGetCurrentSurface", f.getCurrentSurface);
            Bind(library, "eglMakeCurrent", f.makeCurrent);
            Bind(library, "eglGetProcAddress", f.getProcAddress);
        }
        return f;
    }();
    return functions.Complete() ? &functions : nullptr;
}

// Works as Egl() does, with a table of its own, so either library may be missing without affecting
// the other.
const GlxFunctions* Glx() {
    static const GlxFunctions functions = [] {
        GlxFunctions f;
        if (void* library = ::dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL)) {
            Bind(library, "glXGetCurrentContext", f.getCurrentContext);
            Bind(library, "glXGetCurrentDisplay", f.getCurrentDisplay);
            Bind(library, "glXGetCurrentDrawable", f.getCurrentDrawable);
            Bind(library, "glXGetCurrentReadDrawable", f.getCurrentReadDrawable);
            Bind(library, "glXMakeContextCurrent", f.makeContextCurrent);
            Bind(library, "glXGetProcAddressARB", f.getProcAddress);
        }
        return f;
    }();
    return functions.Complete() ? &functions : nullptr;
}

std::uintptr_t Handle(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }

// Reverses Handle for values stored as integers. GLX drawables are integer ids already and pass
// through neither function.
template <typename T>
T* Pointer(std::uintptr_t handle) {
    return reinterpret_cast<T*>(handle);
}

// Leaves the thread without a current context. The table is used unchecked because current comes
// from GetCurrentGLHandles, which names an api only after getting its table. With no context there
// is nothing to do, and that counts as success.
bool Release(const hbGLCurrentHandles& current) {
    switch (current.api) {
    case hbGLApi::Egl:
        return Egl()->makeCurrent(Pointer<void>(current.display), nullptr, nullptr, nullptr) != 0;
    case hbGLApi::Glx:
        return Glx()->makeContextCurrent(Pointer<XDisplay>(current.display), 0, 0, nullptr) != 0;
    case hbGLApi::None:
        break;
    }
    return true;
}

} // namespace

hbGLCurrentHandles GetCurrentGLHandles() {
    hbGLCurrentHandles handles;
    // EGL is asked first, and GLX only when EGL is missing or has no current context. With
    // neither, the handles are returned as constructed.
    if (const EglFunctions* egl = Egl()) {
        if (EGLContext context = egl->getCurrentContext()) {
            handles.api = hbGLApi::Egl;
            handles.display = Handle(egl->getCurrentDisplay());
            handles.draw = Handle(egl->getCurrentSurface(kEglDraw));
            handles.read = Handle(egl->getCurrentSurface(kEglRead));
            handles.context = Handle(context);
            return handles;
        }
    }
    if (const GlxFunctions* glx = Glx()) {
        if (GLXContext context = glx->getCurrentContext()) {
            handles.api = hbGLApi::Glx;
            handles.display = Handle(glx->getCurrentDisplay());
            handles.draw = glx->getCurrentDrawable();
            handles.read = glx->getCurrentReadDrawable();
            handles.context = Handle(context);
        }
    }
    return handles;
}

// The handles should come from an earlier GetCurrentGLHandles in this process: the api they name
// then has a complete table, which the calls below use unchecked.
bool MakeGLHandlesCurrent(const hbGLCurrentHandles& handles) {
    hbGLCurrentHandles current = GetCurrentGLHandles();
    if (current == handles)
        return true;
    // Within one api, making a context current replaces the old one, so no release is needed.
    // Across apis neither call replaces the other's context: going from EGL to GLX, EGL is
    // released first. A target of None is handled by the release alone. If the release fails,
    // nothing new is made current.
    if (current.api != hbGLApi::None && (handles.api == hbGLApi::None || current.api != handles.api))
        if (!Release(current))
            return false;
    switch (handles.api) {
    case hbGLApi::Egl:
        return Egl()->makeCurrent(Pointer<void>(handles.display), Pointer<void>(handles.draw), Pointer<void>(handles.read),
                                  Pointer<void>(handles.context)) != 0;
    case hbGLApi::Glx:
        return Glx()->makeContextCurrent(Pointer<XDisplay>(handles.display), handles.draw, handles.read,
                                         Pointer<void>(handles.context)) != 0;
    // Reached with the former context already released above, so there is nothing left to bind.
    case hbGLApi::None:
        break;
    }
    return true;
}

// Null for None or when the library is not available. A non-null result does not prove that the
// current context supports the function: both lookups may return an address for a name the driver
// does not implement.
hbGLProc GetWindowSystemProcAddress(hbGLApi api, const char* name) {
    switch (api) {
    case hbGLApi::Egl:
        return Egl() ? Egl()->getProcAddress(name) : nullptr;
    case hbGLApi::Glx:
        return Glx() ? Glx()->getProcAddress(reinterpret_cast<const unsigned char*>(name)) : nullptr;
    case hbGLApi::None:
        break;
    }
    return nullptr;
}

} // namespace CalvexUtil
