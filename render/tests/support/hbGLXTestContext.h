#pragma once
// A GLX rendering context on a pbuffer (RGBA8, depth 24, stencil 8), for the tests of the
// layer's GLX side: the program's canvas runs on GLX under X11. It needs an X display
// (scripts/test provides Xvfb); TryCreate gives null where there is none, and such tests
// skip. libX11 and the GLX functions are opened with dlopen.
#include <memory>

namespace CalvexTest {

class hbGLXTestContext {
public:
    // Null when $DISPLAY is unset or the display offers no matching GLX configuration.
    static std::unique_ptr<hbGLXTestContext> TryCreate(int width, int height);
    ~hbGLXTestContext();
    hbGLXTestContext(const hbGLXTestContext&) = delete;
    hbGLXTestContext& operator=(const hbGLXTestContext&) = delete;

    // Makes the context current on its pbuffer; throws std::runtime_error when GLX refuses.
    void MakeCurrent();
    bool IsCurrent() const;
    // Releases the GLX context current on the calling thread, if any.
    void ReleaseCurrent();

    void* GetDisplay() const { return m_display; }
    unsigned long GetDrawable() const { return m_pbuffer; }
    void* GetContext() const { return m_context; }

private:
    hbGLXTestContext() = default;

    void* m_display = nullptr;
    unsigned long m_pbuffer = 0;
    void* m_context = nullptr;
};

} // namespace CalvexTest
