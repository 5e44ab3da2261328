// Collision checks of the moves and the crash records (hbMotraxCalvex::GetCrashRecords).
//
// Per move, with the tool-behaviour record's flags per part and the tolerances:
//  - a rapid move (SetRapidMove) whose cutting part (flute), grown by tolerance E, meets the
//    material as it was before the move: bit 0. Checked when the flute's collision check is on.
//  - the non-cutting part (shaft), the arbor and the holder, each grown by its collision
//    tolerance (B, C, D; when its collision check is on) or by the safety distance F (when its
//    safety-distance check is on), the larger of the two when both are: bits 1, 2 and 3 when
//    the part, swept along the move, meets the material that the move's removing parts leave.
//    A part that follows its own cutting edge into the cut it makes (a plunge) therefore does
//    not collide, one that reaches material beside or above the cut does. A part that itself
//    removes material (the record says so) is tested against the material before the move,
//    as it would otherwise have removed what it met.
// "Meets" is the core's SweptPiecesMeetMaterial: an overlap longer than the stock's minimum
// length on some ray, so a part that only touches the stock at its tolerance does not collide.
// The flute's tolerance A has no bit of its own and is not used; the tolerance mode of the
// record (tool tip or full tool) does not change the checks.
//
// Exactness under buffering: the material the stock holds while moves are still buffered
// contains the material of every later state (moves only remove; a mesh combination flushes
// first). A check that finds nothing against it finds nothing against the exact state; only
// a check that finds something flushes the buffer (with or without the move, as above) and is
// made again on the exact state. The records are therefore the same whether the moves are
// flushed one by one or at once, and a move far from the stock costs a box test.
#include <cmath>

#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexToolHolder.h"
#include "engine/calvex/hbkCalvexToolShape.h"
#include "engine/hbkCollisionCheck.h"

namespace calvex {

namespace {

bool Finite(const hbkVec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct PartCheck {
    hbkToolPart part;
    hbkRevolvedTool::Part corePart;
    int tolerance;  // index into the tolerances A..F
    uint32_t bit;
};

constexpr PartCheck kPartChecks[] = {
    {hbkToolPart::Shaft, hbkRevolvedTool::nonCuttingPart, 1, hbkCrashRecord::kNonCuttingEdge},
    {hbkToolPart::Arbor, hbkRevolvedTool::arbor, 2, hbkCrashRecord::kArbor},
    {hbkToolPart::Holder, hbkRevolvedTool::holder, 3, hbkCrashRecord::kHolder},
};

} // namespace

void hbkCalvexEngine::MakeToolShape(const hbkToolPointer& tool) {
    auto shape = std::make_shared<hbkRevolvedTool>(MakeRevolvedTool(*tool, m_toolBehaviour));
    AddArborAndHolder(*tool, m_toolBehaviour, *shape);
    auto pieces = std::make_shared<const std::vector<hbkToolPiece>>(shape->RemovingPieces());
    m_toolShape = std::move(shape);
    m_toolPieces = std::move(pieces);
}

void hbkCalvexEngine::AddCheckedMoves(const std::vector<hbkLinearMove>& moves, const char* operation,
                                      const std::function<void()>& remove) {
    const auto removeMoves = [&] {
        if (remove)
            remove();
        else
            m_workpiece->AddMoves(m_toolPieces, moves, operation);
    };
    NoteChunksOfNewWorkpiece();
    NoteEngagementPiece(moves);
    bool checkable = m_toolShape != nullptr && !moves.empty();
    for (const hbkLinearMove& move : moves)
        checkable = checkable && Finite(move.start) && Finite(move.end) && Finite(move.axis) && Length(move.axis) > 0;
    if (!checkable) {
        // bad moves are refused by the workpiece with the error that names them
        removeMoves();
        return;
    }
    // Tests the grown part against the material held now; against the exact state only when
    // that finds something (see above).
    const auto meets = [&](const std::vector<hbkToolPiece>& pieces) {
        if (!SweptPiecesMeetMaterial(m_workpiece->Core(), pieces, moves.data(), moves.size()))
            return false;
        if (m_workpiece->HasPendingMoves())
            m_workpiece->Flush();
        if (!SweptPiecesMeetMaterial(m_workpiece->Core(), pieces, moves.data(), moves.size()))
            return false;
        MarkCollision(pieces, moves, hbkCalvexCollisionMarks::kCollidingPart);
        return true;
    };
    uint32_t flags = 0;
    const float moveTolerance = m_tolerances[4];
    if (m_rapidMove && m_toolBehaviour.Part(hbkToolPart::Flute).collisionCheck != 0) {
        const auto grown = InflatedPieces(m_toolShape->PartPieces(hbkRevolvedTool::cuttingPart),
                                          std::max(0.0f, moveTolerance));
        if (meets(grown))
            flags |= hbkCrashRecord::kRapidEdge;
    }
    // A part that removes material is tested before the move (it would remove what it meets),
    // the others after it.
    const auto checkParts = [&](bool removing) {
        for (const PartCheck& check : kPartChecks) {
            const hbkToolPartBehaviour& behaviour = m_toolBehaviour.Part(check.part);
            if ((!behaviour.collisionCheck && !behaviour.safetyDistanceCheck) ||
                m_toolShape->RemovesMaterial(check.corePart) != removing)
                continue;
            const std::vector<hbkToolPiece>& pieces = m_toolShape->PartPieces(check.corePart);
            if (pieces.empty())
                continue;
            double distance = 0;
            if (behaviour.collisionCheck)
                distance =
                    std::max(distance, static_cast<double>(m_tolerances[static_cast<std::size_t>(check.tolerance)]));
            if (behaviour.safetyDistanceCheck)
                distance = std::max(distance, static_cast<double>(m_tolerances[5]));
            if (meets(InflatedPieces(pieces, distance)))
                flags |= check.bit;
        }
    };
    checkParts(true);
    CheckChunkCollisions(moves, true);
    removeMoves();
    m_moveLog.Add(m_workpiece->Serial(), m_toolPieces, moves, m_moveNumber,
                  m_moveTools.empty() ? -1 : m_moveTools.front().index);
    checkParts(false);
    CheckChunkCollisions(moves, false);
    if (flags != 0) {
        MarkCollidingMove(moves);
        hbkCrashRecord record;
        record.flags = flags;
        record.moveNumber = m_moveNumber;
        record.toolNumber = m_moveTools.empty() ? -1 : m_moveTools.front().index;
        m_crashRecords.push_back(record);
    }
}

void hbkCalvexEngine::GetCrashRecords(std::vector<hbkCrashRecord>& records) {
    records = std::move(m_crashRecords);
    m_crashRecords.clear();
}

} // namespace calvex
