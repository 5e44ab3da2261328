#pragma once
// cadcam::hbMatrix3x3<T>: nine values, row-major (m[row][column]), applied to column vectors
// (x, y, 1). A 2D affine transform keeps its translation in m[0][2] and m[1][2] and has the
// last row (0, 0, 1). A product A * B applies B first. T is float or double. A new matrix is
// the identity. Angles are degrees, counterclockwise positive.
#include "geometry/hbCoordinate.h"
#include "geometry/hbTPoint2d.h"

namespace cadcam {

template <hbCoordinate T>
class hbMatrix3x3 {
public:
    T m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    void SetIdentity() { *this = hbMatrix3x3(); }

    T* operator[](int row) { return m[row]; }
    const T* operator[](int row) const { return m[row]; }

    // this * other: entry [i][j] = sum over k ascending of this[i][k] * other[k][j], from 0.
    hbMatrix3x3 operator*(const hbMatrix3x3& other) const;

    bool operator==(const hbMatrix3x3&) const = default;
};

// a00 a11 a22 + a10 a21 a02 + a01 a20 a12 - a11 a02 a20 - a12 a21 a00 - a01 a22 a10, in T.
template <hbCoordinate T>
T GetDeterminant3x3(const hbMatrix3x3<T>& a);

// Rotation about the origin by angle degrees: [0][0] = cos, [0][1] = -sin, [1][0] = sin,
// [1][1] = cos (standard library cos and sin of angle * pi/180).
hbMatrix3x3<double> MakeRotationZ3x3(double angle);
// Translation by v: [0][2] = v.x, [1][2] = v.y.
hbMatrix3x3<double> MakeTranslation3x3(const hbTPoint2d<double>& v);

extern template class hbMatrix3x3<float>;
extern template class hbMatrix3x3<double>;
extern template float GetDeterminant3x3(const hbMatrix3x3<float>&);
extern template double GetDeterminant3x3(const hbMatrix3x3<double>&);

} // namespace cadcam
