#pragma once
// calvex::hbkChunkTracker: the chunks of a tri-dexel stock (hbkChunks.h) kept up to date from
// one update to the next by labelling again only the z tiles that changed.
//
// The z grid's segments are joined as FindChunks joins them (neighbouring rays, overlapping
// depths), in two levels: within each tile (a union-find over the tile's segments, giving the
// tile's parts in the order of their first segments), and between tiles (the pairs of parts
// that touch across each tile border, and a union-find over all tiles' parts). An update
// labels again the tiles rewritten since the last one (the stock's TileStamp) and the borders
// they share; the union over the parts is made again whole, which costs about one step per
// tile. A stock not seen before (another serial, another grid) is labelled whole. Chunk ids run
// in the order of each chunk's first part, which is the order of its first z segment: the ids
// and labels are those of FindChunks(stock, false) (tested on random cut sequences).
// The map holds the count and the z labels (hbkChunkMap's two-level form); no volumes.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/hbkChunks.h"
#include "engine/hbkTriDexelStock.h"

namespace calvex {

class hbkChunkTracker {
public:
    // The chunks of stock, whose identity the caller gives as serial (a new serial: labelled
    // whole).
    const hbkChunkMap& Update(const hbkTriDexelStock& stock, uint64_t serial);
    // Forgets everything: the next update labels the stock whole.
    void Reset() { m_valid = false; }
    // Tiles labelled again by the last update (a measure for tests and benchmarks).
    int LastRelabelledTiles() const { return m_relabelled; }

private:
    void LabelTile(const hbkDexelGrid& grid, int tile);
    // The pairs of parts touching across the border of tile a with tile b (b to the right of
    // a when right, above it otherwise).
    void LinkTiles(const hbkDexelGrid& grid, int a, int b, bool right, std::vector<std::pair<uint32_t, uint32_t>>& links);

    hbkChunkMap m_map;
    bool m_valid = false;
    uint64_t m_serial = 0;
    int m_tilesU = 0, m_tilesV = 0, m_raysU = 0, m_raysV = 0;
    double m_pitch = 0;
    int m_relabelled = 0;
    std::vector<uint32_t> m_parts;  // parts of each tile
    std::vector<std::vector<std::pair<uint32_t, uint32_t>>> m_rightLinks, m_upLinks;
    // work memory
    std::vector<uint32_t> m_parent;
    std::vector<char> m_changed;
};

} // namespace calvex
