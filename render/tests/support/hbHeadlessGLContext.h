#pragma once
// A rendering context without a display, for GL tests: Mesa's EGL on the surfaceless
// platform, llvmpipe (software rendering is forced so that every machine draws the same
// pixels), the OpenGL compatibility profile, and a pbuffer surface with 8-bit RGBA, a 24-bit
// depth buffer and an 8-bit stencil buffer. Contexts share nothing with each other.
//
// Failures (no EGL, no matching configuration, a refused make-current) throw
// std::runtime_error naming the EGL call and its error code.
#include <cstdint>
#include <vector>

namespace CalvexTest {

// Read-back images in GL row order: row 0 is the bottom row.
struct hbColourImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4

    struct Pixel {
        std::uint8_t r, g, b, a;
        bool operator==(const Pixel&) const = default;
    };
    Pixel At(int x, int y) const;  // throws std::out_of_range outside the image
};

struct hbDepthImage {
    int width = 0;
    int height = 0;
    std::vector<float> depth;  // width * height, in [0, 1]

    float At(int x, int y) const;  // throws std::out_of_range outside the image
};

class hbHeadlessGLContext {
public:
    hbHeadlessGLContext(int width, int height);
    ~hbHeadlessGLContext();
    hbHeadlessGLContext(const hbHeadlessGLContext&) = delete;
    hbHeadlessGLContext& operator=(const hbHeadlessGLContext&) = delete;

    // Makes this context and its pbuffer current on the calling thread.
    void MakeCurrent();
    // Makes this context current without a surface (EGL_KHR_surfaceless_context), as a
    // context that renders only into framebuffer objects is.
    void MakeCurrentWithoutSurface();
    bool IsCurrent() const;
    // Releases whatever EGL context is current on the calling thread.
    static void ReleaseCurrent();

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    void* GetEGLDisplay() const;
    void* GetEGLContext() const { return m_context; }
    void* GetEGLSurface() const { return m_surface; }

    // The whole colour or depth buffer. This context must be current; the read selects it with
    // an hbGLContextWrapper of its own (nesting in the caller's) and throws std::runtime_error
    // on a GL error.
    hbColourImage ReadColour() const;
    hbDepthImage ReadDepth() const;

private:
    int m_width;
    int m_height;
    void* m_surface = nullptr;
    void* m_context = nullptr;
};

} // namespace CalvexTest
