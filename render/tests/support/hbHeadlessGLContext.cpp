/*
 * Runs OpenGL without a window system, on EGL pbuffers. All contexts use one process-wide display
 * and configuration, which GetDisplay sets up when the first context is made. A context must be
 * made current before drawing or reading back. ReadColour and ReadDepth size an image from the
 * context and let Reader fill it; the At methods then give checked access to single pixels. EGL
 * calls that fail end in Fail, which throws.
 */
#include "render/tests/support/hbHeadlessGLContext.h"

// Plain EGL types, without the X11 headers.
#define EGL_NO_X11 1
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "render/hbGLFunctions.h"

namespace CalvexTest {
namespace {

// Prints the code as at least four hex digits, the way the EGL headers write it: EGL_BAD_MATCH
// shows as 0x3009.
[[noreturn]] void Fail(const std::string& what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
    throw std::runtime_error("headless GL context: " + what + " failed (EGL error " + code + ")");
}

struct Display {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
};

// One display for the process, initialised at first use and never terminated: contexts of
// every test use it, and tearing Mesa down at exit gains nothing.
const Display& GetDisplay() {
    // If the set-up throws, the static stays uninitialised, and the next call tries again from the
    // start.
    static const Display display = [] {
        // Software rendering on every machine, so that the pixels the tests probe are the same.
        ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        ::setenv("GALLIUM_DRIVER", "llvmpipe", 0);
        // An extension function, which the EGL library need not export, so its address is asked
        // for at run time.
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay == nullptr)
            Fail("eglGetProcAddress(eglGetPlatformDisplayEXT)");
        Display d;
        d.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d.display == EGL_NO_DISPLAY)
            Fail("eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA)");
        EGLint major = 0;
        EGLint minor = 0;
        if (!eglInitialize(d.display, &major, &minor))
            Fail("eglInitialize");
        // The sizes are minimums, not exact values; EGL may choose a configuration with more bits.
        const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                     EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                     EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8, EGL_NONE};
        EGLint count = 0;
        // EGL reports success even when no configuration matches, so the count has to be checked
        // as well.
        if (!eglChooseConfig(d.display, attributes, &d.config, 1, &count) || count < 1)
            Fail("eglChooseConfig(pbuffer, RGBA8, depth 24, stencil 8, OpenGL)");
        return d;
    }();
    return display;
}

// Shared by both image types. Valid pixels run from 0 to size - 1: in a 160 x 120 image, x = 160
// is already outside.
template <typename Image>
void CheckSize(const Image& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") outside the " +
                                std::to_string(image.width) + " x " + std::to_string(image.height) + " image");
}

// Derives from hbGLFunctions to reach the GL functions and constants by their usual names.
class Reader : public CalvexUtil::hbGLFunctions {
public:
    // The caller must size out for width * height pixels of the given format beforehand, since
    // glReadPixels writes through the bare pointer.
    template <typename T>
    void Read(int width, int height, GLenum format, GLenum type, std::vector<T>& out) const {
        CalvexUtil::hbGLContextWrapper lock;
        // The images have no padding between rows. With an alignment of 8, for example, a
        // 161-pixel RGBA row of 644 bytes would take up 648 and shift all rows after it.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, format, type, out.data());
        if (GLenum error = glGetError(); error != GL_NO_ERROR)
            throw std::runtime_error("headless GL context: glReadPixels failed with GL error " + std::to_string(error));
    }
};

} // namespace

hbColourImage::Pixel hbColourImage::At(int x, int y) const {
    CheckSize(*this, x, y);
    // Four bytes a pixel, row by row: At(2, 1) in a 160-pixel-wide image starts at (160 + 2) * 4 =
    // 648.
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

float hbDepthImage::At(int x, int y) const {
    CheckSize(*this, x, y);
    return depth[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

hbHeadlessGLContext::hbHeadlessGLContext(int width, int height) : m_width(width), m_height(height) {
    if (width < 1 || height < 1)
        throw std::invalid_argument("headless GL context: size " + std::to_string(width) + " x " + std::to_string(height) +
                                    " is not positive");
    const Display& display = GetDisplay();
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    m_surface = eglCreatePbufferSurface(display.display, display.config, surfaceAttributes);
    if (m_surface == EGL_NO_SURFACE)
        Fail("eglCreatePbufferSurface");
    // The bound API is a per-thread setting, OpenGL ES by default, and decides what kind of
    // context eglCreateContext makes.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        eglDestroySurface(display.display, m_surface);
        Fail("eglBindAPI(EGL_OPENGL_API)");
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                        EGL_NONE};
    m_context = eglCreateContext(display.display, display.config, EGL_NO_CONTEXT, contextAttributes);
    // The destructor does not run when a constructor throws, so the surface has to be destroyed
    // here.
    if (m_context == EGL_NO_CONTEXT) {
        eglDestroySurface(display.display, m_surface);
        Fail("eglCreateContext(OpenGL compatibility profile)");
    }
}

hbHeadlessGLContext::~hbHeadlessGLContext() {
    EGLDisplay display = GetDisplay().display;
    // EGL puts off destroying a context or surface that is still current, so both are released
    // first.
    if (IsCurrent())
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, m_context);
    eglDestroySurface(display, m_surface);
}

void* hbHeadlessGLContext::GetEGLDisplay() const { return GetDisplay().display; }

void hbHeadlessGLContext::MakeCurrent() {
    // The pbuffer serves as both the draw and the read surface.
    if (!eglMakeCurrent(GetDisplay().display, m_surface, m_surface, m_context))
        Fail("eglMakeCurrent");
}

void hbHeadlessGLContext::MakeCurrentWithoutSurface() {
    if (!eglMakeCurrent(GetDisplay().display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context))
        Fail("eglMakeCurrent(without surface)");
}

// Compares the context alone, so it also holds after MakeCurrentWithoutSurface.
bool hbHeadlessGLContext::IsCurrent() const { return eglGetCurrentContext() == m_context; }

void hbHeadlessGLContext::ReleaseCurrent() {
    // The display comes from the thread, not from an object, so this static method needs no
    // instance. With no context current EGL gives no display, and the call does nothing.
    EGLDisplay display = eglGetCurrentDisplay();
    if (display != EGL_NO_DISPLAY && !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT))
        Fail("eglMakeCurrent(release)");
}

hbColourImage hbHeadlessGLContext::ReadColour() const {
    // Without this check the pixels would come from whichever context is current, read with this
    // one's size.
    if (!IsCurrent())
        throw std::logic_error("headless GL context: ReadColour needs the context current");
    hbColourImage image{m_width, m_height, std::vector<std::uint8_t>(static_cast<std::size_t>(m_width * m_height) * 4)};
    Reader().Read(m_width, m_height, Reader::GL_RGBA, Reader::GL_UNSIGNED_BYTE, image.rgba);
    return image;
}

hbDepthImage hbHeadlessGLContext::ReadDepth() const {
    if (!IsCurrent())
        throw std::logic_error("headless GL context: ReadDepth needs the context current");
    hbDepthImage image{m_width, m_height, std::vector<float>(static_cast<std::size_t>(m_width * m_height))};
    // Asking for GL_FLOAT makes GL convert the stored depth to the range 0 to 1, one float a
    // pixel.
    Reader().Read(m_width, m_height, Reader::GL_DEPTH_COMPONENT, Reader::GL_FLOAT, image.depth);
    return image;
}

} // namespace CalvexTest
