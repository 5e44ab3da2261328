/*
 * Maps block ids to tile numbers and back by splitting an id into x, y and z positions. The
 * constructor fixes the block and tile counts, so an object serves only surfaces with the same
 * block grid.
 */
#include "engine/calvex/hbkCalvexDrawTiles.h"

#include <algorithm>

namespace calvex {

hbkCalvexDrawTiles::hbkCalvexDrawTiles(const hbkSurfaceGroups& surface) {
    for (int a = 0; a < 3; ++a) {
        m_blocks[a] = surface.BlocksAlong(a);
        // Rounds up so that a partial tile at the far face counts: 9 blocks give (9 + 3) / 4 = 3
        // tiles.
        m_tiles[a] = (m_blocks[a] + kTileBlocks - 1) / kTileBlocks;
    }
}

int32_t hbkCalvexDrawTiles::TileOf(int32_t block) const {
    const int bx = block % m_blocks[0];
    const int by = block / m_blocks[0] % m_blocks[1];
    const int bz = block / m_blocks[0] / m_blocks[1];
    return bx / kTileBlocks + m_tiles[0] * (by / kTileBlocks + m_tiles[1] * (bz / kTileBlocks));
}

void hbkCalvexDrawTiles::BlocksOf(int32_t tile, std::vector<int32_t>& blocks) const {
    blocks.clear();
    int lo[3], hi[3];
    int rest = tile;
    for (int a = 0; a < 3; ++a) {
        lo[a] = rest % m_tiles[a] * kTileBlocks;
        hi[a] = std::min(lo[a] + kTileBlocks, m_blocks[a]);
        rest /= m_tiles[a];
    }
    for (int z = lo[2]; z < hi[2]; ++z)
        for (int y = lo[1]; y < hi[1]; ++y)
            for (int x = lo[0]; x < hi[0]; ++x)
                blocks.push_back(x + m_blocks[0] * (y + m_blocks[1] * z));
}

} // namespace calvex
