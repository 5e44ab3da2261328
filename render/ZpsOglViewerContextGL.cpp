/*
 * Serves the camera's matrix, viewport and depth reads, its unprojection and its matrix load
 * through the calling thread's current OpenGL context. The class adds no fields of its own, so one
 * shared object can serve several cameras. Outputs are either filled with defaults before the GL
 * call or copied from locals after it.
 */
#include <algorithm>

#include "render/ZpsOglViewerGL.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbGLFunctions.h"
#include "render/hbGLLoader.h"

namespace {

using CalvexUtil::hbGLFunctions;

// Private inheritance lets the methods use the GL functions and constants unqualified without
// making them part of the class's public interface.
class CurrentContextViewerGL final : public ZpsOglViewerGL, private hbGLFunctions {
public:
    bool ReadModelView(double matrix[16]) override {
        // Tested before the wrapper is made, so that a missing context ends the call early.
        if (!CalvexUtil::HasCurrentGLContext())
            return false;
        CalvexUtil::hbGLContextWrapper lock;
        double read[16] = {};
        glGetDoublev(GL_MODELVIEW_MATRIX, read);
        std::copy(read, read + 16, matrix);
        return true;
    }

    void ReadProjection(double matrix[16]) override {
        CalvexUtil::hbGLContextWrapper lock;
        std::fill(matrix, matrix + 16, 0.0);
        glGetDoublev(GL_PROJECTION_MATRIX, matrix);
    }

    void ReadViewport(int viewport[4]) override {
        CalvexUtil::hbGLContextWrapper lock;
        std::fill(viewport, viewport + 4, 0);
        glGetIntegerv(GL_VIEWPORT, viewport);
    }

    void ReadDepths(int x, int y, int width, int height, float* depths) override {
        CalvexUtil::hbGLContextWrapper lock;
        // Prefilled with the depth of an undrawn pixel, so a read that writes nothing looks like
        // an empty picture and not like a surface.
        std::fill(depths, depths + static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 1.0f);
        // Rows of floats are packed without padding at an alignment of 4 or less.
        GLint alignment = 4;
        glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
        // At alignment 8 a row of 3 floats, 12 bytes, would be padded to 16, and the read would
        // run past the width * height values of the caller.
        if (alignment > 4)
            glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(x, y, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, depths);
        // The alignment is context state that other code relies on, so the old value is put back.
        if (alignment > 4)
            glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    }

    bool UnProject(const double window[3], const double modelView[16], const double projection[16],
                   const int viewport[4], double world[3]) override {
        CalvexUtil::hbGLContextWrapper lock;
        double x = 0, y = 0, z = 0;
        if (gluUnProject(window[0], window[1], window[2], modelView, projection, viewport, &x, &y, &z) == GL_FALSE)
            return false;
        world[0] = x;
        world[1] = y;
        world[2] = z;
        return true;
    }

    void LoadMatrix(const double matrix[16]) override {
        CalvexUtil::hbGLContextWrapper lock;
        glLoadMatrixd(matrix);
    }
};

} // namespace

ZpsOglViewerGL& GetCurrentContextViewerGL() {
    // Made on the first call and kept until the program exits, so cameras can hold a pointer to
    // it.
    static CurrentContextViewerGL gl;
    return gl;
}
