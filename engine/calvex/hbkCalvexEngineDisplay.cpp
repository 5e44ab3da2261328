// The engine's own display of the stock (renderer kind 0 and the view's floor-shadow capture):
// the workpiece surface's triangle groups drawn into the current GL context with the caller's
// matrices, lights and state, from display lists per context that a frame compiles only for
// the groups changed since the last one (hbkCalvexDisplayLists.h). The surface colour goes
// through glColor with GL_COLOR_MATERIAL, so the stock is lit like the application's renderers
// draw it and comes out black when the caller switches every light off. Hidden chunks are left
// out (hbkCalvexEngineChunkView.cpp); refined regions are drawn in their boxes as Draw draws
// them (hbkCalvexEngineRefine.cpp). With collision colouring on, the lists carry a colour
// per vertex (hbkCalvexEngineCollisionColoring.cpp). An aborted surface update (the progress
// handler) draws the lists as the last frame left them. With the primary section plane enabled
// the display is cut open and capped like the program's section plane renderer cuts its own
// (hbkCalvexSectionDisplay.h): the lists are brought up to date in the first pass; the others
// find nothing changed and only call them.
#include <GL/gl.h>

#include "engine/api/hbMotraxCalvexProgressHandler.h"
#include "engine/calvex/hbkCalvexDisplayLists.h"
#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexSectionDisplay.h"

namespace calvex {

namespace {

hbkSectionDisplayPlane DisplayPlane(const hbkSectionPlane& plane) {
    return {{plane.normal.x, plane.normal.y, plane.normal.z}, plane.shift, plane.enabled};
}

} // namespace

void hbkCalvexEngine::UpdateDisplay() {
    NoteDrawCamera();
    if (!m_displayLists)
        m_displayLists = std::make_unique<hbkCalvexDisplayLists>();
    bool current = !m_workpiece || UpdateSurfaceForDraw();
    uint64_t filterStamp = 0;
    auto filter = current && m_workpiece ? DrawFilter(filterStamp) : nullptr;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glColor4f(m_workpieceColor[0], m_workpieceColor[1], m_workpieceColor[2], m_workpieceColor[3]);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    hbkCalvexDrawnGroups::Tint collisionTint, tint;
    const hbkCalvexDrawnGroups::Tint* shown = current ? DrawTint(tint, CollisionTint(collisionTint)) : nullptr;
    // as in Draw: a colouring takes the unmerged triangles the next update hands over
    if (current && m_workpiece)
        m_workpiece->KeepUnmerged(shown != nullptr);
    // as in Draw: the refined regions in place of the workpiece's triangles in their boxes
    std::vector<hbkCalvexDrawnGroups::Extra> refined;
    if (current && m_workpiece)
        filter = RefinedFilter(std::move(filter), filterStamp, refined, shown);
    // as in Draw: the extracted groups for what reads them (refined regions committed now)
    if (current && m_workpiece && &m_workpiece->Drawn() != &m_workpiece->LastSurface() &&
        (filter || shown || !refined.empty()))
        current = m_workpiece->UpdateDrawn(ProgressFor(hbMotraxCalvexProgressHandler::Redraw), true);
    const auto display = [&] {
        m_displayLists->Display(current && m_workpiece ? &m_workpiece->Drawn() : nullptr,
                                m_workpiece ? m_workpiece->DrawnSerial() : 0, filter, filterStamp, m_workpieceColor,
                                shown, refined);
    };
    try {
        if (m_workpiece && m_primaryPlane.enabled) {
            const hbkSectionDisplay section{DisplayPlane(m_primaryPlane), DisplayPlane(m_secondaryPlane),
                                            m_sectionColor, m_sectionFill, m_sectionHalfspaces,
                                            m_workpiece->BoxMin(), m_workpiece->BoxMax()};
            DrawSectionedDisplay(section, display);
        } else {
            display();
        }
    } catch (...) {
        glPopClientAttrib();
        glPopAttrib();
        throw;
    }
    glPopClientAttrib();
    glPopAttrib();
}

} // namespace calvex
