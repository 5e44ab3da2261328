/*
 * Builds, multiplies and inverts spatial transforms. Inversion is a chain: GetMinor3x3 cuts out a
 * block, GetDeterminant3x3 evaluates it, GetDeterminant4x4 sums such terms along row 0, and
 * GetInverse repeats the cut for each of the sixteen entries. GetNormalMatrix feeds a cleaned copy
 * through the same inverse. The builders start from the identity, so entries they do not write
 * keep their affine values.
 */
#include "geometry/hbMatrix4x4.h"

#include <cmath>

#include "foundation/hbMathException.h"

namespace cadcam {

template <hbCoordinate T>
hbMatrix4x4<T> hbMatrix4x4<T>::operator*(const hbMatrix4x4& other) const {
    hbMatrix4x4 result;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            T sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += m[i][k] * other.m[k][j];
            }
            result.m[i][j] = sum;
        }
    }
    return result;
}

// The last row is scaled too: the identity times 2 ends in (0, 0, 0, 2), so this is not a scaling
// of space.
template <hbCoordinate T>
hbMatrix4x4<T> hbMatrix4x4<T>::operator*(T factor) const {
    hbMatrix4x4 result;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            result.m[i][j] = m[i][j] * factor;
        }
    }
    return result;
}

template <hbCoordinate T>
hbMatrix3x3<T> GetMinor3x3(const hbMatrix4x4<T>& matrix, int row, int column) {
    hbMatrix3x3<T> minor;
    int targetRow = 0;
    for (int i = 0; i < 4; ++i) {
        // The target indices advance just for kept rows and columns: with row = 1, source rows 0,
        // 2, 3 land in 0, 1, 2. Both indices must lie in 0 to 3, so that exactly nine entries
        // remain.
        if (i == row) {
            continue;
        }
        int targetColumn = 0;
        for (int j = 0; j < 4; ++j) {
            if (j == column) {
                continue;
            }
            minor.m[targetRow][targetColumn++] = matrix.m[i][j];
        }
        ++targetRow;
    }
    return minor;
}

template <hbCoordinate T>
T GetDeterminant4x4(const hbMatrix4x4<T>& matrix) {
    T determinant = 0;
    for (int j = 0; j < 4; ++j) {
        const T term = matrix.m[0][j] * GetDeterminant3x3(GetMinor3x3(matrix, 0, j));
        determinant = (j % 2 == 0) ? determinant + term : determinant - term;
    }
    return determinant;
}

template <hbCoordinate T>
hbMatrix4x4<T> hbMatrix4x4<T>::GetInverse() const {
    const T determinant = GetDeterminant4x4(*this);
    // The test is exact, with no tolerance: a scaling by 0.001 on three axes has a determinant of
    // about 1e-9 and still inverts.
    if (determinant == 0) {
        throw misc::hbMathException(L"Can compute inverse only for nonsingular matrices (det != 0)",
                                    misc::hbMathException::zeroDeterminant);
    }
    hbMatrix4x4 inverse;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const T minorDeterminant = GetDeterminant3x3(GetMinor3x3(*this, i, j));
            // For a translation by 5 along x, deleting row 3 and column 0 leaves a determinant of
            // 5; 3 + 0 is odd, so -5 goes to inverse.m[0][3], which undoes the shift.
            const T signedMinor = ((i + j) % 2 == 0) ? minorDeterminant : -minorDeterminant;
            inverse.m[j][i] = signedMinor / determinant;  // transpose of the cofactors
        }
    }
    return inverse;
}

// Column 3 and row 3 are left alone, so a matrix that already holds a translation keeps it.
template <hbCoordinate T>
void FillAxisRotation(hbMatrix4x4<T>& matrix, const hbTPoint3d<T>& axis, double angle) {
    T c;
    T s;
    if constexpr (std::is_same_v<T, float>) {
        const double radians = angle * static_cast<double>(static_cast<float>(0.017453292519943295));
        c = static_cast<float>(std::cos(radians));
        s = static_cast<float>(std::sin(radians));
    } else {
        const double radians = angle * 0.017453292519943295;
        c = std::cos(radians);
        s = std::sin(radians);
    }
    const T x = axis.x;
    const T y = axis.y;
    const T z = axis.z;
    // About (0, 0, 1) by 90 degrees, c is about 0 and s and g about 1, so m[1][0] becomes 1 and +x
    // turns to +y. Unit length matters: the axis (0, 0, 2) at 180 degrees would give m[2][2] = 4 *
    // 2 - 1 = 7 instead of 1.
    const T g = 1 - c;
    matrix.m[0][0] = x * x * g + c;
    matrix.m[0][1] = x * y * g - s * z;
    matrix.m[0][2] = x * z * g + s * y;
    matrix.m[1][0] = x * y * g + s * z;
    matrix.m[1][1] = y * y * g + c;
    matrix.m[1][2] = y * z * g - s * x;
    matrix.m[2][0] = x * z * g - s * y;
    matrix.m[2][1] = y * z * g + s * x;
    matrix.m[2][2] = z * z * g + c;
}

