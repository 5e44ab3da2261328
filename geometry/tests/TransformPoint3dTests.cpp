/*
 * Checks how TransformPoint3d applies a 4x4 matrix in place, for float and for double. The last
 * argument selects between a point, which takes the translation and the division by the fourth
 * row, and a direction, which takes neither.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/hbTransformPoint3d.h"

using namespace cadcam;

template <class T>
class TransformPoint3dTest : public ::testing::Test {};
using Coordinates = ::testing::Types<float, double>;
TYPED_TEST_SUITE(TransformPoint3dTest, Coordinates);

TYPED_TEST(TransformPoint3dTest, TranslationMovesPointsButNotDirections) {
    using P = hbTPoint3d<TypeParam>;
    const hbMatrix4x4<TypeParam> move = MakeTranslation4x4(P(5, 0, 0));
    P point(1, 2, 3);
    TransformPoint3d(point, move, false);
    EXPECT_EQ(point, P(6, 2, 3));
    P direction(1, 2, 3);
    TransformPoint3d(direction, move, true);
    EXPECT_EQ(direction, P(1, 2, 3));
}

TYPED_TEST(TransformPoint3dTest, PointIsDividedByTheFourthRowUnlessItIsOne) {
    using P = hbTPoint3d<TypeParam>;
    // The tests rely on a new matrix being the identity, so one changed element sets the whole
    // effect. Here w' is 2 and (1, 2, 3) becomes (0.5, 1, 1.5).
    hbMatrix4x4<TypeParam> halve;
    halve.m[3][3] = 2;
    P point(1, 2, 3);
    TransformPoint3d(point, halve, false);
    EXPECT_EQ(point, P(0.5, 1, 1.5));
    P direction(1, 2, 3);
    TransformPoint3d(direction, halve, true);
    EXPECT_EQ(direction, P(1, 2, 3));

    // A fourth row that depends on the point: w' = 1 + x.
    hbMatrix4x4<TypeParam> projective;
    projective.m[3][0] = 1;
    P atOrigin(0, 4, 6);
    TransformPoint3d(atOrigin, projective, false);
    EXPECT_EQ(atOrigin, P(0, 4, 6));  // w' is exactly 1: no division
    // w' = 1 + 1 = 2, so each coordinate is halved after the rows are applied.
    P shifted(1, 4, 6);
    TransformPoint3d(shifted, projective, false);
    EXPECT_EQ(shifted, P(0.5, 2, 3));
}

TYPED_TEST(TransformPoint3dTest, NaNInTheFourthRowIsDividedThrough) {
    using P = hbTPoint3d<TypeParam>;
    hbMatrix4x4<TypeParam> broken;
    // NaN is not equal to 1, so the division takes place and spreads NaN to the three coordinates.
    broken.m[3][3] = std::numeric_limits<TypeParam>::quiet_NaN();
    P point(1, 2, 3);
    TransformPoint3d(point, broken, false);
    EXPECT_TRUE(std::isnan(point.x) && std::isnan(point.y) && std::isnan(point.z));
}

TYPED_TEST(TransformPoint3dTest, RotationAboutZ) {
    using P = hbTPoint3d<TypeParam>;
    // The angle is in degrees. The turned coordinates need a tolerance because the cosine of 90
    // degrees is not exactly zero in floating point, while z must stay exact.
    const hbMatrix4x4<TypeParam> turn = MakeRotation4x4(P(0, 0, 1), 90.0);
    P point(1, 0, 7);
    TransformPoint3d(point, turn, false);
    EXPECT_NEAR(point.x, 0, 1e-6);
    EXPECT_NEAR(point.y, 1, 1e-6);
    EXPECT_EQ(point.z, 7);
}
