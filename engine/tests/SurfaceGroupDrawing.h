#pragma once
// Draws a stock surface's triangle group in the current GL context from client arrays (the
// vertex and normal arrays enabled by the caller), for the engine's picture tests.
#include <GL/gl.h>

#include "engine/hbkSurfaceBlock.h"

namespace calvex::test {

inline void DrawGroup(const hbkSurfaceGroup& group) {
    if (group.Empty())
        return;
    glVertexPointer(3, GL_FLOAT, 0, group.positions.data());
    glNormalPointer(GL_FLOAT, 0, group.normals.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(group.indices.size()), GL_UNSIGNED_INT, group.indices.data());
}

} // namespace calvex::test
