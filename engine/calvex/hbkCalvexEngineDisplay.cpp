// The engine's own display of the stock (renderer kind 0 and the view's floor-shadow capture):
// the workpiece surface's triangle groups drawn into the current GL context with the caller's
// matrices, lights and state. The surface colour goes through glColor with GL_COLOR_MATERIAL,
// so the stock is lit like the application's renderers draw it and comes out black when the
// caller switches every light off. Hidden chunks are left out (hbkCalvexEngineChunkView.cpp).
#include <GL/gl.h>

#include <vector>

#include "engine/calvex/hbkCalvexEngine.h"

namespace calvex {

void hbkCalvexEngine::UpdateDisplay() {
    NoteDrawCamera();
    if (!m_workpiece)
        return;  // nothing to draw without a stock
    const hbkStockSurface& surface = m_workpiece->Surface();
    uint64_t filterStamp = 0;
    const auto filter = DrawFilter(filterStamp);
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glColor4f(m_workpieceColor[0], m_workpieceColor[1], m_workpieceColor[2], m_workpieceColor[3]);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    // collision colouring: a colour per vertex
    hbkCalvexDrawnGroups::Tint tint;
    const hbkCalvexDrawnGroups::Tint* collisions = CollisionTint(tint);
    std::vector<float> colors;
    if (collisions)
        glEnableClientState(GL_COLOR_ARRAY);
    for (int32_t id = 0; id < surface.GroupCount(); ++id) {
        const hbkSurfaceGroup& full = surface.Group(id);
        const hbkSurfaceGroup& group = filter && !full.Empty() ? filter(id, full) : full;
        if (group.Empty())
            continue;
        if (collisions) {
            colors.resize(group.positions.size() / 3 * 4);
            for (std::size_t v = 0; v < group.positions.size() / 3; ++v) {
                const bool marked = collisions->marked(&group.positions[3 * v]);
                for (std::size_t c = 0; c < 4; ++c)
                    colors[4 * v + c] = marked ? collisions->color[c] : m_workpieceColor[c];
            }
            glColorPointer(4, GL_FLOAT, 0, colors.data());
        }
        glVertexPointer(3, GL_FLOAT, 0, group.positions.data());
        glNormalPointer(GL_FLOAT, 0, group.normals.data());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(group.indices.size()), GL_UNSIGNED_INT,
                       group.indices.data());
    }
    glPopClientAttrib();
    glPopAttrib();
}

} // namespace calvex
