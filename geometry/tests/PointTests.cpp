/*
 * Pins the arithmetic, comparison and conversion rules of the 2D and 3D point types. The 2D
 * arithmetic runs once for float and once for double, with values small enough to be exact in
 * both, so results are compared with plain equality. Operator == is exact, while
 * ArePointsCoincident allows a tolerance.
 */
#include <gtest/gtest.h>

#include <vector>

#include "geometry/hbTPoint2d.h"
#include "geometry/hbTPoint3d.h"

using namespace cadcam;

// Carries no state; it only gives the typed suite a name to instantiate per coordinate type.
template <class T>
class Point2dTest : public ::testing::Test {};
using Coordinates = ::testing::Types<float, double>;
TYPED_TEST_SUITE(Point2dTest, Coordinates);

TYPED_TEST(Point2dTest, ArithmeticComponentByComponent) {
    using P = hbTPoint2d<TypeParam>;
    const P a(1, 2), b(4, -2);
    EXPECT_EQ(a + b, P(5, 0));
    EXPECT_EQ(b - a, P(3, -4));
    EXPECT_EQ(-a, P(-1, -2));
    EXPECT_EQ(a * 2, P(2, 4));
    EXPECT_EQ(2 * a, P(2, 4));
    EXPECT_EQ(b / 2, P(2, -1));
    EXPECT_EQ(Dot(a, b), 0);
    EXPECT_EQ(Cross(P(1, 0), P(0, 1)), 1);  // counterclockwise turn is positive
    EXPECT_EQ(Cross(P(0, 1), P(1, 0)), -1);
    EXPECT_EQ(SquaredLength(b - a), 25);
    EXPECT_EQ(Length(b - a), 5);
    EXPECT_EQ(Distance(a, b), 5);
    // Steps through (5, 0), (4, -2), (12, -6) and (6, -3).
    P c = a;
    c += b;
    c -= a;
    c *= 3;
    c /= 2;
    EXPECT_EQ(c, P(6, -3));
    EXPECT_EQ(P(), P(0, 0));
}

TEST(Point, EqualityIsExactCoincidenceHasTolerance) {
    const hbTPoint2d<double> a(1, 1);
    const hbTPoint2d<double> nearA(1 + 1e-13, 1);
    EXPECT_NE(a, nearA);
    EXPECT_TRUE(ArePointsCoincident(a, nearA));
    // The limit is inclusive: a distance of exactly 1e-12 still coincides, 1.1e-12 does not.
    EXPECT_TRUE(ArePointsCoincident(hbTPoint2d<double>(0, 0), hbTPoint2d<double>(1e-12, 0)));
    EXPECT_FALSE(ArePointsCoincident(hbTPoint2d<double>(0, 0), hbTPoint2d<double>(1.1e-12, 0)));
    EXPECT_TRUE(ArePointsCoincident(hbTPoint3d<double>(0, 0, 0), hbTPoint3d<double>(0, 0, 1e-12)));
    EXPECT_FALSE(ArePointsCoincident(hbTPoint3d<double>(0, 0, 0), hbTPoint3d<double>(0, 0, 2e-12)));
}

TEST(Point, SequencesCompareSizeThenPoints) {
    using P = hbTPoint2d<double>;
    const std::vector<P> abc{{0, 0}, {1, 0}, {1, 1}};
    const std::vector<P> ab{{0, 0}, {1, 0}};
    EXPECT_EQ(abc, abc);
    EXPECT_NE(abc, ab);  // a prefix is not equal
    EXPECT_NE(ab, abc);
    EXPECT_EQ(std::vector<P>(), std::vector<P>());
    // Even a difference of 1e-300 makes the sequences unequal, so no tolerance enters the
    // comparison.
    EXPECT_NE(ab, (std::vector<P>{{0, 0}, {1, 1e-300}}));
}

TEST(Point, CrossProduct3dIsRightHanded) {
    using P = hbTPoint3d<double>;
    EXPECT_EQ(Cross(P(1, 0, 0), P(0, 1, 0)), P(0, 0, 1));
    EXPECT_EQ(Cross(P(0, 1, 0), P(0, 0, 1)), P(1, 0, 0));
    EXPECT_EQ(Cross(P(0, 0, 1), P(1, 0, 0)), P(0, 1, 0));
    // Worked out: (3*7 - 4*6, 4*5 - 2*7, 2*6 - 3*5) = (-3, 6, -3).
    EXPECT_EQ(Cross(P(2, 3, 4), P(5, 6, 7)), P(-3, 6, -3));
    EXPECT_EQ(Dot(P(2, 3, 4), P(5, 6, 7)), 56);
    EXPECT_EQ(Length(hbTPoint3d<float>(2, 3, 6)), 7.f);
}

TEST(Point, PrecisionChangesOnlyExplicitly) {
    const hbTPoint3d<double> d(0.1, 0.2, 0.3);
    const hbTPoint3d<float> f(d);
    EXPECT_EQ(f, hbTPoint3d<float>(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(hbTPoint2d<double>(hbTPoint2d<float>(0.5f, 2.f)), hbTPoint2d<double>(0.5, 2));
    // The conversion above needs the constructor written out; making it implicit would stop this
    // file from compiling.
    static_assert(!std::is_convertible_v<hbTPoint3d<double>, hbTPoint3d<float>>);
}
