#pragma once
// calvex::hbkDexelSegment: one material interval of a ray in working form (16 bytes).
//
// [lo, hi] is the depth range along the ray in mm (depth 0 at the grid's lower face), lo < hi.
// nlo and nhi are the 24-bit codes (hbkNormalCode.h) of the material's outward unit normal at
// lo and at hi. Tiles keep segments packed into 14 bytes (hbkDexelTile.h).
#include <cstdint>

namespace calvex {

struct hbkDexelSegment {
    float lo = 0, hi = 0;
    uint32_t nlo = 0, nhi = 0;
};

} // namespace calvex
