/*
 * Checks the conversion of numbers to text and back, including the limits of the integer types,
 * the longest text that still fits and input without a number. The last test repeats a few
 * conversions under a locale with a decimal comma, since both directions must keep the point
 * whatever the process has set.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "foundation/hbNumberText.h"
#include "foundation/hbmiscException.h"

using misc::FromString;
using misc::ToString;

TEST(NumberText, Formatting) {
    EXPECT_EQ(ToString(std::numeric_limits<int32_t>::min()).GetText(), L"-2147483648");
    EXPECT_EQ(ToString(uint32_t(4294967295u)).GetText(), L"4294967295");
    EXPECT_EQ(ToString(uint64_t(18446744073709551615ull)).GetText(), L"18446744073709551615");
    // A precision of 0 does not mean no decimals: 1.5 comes out as "1.500000" and not as "2".
    EXPECT_EQ(ToString(1.5f, 0).GetText(), L"1.500000");
    EXPECT_EQ(ToString(1.5f, 2).GetText(), L"1.50");
    EXPECT_EQ(ToString(-0.125, 3).GetText(), L"-0.125");
}

TEST(NumberText, TooLongThrows2576) {
    try {
        ToString(1.0, 2000);
        FAIL();
    } catch (const hbmiscException& e) {
        EXPECT_EQ(e.GetCode(), 2576);
    }
    EXPECT_EQ(ToString(1.0, 1021).GetLength(), 1023u);  // with the terminator exactly the buffer
    // One decimal more makes 1024 characters, which leaves no room for the terminator.
    EXPECT_THROW(ToString(1.0, 1022), hbmiscException);
}

TEST(NumberText, Parsing) {
    int32_t i = 0;
    // Parsing skips leading blanks and stops at the first character that is no digit, so "12abc"
    // gives 12.
    FromString(L"12abc", i);
    EXPECT_EQ(i, 12);
    FromString(L"  7", i);
    EXPECT_EQ(i, 7);
    uint32_t u = 0;
    FromString(L"4000000000", u);
    EXPECT_EQ(u, 4000000000u);
    float f = 0;
    FromString(L"2.25", f);
    EXPECT_EQ(f, 2.25f);
    for (const wchar_t* bad : {L"abc", L""}) {
        try {
            FromString(bad, i);
            FAIL() << "accepted";
        } catch (const hbmiscException& e) {
            EXPECT_EQ(e.GetCode(), 2579);
        }
    }
}

TEST(NumberText, IndependentOfProcessLocale) {
    // A German locale (decimal comma), compiled into a private folder for this process.
    std::string folder = testing::TempDir() + "hb_locales";
    std::string command = "mkdir -p '" + folder + "' && localedef -i de_DE -f UTF-8 '" + folder +
                          "/de_DE.UTF-8' >/dev/null 2>&1";
    std::system(command.c_str());
    setenv("LOCPATH", folder.c_str(), 1);
    // The name is copied into a string because the next setlocale call may overwrite the buffer
    // behind the returned pointer.
    std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "localedef could not build a locale with a decimal comma";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 2.5);
    // Without this probe the checks below could pass merely because the comma was not in effect.
    ASSERT_STREQ(probe, "2,5");
    EXPECT_EQ(ToString(2.5, 1).GetText(), L"2.5");
    float f = 0;
    FromString(L"3.75", f);
    EXPECT_EQ(f, 3.75f);
    std::setlocale(LC_NUMERIC, previous.c_str());
}
