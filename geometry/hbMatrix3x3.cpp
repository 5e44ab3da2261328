/*
 * Composes planar transforms and computes 3x3 determinants. The builders start from the identity
 * and overwrite just the entries they need, so their results can be chained with the product. The
 * template bodies live here, and the instantiations at the end supply the float and double code
 * the header declares extern.
 */
#include "geometry/hbMatrix3x3.h"

#include <cmath>

namespace cadcam {

template <hbCoordinate T>
hbMatrix3x3<T> hbMatrix3x3<T>::operator*(const hbMatrix3x3& other) const {
    hbMatrix3x3 result;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            T sum = 0;
            for (int k = 0; k < 3; ++k) {
                sum += m[i][k] * other.m[k][j];
            }
            result.m[i][j] = sum;
        }
    }
    return result;
}

template <hbCoordinate T>
T GetDeterminant3x3(const hbMatrix3x3<T>& matrix) {
    const auto& a = matrix.m;
    // With an affine last row of (0, 0, 1) this reduces to a00 a11 - a01 a10, the signed area
    // scale.
    return a[0][0] * a[1][1] * a[2][2] + a[1][0] * a[2][1] * a[0][2] + a[0][1] * a[2][0] * a[1][2] -
           a[1][1] * a[0][2] * a[2][0] - a[1][2] * a[2][1] * a[0][0] - a[0][1] * a[2][2] * a[1][0];
}

hbMatrix3x3<double> MakeRotationZ3x3(double angle) {
    const double radians = angle * 0.017453292519943295;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    hbMatrix3x3<double> result;
    result.m[0][0] = c;
    result.m[0][1] = -s;
    result.m[1][0] = s;
    result.m[1][1] = c;
    return result;
}

hbMatrix3x3<double> MakeTranslation3x3(const hbTPoint2d<double>& v) {
    hbMatrix3x3<double> result;
    result.m[0][2] = v.x;
    result.m[1][2] = v.y;
    return result;
}

template class hbMatrix3x3<float>;
template class hbMatrix3x3<double>;
// The cofactor code of the 4x4 matrix also links against these two.
template float GetDeterminant3x3(const hbMatrix3x3<float>&);
template double GetDeterminant3x3(const hbMatrix3x3<double>&);

} // namespace cadcam
