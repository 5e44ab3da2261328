// NumberText prints the engine's numbers short and exact: the shortest text that reads back as
// the same value, its exponent without '+' and leading zeros, floats as floats.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "engine/hbkNumberText.h"

using namespace calvex;

namespace {

// Parses the whole text as a T; a failed parse is reported through EXPECT but does not stop the
// caller, which then gets the zero that value started with.
template <class T>
T ReadBack(const std::string& text) {
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(result.ec, std::errc()) << text;
    // from_chars succeeds on a valid prefix, so "1.5x" would pass the check above; only the end
    // pointer shows that nothing was left over.
    EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
    return value;
}

TEST(NumberText, PrintsTheShortestExactText) {
    const struct {
        double value;
        const char* text;
    } doubles[] = {
        {0.0, "0"},         {-0.0, "-0"},        {12.5, "12.5"},   {0.1, "0.1"},          {-2.25, "-2.25"},
        {1e-7, "1e-7"},     {1.5e-12, "1.5e-12"}, {3e38, "3e38"},  {1e300, "1e300"},      {16777217.0, "16777217"},
        {6.000000000000001e29, "6.000000000000001e29"},
        {std::numeric_limits<double>::infinity(), "inf"},          {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    // Comparing texts rather than values tells -0 from 0 and lets nan match, which == on doubles
    // would not.
    for (const auto& c : doubles)
        EXPECT_EQ(NumberText(c.value), c.text) << c.text;
    const struct {
        // Kept as float: 0.1f widened to double would need about 0.10000000149 to read back.
        float value;
        const char* text;
    } floats[] = {
        {0.1f, "0.1"}, {3e38f, "3e38"}, {-3e38f, "-3e38"}, {0.05f, "0.05"}, {1e-6f, "1e-6"}, {25.0f, "25"},
    };
    for (const auto& c : floats)
        EXPECT_EQ(NumberText(c.value), c.text) << c.text;
    EXPECT_EQ(VectorText(1.5f, 3e38f, -0.25f), "(1.5, 3e38, -0.25)");
}

TEST(NumberText, ReadsBackAsTheSameValue) {
    // The fixed seed makes a failure repeatable.
    std::mt19937_64 random(85);
    std::uniform_real_distribution<double> exponent(-300, 300), mantissa(-10, 10);
    for (int n = 0; n < 2000; ++n) {
        const double d = mantissa(random) * std::pow(10.0, exponent(random));
        EXPECT_EQ(ReadBack<double>(NumberText(d)), d) << NumberText(d);
        // Dividing by 8.5 keeps the exponent within about ±35.3, so magnitudes stay below 2e36 and
        // the cast cannot overflow a float.
        const float f = static_cast<float>(mantissa(random) * std::pow(10.0, exponent(random) / 8.5));
        EXPECT_EQ(ReadBack<float>(NumberText(f)), f) << NumberText(f);
    }
}

} // namespace
