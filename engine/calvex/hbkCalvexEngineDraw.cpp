// Drawing: Draw pushes the workpiece surface's changed groups into the renderer it is given
// (hbkCalvexDrawnGroups.h) without the hidden chunks (hbkCalvexEngineChunkView.cpp), coloured
// by collisions (hbkCalvexEngineCollisionColoring.cpp) and the targets
// (hbkCalvexEngineDeviation.cpp); the
// engine's own GL display is in hbkCalvexEngineDisplay.cpp.
//
// While the workpiece keeps a turned section (hbkCalvexStock.h) the surface drawn is the
// section revolved, in the same tiles and colour, and the extraction from the rays is not
// brought up to date; a drawing that reads the extracted groups (DrawReadsExtractedGroups)
// brings it up to date instead, from the rays, which hold every move.
#include <algorithm>
#include <limits>

#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/api/hbMotraxCalvexProgressHandler.h"
#include "engine/calvex/hbkCalvexErrors.h"

namespace calvex {

bool hbkCalvexEngine::Draw(CalvexUtil::hbkAbstractRendererBase* renderer) {
    CheckNotNull(renderer, "hbMotraxCalvex::Draw", "the renderer");
    DetectChunks();
    NoteDrawCamera();
    // an aborted surface update pushes nothing (hbkCalvexEngineWorkProgress.cpp)
    if (m_workpiece && !UpdateSurfaceForDraw())
        return false;
    uint64_t filterStamp = 0;
    auto filter = DrawFilter(filterStamp);
    hbkCalvexDrawnGroups::Tint collisionTint, tint;
    const hbkCalvexDrawnGroups::Tint* shown = DrawTint(tint, CollisionTint(collisionTint));
    // a colouring paints the unmerged triangles: the next move's update hands over those it
    // extracts, so neither the deviation nor the tiles extract them again
    if (m_workpiece)
        m_workpiece->KeepUnmerged(shown != nullptr);
    // refined regions replace the workpiece's triangles inside their boxes, painted by the
    // colouring shown when it colours by position
    std::vector<hbkCalvexDrawnGroups::Extra> refined;
    filter = RefinedFilter(std::move(filter), filterStamp, refined, shown);
    // what reads the extracted groups came about with this drawing (refined regions committed now)
    if (m_workpiece && &m_workpiece->Drawn() != &m_workpiece->LastSurface() && (filter || shown || !refined.empty()) &&
        !m_workpiece->UpdateDrawn(ProgressFor(hbMotraxCalvexProgressHandler::Redraw), true))
        return false;
    const hbkSurfaceGroups* surface = m_workpiece ? &m_workpiece->Drawn() : nullptr;
    return m_drawnGroups.Draw(*renderer, surface, m_workpiece ? m_workpiece->DrawnSerial() : 0, m_workpieceColor,
                              filter, filterStamp, shown, refined);
}

bool hbkCalvexEngine::DrawReadsExtractedGroups() const {
    const int32_t mode = m_drawMode;
    const bool modeColours = mode != 0 && mode != 3 && mode >= 1 && mode <= 14;
    const bool collisions = (m_collisionColoring[0] || mode == 9) && !m_collisionMarks.Empty();
    return modeColours || collisions || !m_hiddenChunks.empty() || m_zoomBox.has_value() ||
           m_refinement.Running() || !m_refinement.Regions().empty();
}

void hbkCalvexEngine::InvalidateWorkpiece() {
    m_drawnGroups.InvalidateAll();
    if (m_displayLists)
        m_displayLists->InvalidateAll();
}

// The triangles of the workpiece's surface as last brought up to date (by Draw, UpdateDisplay
// or a volume query): what the renderers were last given. Moves handed over since are not
// removed for it. 0 without a workpiece; a count beyond the int range is reported as its largest.
int32_t hbkCalvexEngine::GetDrawnTriangles() {
    if (!m_workpiece) {
        return 0;
    }
    const std::size_t triangles = m_workpiece->Drawn().TriangleCount();
    return static_cast<int32_t>(std::min<std::size_t>(triangles, std::numeric_limits<int32_t>::max()));
}

} // namespace calvex
