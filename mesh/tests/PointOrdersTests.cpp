/*
 * Pins down three ways of comparing 3D points, each for float and double coordinates. The tolerant
 * order and the within-tolerance check share one rule, that a difference of exactly the tolerance
 * still counts as none, while the lexical order compares exactly and gives NaN a fixed place. That
 * makes the lexical order fit for std::sort; the tolerant one is not, because it can form cycles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "mesh/hbPointOrders.h"

using namespace cadcam;

template <class T>
class PointOrdersTest : public ::testing::Test {
protected:
    using P = hbTPoint3d<T>;
};
using Coordinates = ::testing::Types<float, double>;
TYPED_TEST_SUITE(PointOrdersTest, Coordinates);

TYPED_TEST(PointOrdersTest, TolerantOrderComparesAxisByAxisBeyondTheTolerance) {
    using P = typename TestFixture::P;
    const TypeParam t = 0.5;
    const hbPointLessWithTolerance<TypeParam> less(t);
    struct Case {
        const char* name;
        P a, b;
        bool aLess, bLess;
    };
    const Case cases[] = {
        {"x decides beyond t", P(0, 9, 9), P(1, 0, 0), true, false},
        {"x within t, y decides", P(0.4, 0, 9), P(0, 1, 0), true, false},
        {"x and y within t, z decides", P(0.4, 0.5, 0), P(0, 0, 1), true, false},
        {"difference of exactly t is within", P(0, 0, 0), P(0.5, 0.5, 0.5), false, false},
        {"equivalent", P(1, 1, 1), P(1.2, 0.9, 1.3), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(less(c.a, c.b), c.aLess) << c.name;
        EXPECT_EQ(less(c.b, c.a), c.bLess) << c.name;
    }
}

TYPED_TEST(PointOrdersTest, TolerantOrderIsNotAStrictWeakOrdering) {
    // Why welding must not sort with it: three points, no two within t, form a cycle.
    using P = typename TestFixture::P;
    const hbPointLessWithTolerance<TypeParam> less(1);
    // With tolerance 1, a to b and b to c differ by only 0.75 on x, so y decides: 0 < 1.5 < 3.
    // From c to a the x difference is 1.5, so x decides first, and 0 < 1.5 closes the cycle.
    const P a(1.5, 0, 0), b(0.75, 1.5, 0), c(0, 3, 0);
    EXPECT_TRUE(less(a, b));
    EXPECT_TRUE(less(b, c));
    EXPECT_TRUE(less(c, a));
}

TYPED_TEST(PointOrdersTest, WithinToleranceTakesDoubleDifferences) {
    using P = typename TestFixture::P;
    EXPECT_TRUE(ArePointsWithinTolerance(P(0, 0, 0), P(0.5, -0.5, 0.5), 0.5));
    EXPECT_FALSE(ArePointsWithinTolerance(P(0, 0, 0), P(0, 0, 0.75), 0.5));
    // A difference of 0 still exceeds -1, so with a negative tolerance a point does not even match
    // itself.
    EXPECT_FALSE(ArePointsWithinTolerance(P(1, 1, 1), P(1, 1, 1), -1));
    const TypeParam nan = std::numeric_limits<TypeParam>::quiet_NaN();
    EXPECT_FALSE(ArePointsWithinTolerance(P(nan, 0, 0), P(nan, 0, 0), 1));
}

TYPED_TEST(PointOrdersTest, LexicalOrderSortsNumbersThenNaN) {
    using P = typename TestFixture::P;
    const TypeParam nan = std::numeric_limits<TypeParam>::quiet_NaN();
    const TypeParam inf = std::numeric_limits<TypeParam>::infinity();
    std::vector<P> points = {P(nan, 0, 0), P(1, 2, 3), P(0, 5, 5), P(1, 2, nan), P(inf, 0, 0), P(1, 2, -1), P(1, 0, 9)};
    std::sort(points.begin(), points.end(), hbPointLexicalLess<TypeParam>());
    EXPECT_EQ(points[0], P(0, 5, 5));
    EXPECT_EQ(points[1], P(1, 0, 9));
    EXPECT_EQ(points[2], P(1, 2, -1));
    EXPECT_EQ(points[3], P(1, 2, 3));
    EXPECT_TRUE(std::isnan(points[4].z));
    EXPECT_EQ(points[5], P(inf, 0, 0));
    EXPECT_TRUE(std::isnan(points[6].x));
    const hbPointLexicalLess<TypeParam> less;
    // Zeros of either sign must be equivalent in both directions, or equal points would be sorted
    // apart.
    EXPECT_FALSE(less(P(-0.0, 0, 0), P(0, 0, 0)));
    EXPECT_FALSE(less(P(0, 0, 0), P(-0.0, 0, 0)));
}
