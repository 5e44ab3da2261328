/*
 * Checks the 3x3 and 4x4 matrix types, the transforms built from them, and the 2D angle functions.
 * Matrices are written row by row through FromRows, and points are pushed through them as column
 * vectors by Apply, so translation sits in the last column and the right factor of a product acts
 * first. The two inverses report a singular matrix differently: GetInverse throws, while Inverse
 * of hbkMatrix4 returns a matrix of zeros. Exact comparison is used where the arithmetic is
 * expected to leave no rounding error, and a small tolerance elsewhere.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/hbMathException.h"
#include "geometry/hbAngles2d.h"
#include "geometry/hbMatrix3x3.h"
#include "geometry/hbMatrix4x4.h"
#include "geometry/hbkMatrix4.h"

using namespace cadcam;

namespace {

// Builds a matrix from nested braces, outer list first. The result starts as the identity, so
// entries left out would keep their identity values. The lists must not be larger than the matrix,
// since the indices simply count up.
template <class Matrix>
Matrix FromRows(std::initializer_list<std::initializer_list<double>> rows) {
    Matrix result;
    int i = 0;
    for (const auto& row : rows) {
        int j = 0;
        for (double value : row) {
            using Value = std::remove_reference_t<decltype(result.m[0][0])>;
            // Values arrive as double and are cast to the matrix's own entry type, which lets the
            // same literals serve float and double matrices.
            result.m[i][j++] = static_cast<Value>(value);
        }
        ++i;
    }
    return result;
}

// Multiplies the matrix by the column (x, y, z, 1). The last row is ignored and nothing is divided
// by w, so the result is right only for affine matrices.
template <class T>
hbTPoint3d<T> Apply(const hbMatrix4x4<T>& m, const hbTPoint3d<T>& p) {
    const T v[4] = {p.x, p.y, p.z, 1};
    T r[3];
    for (int i = 0; i < 3; ++i) {
        r[i] = m.m[i][0] * v[0] + m.m[i][1] * v[1] + m.m[i][2] * v[2] + m.m[i][3] * v[3];
    }
    return {r[0], r[1], r[2]};
}

// Compares entry by entry and names the entry that differs. A 3x3 matrix needs size 3, because the
// default would index a fourth row and column.
template <class Matrix>
void ExpectNear(const Matrix& actual, const Matrix& expected, double tolerance, int size = 4) {
    for (int i = 0; i < size; ++i) {
        for (int j = 0; j < size; ++j) {
            EXPECT_NEAR(actual.m[i][j], expected.m[i][j], tolerance) << "entry [" << i << "][" << j << "]";
        }
    }
}

// Not a rigid motion: rotation, scaling, shear and translation mixed.
const auto general = FromRows<hbMatrix4x4<double>>({{2, 1, 0, 3}, {0, 1, 4, -1}, {1, 0, 1, 2}, {0, 0, 0, 1}});

} // namespace

TEST(Matrix, NewMatricesAreIdentity) {
    // Filling with fives first means SetIdentity has to write all nine entries, off-diagonal zeros
    // included, to pass.
    hbMatrix3x3<double> m3 = FromRows<hbMatrix3x3<double>>({{5, 5, 5}, {5, 5, 5}, {5, 5, 5}});
    m3.SetIdentity();
    EXPECT_EQ(m3, hbMatrix3x3<double>());
    EXPECT_EQ(hbMatrix3x3<float>().m[1][1], 1.0f);
    EXPECT_EQ(hbMatrix3x3<float>().m[1][0], 0.0f);
    EXPECT_EQ(hbMatrix4x4<double>().m[3][3], 1.0);
    EXPECT_EQ(hbkMatrix4().m[2][2], 1.0f);
}

TEST(Matrix, ProductAppliesRightFactorFirst) {
    // Rotate a quarter turn, then translate by (10, 0): (1, 0) -> (0, 1) -> (10, 1).
    const hbMatrix3x3<double> m = MakeTranslation3x3({10, 0}) * MakeRotationZ3x3(90);
    // This is the image of (1, 0) written out: column 0 times x plus the translation column.
    // Column 1 drops out because y is 0.
    EXPECT_NEAR(m.m[0][0] * 1 + m.m[0][2], 10, 1e-15);
    EXPECT_NEAR(m.m[1][0] * 1 + m.m[1][2], 1, 1e-15);
    // The other order: translate, then rotate: (1, 0) -> (11, 0) -> (0, 11).
    const hbMatrix3x3<double> n = MakeRotationZ3x3(90) * MakeTranslation3x3({10, 0});
    EXPECT_NEAR(n.m[0][0] * 1 + n.m[0][2], 0, 1e-14);
    EXPECT_NEAR(n.m[1][0] * 1 + n.m[1][2], 11, 1e-14);

    const hbTPoint3d<double> p(1, 2, 3);
    const auto a = MakeTranslation4x4<double>({1, 0, 0});
    const auto b = MakeRotation4x4<double>({0, 0, 1}, 90);
    const hbTPoint3d<double> ab = Apply(a * b, p);
    // Applying b and then a by hand must match the single product a * b, which ties operator* to
    // the column vector convention of Apply.
    const hbTPoint3d<double> bThenA = Apply(a, Apply(b, p));
    EXPECT_NEAR(ab.x, bThenA.x, 1e-15);
    EXPECT_NEAR(ab.y, bThenA.y, 1e-15);
    EXPECT_NEAR(ab.x, -1, 1e-15);  // (1, 2) turned to (-2, 1), then moved by +1 in x
    EXPECT_NEAR(ab.y, 1, 1e-15);

    const auto af = FromRows<hbkMatrix4>({{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
    const auto bf = FromRows<hbkMatrix4>({{1, 0, 0, 5}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
    const hbkMatrix4 abf = af * bf;  // translate x by 5, then swap x and y
    // Row 1 of af picks the 5 out of row 0 of bf, so the shift ends up in y. In the order bf * af
    // the 5 would stay in [0][3], so these two entries tell the orders apart.
    EXPECT_EQ(abf.m[0][3], 0.0f);
    EXPECT_EQ(abf.m[1][3], 5.0f);
}

TEST(Matrix, ProductWithIdentityReturnsTheOtherFactor) {
    EXPECT_EQ(general * hbMatrix4x4<double>(), general);
    EXPECT_EQ(hbMatrix4x4<double>() * general, general);
    const auto m3 = FromRows<hbMatrix3x3<double>>({{1, 2, 3}, {4, 5, 6}, {7, 8, 9.5}});
    EXPECT_EQ(m3 * hbMatrix3x3<double>(), m3);
    EXPECT_EQ(hbMatrix3x3<double>() * m3, m3);
    // The scalar multiplies the last row too, so [3][3] becomes 2 and the result is no longer
    // affine.
    EXPECT_EQ(general * 2.0, FromRows<hbMatrix4x4<double>>({{4, 2, 0, 6}, {0, 2, 8, -2}, {2, 0, 2, 4}, {0, 0, 0, 2}}));
}

TEST(Matrix, MinorAndDeterminant) {
    const auto m = FromRows<hbMatrix4x4<float>>({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}});
    // The function returns the 3x3 matrix left after deleting row 1 and column 2, not its
    // determinant. The corner cases below check deletion at either end.
    EXPECT_EQ(GetMinor3x3(m, 1, 2), FromRows<hbMatrix3x3<float>>({{1, 2, 4}, {9, 10, 12}, {13, 14, 16}}));
    EXPECT_EQ(GetMinor3x3(m, 0, 0), FromRows<hbMatrix3x3<float>>({{6, 7, 8}, {10, 11, 12}, {14, 15, 16}}));
    EXPECT_EQ(GetMinor3x3(m, 3, 3), FromRows<hbMatrix3x3<float>>({{1, 2, 3}, {5, 6, 7}, {9, 10, 11}}));
    // The rows are evenly spaced, so row 0 - 2 * row 1 + row 2 = 0 and the matrix is singular. The
    // small whole numbers keep the float arithmetic exact, which allows comparison with 0.
    EXPECT_EQ(GetDeterminant4x4(m), 0.0f);
    EXPECT_EQ(GetDeterminant4x4(general), 6.0);  // affine: the upper block's 2(1 - 0) - 1(0 - 4)
    // Along the first row: 2(3*4 - 0*1) - 0 + 1(1*1 - 3*0) = 24 + 1 = 25.
    EXPECT_EQ(GetDeterminant3x3(FromRows<hbMatrix3x3<double>>({{2, 0, 1}, {1, 3, 0}, {0, 1, 4}})), 25.0);
}

TEST(Matrix, CofactorInverse) {
    EXPECT_EQ(hbMatrix4x4<double>().GetInverse(), hbMatrix4x4<double>());
    // Both orders are checked, since a wrongly transposed cofactor matrix would not give the
    // identity.
    ExpectNear(general * general.GetInverse(), hbMatrix4x4<double>(), 1e-15);
    ExpectNear(general.GetInverse() * general, hbMatrix4x4<double>(), 1e-15);
    const auto generalF = FromRows<hbMatrix4x4<float>>({{2, 1, 0, 3}, {0, 1, 4, -1}, {1, 0, 1, 2}, {0, 0, 0, 1}});
    ExpectNear(generalF * generalF.GetInverse(), hbMatrix4x4<float>(), 1e-6);
}

TEST(Matrix, SingularCofactorInverseRaisesZeroDeterminant) {
    auto zeroRow = general;
    for (int j = 0; j < 4; ++j) {
        zeroRow.m[2][j] = 0;
    }
    // The exception is caught by hand because its kind and message are examined, not only its
    // type. FAIL covers the case where nothing is thrown.
    try {
        zeroRow.GetInverse();
        FAIL() << "no exception";
    } catch (const misc::hbMathException& e) {
        EXPECT_EQ(e.GetKind(), misc::hbMathException::zeroDeterminant);
        EXPECT_EQ(e.GetMessage().GetText(),
                  L"Determinant is zero, cannot find matrix inverse: Can compute inverse only for nonsingular matrices (det != 0)");
    }
    // The identity with one diagonal entry cleared is singular in its linear part too, so the
    // normal matrix cannot be formed either.
    hbMatrix4x4<float> flat;
    flat.m[1][1] = 0;
    EXPECT_THROW(flat.GetInverse(), misc::hbMathException);
    EXPECT_THROW(GetNormalMatrix(flat), misc::hbMathException);
}

TEST(Matrix, NaNDeterminantGivesNaNEntries) {
    auto m = general;
    // One NaN entry makes the determinant NaN, which is not equal to zero. The inverse is
    // therefore computed without an exception, and callers receive NaN entries.
    m.m[0][0] = std::nan("");
    const auto inverse = m.GetInverse();
    EXPECT_TRUE(std::isnan(inverse.m[1][1]));
}

TEST(Matrix, NormalMatrixIsInverseTransposeOfLinearPart) {
    // Scaling x by 2 and translating: normals scale x by 1/2; translation is dropped.
    const auto m = FromRows<hbMatrix4x4<double>>({{2, 0, 0, 7}, {0, 1, 0, 8}, {0, 0, 1, 9}, {0, 0, 0, 1}});
    EXPECT_EQ(GetNormalMatrix(m), FromRows<hbMatrix4x4<double>>({{0.5, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}));
    // A shear: n' = N n stays perpendicular to transformed tangents.
    const auto shear = FromRows<hbMatrix4x4<double>>({{1, 1, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
    // The inverse transpose of the shear has rows (1, 0) and (-1, 1) in x and y, so the normal (0,
    // 1, 0) stays as it is. The shear itself would send it to (1, 1, 0), whose dot product with
    // the tangent is 1.
    const auto normalMatrix = GetNormalMatrix(shear);
    const hbTPoint3d<double> normal = Apply(normalMatrix, hbTPoint3d<double>(0, 1, 0));
    const hbTPoint3d<double> tangent = Apply(shear, hbTPoint3d<double>(1, 0, 0));
    EXPECT_EQ(Dot(normal, tangent), 0.0);
}

TEST(Matrix, AxisRotationIsRightHanded) {
    struct Case {
        const char* name;
        hbTPoint3d<double> axis, from, to;
    };
    // Each row is a quarter turn following the cycle x to y to z to x. A rotation of the opposite
    // sense would give the negated target.
    const Case cases[] = {
        {"aboutZ", {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {"aboutX", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"aboutY", {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const hbTPoint3d<double> to = Apply(MakeRotation4x4(c.axis, 90), c.from);
        EXPECT_NEAR(to.x, c.to.x, 1e-15);
        EXPECT_NEAR(to.y, c.to.y, 1e-15);
        EXPECT_NEAR(to.z, c.to.z, 1e-15);
        const hbTPoint3d<float> toF = Apply(MakeRotation4x4(hbTPoint3d<float>(c.axis), 90), hbTPoint3d<float>(c.from));
        EXPECT_NEAR(toF.x, c.to.x, 1e-7);
        EXPECT_NEAR(toF.y, c.to.y, 1e-7);
        EXPECT_NEAR(toF.z, c.to.z, 1e-7);
    }
    // The float form rounds the degree factor and the cosine and sine to float.
    const auto f = MakeRotation4x4<float>({0, 0, 1}, 30);
    // The factor is rounded to float first and then widened, so the expected angle carries the
    // same rounding as the function's.
    const double radians = 30 * static_cast<double>(0.017453292f);
    EXPECT_EQ(f.m[0][0], static_cast<float>(std::cos(radians)));
    EXPECT_EQ(f.m[1][0], static_cast<float>(std::sin(radians)));
    // The axis is not normalised: a longer axis scales the off-axis terms.
    const auto long2 = MakeRotation4x4<double>({0, 0, 2}, 0);
    // At angle 0 the factor 1 - cos is zero, so the axis length of 2 has no effect on this entry.
    EXPECT_EQ(long2.m[2][2], 1.0);  // z z (1 - 1) + 1
}

TEST(Matrix, RotationZ3x3MapsXToY) {
    const hbMatrix3x3<double> m = MakeRotationZ3x3(90);
    // The tolerance leaves room for the 6.1e-17 that the cosine of the double nearest to a quarter
    // turn gives.
    EXPECT_NEAR(m.m[0][0] + m.m[0][2], 0, 1e-16);
    EXPECT_EQ(m.m[1][0] + m.m[1][2], 1.0);
    EXPECT_EQ(m.m[2][0] + m.m[2][2], 1.0);
}

TEST(Matrix, MirrorFixesThePlane) {
    // The normal already has unit length, 0.36 + 0.64 = 1, so p + n lies one unit from the plane
    // and must land on p - n.
    const hbTPoint3d<double> n(0, 0.6, 0.8);
    const hbTPoint3d<double> p(1, 2, 3);
    const auto m = MakeMirror4x4(n, p);
    const hbTPoint3d<double> pImage = Apply(m, p);
    EXPECT_NEAR(Distance(pImage, p), 0, 1e-15);
    const hbTPoint3d<double> above = Apply(m, p + n);
    EXPECT_NEAR(Distance(above, p - n), 0, 1e-15);
    // Without a point argument the mirror plane passes through the origin, so only x changes sign.
    const auto throughOrigin = MakeMirror4x4<float>({1, 0, 0});
    EXPECT_EQ(Apply(throughOrigin, hbTPoint3d<float>(3, 4, 5)), hbTPoint3d<float>(-3, 4, 5));
}

TEST(GaussJordanInverse, InvertsAndPivots) {
    const auto g = FromRows<hbkMatrix4>({{2, 1, 0, 3}, {0, 1, 4, -1}, {1, 0, 1, 2}, {0, 0, 0, 1}});
    ExpectNear(g * g.Inverse(), hbkMatrix4(), 1e-6);
    EXPECT_EQ(hbkMatrix4().Inverse(), hbkMatrix4());
    // [0][0] = 0 but regular: rows 0 and 3 of the identity exchanged.
    const auto swapped = FromRows<hbkMatrix4>({{0, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 0}});
    // Exchanging the same two rows twice restores them, so this matrix is its own inverse. The
    // zero at [0][0] forces a row exchange before the first division.
    EXPECT_EQ(swapped.Inverse(), swapped);
    // A perspective-like matrix with a non-affine last row.
    const auto projection = FromRows<hbkMatrix4>({{1.5f, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, -1.2f, -2.2f}, {0, 0, -1, 0}});
    ExpectNear(projection * projection.Inverse(), hbkMatrix4(), 1e-6);
}

TEST(GaussJordanInverse, SingularGivesZeroMatrix) {
    // A default matrix is the identity, so the expected zero matrix has to be cleared by hand.
    hbkMatrix4 zero;
    for (auto& row : zero.m) {
        for (float& v : row) {
            v = 0;
        }
    }
    struct Case {
        const char* name;
        hbkMatrix4 matrix;
    };
    // The cases run out of pivots at different columns: the first at column 0, the next two at
    // column 1 and the last at column 3. With equal rows the zero appears only after row 0 has
    // been subtracted from row 1.
    const Case cases[] = {
        {"zeroColumn0", FromRows<hbkMatrix4>({{0, 1, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}})},
        {"zeroColumn1", FromRows<hbkMatrix4>({{1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}})},
        {"equalRows", FromRows<hbkMatrix4>({{1, 2, 3, 4}, {1, 2, 3, 4}, {0, 0, 1, 0}, {0, 0, 0, 1}})},
        {"lastPivotZero", FromRows<hbkMatrix4>({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.matrix.Inverse(), zero);
    }
}

TEST(Angles2d, DirectionAndBetween) {
    struct Case {
        const char* name;
        double value, expected;
    };
    // The angle between vectors is measured clockwise from the first to the second, so (1, 0) to
    // (0, 1) gives 270. The direction angle runs counterclockwise from the x axis, so (-1, 1)
    // gives 135.
    const Case cases[] = {
        {"quarterCounterclockwise", GetAngleBetweenVectors2d({1, 0}, {0, 1}), 270},
        {"quarterClockwise", GetAngleBetweenVectors2d({1, 0}, {0, -1}), 90},
        {"halfTurn", GetAngleBetweenVectors2d({1, 0}, {-1, 0}), 180},
        {"same", GetAngleBetweenVectors2d({2, 3}, {4, 6}), 0},
        {"downwards", GetDirectionAngle2d({0, -1}), 270},
        {"alongX", GetDirectionAngle2d({1, 0}), 0},
        {"diagonal", GetDirectionAngle2d({-1, 1}), 135},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.value, c.expected, 1e-12);
        EXPECT_GE(c.value, 0.0);
        // The range is half open: parallel vectors must give 0, not 360.
        EXPECT_LT(c.value, 360.0);
    }
    EXPECT_EQ(Atan2(1, 1), std::atan2(1.0, 1.0));
}
