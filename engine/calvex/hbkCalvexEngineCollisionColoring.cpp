// Collision colouring: the drawn stock shows where collisions happened.
//
// Every check that reports a collision (hbkCalvexEngineCollisions.cpp) marks the material its
// grown part overlapped (kind "colliding part"); a move with a crash record marks as well what
// each part of the tool that does not remove material (shaft, arbor, holder), grown by its
// collision tolerance (B, C, D; the safety distance F when its record asks for that check and
// it is larger), overlaps after the move, whether its check is on or not (kind "any part"). The
// marks are kept per ray of the z grid (hbkCalvexCollisionMarks.h) until ResetSimulation or
// another stock.
//
// The colouring is shown while its first flag (SetCollisionColoring) is on or the draw mode is
// 9 (texture with collisions): the surface's vertices within a cell of a mark are drawn in the
// collision colour, red with the workpiece colour's alpha. The second flag projects the marks
// along the z axis (every face above or below a mark is coloured); the third marks only what
// the colliding parts touched, else what any part of the tool touched in the colliding moves.
// A change of the flags gives the renderers every group again; marks added since a renderer's
// last Draw give it the groups whose boxes they reach.
//
// Cost: nothing for a move without collision; a colliding move one more sweep of its parts
// over the z grid; while shown, a few look-ups per pushed vertex.
#include <algorithm>

#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/hbkCollisionCheck.h"

namespace calvex {

void hbkCalvexEngine::MarkCollision(const std::vector<hbkToolPiece>& pieces, const std::vector<hbkLinearMove>& moves,
                                    hbkCalvexCollisionMarks::Kind kind) {
    if (!m_workpiece)
        return;
    const hbkTriDexelStock& core = m_workpiece->Core();
    m_collisionMarks.SetStock(m_workpiece->Serial(), core.Grid(2).Origin(), core.Pitch());
    SweptPiecesMarkMaterial(core, pieces, moves.data(), moves.size(), [&](int i, int j, double lo, double hi) {
        m_collisionMarks.Add(i, j, lo, hi, kind);
    });
}

void hbkCalvexEngine::MarkCollidingMove(const std::vector<hbkLinearMove>& moves) {
    if (!m_workpiece || !m_toolShape)
        return;
    struct Part {
        hbkToolPart part;
        hbkRevolvedTool::Part corePart;
        std::size_t tolerance;
    };
    static constexpr Part kParts[] = {
        {hbkToolPart::Shaft, hbkRevolvedTool::nonCuttingPart, 1},
        {hbkToolPart::Arbor, hbkRevolvedTool::arbor, 2},
        {hbkToolPart::Holder, hbkRevolvedTool::holder, 3},
    };
    m_workpiece->Flush();
    for (const Part& part : kParts) {
        const std::vector<hbkToolPiece>& pieces = m_toolShape->PartPieces(part.corePart);
        if (pieces.empty() || m_toolShape->RemovesMaterial(part.corePart))
            continue;
        double distance = std::max(0.0f, m_tolerances[part.tolerance]);
        if (m_toolBehaviour.Part(part.part).safetyDistanceCheck)
            distance = std::max(distance, static_cast<double>(m_tolerances[5]));
        MarkCollision(InflatedPieces(pieces, distance), moves, hbkCalvexCollisionMarks::kAnyPart);
    }
}

const hbkCalvexDrawnGroups::Tint* hbkCalvexEngine::CollisionTint(hbkCalvexDrawnGroups::Tint& tint) {
    const bool shown = m_collisionColoring[0] || m_drawMode == 9;
    if (!shown || !m_workpiece || m_collisionMarks.Empty() || m_collisionMarks.Serial() != m_workpiece->Serial())
        return nullptr;
    const bool projected = m_collisionColoring[1];
    const auto kind =
        m_collisionColoring[2] ? hbkCalvexCollisionMarks::kCollidingPart : hbkCalvexCollisionMarks::kAnyPart;
    m_collisionColor = {1.0f, 0.0f, 0.0f, m_workpieceColor[3]};
    tint.colorAt = [this, projected, kind](int32_t, std::size_t, const float* position) {
        return m_collisionMarks.Marked(position, kind, projected) ? &m_collisionColor : nullptr;
    };
    // the stamp names the stock and the flags; marks added since a renderer's last Draw give it
    // the groups they may colour
    tint.stamp = 1 + 4 * m_collisionMarks.Serial() + (projected ? 2 : 0) + (m_collisionColoring[2] ? 1 : 0);
    tint.marks = m_collisionMarks.Seal();
    tint.touchedSince = [this, projected](uint64_t since, const float* lo, const float* hi) {
        return m_collisionMarks.TouchedSince(since, lo, hi, projected);
    };
    return &tint;
}

} // namespace calvex
