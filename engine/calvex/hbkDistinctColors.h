#pragma once
// calvex::DistinctColor: one of 16 colours that tell neighbours apart, by a number (modulo 16),
// for the draw modes that colour by a tool, an operation type or a part. None is the pure red
// of the collision colouring, which paints over them.
#include <array>
#include <cstdint>

namespace calvex {

std::array<float, 3> DistinctColor(int32_t number);

} // namespace calvex
