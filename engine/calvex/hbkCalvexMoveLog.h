#pragma once
// calvex::hbkCalvexMoveLog: the milling moves a workpiece was cut by, kept so that a point of
// its surface can name the move that made it (hbMotraxCalvex::GetPickedPointInfo).
//
// Each entry is a straight piece of fixed orientation as the stock removed it (a linear move,
// or one fixed-axis piece of a curved move) with the removing tool pieces, the move number the
// program had set and the tool's index. The surface at a crossing of the stock's rays (an end
// of a ray's segment, hbkStockRayHit.h) was made by the newest move whose swept solid ends on
// that ray at the crossing's depth: the move that removed the material beside it last. The
// depths are floats, so an end within kExactMm counts; where no move ends there that closely
// (the pieces of a curved move follow its path within the cutting tolerance) the newest move
// ending within the tolerance given is taken. Turning, wire and mesh-tool moves are not logged.
//
// Each entry also keeps the whole cut the colourings by what cut the surface read of its move
// (hbkSurfaceDeviation::Cut: move number, tool, flag, length, changes of height and of
// orientation), noted when the move is finished (NoteCut): a refined region's vertices name
// the entry that made them (hbkRefineCuts.h) and are coloured by it.
//
// Memory: about 150 bytes per logged piece (B2's 40,400 moves: some 6 MB).
#include <cstdint>
#include <vector>

#include "engine/calvex/hbkCalvexStock.h"
#include "engine/hbkRefineRegion.h"
#include "engine/hbkStockRayHit.h"
#include "engine/hbkSurfaceDeviation.h"

namespace calvex {

class hbkCalvexMoveLog {
public:
    static constexpr double kExactMm = 2e-4;

    struct Cut {
        float moveNumber = 0;
        int32_t tool = -1;
    };

    // Appends the moves of workpiece serial (a log of another workpiece is emptied first).
    void Add(uint64_t serial, const hbkCalvexStock::Pieces& pieces, const std::vector<hbkLinearMove>& moves,
             float moveNumber, int32_t tool);
    // Gives the entries added since the last call (the pieces of the move just finished) the
    // move's cut as the colourings read it.
    void NoteCut(const hbkSurfaceDeviation::Cut& cut);
    void Clear() {
        m_entries.clear();
        m_noted = 0;
    }

    // The cut that made crossing of stock (workpiece serial); false when no logged move ends
    // there within tolerance (mm).
    bool CutAt(uint64_t serial, const hbkTriDexelStock& stock, const hbkStockCrossing& crossing, double tolerance,
               Cut& cut) const;

    // The logged moves of workpiece serial in order, for a finer copy of a region (none for
    // another workpiece).
    std::vector<hbkRefineSource::Move> Moves(uint64_t serial) const;
    // The cut noted for entry (numbered as Moves numbers the moves) of workpiece serial; null
    // for another workpiece or an entry the log does not hold.
    const hbkSurfaceDeviation::Cut* NotedCut(uint64_t serial, std::size_t entry) const;

private:
    struct Entry {
        hbkCalvexStock::Pieces pieces;
        hbkLinearMove move;
        hbkVec3 lo, hi;  // a box around everything the move sweeps
        Cut cut;
        hbkSurfaceDeviation::Cut noted;
    };
    uint64_t m_serial = 0;
    std::vector<Entry> m_entries;
    std::size_t m_noted = 0;  // the entries given their move's cut
};

} // namespace calvex
