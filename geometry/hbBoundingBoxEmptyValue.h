#pragma once
// E, the coordinate of the empty bounding box: minimum corner (E, E[, E]), maximum corner
// (-E, -E[, -E]). 1e308 for double, the float nearest to 3e38 for float. These values make the
// empty box the neutral element of Unite.
#include "geometry/hbCoordinate.h"

namespace cadcam {

template <hbCoordinate T>
inline constexpr T hbBoundingBoxEmptyValue = T(1e308);
template <>
inline constexpr float hbBoundingBoxEmptyValue<float> = 3e38f;

} // namespace cadcam
