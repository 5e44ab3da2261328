/*
 * Ranks boxes by one integer key each and returns their positions in key order. A first pass
 * unites the boxes, because the grid cells of the second pass are measured relative to that union;
 * sorting then works on pairs of key and position.
 */
#include "contour/hbMortonOrder.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace cadcam {

namespace {

// The 16 low bits of v spread to the even bits of the result.
uint32_t SpreadBits(uint32_t v) {
    // Each step halves the groups of bits and moves them apart, leaving gaps for the other
    // coordinate: 3 (binary 11) becomes 5 (binary 101).
    v &= 0xffffu;
    v = (v | (v << 8)) & 0x00ff00ffu;
    v = (v | (v << 4)) & 0x0f0f0f0fu;
    v = (v | (v << 2)) & 0x33333333u;
    v = (v | (v << 1)) & 0x55555555u;
    return v;
}

// The cell (0 .. 65535) of the value within [low, low + size].
uint32_t Cell(double value, double low, double size) {
    if (!(size > 0)) {
        return 0;
    }
    const double cell = (value - low) / size * 65535.0;
    return static_cast<uint32_t>(std::clamp(cell, 0.0, 65535.0));
}

} // namespace

std::vector<std::size_t> MortonOrder(const std::vector<hb2dBoundingBox<double>>& boxes) {
    hb2dBoundingBox<double> all;
    for (const auto& box : boxes) {
        all.Unite(box);
    }
    std::vector<std::pair<uint64_t, std::size_t>> keys;
    keys.reserve(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const auto& box = boxes[i];
        uint64_t key = uint64_t{1} << 32;  // empty boxes last
        if (box.IsInitialized()) {
            const double x = (box.min.x + box.max.x) / 2;
            const double y = (box.min.y + box.max.y) / 2;
            // Shifting y by one fills the odd bits: cells x = 3 and y = 1 give 5 | 2 = 7. The
            // result fits in 32 bits, below the key of an empty box.
            key = SpreadBits(Cell(x, all.min.x, all.max.x - all.min.x)) |
                  (SpreadBits(Cell(y, all.min.y, all.max.y - all.min.y)) << 1);
        }
        keys.emplace_back(key, i);
    }
    std::sort(keys.begin(), keys.end());
    std::vector<std::size_t> order;
    order.reserve(keys.size());
    for (const auto& key : keys) {
        order.push_back(key.second);
    }
    return order;
}

} // namespace cadcam
