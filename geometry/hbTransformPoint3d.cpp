/*
 * Applies the matrix's first three rows to a point or direction and overwrites it with the result,
 * after a homogeneous divide for points.
 */
#include "geometry/hbTransformPoint3d.h"

namespace cadcam {

template <hbCoordinate T>
void TransformPoint3d(hbTPoint3d<T>& point, const hbMatrix4x4<T>& matrix, bool isDirection) {
    const auto& m = matrix.m;
    const T w = isDirection ? T(0) : T(1);
    const T x = point.x;
    const T y = point.y;
    const T z = point.z;
    T rx = m[0][0] * x + m[0][1] * y + m[0][2] * z + m[0][3] * w;
    T ry = m[1][0] * x + m[1][1] * y + m[1][2] * z + m[1][3] * w;
    T rz = m[2][0] * x + m[2][1] * y + m[2][2] * z + m[2][3] * w;
    if (!isDirection) {
        const T rw = m[3][0] * x + m[3][1] * y + m[3][2] * z + m[3][3];
        // A last row of 0, 0, 0, 1 gives exactly 1 for finite coordinates and skips the divide; a
        // w' of 2 halves them, and 0 still divides, giving infinities or NaN.
        if (!(rw == T(1))) {
            rx /= rw;
            ry /= rw;
            rz /= rw;
        }
    }
    point = {rx, ry, rz};
}

template void TransformPoint3d(hbTPoint3d<float>&, const hbMatrix4x4<float>&, bool);
template void TransformPoint3d(hbTPoint3d<double>&, const hbMatrix4x4<double>&, bool);

} // namespace cadcam
