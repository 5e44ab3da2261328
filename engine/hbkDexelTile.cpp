/*
 * Packs the segments of a tile's rays into one byte block: all depths first, then all normals,
 * then one count per ray in the narrowest of three widths. Segments lie in ray order, so a ray's
 * place is the sum of the counts before it, and the readers rely on the segment total and count
 * width that Write left. Write also keeps the length, the depth extremes and the range common to
 * the rays in step with the bytes, and Clear resets them.
 */
#include "engine/hbkDexelTile.h"

#include <algorithm>
#include <cstring>

namespace calvex {

namespace {

inline void StoreWord(uint8_t* p, uint16_t v) { std::memcpy(p, &v, sizeof v); }

} // namespace

std::size_t hbkDexelTile::MemoryBytes() const {
    // Counts the block as allocated, which can be larger than its present content needs.
    return sizeof(*this) + (m_data ? m_bytes : 0);
}

// Needs a non-empty tile: after Clear there is no block to read. Wider counts are copied out by
// memcpy because they start after 14 bytes per segment, an offset that need not suit their
// alignment.
uint32_t hbkDexelTile::CountOf(int ray) const {
    const uint8_t* counts = m_data.get() + static_cast<std::size_t>(m_segments) * 14u;
    switch (m_countBytes) {
    case 1:
        return counts[ray];
    case 2: {
        uint16_t v;
        std::memcpy(&v, counts + 2 * ray, 2);
        return v;
    }
    default: {
        uint32_t v;
        std::memcpy(&v, counts + 4 * ray, 4);
        return v;
    }
    }
}

// Running sums of the counts: ray r owns segments start[r] up to but not including start[r + 1],
// and the last entry is the total. Counts 2, 0, 1 give starts 0, 2, 2, 3.
void hbkDexelTile::RayStarts(uint32_t start[kTileRays + 1]) const {
    start[0] = 0;
    if (m_segments == 0) {
        std::fill(start + 1, start + kTileRays + 1, 0u);
        return;
    }
    // one loop per count width, so that the width is not asked per ray
    const uint8_t* counts = m_data.get() + static_cast<std::size_t>(m_segments) * 14u;
    auto prefix = [&](auto width) {
        using Count = decltype(width);
        for (int r = 0; r < kTileRays; ++r) {
            Count v;
            std::memcpy(&v, counts + sizeof(Count) * static_cast<std::size_t>(r), sizeof(Count));
            start[r + 1] = start[r] + static_cast<uint32_t>(v);
        }
    };
    switch (m_countBytes) {
    case 1:
        prefix(uint8_t{});
        break;
    case 2:
        prefix(uint16_t{});
        break;
    default:
        prefix(uint32_t{});
        break;
    }
}

// Appends to segments but overwrites counts, so the segments of several tiles can be gathered in
// one vector.
void hbkDexelTile::Read(std::vector<hbkDexelSegment>& segments, uint32_t counts[kTileRays]) const {
    if (m_segments == 0) {
        std::fill(counts, counts + kTileRays, 0u);
        return;
    }
    const uint8_t* depth = m_data.get();
    const uint8_t* normals = depth + static_cast<std::size_t>(m_segments) * 8u;
    const std::size_t base = segments.size();
    segments.resize(base + m_segments);
    hbkDexelSegment* out = segments.data() + base;
    for (uint32_t s = 0; s < m_segments; ++s) {
        out[s].lo = LoadFloat(depth + 8 * s);
        out[s].hi = LoadFloat(depth + 8 * s + 4);
        const uint16_t w0 = LoadWord(normals + 6 * s);
        const uint16_t w1 = LoadWord(normals + 6 * s + 2);
        const uint16_t w2 = LoadWord(normals + 6 * s + 4);
        // Undoes the packing in Write: the middle word holds the top byte of nlo in its low half
        // and the bottom byte of nhi in its high half.
        out[s].nlo = static_cast<uint32_t>(w0) | (static_cast<uint32_t>(w1 & 0xFFu) << 16);
        out[s].nhi = static_cast<uint32_t>(w1 >> 8) | (static_cast<uint32_t>(w2) << 8);
    }
    for (int r = 0; r < kTileRays; ++r) {
        counts[r] = CountOf(r);
    }
}

// Appends the ray's segments without clearing the vector. The start is found by adding up the
// counts of the rays before it, so RayStarts or Read suits a walk over the whole tile better.
// rayNumber must be below kTileRays, as it is not checked.
void hbkDexelTile::ReadRay(int rayNumber, std::vector<hbkDexelSegment>& segments) const {
    if (m_segments == 0) {
        return;
    }
    uint32_t first = 0;
    for (int r = 0; r < rayNumber; ++r) {
        first += CountOf(r);
    }
    const uint32_t n = CountOf(rayNumber);
    const uint8_t* depth = m_data.get();
    const uint8_t* normals = depth + static_cast<std::size_t>(m_segments) * 8u;
    for (uint32_t s = first; s < first + n; ++s) {
        hbkDexelSegment seg;
        seg.lo = LoadFloat(depth + 8 * s);
        seg.hi = LoadFloat(depth + 8 * s + 4);
        const uint16_t w0 = LoadWord(normals + 6 * s);
        const uint16_t w1 = LoadWord(normals + 6 * s + 2);
        const uint16_t w2 = LoadWord(normals + 6 * s + 4);
        seg.nlo = static_cast<uint32_t>(w0) | (static_cast<uint32_t>(w1 & 0xFFu) << 16);
        seg.nhi = static_cast<uint32_t>(w1 >> 8) | (static_cast<uint32_t>(w2) << 8);
        segments.push_back(seg);
    }
}

void hbkDexelTile::Clear() {
    m_data.reset();
    m_bytes = 0;
    m_segments = 0;
    m_countBytes = 0;
    m_length = 0;
    m_minLo = m_maxHi = 0;
    // Low above high marks an empty common range.
    m_coverLo = 1;
    m_coverHi = 0;
}

// Takes the segments of ray 0, then ray 1 and so on, with counts saying how many belong to each.
// The old content is replaced entirely, and no segments at all means Clear.
void hbkDexelTile::Write(const hbkDexelSegment* segments, const uint32_t counts[kTileRays]) {
    uint64_t total = 0;
    uint32_t largest = 0;
    for (int r = 0; r < kTileRays; ++r) {
        total += counts[r];
        largest = std::max(largest, counts[r]);
    }
    if (total == 0) {
        Clear();
        return;
    }
    // The busiest ray sets the width for the whole tile: a largest count of 255 takes one byte per
    // ray, 256 takes two.
    const uint8_t width = largest <= 0xFFu ? 1 : (largest <= 0xFFFFu ? 2 : 4);
    const std::size_t bytes = static_cast<std::size_t>(total) * 14u + static_cast<std::size_t>(kTileRays) * width;
    // the segments come from the caller's buffer, never from this tile, so the allocation
    // may be written over in place
    if (!m_data || bytes > m_bytes || 2 * bytes < m_bytes) {
        // Reached when the block is too small or more than twice the need: 1000 bytes are kept for
        // 500 but replaced for 499. Nothing in the tile has changed yet, so a failed allocation
        // leaves the old content whole.
        std::unique_ptr<uint8_t[]> data(new uint8_t[bytes]);
        m_data = std::move(data);
        m_bytes = bytes;
    }
    uint8_t* depth = m_data.get();
    uint8_t* normals = depth + total * 8u;
    uint8_t* countBytes = normals + total * 6u;
    double length = 0;
    float minLo = segments[0].lo;
    float maxHi = segments[0].hi;
    for (uint64_t s = 0; s < total; ++s) {
        const hbkDexelSegment& g = segments[s];
        std::memcpy(depth + 8 * s, &g.lo, 4);
        std::memcpy(depth + 8 * s + 4, &g.hi, 4);
        StoreWord(normals + 6 * s, static_cast<uint16_t>(g.nlo & 0xFFFFu));
        // Two 24-bit codes fill three words: nlo 0x123456 and nhi 0xABCDEF are stored as 0x3456,
        // 0xEF12 and 0xABCD.
        StoreWord(normals + 6 * s + 2, static_cast<uint16_t>(((g.nlo >> 16) & 0xFFu) | ((g.nhi & 0xFFu) << 8)));
        StoreWord(normals + 6 * s + 4, static_cast<uint16_t>((g.nhi >> 8) & 0xFFFFu));
        length += static_cast<double>(g.hi) - static_cast<double>(g.lo);
        minLo = std::min(minLo, g.lo);
        maxHi = std::max(maxHi, g.hi);
    }
    for (int r = 0; r < kTileRays; ++r) {
        if (width == 1) {
            countBytes[r] = static_cast<uint8_t>(counts[r]);
        } else if (width == 2) {
            const uint16_t v = static_cast<uint16_t>(counts[r]);
            std::memcpy(countBytes + 2 * r, &v, 2);
        } else {
            std::memcpy(countBytes + 4 * r, &counts[r], 4);
        }
    }
    m_segments = static_cast<uint32_t>(total);
    m_countBytes = width;
    m_length = length;
    m_minLo = minLo;
    m_maxHi = maxHi;
    m_coverLo = 1;
    m_coverHi = 0;
    // A largest count of 1 with a total of kTileRays leaves no ray empty, so segments[r] is the
    // one of ray r. The loop intersects them: [2, 9] and [3, 8] give [3, 8]. If they share no
    // depth, low ends up above high, which again reads as empty.
    if (largest == 1 && total == static_cast<uint64_t>(kTileRays)) { // one segment per ray
        m_coverLo = segments[0].lo;
        m_coverHi = segments[0].hi;
        for (int r = 1; r < kTileRays; ++r) {
            m_coverLo = std::max(m_coverLo, segments[r].lo);
            m_coverHi = std::min(m_coverHi, segments[r].hi);
        }
    }
}

} // namespace calvex
