// Chunk collisions (hbMotraxCalvex::SetChunkCollisionCheck, GetChunkCollisions): which chunks
// of the stock each part of the tool touched, move by move.
//
// With the check on, every move that is collision-checked (hbkCalvexEngineCollisions.cpp;
// turning and wire moves are not) belongs to the record of its move number (the last
// SetMoveNumber): consecutive moves with the same number, such as the pieces of a partial or
// curved move, share one record, and a move that touched nothing still has its record with
// four empty lists, so that the records stand for the moves in order. Each part of the tool
// (flute, shaft, arbor, holder), grown by its collision tolerance (A, B, C, D), is swept along
// the move; the ids of the chunks whose material it overlaps by more than the stock's minimum
// length on a z ray go into the part's list, each once per record, in the order met. The
// chunk ids are those GetChunkIds gives at that point. A part that removes material (the
// flute, or a part whose tool-behaviour entry says so) is tested against the material and the
// chunks before the move, as it removes what it touches; the others against those after it,
// as for crash records. The per-part check flags of the tool-behaviour record do not apply:
// the chunk check is switched as a whole.
//
// Cost: nothing while the check is off. With it on, a move whose parts meet no material costs
// the box test of the crash checks; one that meets material flushes the buffered moves and
// brings the chunk tracker up to date (the tiles cut since its last update).
// GetChunkCollisions hands over the records since its last call; ResetSimulation drops them.
#include <algorithm>

#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/hbkCollisionCheck.h"

namespace calvex {

void hbkCalvexEngine::CheckChunkCollisions(const std::vector<hbkLinearMove>& moves, bool removing) {
    if (!m_chunkCollisionCheck || !m_workpiece || !m_toolShape)
        return;
    if (m_chunkCollisions.empty() || m_chunkCollisionMove != m_moveNumber) {
        m_chunkCollisions.emplace_back();
        m_chunkCollisionMove = m_moveNumber;
    }
    hbkChunkCollisionRecord& record = m_chunkCollisions.back();
    struct Part {
        hbkRevolvedTool::Part corePart;
        std::vector<int32_t> hbkChunkCollisionRecord::*list;
    };
    static constexpr Part kParts[] = {
        {hbkRevolvedTool::cuttingPart, &hbkChunkCollisionRecord::flute},
        {hbkRevolvedTool::nonCuttingPart, &hbkChunkCollisionRecord::shaft},
        {hbkRevolvedTool::arbor, &hbkChunkCollisionRecord::arbor},
        {hbkRevolvedTool::holder, &hbkChunkCollisionRecord::holder},
    };
    for (std::size_t p = 0; p < std::size(kParts); ++p) {
        const Part& part = kParts[p];
        if (m_toolShape->RemovesMaterial(part.corePart) != removing)
            continue;
        const std::vector<hbkToolPiece>& pieces = m_toolShape->PartPieces(part.corePart);
        if (pieces.empty())
            continue;
        const std::vector<hbkToolPiece> grown = InflatedPieces(pieces, std::max(0.0f, m_tolerances[p]));
        // the material held now contains the exact material: nothing met here, nothing met
        if (!SweptPiecesMeetMaterial(m_workpiece->Core(), grown, moves.data(), moves.size()))
            continue;
        const hbkChunkMap* chunks = Chunks();  // removes the buffered moves first
        SweptPiecesMeetChunks(m_workpiece->Core(), *chunks, grown, moves.data(), moves.size(), record.*part.list);
    }
}

void hbkCalvexEngine::GetChunkCollisions(std::vector<hbkChunkCollisionRecord>& records) {
    records = std::move(m_chunkCollisions);
    m_chunkCollisions.clear();
}

} // namespace calvex
