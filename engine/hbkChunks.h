#pragma once
// calvex chunks: the separate parts (connected components) of a tri-dexel stock's material.
//
// FindChunks labels every segment of the three grids. Two segments of one grid are joined
// when their rays are neighbours (one index apart across the grid) and their depth intervals
// overlap: the pitch x pitch columns they stand for then share a face. A segment of the x or
// y grid is joined with the z-grid segment through the middle of its cell column that holds
// its ray (the point where the two rays cross, when that lies in both). A chunk is a set of
// joined segments holding at least one z-grid segment; x and y segments joined with no
// z-grid material (slivers thinner than the z grid resolves) belong to no chunk (label 0).
// Chunk ids run from 1 in the order of each chunk's first z-grid segment (tile order,
// then ray and depth order): the same stock always gives the same ids. A chunk's volume is
// the mean over the three grids of pitch^2 times its segments' lengths, as the stock's.
// Cost: one pass over the segments of each grid and its neighbours (a union-find); no
// allocation per segment beyond the labels.
//
// hbkChunkSolid: the material of chosen chunks of a stock as a solid (its segments and their
// normals, ray by ray), to be filled into, united with or subtracted from a stock with the
// same grid box and pitch.
#include <cstdint>
#include <vector>

#include "engine/hbkStockSolid.h"
#include "engine/hbkTriDexelStock.h"

namespace calvex {

struct hbkChunkMap {
    uint64_t stamp = 0;             // the stock's Stamp() when found
    int count = 0;                  // chunks 1 .. count
    std::vector<double> volumes;    // volumes[id - 1], mm^3
    std::vector<uint32_t> tileBase[3];  // first segment number of each tile of grid k
    std::vector<uint32_t> labels[3];    // chunk id of each segment of grid k (0: none)

    uint32_t Label(int axis, int tile, uint32_t segment) const { return labels[axis][tileBase[axis][tile] + segment]; }
};

hbkChunkMap FindChunks(const hbkTriDexelStock& stock);

class hbkChunkSolid : public hbkStockSolid {
public:
    // The segments of stock labelled with one of ids in map; every segment when map is null.
    // stock and map must outlive the solid and stay unchanged while it is used.
    hbkChunkSolid(const hbkTriDexelStock& stock, const hbkChunkMap* map, const std::vector<int>& ids);
    std::unique_ptr<hbkRayCaster> MakeCaster(const hbkDexelGrid& grid) const override;

private:
    const hbkTriDexelStock& m_stock;
    const hbkChunkMap* m_map;
    std::vector<bool> m_chosen;  // by id
    std::vector<uint32_t> m_starts[3];  // RayStarts of every tile, kTileRays + 1 each
};

} // namespace calvex
