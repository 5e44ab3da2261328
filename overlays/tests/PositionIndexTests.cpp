/*
 * Checks that an index from three floats to an int returns the number stored with exactly that
 * position, also after its table has grown many times, and -1 for a position it does not hold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "overlays/hbkPositionIndex.h"

namespace {

using CalvexUtil::hbkPositionIndex;

TEST(PositionIndex, FindsEveryStoredPositionThroughItsGrowth) {
    hbkPositionIndex index;
    const float none[3] = {0, 0, 0};
    EXPECT_EQ(index.Find(none), -1);
    const int count = 10000;  // the table doubles ten times on the way
    for (int i = 0; i < count; ++i) {
        const float position[3] = {static_cast<float>(i % 100) * 0.1f, static_cast<float>(i / 100) * 0.1f, 2.5f};
        index.Insert(position, i);
    }
    EXPECT_EQ(index.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float position[3] = {static_cast<float>(i % 100) * 0.1f, static_cast<float>(i / 100) * 0.1f, 2.5f};
        ASSERT_EQ(index.Find(position), i) << "position " << i;
    }
    // Shares its first two coordinates with entry 101 (101 % 100 = 1, 101 / 100 = 1) and differs
    // only in the last bit of the third, so a lookup with a tolerance would fail here.
    const float elsewhere[3] = {0.1f, 0.1f, std::nextafter(2.5f, 3.0f)};
    EXPECT_EQ(index.Find(elsewhere), -1);
}

TEST(PositionIndex, KeysAreTheCoordinatesAsFloatsCompareThemExceptThatNaNFindsItself) {
    hbkPositionIndex index;
    const float zero[3] = {0.0f, 1.0f, 2.0f};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float withNaN[3] = {nan, 1.0f, 2.0f};
    index.Insert(zero, 0);
    index.Insert(withNaN, 1);
    // Has other bits than zero although 0.0f == -0.0f, so an index that hashed the raw bits could
    // miss entry 0.
    const float negativeZero[3] = {-0.0f, 1.0f, 2.0f};
    EXPECT_EQ(index.Find(negativeZero), 0);
    EXPECT_EQ(index.Find(withNaN), 1);
    const float swapped[3] = {1.0f, 0.0f, 2.0f};
    EXPECT_EQ(index.Find(swapped), -1);
}

} // namespace
