#pragma once
// calvex::RefineRegion: a region of a stock simulated again at a finer pitch, from the stock's
// initial solid and the milling moves that cut it, for a display finer than the stock's own.
//
// The region's stock is a tri-dexel stock of pitch = the stock's pitch / level over the region
// widened by kMarginCells of its own cells on every side (and not beyond the stock's grid box
// widened so): the initial solid is filled into it (what lies outside its grid box is not
// represented), then every move whose swept box reaches it is removed, in the stock's order.
// Its surface (hbkStockSurface) is cut at the region's box (hbkRefineClip.h): the faces where
// the widened grid box cuts through material lie outside the box and go, and so do the
// triangles the extraction bends near them (a block's result depends on the rays within three
// cells; the margin is wider).
//
// Work runs on the engine's worker threads (the removal and the extraction use the stock's
// thread count). The stop flag is read by the workers before each tile of the removal, each
// block of the extraction and each group cut at the box (hbkTriDexelStock::SetStopFlag), so
// that a stop ends the work within the work of one of those (a few milliseconds), not of a
// whole run of moves (a run is removed in one call, so that each tile is read and written
// once for the whole run).
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/hbkLinearMove.h"
#include "engine/hbkStockSolid.h"
#include "engine/hbkSurfaceBlock.h"
#include "engine/hbkToolPiece.h"
#include "engine/hbkVec3.h"

namespace calvex {

// What a stock was made of: its initial solid and grid, and its milling moves in order.
struct hbkRefineSource {
    using Pieces = std::shared_ptr<const std::vector<hbkToolPiece>>;
    struct Move {
        Pieces pieces;        // the removing tool pieces (tool frame)
        hbkLinearMove move;
        hbkVec3 lo, hi;       // a box around everything the move sweeps
    };
    std::shared_ptr<const hbkStockSolid> solid;
    hbkVec3 stockMin, stockMax;  // the stock's grid box
    double pitch = 1.0;
    std::vector<Move> moves;
    int threads = 1;
    std::size_t memoryLimit = ~std::size_t{0};
    uint64_t serial = 0, stamp = 0;  // which stock, in which state: the caller's names
};

// A region to refine: the box (world mm) and the level (the pitch divided by it, 2 to 32).
struct hbkRefineRequest {
    hbkVec3 lo, hi;
    int level = 2;
};

class hbkTriDexelStock;

struct hbkRefinedRegion {
    hbkRefineRequest request;
    hbkSurfaceGroup surface;  // inside the box (cell entries 0)
    // the region's stock, kept for picking inside the box (hbkStockRayHit.h): about as much
    // memory as the surface
    std::shared_ptr<const hbkTriDexelStock> stock;
};

inline constexpr int kMarginCells = 6;
inline constexpr int kMaxRefineLevel = 32;

// The region refined into out; false when the stop flag was raised (out is then unchanged).
// The core's errors pass on (memory: the numbered memory error, with the pitch that would
// fit).
bool RefineRegion(const hbkRefineSource& source, const hbkRefineRequest& request, const std::atomic<bool>& stop,
                  hbkRefinedRegion& out);

// The region's triangles as extracted before their flat regions were merged (a vertex in
// every cell, as the colourings paint the stock's), cut at its box, into out (replaced): the
// region's stock extracted again.
void UnmergedSurface(const hbkRefinedRegion& region, hbkSurfaceGroup& out);

// Whether the region reaches the stock's grid box at all.
bool ReachesStock(const hbkRefineSource& source, const hbkRefineRequest& request);

} // namespace calvex