// The axis runs through the origin. To turn about a point p, multiply translation by p, rotation,
// translation by -p, in that order.
template <hbCoordinate T>
hbMatrix4x4<T> MakeRotation4x4(const hbTPoint3d<T>& axis, double angle) {
    hbMatrix4x4<T> result;
    FillAxisRotation(result, axis, angle);
    return result;
}

template <hbCoordinate T>
hbMatrix4x4<T> MakeTranslation4x4(const hbTPoint3d<T>& v) {
    hbMatrix4x4<T> result;
    result.m[0][3] = v.x;
    result.m[1][3] = v.y;
    result.m[2][3] = v.z;
    return result;
}

template <hbCoordinate T>
hbMatrix4x4<T> MakeMirror4x4(const hbTPoint3d<T>& normal, const hbTPoint3d<T>& point) {
    const T n[3] = {normal.x, normal.y, normal.z};
    // For the normal (0, 0, 1) and the point (0, 0, 5), d is -5, m[2][2] is -1 and m[2][3] is 10,
    // so z = 7 maps to 3.
    const T d = -Dot(normal, point);
    hbMatrix4x4<T> result;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            result.m[i][j] = (i == j ? T(1) : T(0)) - 2 * n[i] * n[j];
        }
        result.m[i][3] = -2 * n[i] * d;
    }
    return result;
}

template <hbCoordinate T>
hbMatrix4x4<T> MakeMirror4x4(const hbTPoint3d<T>& normal) {
    return MakeMirror4x4(normal, hbTPoint3d<T>());
}

template <hbCoordinate T>
hbMatrix4x4<T> GetNormalMatrix(const hbMatrix4x4<T>& matrix) {
    // Works on a copy, so the argument keeps its translation; left in, it would end up in the last
    // row after the transpose. Lengths are not kept: a uniform scaling by 2 halves a normal.
    hbMatrix4x4<T> linear = matrix;
    for (int i = 0; i < 3; ++i) {
        linear.m[i][3] = 0;
        linear.m[3][i] = 0;
    }
    linear.m[3][3] = 1;
    const hbMatrix4x4<T> inverse = linear.GetInverse();
    hbMatrix4x4<T> transposed;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            transposed.m[i][j] = inverse.m[j][i];
        }
    }
    return transposed;
}

template class hbMatrix4x4<float>;
template class hbMatrix4x4<double>;

// Instantiating the class covers its members but not the free templates, so each of those is
// listed here; a new one whose body stays in this file needs its own entry to link elsewhere.
#define HB_INSTANTIATE_MATRIX4X4_FUNCTIONS(T)                                                  \
    template hbMatrix3x3<T> GetMinor3x3(const hbMatrix4x4<T>&, int, int);                     \
    template T GetDeterminant4x4(const hbMatrix4x4<T>&);                                        \
    template void FillAxisRotation(hbMatrix4x4<T>&, const hbTPoint3d<T>&, double);              \
    template hbMatrix4x4<T> MakeRotation4x4(const hbTPoint3d<T>&, double);                      \
    template hbMatrix4x4<T> MakeTranslation4x4(const hbTPoint3d<T>&);                           \
    template hbMatrix4x4<T> MakeMirror4x4(const hbTPoint3d<T>&);                                \
    template hbMatrix4x4<T> MakeMirror4x4(const hbTPoint3d<T>&, const hbTPoint3d<T>&);          \
    template hbMatrix4x4<T> GetNormalMatrix(const hbMatrix4x4<T>&);
HB_INSTANTIATE_MATRIX4X4_FUNCTIONS(float)
HB_INSTANTIATE_MATRIX4X4_FUNCTIONS(double)
#undef HB_INSTANTIATE_MATRIX4X4_FUNCTIONS

} // namespace cadcam
