/*
 * Renders a cube in immediate mode and reads the picture back into memory. DrawCubeFrame sets the
 * GL state, then the projection and the camera's modelview, and only then issues the vertices,
 * because each is transformed by the matrices current at that moment. The pixels are read before
 * the caller swaps buffers.
 */
#include "view/wx/tests/CubeScene.h"

#include "render/hbGLContextWrapper.h"
#include "render/hbGLFunctions.h"
#include "view/hbSetupProjection.h"

namespace CalvexTest {

namespace {

using Point = cadcam::hbTPoint3d<float>;

class GL : public CalvexUtil::hbGLFunctions {};

void DrawCube(const GL& gl) {
    const float s = 20;
    struct Face {
        float r, g, b;
        Point corners[4];
    };
    // Each quad lists its corners in order round the edge, as GL_QUADS needs; the first, red, lies
    // in the plane x = 20.
    const Face faces[] = {
        {1, 0, 0, {{s, -s, -s}, {s, s, -s}, {s, s, s}, {s, -s, s}}},
        {0, 1, 1, {{-s, -s, -s}, {-s, -s, s}, {-s, s, s}, {-s, s, -s}}},
        {0, 1, 0, {{-s, s, -s}, {-s, s, s}, {s, s, s}, {s, s, -s}}},
        {1, 0, 1, {{-s, -s, -s}, {s, -s, -s}, {s, -s, s}, {-s, -s, s}}},
        {0, 0, 1, {{-s, -s, s}, {s, -s, s}, {s, s, s}, {-s, s, s}}},
        {1, 1, 0, {{-s, -s, -s}, {-s, s, -s}, {s, s, -s}, {s, -s, -s}}},
    };
    gl.glBegin(GL::GL_QUADS);
    for (const Face& face : faces) {
        gl.glColor3f(face.r, face.g, face.b);
        for (const Point& p : face.corners)
            gl.glVertex3f(p.x, p.y, p.z);
    }
    gl.glEnd();
}

} // namespace

void DrawCubeFrame(ZpsOglViewer& camera, const hbProjectionInput& input, float projection[16], hbColourImage& frame) {
    CalvexUtil::hbGLContextWrapper lock;
    GL gl;
    gl.glViewport(0, 0, input.width, input.height);
    gl.glClearColor(1, 1, 1, 1);
    gl.glClear(GL::GL_COLOR_BUFFER_BIT | GL::GL_DEPTH_BUFFER_BIT);
    gl.glEnable(GL::GL_DEPTH_TEST);
    gl.glDisable(GL::GL_LIGHTING);
    SetupProjection(input, projection);
    camera.LoadModelView();
    DrawCube(gl);
    gl.glFinish();
    frame.width = input.width;
    frame.height = input.height;
    // Four bytes per pixel, so 400 by 300 takes 480000; glReadPixels writes through the bare
    // pointer and needs that room beforehand.
    frame.rgba.assign(static_cast<std::size_t>(input.width) * static_cast<std::size_t>(input.height) * 4, 0);
    gl.glReadPixels(0, 0, input.width, input.height, GL::GL_RGBA, GL::GL_UNSIGNED_BYTE, frame.rgba.data());
}

} // namespace CalvexTest
