#pragma once
// calvex::RefineCuts: which move made a refined region's surface at each of its vertices, for
// the colourings by what cut the surface (by tool, by move, the textures), which read per
// vertex the cut that made it.
//
// A refined region is simulated from the stock's history (hbkRefineRegion.h) in runs of moves
// whose order within a run the removal chooses, so its stock does not record which move left
// each end. The move is found again from the geometry: a point of the surface that a move made
// lies on that move's swept solid, the removed side along its outward normal. So the line
// from the vertex along its normal enters the move's swept solid right at the vertex (the
// solid's interval on the line begins at s = 0). Of the moves whose swept box holds the
// vertex, newest first, the first whose solid the line enters within kRefineCutExactMm of the
// vertex made it (the newest whose sweep passes there, as picking names the move,
// hbkCalvexMoveLog.h); without such a move the one entering nearest within tolerance (the
// vertex's own placement, a mean of the crossings of its cell, lies off a curved surface by a
// little); none within tolerance: the vertex lies on the initial solid's faces (-1).
//
// Cost: the vertices are taken in runs of consecutive vertices (the region's surface lies in
// block order, so a run is a compact piece of it), each run first picking the moves whose box
// reaches its own box; the runs go over the worker threads. Each vertex then tries its run's
// moves newest first until one ends exactly there.
#include <cstdint>
#include <vector>

#include "engine/hbkRefineRegion.h"
#include "engine/hbkSurfaceBlock.h"

namespace calvex {

// Within this of the vertex a move's solid counts as entered there (the stock's depths are
// floats: as picking, hbkCalvexMoveLog.h).
inline constexpr double kRefineCutExactMm = 2e-4;

// For each vertex of surface (positions and normals, mm) the index into source.moves of the
// move that made the surface there, or -1 (into out, replaced). tolerance (mm): how far off
// its move's swept solid a vertex may lie; threads: the worker threads to use.
void RefineCuts(const hbkRefineSource& source, const hbkSurfaceGroup& surface, double tolerance, int threads,
                std::vector<int32_t>& out);

} // namespace calvex
