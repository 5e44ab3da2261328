/*
 * Checks the status texts of a refinement run: the progress line built from two fractions, the
 * refusal of fractions that give no percentage, and the start, finish and abort lines with their
 * durations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/hbException.h"
#include "render/hbRefineStatusText.h"

using namespace CalvexUtil::hbRefineHelpers;

namespace {

TEST(RefineStatusText, ProgressShowsTheSecondValueFirstWhileItIsBelowOneAndDiffers) {
    struct Case {
        float a, b;
        const wchar_t* text;
    };
    // Percentages are cut, not rounded: 0.999 shows 99%. In float, 0.29f times 100 gives exactly
    // 29, while in double it stays just below and would be cut to 28.
    for (const Case& c : {Case{0.5f, 0.25f, L"Refining (25% | 50%)"}, Case{0.5f, 0.5f, L"Refining (50%)"},
                          Case{0.5f, 1.0f, L"Refining (50%)"}, Case{0.5f, 1.5f, L"Refining (50%)"},
                          Case{0.999f, 0.0f, L"Refining (0% | 99%)"}, Case{1.0f, 0.29f, L"Refining (29% | 100%)"},
                          Case{0.0f, 0.0f, L"Refining (0%)"}})
        EXPECT_EQ(RefineProgressText(c.a, c.b), c.text) << c.a << ", " << c.b;
}

TEST(RefineStatusText, ProgressThatIsNoPercentageIsRefused) {
    // 3e7 as a percentage is 3e9, more than a 32-bit int can hold.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 3e7f})
        EXPECT_THROW(RefineProgressText(bad, 1.0f), misc::hbException) << bad;
}

TEST(RefineStatusText, StartAndEndTexts) {
    EXPECT_EQ(RefineStartedText(), L"Starting detail rendering");
    EXPECT_EQ(RefineFinishedText(2.5), L"Refine successful after 2.5 s");
    EXPECT_EQ(RefineFinishedText(12.3456789), L"Refine successful after 12.3457 s");
    EXPECT_EQ(RefineAbortedText(0.000125), L"Refine aborted after 0.000125 s");
    EXPECT_EQ(RefineAbortedText(1234567.0), L"Refine aborted after 1.23457e+06 s");
}

} // namespace
