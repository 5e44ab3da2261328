#pragma once
// cadcam::TransformPoint3d: a point or a direction of space moved by a 4x4 matrix, in place.
//
// The matrix is row-major and acts on column vectors (x, y, z, w): w = 1 for a point, 0 for a
// direction. x' = m[0][0] x + m[0][1] y + m[0][2] z + m[0][3] w, and rows 1 and 2 likewise,
// summed left to right in T. For a point w' = m[3][0] x + m[3][1] y + m[3][2] z + m[3][3], and
// x', y', z' are divided by w' whenever w' is not exactly 1 (a NaN is not 1 either). A direction
// is never divided. The float form computes in float, the double form in double.
#include "geometry/hbMatrix4x4.h"
#include "geometry/hbTPoint3d.h"

namespace cadcam {

template <hbCoordinate T>
void TransformPoint3d(hbTPoint3d<T>& point, const hbMatrix4x4<T>& matrix, bool isDirection);

extern template void TransformPoint3d(hbTPoint3d<float>&, const hbMatrix4x4<float>&, bool);
extern template void TransformPoint3d(hbTPoint3d<double>&, const hbMatrix4x4<double>&, bool);

} // namespace cadcam
