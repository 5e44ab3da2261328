#pragma once
// calvex::hbkNormalCode: a unit normal packed into 24 bits (octahedral map, 12 bits per
// coordinate, codes 0..4094) and back.
//
// Encode maps the unit sphere onto the octahedron |x| + |y| + |z| = 1, folds the lower half
// over the diagonals onto the square [-1, 1]^2 and rounds each coordinate to one of 4096
// steps. The decoded normal is unit length; its angle to the encoded one stays below
// 0.1 degree. A zero (or non-finite) vector encodes as +z. Bits 24..31 of a code are 0.
#include <cstdint>

#include "engine/hbkVec3.h"

namespace calvex {

uint32_t EncodeNormal(const hbkVec3& n);
hbkVec3 DecodeNormal(uint32_t code);

// The codes of the six axis directions, exact under decoding.
uint32_t AxisNormalCode(int axis, bool positive);

} // namespace calvex
