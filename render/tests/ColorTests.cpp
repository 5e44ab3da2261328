/*
 * Fixes how float colour components become bytes: multiplied by 255, cut to an integer and reduced
 * to the low 8 bits, with values that cannot be converted refused.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/hbException.h"
#include "render/hbkColor.h"

using CalvexUtil::hbkColor;

namespace {

// 0.9 gives 229.5 and so 229; 1.5 gives 382, whose low byte is 382 - 256 = 126; -0.5 gives -127,
// whose low byte is 256 - 127 = 129.
TEST(Color, ComponentsAreTheLowBytesOfTheTruncatedProductWith255) {
    const struct {
        float value;
        int byte;
    } cases[] = {{0, 0}, {0.5f, 127}, {1, 255}, {0.9f, 229}, {0.2f, 51}, {1.5f, 126}, {-0.5f, 129}};
    for (const auto& c : cases) {
        const hbkColor colour(c.value, 0, 1, c.value);
        EXPECT_EQ(colour.GetRed(), c.byte) << c.value;
        EXPECT_EQ(colour.GetAlpha(), c.byte) << c.value;
        EXPECT_EQ(colour.GetGreen(), 0);
        EXPECT_EQ(colour.GetBlue(), 255);
    }
    EXPECT_EQ(hbkColor(0.2f, 0.4f, 0.6f).GetAlpha(), 255);
    EXPECT_EQ(hbkColor(), hbkColor(0, 0, 0, 1));
    const hbkColor grey(0.5f, 0.5f, 0.5f, 0.2f);
    EXPECT_EQ(grey.GetRedF(), 127 / 255.0f);
    EXPECT_EQ(grey.GetAlphaF(), 51 / 255.0f);
    EXPECT_EQ(grey.ToRGBFloat(), cadcam::hbTPoint3d<float>(127 / 255.0f, 127 / 255.0f, 127 / 255.0f));
}

TEST(Color, ComponentThatIsNotANumberInRangeIsRefused) {
    EXPECT_THROW(hbkColor(NAN, 0, 0), misc::hbException);
    EXPECT_THROW(hbkColor(0, INFINITY, 0), misc::hbException);
    // Finite, but 1e10 * 255 is far beyond a 32-bit integer.
    EXPECT_THROW(hbkColor(0, 0, 0, 1e10f), misc::hbException);
}

} // namespace
