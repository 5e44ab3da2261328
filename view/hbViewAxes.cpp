// The view's coordinate cross: lines from GL buffers (or immediate mode on old contexts) and
// the tick values as bitmap text.
#include <memory>
#include <vector>

#include "render/hbGLText.h"
#include "view/hbAxesGeometry.h"
#include "view/hbCalvexApplicationSampleView.h"

void CCalvexApplicationSampleView::DrawAxes() {
    if (!showAxes)
        return;
    // Read once for the process, on the first draw.
    static const int32_t glLevel = GetGLLevel();
    DrawAxes(glLevel);
}

void CCalvexApplicationSampleView::DrawAxes(int32_t glLevel) {
    if (!showAxes)
        return;
    if (glLevel > 1) {
        if (axesVertexBuffer == 0) {
            const std::vector<hbAxesVertex> vertices = MakeAxesVertices();
            std::vector<uint32_t> indices(vertices.size());
            for (std::size_t i = 0; i < indices.size(); ++i)
                indices[i] = static_cast<uint32_t>(i);
            axesIndexCount = static_cast<int>(indices.size());
            glGenBuffers(1, &axesVertexBuffer);
            glBindBuffer(GL_ARRAY_BUFFER, axesVertexBuffer);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(hbAxesVertex)),
                         vertices.data(), GL_STATIC_DRAW);
            glGenBuffers(1, &axesIndexBuffer);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, axesIndexBuffer);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                         indices.data(), GL_STATIC_DRAW);
        }
        const bool lighting = glIsEnabled(GL_LIGHTING) != GL_FALSE;
        glDisable(GL_LIGHTING);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glBindBuffer(GL_ARRAY_BUFFER, axesVertexBuffer);
        glVertexPointer(3, GL_FLOAT, sizeof(hbAxesVertex), nullptr);
        glColorPointer(3, GL_FLOAT, sizeof(hbAxesVertex), reinterpret_cast<const void*>(3 * sizeof(float)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, axesIndexBuffer);
        glDrawElements(GL_LINES, axesIndexCount, GL_UNSIGNED_INT, nullptr);
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        // Unbound again: vertex arrays drawn later from client memory (other overlays, the
        // next frame's renderers) would otherwise be read as offsets into these buffers.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        if (lighting)
            glEnable(GL_LIGHTING);
    } else {
        const std::vector<hbAxesVertex> vertices = MakeAxesVertices();
        // 26 vertices of x, then 28 of y and of z.
        const std::size_t ends[3] = {26, 54, 82};
        std::size_t first = 0;
        for (std::size_t end : ends) {
            glBegin(GL_LINES);
            glColor3f(vertices[first].red, vertices[first].green, vertices[first].blue);
            for (std::size_t i = first; i < end; ++i)
                glVertex3f(vertices[i].x, vertices[i].y, vertices[i].z);
            glEnd();
            first = end;
        }
    }
    if (!m_axesLabelText)
        m_axesLabelText = std::make_unique<CalvexUtil::hbGLText>(nullptr, 12);
    for (const hbAxesLabel& label : MakeAxesLabels())
        m_axesLabelText->DrawTextAt(label.position, label.red, label.green, label.blue, 1.0f,
                                    misc::hbString(label.text));
}
