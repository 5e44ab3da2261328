#pragma once
// calvex collision tests: whether a tool part, grown by a distance and swept along linear
// moves, meets the material of a tri-dexel stock.
//
// InflatedPieces: the pieces of a part grown by distance t (the set of points within t of
// the part). A solid of revolution grows by the offset of its cross-section, so each convex
// piece becomes its own offset: the piece's curved face pushed out by t (a frustum along its
// face normal, a sphere zone or torus band scaled about its centre circle) plus a torus band of
// tube radius t about each of its rim circles (at a rim on the axis a sphere zone). The union
// of the grown pieces is the grown part exactly (growing distributes over a union).
//
// SweptPiecesMeetMaterial: true when, on some ray of any of the three grids, the interval
// swept by one of the pieces along one of the moves overlaps the ray's material by more than
// the stock's minimum length (touching is not meeting). Only rays under a move's swept box
// and tiles whose material reaches the box's depths are visited; the stock is only read.
//
// RaySweepsMeetMaterial: the same for swept solids that answer per ray (hbkRaySweep.h: turning,
// wire and prism sweeps): true when a span of one of them overlaps a ray's material by more
// than the stock's minimum length. A turning sweep asks only the rays of its reach against the
// stock's bounds about the rotary axis (hbkTriDexelStock::TurningReach: a region that stays
// beyond the bounds costs a look at the bounds of the cells it spans): along the axis the tiles
// that reach into the annulus of its reach, across it the tiles within its cells' radii, and of
// their rays those whose material lies beyond its inner radius there; the others the rays of
// their box under tiles whose material reaches the box's depths.
//
// SweptPiecesMeetChunks: the ids of the chunks (hbkChunks.h, labels of the z grid) whose z
// segments the swept pieces overlap in the same way, appended to ids when not yet in it, in
// the order they are met. Only the z grid is looked at.
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/hbkChunks.h"
#include "engine/hbkLinearMove.h"
#include "engine/hbkRaySweep.h"
#include "engine/hbkToolPiece.h"
#include "engine/hbkTriDexelStock.h"

namespace calvex {

// The pieces grown by distance (mm, >= 0; 0 returns them unchanged).
std::vector<hbkToolPiece> InflatedPieces(const std::vector<hbkToolPiece>& pieces, double distance);

bool SweptPiecesMeetMaterial(const hbkTriDexelStock& stock, const std::vector<hbkToolPiece>& pieces,
                             const hbkLinearMove* moves, std::size_t count);

// chunks: the chunks of stock as it is now.
void SweptPiecesMeetChunks(const hbkTriDexelStock& stock, const hbkChunkMap& chunks,
                           const std::vector<hbkToolPiece>& pieces, const hbkLinearMove* moves, std::size_t count,
                           std::vector<int32_t>& ids);

// Calls mark(i, j, lo, hi) for every overlap longer than the stock's minimum length of the
// pieces swept along the moves with the material of the z grid's ray (i, j), lo .. hi its
// depths (from the grid's origin).
void SweptPiecesMarkMaterial(const hbkTriDexelStock& stock, const std::vector<hbkToolPiece>& pieces,
                             const hbkLinearMove* moves, std::size_t count,
                             const std::function<void(int i, int j, double lo, double hi)>& mark);

bool RaySweepsMeetMaterial(const hbkTriDexelStock& stock, const hbkRaySweep* const* sweeps, std::size_t count);

// SweptPiecesMarkMaterial for the solids of the sweeps.
void RaySweepsMarkMaterial(const hbkTriDexelStock& stock, const hbkRaySweep* const* sweeps, std::size_t count,
                           const std::function<void(int i, int j, double lo, double hi)>& mark);

} // namespace calvex
