#pragma once
// The scene of the canvas tests, drawn apart from the wx canvas (the system GL headers that
// wx/glcanvas.h brings in and the GL layer's names do not mix in one file): a cube of side 40
// about the origin with one flat colour per face, seen through a camera, on a white background.
#include "render/ZpsOglViewer.h"
#include "render/tests/support/hbHeadlessGLContext.h"
#include "view/hbProjection.h"

namespace CalvexTest {

// With the calling thread's current context: viewport of input's size, clear, the projection of
// input (into projection), the camera's modelview, the cube; the colour buffer into frame.
void DrawCubeFrame(ZpsOglViewer& camera, const hbProjectionInput& input, float projection[16], hbColourImage& frame);

} // namespace CalvexTest
