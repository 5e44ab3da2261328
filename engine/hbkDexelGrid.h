#pragma once
// calvex::hbkDexelGrid: one of the three ray grids of a tri-dexel stock.
//
// Conventions (all lengths in mm):
//  - Grid k (0, 1, 2) holds rays parallel to +x, +y or +z. Its transverse axes are
//    u = (k + 1) % 3 and v = (k + 2) % 3: x-rays are indexed by (y, z), y-rays by (z, x),
//    z-rays by (x, y), and (e_u, e_v, e_k) is right-handed.
//  - The stock's grid box is [origin, origin + count * pitch] on every axis. Ray (i, j),
//    0 <= i < count_u, 0 <= j < count_v, runs through u = origin_u + (i + 1/2) pitch and
//    v = origin_v + (j + 1/2) pitch: rays sit at cell centres, never on a face of the box,
//    and each stands for a pitch x pitch column.
//  - Depth along a ray is its k coordinate minus origin_k, from 0 to count_k * pitch.
//  - A ray's material is a list of hbkDexelSegment, sorted, disjoint and separated by gaps;
//    see hbkTriDexelStock.h for the minimum length and gap.
//  - Rays are stored in tiles of kTileSide x kTileSide: ray (i, j) is ray
//    (i % kTileSide) + kTileSide (j % kTileSide) of tile (i / kTileSide, j / kTileSide);
//    tile (ti, tj) is number ti + tilesU tj.
#include <cstdint>
#include <vector>

#include "engine/hbkDexelTile.h"
#include "engine/hbkVec3.h"

namespace calvex {

class hbkDexelGrid {
public:
    hbkDexelGrid() = default;
    // origin: lower corner of the grid box; counts: cells per world axis; pitch in mm.
    hbkDexelGrid(int axis, const hbkVec3& origin, const int counts[3], double pitch);

    int Axis() const { return m_axis; }
    int AxisU() const { return (m_axis + 1) % 3; }
    int AxisV() const { return (m_axis + 2) % 3; }
    int RaysU() const { return m_raysU; }
    int RaysV() const { return m_raysV; }
    int TilesU() const { return m_tilesU; }
    int TilesV() const { return m_tilesV; }
    int TileCount() const { return m_tilesU * m_tilesV; }
    double Pitch() const { return m_pitch; }
    double Length() const { return m_length; } // depth range of every ray
    const hbkVec3& Origin() const { return m_origin; }

    // World point of ray (i, j) at depth 0.
    hbkVec3 RayOrigin(int i, int j) const {
        hbkVec3 p = m_origin;
        p[AxisU()] += (i + 0.5) * m_pitch;
        p[AxisV()] += (j + 0.5) * m_pitch;
        return p;
    }

    hbkDexelTile& Tile(int tileNumber) { return m_tiles[tileNumber]; }
    const hbkDexelTile& Tile(int tileNumber) const { return m_tiles[tileNumber]; }
    // Exchanges all tiles with tiles (TileCount() of them): a whole new content is built aside
    // and put in place at once.
    void SwapTiles(std::vector<hbkDexelTile>& tiles) noexcept { m_tiles.swap(tiles); }

    // The segments of ray (i, j) (the vector is cleared first).
    void RaySegments(int i, int j, std::vector<hbkDexelSegment>& out) const;

    double TotalLength() const;    // sum over all tiles, in tile order
    uint64_t SegmentCount() const;
    std::size_t MemoryBytes() const;

private:
    int m_axis = 2;
    hbkVec3 m_origin;
    double m_pitch = 1.0;
    double m_length = 0.0;
    int m_raysU = 0, m_raysV = 0;
    int m_tilesU = 0, m_tilesV = 0;
    std::vector<hbkDexelTile> m_tiles;
};

} // namespace calvex
