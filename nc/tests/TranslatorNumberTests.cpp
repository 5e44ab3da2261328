// Numbers of the language: the longest leading decimal part of the collected characters, as a
// double and narrowed to float.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "nc/tests/TranslatorTestSupport.h"
#include "nc/translator/hbNCDecimalNumber.h"

using namespace CalvexUtil;

namespace {

const double inf = std::numeric_limits<double>::infinity();

struct NumberCase {
    const char* name;
    const char* text;
    double value;
};

const NumberCase numberCases[] = {
    {"PlusPointFive", "+.5", 0.5},
    {"Exponent", "1e3", 1000.0},
    {"ExponentWithPoint", "1.5e3", 1500.0},
    {"CapitalExponentNegative", "-.5E-1", -0.05},
    {"MinusAlone", "-", 0.0},
    {"MinusInside", "1-2", 1.0},
    {"TwoMinus", "--2", 0.0},
    {"PlusMinus", "+-5", 0.0},
    {"ExponentLetterAlone", "E", 0.0},
    {"TwoPoints", "1.2.3", 1.2},
    {"ExponentWithoutDigits", "1e", 1.0},
    {"ExponentSignWithoutDigits", "1e+", 1.0},
    {"PointAlone", ".", 0.0},
    {"TrailingPoint", "5.", 5.0},
    {"LeadingZeros", "007", 7.0},
    {"Empty", "", 0.0},
    {"TooLarge", "1e400", inf},
    {"TooLargeNegative", "-1e400", -inf},
    {"TooSmall", "1e-400", 0.0},
};

class LeadingDecimal : public testing::TestWithParam<NumberCase> {};

TEST_P(LeadingDecimal, ReadsTheLongestDecimalPrefix) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(ReadLeadingDecimal(c.text, std::string(c.text).size()), c.value);
}

INSTANTIATE_TEST_SUITE_P(Texts, LeadingDecimal, testing::ValuesIn(numberCases),
                         [](const testing::TestParamInfo<NumberCase>& info) { return info.param.name; });

TEST(LeadingDecimalLocale, ACommaLocaleDoesNotChangeThePoint) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale installed";
    EXPECT_EQ(ReadLeadingDecimal("2.5", 3), 2.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// Through the grammar: float values (cube stock) and double values (trapez insert).
TEST(TranslatorNumbers, SingleAndDoubleConversionsOfTheSameTexts) {
    const auto stock = boost::get<hbCubeStockDefInstruction>(nctest::TranslateOne("STOCK +.5 1e3 - 1-2 1e39 0.1 ;"));
    EXPECT_EQ(stock.GetBottomLeftX(), 0.5f);
    EXPECT_EQ(stock.GetBottomLeftY(), 1000.0f);
    EXPECT_EQ(stock.GetBottomLeftZ(), 0.0f);
    EXPECT_EQ(stock.GetUpperRightX(), 1.0f);
    EXPECT_TRUE(std::isinf(stock.GetUpperRightY())) << "too large for a float";
    EXPECT_EQ(stock.GetUpperRightZ(), 0.1f);

    const auto trapez = boost::get<hbTrapezLatheToolDefInstruction>(
        nctest::TranslateOne("LATHETOOL TRAPEZ +.5 1e3 - 1-2 1e39 0.1 0 0 X 0 Y 0 Z 0 ;"));
    EXPECT_EQ(trapez.GetHorizontalLength(), 0.5);
    EXPECT_EQ(trapez.GetVerticalHeight(), 1000.0);
    EXPECT_EQ(trapez.GetSideAngle1(), 0.0);
    EXPECT_EQ(trapez.GetSideAngle2(), 1.0);
    EXPECT_EQ(trapez.GetCornerRadius(), 1e39);
    EXPECT_EQ(trapez.GetMountAngle(), 0.1) << "not narrowed";
}

} // namespace
