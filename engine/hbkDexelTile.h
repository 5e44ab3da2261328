#pragma once
// calvex::hbkDexelTile: the packed material of a block of kTileSide x kTileSide neighbouring
// rays of one grid.
//
// Ray (a, b) of the tile (a along the grid's first transverse axis, b along the second,
// 0 <= a, b < kTileSide) is ray number a + kTileSide b. One allocation holds, for S segments:
//  - 2 S floats: lo, hi of every segment, rays in ray-number order, segments in depth order;
//  - 3 S 16-bit words: both 24-bit normal codes of every segment (lo code, hi code, low
//    bytes first);
//  - kTileRays counts, one per ray, each 1, 2 or 4 bytes wide (the narrowest that holds the
//    largest count of the tile).
// That is 14 bytes per segment plus one byte per ray; a tile without material allocates
// nothing. A rewrite that fits within the tile's allocation and takes at least half of it
// reuses it (removal mostly rewrites a tile with as many segments or fewer): no allocation
// and no fresh pages per rewrite, at most twice the bytes the content needs. The tile also
// keeps the sum of its segment lengths and the smallest lo and largest hi over its rays, for
// volumes and for skipping tiles a move cannot reach, and, when every ray of the tile holds
// exactly one segment, the depths [CoverLo, CoverHi] that all of them hold (otherwise
// CoverLo > CoverHi), for skipping blocks of solid material.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/hbkDexelSegment.h"

namespace calvex {

inline constexpr int kTileSide = 16;
inline constexpr int kTileRays = kTileSide * kTileSide;

class hbkDexelTile {
public:
    uint32_t SegmentCount() const { return m_segments; }
    double TotalLength() const { return m_length; }
    float MinLo() const { return m_minLo; }
    float MaxHi() const { return m_maxHi; }
    float CoverLo() const { return m_coverLo; }
    float CoverHi() const { return m_coverHi; }
    bool IsEmpty() const { return m_segments == 0; }
    // Bytes of the tile's allocation plus the tile record itself.
    std::size_t MemoryBytes() const;

    // Packed access without unpacking the tile: start[r] .. start[r + 1] are the segment
    // numbers of ray r; Lo, Hi and the normal codes read segment s in place.
    void RayStarts(uint32_t start[kTileRays + 1]) const;
    float Lo(uint32_t s) const { return LoadFloat(m_data.get() + 8 * static_cast<std::size_t>(s)); }
    float Hi(uint32_t s) const { return LoadFloat(m_data.get() + 8 * static_cast<std::size_t>(s) + 4); }
    uint32_t NormalLo(uint32_t s) const {
        const uint8_t* n = m_data.get() + static_cast<std::size_t>(m_segments) * 8u + 6 * static_cast<std::size_t>(s);
        return static_cast<uint32_t>(LoadWord(n)) | (static_cast<uint32_t>(LoadWord(n + 2) & 0xFFu) << 16);
    }
    uint32_t NormalHi(uint32_t s) const {
        const uint8_t* n = m_data.get() + static_cast<std::size_t>(m_segments) * 8u + 6 * static_cast<std::size_t>(s);
        return static_cast<uint32_t>(LoadWord(n + 2) >> 8) | (static_cast<uint32_t>(LoadWord(n + 4)) << 8);
    }

    // Unpacks every segment (appended to segments) and the count of each ray.
    void Read(std::vector<hbkDexelSegment>& segments, uint32_t counts[kTileRays]) const;
    // Segments of one ray, appended.
    void ReadRay(int rayNumber, std::vector<hbkDexelSegment>& segments) const;
    // Replaces the tile's content: counts[r] segments of ray r, rays one after another.
    void Write(const hbkDexelSegment* segments, const uint32_t counts[kTileRays]);
    void Clear();

private:
    uint32_t CountOf(int ray) const;
    static float LoadFloat(const uint8_t* p) {
        float v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static uint16_t LoadWord(const uint8_t* p) {
        uint16_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }

    std::unique_ptr<uint8_t[]> m_data;
    std::size_t m_bytes = 0; // of m_data's allocation
    uint32_t m_segments = 0;
    uint8_t m_countBytes = 0;
    float m_minLo = 0, m_maxHi = 0;
    float m_coverLo = 1, m_coverHi = 0;
    double m_length = 0;
};

} // namespace calvex
