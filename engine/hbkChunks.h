#pragma once
// calvex chunks: the separate parts (connected components) of a tri-dexel stock's material.
//
// FindChunks finds the chunks from the z grid: two of its segments are joined when their rays
// are neighbours (one index apart) and their depth intervals overlap, so that the pitch x pitch
// columns they stand for share a face (a union-find over the segments). Chunk ids run from 1
// in the order of each chunk's first z segment (tile order, then ray and depth order): the same
// stock always gives the same ids. With allGrids, every x and y segment then takes the chunk of
// the z segment it crosses at its middle (or, failing that, near one of its ends; none found:
// no chunk, label 0), and a chunk's volume is the mean over the three grids of pitch^2 times its
// segments' lengths, as the stock's; without, the labels of x and y are left empty and the
// volumes are the z grid's alone. Detail that only the x or y rays resolve (a wall thinner than
// the pitch standing between two rows of z rays) does not join chunks.
// Cost: one pass over the z grid's segments and their neighbours; with allGrids one lookup per
// x and y segment.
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
    bool allGrids = false;          // x and y labelled, volumes over the three grids
    std::vector<double> volumes;    // volumes[id - 1], mm^3
    std::vector<uint32_t> tileBase[3];  // first segment number of each tile of grid k
    std::vector<uint32_t> labels[3];    // chunk id of each segment of grid k (0: none)
    // The z grid's labels in two levels, as hbkChunkTracker keeps them (labels[2] is empty
    // then): zLocal[tile][segment] is the segment's part within its tile, and
    // zChunk[zNodeBase[tile] + part] that part's chunk id.
    std::vector<std::vector<uint32_t>> zLocal;
    std::vector<uint32_t> zNodeBase;
    std::vector<uint32_t> zChunk;

    bool HasZLabels() const { return !labels[2].empty() || !zLocal.empty(); }
    uint32_t Label(int axis, int tile, uint32_t segment) const {
        if (axis == 2 && labels[2].empty())
            return zChunk[zNodeBase[static_cast<std::size_t>(tile)] + zLocal[static_cast<std::size_t>(tile)][segment]];
        return labels[axis][tileBase[axis][tile] + segment];
    }
};

hbkChunkMap FindChunks(const hbkTriDexelStock& stock, bool allGrids = true);
// The same into map, reusing its memory.
void FindChunks(const hbkTriDexelStock& stock, bool allGrids, hbkChunkMap& map);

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
