#pragma once
// IsIsometric: whether a placement (row-major 4x4, column vectors) only rotates and
// translates: the first three elements of the last row are each within 1e-12 of 0 (the last
// element is not examined) and the upper-left 3x3 block R satisfies R R^T = I within 1e-5 in
// every element. The translation column is not examined.
#include "geometry/hbMatrix4x4.h"

namespace cadcam {

bool IsIsometric(const hbMatrix4x4<double>& matrix);

} // namespace cadcam
