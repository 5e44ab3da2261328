/*
 * Creates a GLX context on a pbuffer through functions looked up at run time, so the tests need no
 * link to libX11 or libGL. GetGlx loads the function table once, and TryCreate checks that it is
 * complete before using it. The object owns a display connection, a pbuffer and a context;
 * TryCreate fills them in that order, and the destructor frees whatever was obtained. MakeCurrent
 * and ReleaseCurrent then work on the calling thread.
 */
#include "render/tests/support/hbGLXTestContext.h"

#include <GL/glx.h>
#include <dlfcn.h>

#include <cstdlib>
#include <stdexcept>

namespace CalvexTest {
namespace {

// The table of the X11 and GLX functions used here. decltype takes each type from the system
// headers, so a call is checked against the real signature.
struct Glx {
    decltype(&XOpenDisplay) openDisplay = nullptr;
    decltype(&XCloseDisplay) closeDisplay = nullptr;
    decltype(&XFree) free = nullptr;
    decltype(&glXChooseFBConfig) chooseFBConfig = nullptr;
    decltype(&glXCreatePbuffer) createPbuffer = nullptr;
    decltype(&glXDestroyPbuffer) destroyPbuffer = nullptr;
    decltype(&glXCreateNewContext) createNewContext = nullptr;
    decltype(&glXDestroyContext) destroyContext = nullptr;
    decltype(&glXMakeContextCurrent) makeContextCurrent = nullptr;
    decltype(&glXGetCurrentContext) getCurrentContext = nullptr;

    // The other functions call through the pointers without testing them, so a pointer added to
    // the table must be added here too.
    bool Complete() const {
        return openDisplay && closeDisplay && free && chooseFBConfig && createPbuffer && destroyPbuffer &&
               createNewContext && destroyContext && makeContextCurrent && getCurrentContext;
    }
};

template <typename Fn>
void Bind(void* library, const char* name, Fn& target) {
    // Without the library the target keeps its initial null; dlsym also gives null for an unknown
    // name. Complete reports either case.
    if (library)
        target = reinterpret_cast<Fn>(::dlsym(library, name));
}

const Glx& GetGlx() {
    // Filled once, and the libraries are never closed, so the pointers stay valid until the
    // process ends.
    static const Glx glx = [] {
        Glx g;
        void* x11 = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
        void* gl = ::dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);
        Bind(x11, "XOpenDisplay", g.openDisplay);
        Bind(x11, "XCloseDisplay", g.closeDisplay);
        Bind(x11, "XFree", g.free);
        Bind(gl, "glXChooseFBConfig", g.chooseFBConfig);
        Bind(gl, "glXCreatePbuffer", g.createPbuffer);
        Bind(gl, "glXDestroyPbuffer", g.destroyPbuffer);
        Bind(gl, "glXCreateNewContext", g.createNewContext);
        Bind(gl, "glXDestroyContext", g.destroyContext);
        Bind(gl, "glXMakeContextCurrent", g.makeContextCurrent);
        Bind(gl, "glXGetCurrentContext", g.getCurrentContext);
        return g;
    }();
    return glx;
}

Display* AsDisplay(void* display) { return static_cast<Display*>(display); }

} // namespace

std::unique_ptr<hbGLXTestContext> hbGLXTestContext::TryCreate(int width, int height) {
    const Glx& glx = GetGlx();
    if (std::getenv("DISPLAY") == nullptr || !glx.Complete())
        return nullptr;
    // From here on, each early return destroys this object, and its destructor frees what has been
    // made so far.
    std::unique_ptr<hbGLXTestContext> context(new hbGLXTestContext);
    context->m_display = glx.openDisplay(nullptr);
    if (context->m_display == nullptr)
        return nullptr;
    Display* display = AsDisplay(context->m_display);
    const int attributes[] = {GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_RED_SIZE, 8,
                              GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_DEPTH_SIZE, 24,
                              GLX_STENCIL_SIZE, 8, None};
    int count = 0;
    GLXFBConfig* configs = glx.chooseFBConfig(display, 0, attributes, &count);
    if (configs == nullptr || count < 1) {
        if (configs)
            glx.free(configs);
        return nullptr;  // the destructor closes the display
    }
    // The config handle is copied out first, because XFree releases the array that holds it.
    GLXFBConfig config = configs[0];
    glx.free(configs);
    const int pbufferAttributes[] = {GLX_PBUFFER_WIDTH, width, GLX_PBUFFER_HEIGHT, height, None};
    context->m_pbuffer = glx.createPbuffer(display, config, pbufferAttributes);
    // The null share list keeps the context's objects to itself; True asks for direct rendering.
    context->m_context = glx.createNewContext(display, config, GLX_RGBA_TYPE, nullptr, True);
    if (context->m_pbuffer == 0 || context->m_context == nullptr)
        return nullptr;
    return context;
}

hbGLXTestContext::~hbGLXTestContext() {
    const Glx& glx = GetGlx();
    Display* display = AsDisplay(m_display);
    // TryCreate can drop an object whose display never opened; then there is nothing to free.
    if (display == nullptr)
        return;
    // GLX puts off destroying a context while it is current, so it is released first.
    if (IsCurrent())
        glx.makeContextCurrent(display, None, None, nullptr);
    if (m_context)
        glx.destroyContext(display, static_cast<GLXContext>(m_context));
    if (m_pbuffer)
        glx.destroyPbuffer(display, m_pbuffer);
    // Closed last, since the calls above need the connection.
    glx.closeDisplay(display);
}

void hbGLXTestContext::MakeCurrent() {
    if (!GetGlx().makeContextCurrent(AsDisplay(m_display), m_pbuffer, m_pbuffer, static_cast<GLXContext>(m_context)))
        throw std::runtime_error("GLX test context: glXMakeContextCurrent failed");
}

bool hbGLXTestContext::IsCurrent() const { return GetGlx().getCurrentContext() == m_context; }

void hbGLXTestContext::ReleaseCurrent() {
    // With no context current there is nothing to release, and GLX is not called.
    if (GetGlx().getCurrentContext() != nullptr)
        GetGlx().makeContextCurrent(AsDisplay(m_display), None, None, nullptr);
}

} // namespace CalvexTest
