#pragma once
// calvex::hbkColumnReader: the segments of one ray of a dexel grid read in place from its
// tile, for queries that visit rays near each other (the last tile's ray starts are kept).
#include <cstdint>

#include "engine/hbkDexelGrid.h"

namespace calvex {

class hbkColumnReader {
public:
    explicit hbkColumnReader(const hbkDexelGrid& grid) : m_grid(grid) {}

    // The tile of ray (i, j) and its segment numbers [first, last); false when it holds none.
    bool Segments(int i, int j, int& tile, uint32_t& first, uint32_t& last) {
        const int ti = i / kTileSide, tj = j / kTileSide;
        tile = ti + m_grid.TilesU() * tj;
        const hbkDexelTile& t = m_grid.Tile(tile);
        if (t.IsEmpty())
            return false;
        if (tile != m_tile) {
            t.RayStarts(m_starts);
            m_tile = tile;
        }
        const int ray = (i - ti * kTileSide) + kTileSide * (j - tj * kTileSide);
        first = m_starts[ray];
        last = m_starts[ray + 1];
        return first < last;
    }

private:
    const hbkDexelGrid& m_grid;
    int m_tile = -1;
    uint32_t m_starts[kTileRays + 1] = {};
};

} // namespace calvex
