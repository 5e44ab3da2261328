/*
 * Spreads a rectangle of rays over square tiles and answers per-ray and whole-grid questions from
 * them. The constructor fixes the tile layout, RaySegments maps a ray to its tile and place there,
 * and the totals sum over the tiles.
 */
#include "engine/hbkDexelGrid.h"

namespace calvex {

hbkDexelGrid::hbkDexelGrid(int axis, const hbkVec3& origin, const int counts[3], double pitch)
    : m_axis(axis), m_origin(origin), m_pitch(pitch) {
    m_raysU = counts[AxisU()];
    m_raysV = counts[AxisV()];
    m_length = counts[axis] * pitch;
    // Rounds up, so a part-filled last tile exists: kTileSide + 1 rays give two tiles.
    m_tilesU = (m_raysU + kTileSide - 1) / kTileSide;
    m_tilesV = (m_raysV + kTileSide - 1) / kTileSide;
    m_tiles.resize(static_cast<std::size_t>(m_tilesU) * m_tilesV);
}

void hbkDexelGrid::RaySegments(int i, int j, std::vector<hbkDexelSegment>& out) const {
    out.clear();
    // A ray outside the grid reads as empty, so callers may ask for neighbours beyond the border.
    if (i < 0 || j < 0 || i >= m_raysU || j >= m_raysV) {
        return;
    }
    const int tile = i / kTileSide + m_tilesU * (j / kTileSide);
    m_tiles[tile].ReadRay(i % kTileSide + kTileSide * (j % kTileSide), out);
}

double hbkDexelGrid::TotalLength() const {
    double sum = 0;
    for (const hbkDexelTile& t : m_tiles) {
        sum += t.TotalLength();
    }
    return sum;
}

uint64_t hbkDexelGrid::SegmentCount() const {
    uint64_t n = 0;
    for (const hbkDexelTile& t : m_tiles) {
        n += t.SegmentCount();
    }
    return n;
}

std::size_t hbkDexelGrid::MemoryBytes() const {
    std::size_t bytes = sizeof(*this);
    for (const hbkDexelTile& t : m_tiles) {
        bytes += t.MemoryBytes();
    }
    return bytes;
}

} // namespace calvex
