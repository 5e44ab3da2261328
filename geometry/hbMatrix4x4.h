#pragma once
// cadcam::hbMatrix4x4<T>: sixteen values, row-major (m[row][column]), applied to column vectors
// (x, y, z, w); translation in m[0][3], m[1][3], m[2][3]; last row (0, 0, 0, 1) for affine
// transforms. A product A * B applies B first. T is float or double. A new matrix is the
// identity. Rotations are right-handed; angles are degrees.
#include "geometry/hbCoordinate.h"
#include "geometry/hbMatrix3x3.h"
#include "geometry/hbTPoint3d.h"

namespace cadcam {

template <hbCoordinate T>
class hbMatrix4x4 {
public:
    T m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    void SetIdentity() { *this = hbMatrix4x4(); }

    T* operator[](int row) { return m[row]; }
    const T* operator[](int row) const { return m[row]; }

    // this * other: entry [i][j] = sum over k ascending of this[i][k] * other[k][j], from 0.
    hbMatrix4x4 operator*(const hbMatrix4x4& other) const;
    // Every entry times factor.
    hbMatrix4x4 operator*(T factor) const;

    // The adjugate divided by the determinant (cofactors, determinant by expansion along
    // row 0). A determinant of exactly 0 raises misc::hbMathException (zero determinant,
    // "Can compute inverse only for nonsingular matrices (det != 0)"); a NaN determinant
    // gives NaN entries.
    hbMatrix4x4 GetInverse() const;

    bool operator==(const hbMatrix4x4&) const = default;
};

// The 3x3 matrix left after deleting row and column (each 0 to 3), order kept.
template <hbCoordinate T>
hbMatrix3x3<T> GetMinor3x3(const hbMatrix4x4<T>& matrix, int row, int column);
// Sum over j = 0..3 ascending of (-1)^j m[0][j] det(minor(0, j)), in T.
template <hbCoordinate T>
T GetDeterminant4x4(const hbMatrix4x4<T>& matrix);

// Fills the upper 3x3 block with the rotation by angle degrees about axis (Rodrigues form);
// the axis is used as given (callers pass a unit vector). The double form takes the standard
// library's cos and sin of angle * pi/180; the float form uses the degree factor rounded to
// float, the standard library's double cos and sin rounded to float, and float entries.
template <hbCoordinate T>
void FillAxisRotation(hbMatrix4x4<T>& matrix, const hbTPoint3d<T>& axis, double angle);
template <hbCoordinate T>
hbMatrix4x4<T> MakeRotation4x4(const hbTPoint3d<T>& axis, double angle);
// Translation by v in column 3.
template <hbCoordinate T>
hbMatrix4x4<T> MakeTranslation4x4(const hbTPoint3d<T>& v);
// Reflection in the plane through point (the origin without one) with the unit normal n:
// X maps to X - 2 (n . X + d) n, d = -(n . point).
template <hbCoordinate T>
hbMatrix4x4<T> MakeMirror4x4(const hbTPoint3d<T>& normal);
template <hbCoordinate T>
hbMatrix4x4<T> MakeMirror4x4(const hbTPoint3d<T>& normal, const hbTPoint3d<T>& point);
// The inverse transpose of the linear part (translation and last row cleared, [3][3] = 1),
// for transforming normals. A singular linear part raises as GetInverse does.
template <hbCoordinate T>
hbMatrix4x4<T> GetNormalMatrix(const hbMatrix4x4<T>& matrix);

extern template class hbMatrix4x4<float>;
extern template class hbMatrix4x4<double>;

} // namespace cadcam
