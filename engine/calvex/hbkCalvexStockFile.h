#pragma once
// calvex::WriteStock and calvex::ReadStock: the workpiece (hbkCalvexStock) in the engine's
// files (hbkCalvexFileContainer.h), bit for bit.
//
// Sections, in this order:
//  - "STCK": the grid box's corners (2 x 3 doubles, mm), the pitch (double, mm), the cells
//    per axis (3 int32, as the box and pitch give them), the initial volume of the grids and
//    that of the workpiece (2 doubles, mm^3), the number of tiles of each grid (3 uint32).
//  - "GRD0", "GRD1", "GRD2": the rays of grid 0 (x), 1 (y), 2 (z) (hbkDexelGrid.h): the
//    number of segments of the grid (uint64), then per tile in tile order its segments S
//    (uint32), the width w of its ray counts (uint8: 0 when S = 0, else 1, 2 or 4 bytes), the
//    kTileRays counts of w bytes each, S pairs of depths (lo, hi as floats) and S pairs of
//    24-bit normal codes (6 bytes: lo code, then hi code, low bytes first). That is the tile's
//    own packing: the file holds no more than the grids do in memory.
// Reading checks every count against the bytes present and every ray against the stock's
// rules (finite depths within the ray, lo < hi, segments sorted and apart, no material in
// rays beyond the grid), so that a damaged file can never leave a stock the removal or the
// surface would misread. The memory a stock needs is checked against the budget before it is
// allocated.
#include <cstddef>
#include <memory>

#include "engine/calvex/hbkCalvexFileContainer.h"
#include "engine/calvex/hbkCalvexStock.h"

namespace calvex {

// Writes the workpiece as it is (the caller flushes buffered moves first; the moves kept
// behind are removed from its rays first).
void WriteStock(hbkFileWriter& file, hbkCalvexStock& workpiece);

// Reads the sections above from file's next sections; memoryLimit as hbkCalvexStock's.
std::unique_ptr<hbkCalvexStock> ReadStock(hbkFileReader& file, std::size_t memoryLimit);

} // namespace calvex
