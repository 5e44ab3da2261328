#pragma once
// Location codes of a point against a closed boundary (a box, a polygon, a set of curves):
// a signed 32-bit integer, 0 outside, 1 inside, 2 on the boundary within the tolerance.
#include <cstdint>

namespace cadcam {

inline constexpr int32_t hbLocationOutside = 0;
inline constexpr int32_t hbLocationInside = 1;
inline constexpr int32_t hbLocationOnBoundary = 2;

} // namespace cadcam
