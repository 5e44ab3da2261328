// Drawing: Draw pushes the workpiece surface's changed groups into the renderer it is given
// (hbkCalvexDrawnGroups.h) without the hidden chunks (hbkCalvexEngineChunkView.cpp); the
// engine's own GL display is in hbkCalvexEngineDisplay.cpp.
#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexErrors.h"

namespace calvex {

bool hbkCalvexEngine::Draw(CalvexUtil::hbkAbstractRendererBase* renderer) {
    CheckNotNull(renderer, "hbMotraxCalvex::Draw", "the renderer");
    DetectChunksAtDraw();
    NoteDrawCamera();
    const hbkStockSurface* surface = m_workpiece ? &m_workpiece->Surface() : nullptr;
    uint64_t filterStamp = 0;
    const auto filter = DrawFilter(filterStamp);
    return m_drawnGroups.Draw(*renderer, surface, m_workpiece ? m_workpiece->Serial() : 0, m_workpieceColor, filter,
                              filterStamp);
}

void hbkCalvexEngine::InvalidateWorkpiece() { m_drawnGroups.InvalidateAll(); }

} // namespace calvex
