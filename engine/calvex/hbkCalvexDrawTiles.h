#pragma once
// calvex::hbkCalvexDrawTiles: the tiles of a stock surface's blocks that Draw pushes into a
// renderer as one triangle group each.
//
// A tile is a cube of kTileBlocks blocks per axis (fewer at the stock's far faces); tile ids
// run as block ids do: tx + tilesX (ty + tilesY tz). A renderer pays a fixed cost per group
// and frame (a buffer bind and a draw call, a display-list call, the sorter's record): one
// group per 16-cell block made a frame of a pocketed stock 12,000 draw calls. A tile of
// 4 x 4 x 4 blocks (6.4 mm at a pitch of 0.1 mm) holds the surface of about 20 blocks, and a
// move of a small tool changes a few tiles, so the arrays sent again after a move stay small.
#include <cstdint>
#include <vector>

#include "engine/hbkSurfaceGroups.h"

namespace calvex {

class hbkCalvexDrawTiles {
public:
    static constexpr int kTileBlocks = 4;
    explicit hbkCalvexDrawTiles(const hbkSurfaceGroups& surface);
    int32_t TileOf(int32_t block) const;
    // The blocks of tile in ascending id order, into blocks (emptied first).
    void BlocksOf(int32_t tile, std::vector<int32_t>& blocks) const;

private:
    int m_blocks[3];
    int m_tiles[3];
};

} // namespace calvex
