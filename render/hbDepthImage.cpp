/*
 * Draws a scene through a callback into the depth buffer alone and keeps the depths together with
 * the matrices in use. SaveDepthBuffer pushes the GL attributes and RestoreDepthBuffer pops them,
 * so the two must be called in pairs on the same context. Capture fills a local image and moves it
 * into the object after the restore, so an exception from the callback leaves the old image in
 * place.
 */
#include "render/hbDepthImage.h"

#include <mutex>
#include <string>

#include "foundation/hbException.h"
#include "render/hbDepthCaptureLock.h"
#include "render/hbGLContextKey.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbGLFunctions.h"
#include "render/hbViewSnapshot.h"

namespace CalvexUtil::hbRefineHelpers {
namespace {

struct Viewport {
    hbGLFunctions::GLint x = 0, y = 0, width = 0, height = 0;
};

Viewport ReadViewport(const hbGLFunctions& gl) {
    hbGLFunctions::GLint values[4] = {0, 0, 0, 0};
    gl.glGetIntegerv(hbGLFunctions::GL_VIEWPORT, values);
    Viewport viewport{values[0], values[1], values[2], values[3]};
    // A negative size would turn into a huge count in PixelCount, so both sides become 0, which
    // callers treat as nothing to read.
    if (viewport.width < 0 || viewport.height < 0)
        viewport.width = viewport.height = 0;
    return viewport;
}

std::size_t PixelCount(const Viewport& viewport) {
    return static_cast<std::size_t>(viewport.width) * static_cast<std::size_t>(viewport.height);
}

} // namespace

std::vector<float> SaveDepthBuffer() {
    const hbGLFunctions gl;
    // Saves enables, masks, depth function, draw buffer and matrix mode, but not the matrices
    // themselves. The matching pop ends RestoreDepthBuffer.
    gl.glPushAttrib(hbGLFunctions::GL_ALL_ATTRIB_BITS);
    const Viewport viewport = ReadViewport(gl);
    std::vector<float> saved(PixelCount(viewport));
    if (!saved.empty())
        gl.glReadPixels(viewport.x, viewport.y, viewport.width, viewport.height, hbGLFunctions::GL_DEPTH_COMPONENT,
                        hbGLFunctions::GL_FLOAT, saved.data());
    return saved;
}

void RestoreDepthBuffer(const std::vector<float>& saved) {
    const hbGLFunctions gl;
    gl.glFinish();
    const Viewport viewport = ReadViewport(gl);
    // If the viewport's pixel count has changed, the saved depths no longer fit and are not drawn,
    // but the pop at the end still runs.
    if (!saved.empty() && saved.size() == PixelCount(viewport)) {
        hbGLFunctions::GLint clipPlanes = 0;
        gl.glGetIntegerv(hbGLFunctions::GL_MAX_CLIP_PLANES, &clipPlanes);
        // An enabled clip plane could cut off the raster position, and glDrawPixels would then
        // draw nothing.
        for (hbGLFunctions::GLint i = 0; i < clipPlanes; ++i)
            gl.glDisable(hbGLFunctions::GL_CLIP_PLANE0 + static_cast<hbGLFunctions::GLenum>(i));
        gl.glMatrixMode(hbGLFunctions::GL_PROJECTION);
        gl.glPushMatrix();
        gl.glLoadIdentity();
        // Makes one unit equal one pixel, so the raster position set below falls on the viewport's
        // lower left corner.
        gl.glOrtho(viewport.x, viewport.x + viewport.width, viewport.y, viewport.y + viewport.height, -1, 1);
        gl.glMatrixMode(hbGLFunctions::GL_MODELVIEW);
        gl.glPushMatrix();
        gl.glLoadIdentity();
        gl.glRasterPos2i(viewport.x, viewport.y);
        gl.glDepthMask(hbGLFunctions::GL_TRUE);
        // Saved depths must replace the present ones whether they are nearer or farther.
        gl.glDepthFunc(hbGLFunctions::GL_ALWAYS);
        gl.glDrawPixels(viewport.width, viewport.height, hbGLFunctions::GL_DEPTH_COMPONENT, hbGLFunctions::GL_FLOAT,
                        saved.data());
        // The attribute stack does not hold the matrices, so each is popped from its own stack,
        // with its mode selected first.
        gl.glPopMatrix();
        gl.glMatrixMode(hbGLFunctions::GL_PROJECTION);
        gl.glPopMatrix();
    }
    gl.glPopAttrib();
}

void DepthImage::Capture(DrawCallback& callback) {
    // The lock is recursive because the snapshot taken further down is serialised by it as well,
    // on this same thread.
    std::lock_guard<std::recursive_mutex> captureLock(GetDepthCaptureLock());
    // Without a valid context the image stays unchanged and the callback is not called.
    if (!hbGLContextKey::GetCurrent().IsValid())
        return;
    const hbGLFunctions gl;
    hbGLContextWrapper lock;

    const std::vector<float> saved = SaveDepthBuffer();
    DepthImage captured;
    try {
        gl.glEnable(hbGLFunctions::GL_CULL_FACE);
        gl.glCullFace(hbGLFunctions::GL_BACK);
        gl.glColorMask(hbGLFunctions::GL_FALSE, hbGLFunctions::GL_FALSE, hbGLFunctions::GL_FALSE,
                       hbGLFunctions::GL_FALSE);
        // With the depth test off GL writes no depths, whatever the depth mask says.
        gl.glEnable(hbGLFunctions::GL_DEPTH_TEST);
        gl.glDepthMask(hbGLFunctions::GL_TRUE);
        gl.glDepthFunc(hbGLFunctions::GL_LEQUAL);
        gl.glDrawBuffer(hbGLFunctions::GL_NONE);
        gl.glDisable(hbGLFunctions::GL_BLEND);
        // glClear obeys the depth mask, so it has to come after glDepthMask(GL_TRUE).
        gl.glClear(hbGLFunctions::GL_DEPTH_BUFFER_BIT);

        callback.Draw();

        // Read after the draw, so the size and the matrices below are those the callback left in
        // force.
        const Viewport viewport = ReadViewport(gl);
        captured.depth.resize(PixelCount(viewport));
        if (!captured.depth.empty())
            gl.glReadPixels(viewport.x, viewport.y, viewport.width, viewport.height, hbGLFunctions::GL_DEPTH_COMPONENT,
                            hbGLFunctions::GL_FLOAT, captured.depth.data());
        hbGLFunctions::GLint bits = 0;
        gl.glGetIntegerv(hbGLFunctions::GL_DEPTH_BITS, &bits);
        captured.width = viewport.width;
        captured.height = viewport.height;
        captured.depthBits = bits;
        ViewSnapshot snapshot;
        snapshot.Capture();
        captured.projection = snapshot.projection;
        captured.modelview = snapshot.modelview;
    } catch (...) {
        // Needed on this path too, or the attribute stack would stay pushed and the captured
        // scene's depths would remain in the buffer.
        RestoreDepthBuffer(saved);
        throw;
    }
    RestoreDepthBuffer(saved);
    *this = std::move(captured);
}

void DepthImage::CheckConsistent(const char* caller) const {
    // The signs are tested first because a negative size would become huge in the cast. A 4 x 3
    // image must hold 12 depths, and an empty 0 x 0 image passes.
    if (width < 0 || height < 0 ||
        depth.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw misc::hbException(0, misc::hbString(std::string("CalvexUtil::hbRefineHelpers::") + caller +
                                                  ": the depth image of " + std::to_string(width) + " x " +
                                                  std::to_string(height) + " pixels holds " +
                                                  std::to_string(depth.size()) + " depth values"));
}

} // namespace CalvexUtil::hbRefineHelpers
