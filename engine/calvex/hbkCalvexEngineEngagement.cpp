// Engagement of the piece just simulated (GetCutInfo, GetCutDepth, GetEngagementSliceWidth):
// the program asks after every piece of a move when its job writes engagement output.
//  - The volume is what the moves removed since the previous GetCutInfo on the same stock (the
//    buffered moves removed first): the grids' mean, as the removal counts it.
//  - The slices are measured at the end of the last milling piece the move added (a curved
//    move's last fixed-axis piece) on the stock as it stands then (hbkToolEngagement.h): the
//    "H" list by height along the tool's side, the "R" list by radius over its flat bottom.
//    Turning and wire moves, and tools whose cutting part removes nothing, engage no slice.
//  - The slice width is the precision SetEngagementOutputPrecision was given, the stock's pitch
//    while it is 0.
#include "engine/calvex/hbkCalvexEngine.h"

namespace calvex {

void hbkCalvexEngine::NoteEngagementPiece(const std::vector<hbkLinearMove>& moves) {
    if (moves.empty() || !m_toolShape)
        return;
    const hbkLinearMove& last = moves.back();
    m_addedPiece = EngagementPiece{last.end, last.axis, last.end - last.start, m_toolShape};
}

void hbkCalvexEngine::GetCutInfo(float& volume, hbkEngagementSlices& hSlices, hbkEngagementSlices& rSlices) {
    volume = 0;
    m_engagement = {};
    if (m_workpiece) {
        m_workpiece->Flush();
        const double removed = m_workpiece->RemovedByMoves();
        if (m_removedStock != m_workpiece->Serial()) {
            m_removedStock = m_workpiece->Serial();
            m_removedBefore = 0;
        }
        volume = static_cast<float>(removed - m_removedBefore);
        m_removedBefore = removed;
        const EngagementPiece* piece = m_simulatedPiece ? &*m_simulatedPiece : nullptr;
        if (piece && piece->tool->RemovesMaterial(hbkRevolvedTool::cuttingPart))
            m_engagement = MeasureEngagement(m_workpiece->Core(), piece->tool->PartProfile(hbkRevolvedTool::cuttingPart),
                                             piece->tip, piece->axis, piece->direction, GetEngagementSliceWidth());
    }
    hSlices = m_engagement.side;
    rSlices = m_engagement.bottom;
}

float hbkCalvexEngine::GetCutDepth() { return static_cast<float>(m_engagement.depth); }

float hbkCalvexEngine::GetEngagementSliceWidth() {
    if (m_engagementPrecision[0] > 0 || !m_workpiece)
        return m_engagementPrecision[0];
    return static_cast<float>(m_workpiece->Pitch());
}

} // namespace calvex
