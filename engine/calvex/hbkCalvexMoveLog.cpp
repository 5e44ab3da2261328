/*
 * Keeps the moves cut into one stock, each with its tool pieces and swept box, and finds from them
 * which cut left a given surface crossing. Add appends entries, NoteCut then labels those appended
 * since its last call, and CutAt, NotedCut and Moves read them back. The stored serial ties the
 * log to its stock: Add clears the log when the serial changes, and the queries give nothing for
 * another one.
 */
#include "engine/calvex/hbkCalvexMoveLog.h"

#include <algorithm>
#include <cmath>

#include "engine/hbkAxisFrame.h"
#include "engine/hbkSweptBox.h"
#include "engine/hbkSweptSolidSpan.h"

namespace calvex {

void hbkCalvexMoveLog::Add(uint64_t serial, const hbkCalvexStock::Pieces& pieces,
                           const std::vector<hbkLinearMove>& moves, float moveNumber, int32_t tool) {
    // Comes before the test for pieces, so a new serial drops the old entries even when nothing is
    // added.
    if (serial != m_serial) {
        Clear();
        m_serial = serial;
    }
    if (!pieces || pieces->empty())
        return;
    for (const hbkLinearMove& move : moves) {
        // the pieces' swept boxes: a refinement takes only the moves that reach its region
        hbkBox3 box;
        const hbkVec3 axis = Normalized(move.axis);
        for (const hbkToolPiece& piece : *pieces)
            box.Add(PieceBox(piece, move, axis));
        m_entries.push_back(Entry{pieces, move, box.lo, box.hi, {moveNumber, tool}, {}});
    }
}

void hbkCalvexMoveLog::NoteCut(const hbkSurfaceDeviation::Cut& cut) {
    // m_noted counts the labelled entries: with 5 entries and m_noted at 3, only entries 3 and 4
    // get this cut.
    for (; m_noted < m_entries.size(); ++m_noted)
        m_entries[m_noted].noted = cut;
}

const hbkSurfaceDeviation::Cut* hbkCalvexMoveLog::NotedCut(uint64_t serial, std::size_t entry) const {
    if (serial != m_serial || entry >= m_noted)
        return nullptr;
    // Points into m_entries, so a later Add can invalidate it.
    return &m_entries[entry].noted;
}

bool hbkCalvexMoveLog::CutAt(uint64_t serial, const hbkTriDexelStock& stock, const hbkStockCrossing& crossing,
                             double tolerance, Cut& cut) const {
    if (serial != m_serial || crossing.grid < 0)
        return false;
    const hbkDexelGrid& grid = stock.Grid(crossing.grid);
    const hbkVec3 rayOrigin = grid.RayOrigin(crossing.i, crossing.j);
    hbkVec3 along;
    along[crossing.grid] = 1.0;
    // The larger of the two, so the box test drops no entry that either depth test below could
    // accept.
    const double slack = std::max(tolerance, kExactMm);
    const Entry* near = nullptr;
    // Newest first, so among exact matches the latest move wins.
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry) {
        bool inside = true;
        for (int a = 0; a < 3; ++a)
            inside = inside && crossing.point[a] >= entry->lo[a] - slack && crossing.point[a] <= entry->hi[a] + slack;
        if (!inside)
            continue;
        const hbkAxisFrame frame = hbkAxisFrame::FromAxis(Normalized(entry->move.axis));
        hbkSweepRay ray;
        ray.o = frame.ToLocal(rayOrigin - entry->move.start);
        ray.u = frame.ToLocal(along);
        ray.d = frame.ToLocal(entry->move.end - entry->move.start);
        for (const hbkToolPiece& piece : *entry->pieces) {
            hbkSweepHit hit;
            if (!SweptPieceHit(piece, ray, hit))
                continue;
            // the material ends at the crossing where the removed interval begins (above an
            // upper end) or ends (below a lower end)
            const double end = crossing.high ? hit.lo.s : hit.hi.s;
            const double off = std::abs(end - crossing.depth);
            if (off <= kExactMm) {
                cut = entry->cut;
                return true;
            }
            // A looser match is only remembered, and the newest one kept, because an older move
            // may still match exactly.
            if (off <= tolerance && !near)
                near = &*entry;
        }
    }
    if (!near)
        return false;
    cut = near->cut;
    return true;
}

std::vector<hbkRefineSource::Move> hbkCalvexMoveLog::Moves(uint64_t serial) const {
    std::vector<hbkRefineSource::Move> moves;
    if (serial != m_serial)
        return moves;
    moves.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
        moves.push_back({entry.pieces, entry.move, entry.lo, entry.hi});
    return moves;
}

} // namespace calvex
