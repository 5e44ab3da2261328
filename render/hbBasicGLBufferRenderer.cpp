/*
 * Switches the fixed-function client arrays on before a batch of buffer draws and off after it.
 * Each Enable needs the Disable of its own kind, because the triangle pair also covers the normal
 * array.
 */
#include "render/hbBasicGLBufferRenderer.h"

namespace CalvexUtil {

void hbBasicGLBufferRenderer::EnableTriangleArrays() const {
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
}

void hbBasicGLBufferRenderer::DisableTriangleArrays() const {
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    // With a buffer left bound, later code passing client memory pointers would have them taken as
    // offsets into it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void hbBasicGLBufferRenderer::EnableLineArrays() const {
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
}

void hbBasicGLBufferRenderer::DisableLineArrays() const {
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

} // namespace CalvexUtil
