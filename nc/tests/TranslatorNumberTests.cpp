// Numbers of the language: the longest leading decimal part of the collected characters, as a
// double and narrowed to float.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "nc/tests/TranslatorTestSupport.h"
#include "nc/translator/hbNCDecimalNumber.h"
#include "nc/translator/hbNCSyntaxErrorException.h"

using namespace CalvexUtil;

namespace {

const double inf = std::numeric_limits<double>::infinity();

// The name becomes part of the test's name, so it has to be unique and may hold only letters and
// digits.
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
    // The comparison is exact, so the result has to be the same double the compiler makes of the
    // literal.
    EXPECT_EQ(ReadLeadingDecimal(c.text, std::string(c.text).size()), c.value);
}

INSTANTIATE_TEST_SUITE_P(Texts, LeadingDecimal, testing::ValuesIn(numberCases),
                         [](const testing::TestParamInfo<NumberCase>& info) { return info.param.name; });

TEST(LeadingDecimalLocale, ACommaLocaleDoesNotChangeThePoint) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // A later setlocale call may overwrite the string behind the returned pointer, so the name is
    // copied before the locale changes.
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale installed";
    // Under a comma locale the C library's own conversion would stop at the point and return 2.
    EXPECT_EQ(ReadLeadingDecimal("2.5", 3), 2.5);
    // The locale applies to the whole process, so it has to be put back for the tests that follow.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// Through the grammar: float values (cube stock) and double values (trapez insert).
TEST(TranslatorNumbers, SingleAndDoubleConversionsOfTheSameTexts) {
    // 3e38 is still below the largest float, about 3.4e38, so it must pass the range check.
    const auto stock = boost::get<hbCubeStockDefInstruction>(nctest::TranslateOne("STOCK +.5 1e3 - 1-2 3e38 0.1 ;"));
    EXPECT_EQ(stock.GetBottomLeftX(), 0.5f);
    EXPECT_EQ(stock.GetBottomLeftY(), 1000.0f);
    EXPECT_EQ(stock.GetBottomLeftZ(), 0.0f);
    EXPECT_EQ(stock.GetUpperRightX(), 1.0f);
    EXPECT_EQ(stock.GetUpperRightY(), 3e38f) << "the largest floats stay";
    EXPECT_EQ(stock.GetUpperRightZ(), 0.1f);

    const auto trapez = boost::get<hbTrapezLatheToolDefInstruction>(
        nctest::TranslateOne("LATHETOOL TRAPEZ +.5 1e3 - 1-2 1e39 0.1 0 0 X 0 Y 0 Z 0 ;"));
    EXPECT_EQ(trapez.GetHorizontalLength(), 0.5);
    EXPECT_EQ(trapez.GetVerticalHeight(), 1000.0);
    EXPECT_EQ(trapez.GetSideAngle1(), 0.0);
    EXPECT_EQ(trapez.GetSideAngle2(), 1.0);
    // 1e39 is too large for a float but fits a double, and this field is a double.
    EXPECT_EQ(trapez.GetCornerRadius(), 1e39);
    EXPECT_EQ(trapez.GetMountAngle(), 0.1) << "not narrowed";
}

// A number too large for its type would reach the stock, tool or move as infinity (and from
// there as NaN); it is reported at the whitespace that ends it.
TEST(TranslatorNumbers, NumbersTooLargeForTheirTypeAreReportedWhereTheyStand) {
    const struct {
        const char* name;
        const char* text;
        const wchar_t* message;
        uint64_t line;
        // Counts the characters of the line up to and including the blank that ends the number. In
        // STOCK 0 0 0 1e39 the number takes characters 13 to 16, and the blank is the 17th.
        uint64_t column;
    } cases[] = {
        {"float value", "CUT ;\nSTOCK 0 0 0 1e39 1 1 ;", L"Number out of range: 1e39 is too large for a float", 1, 17},
        {"negative float value", "STOCK 0 0 0 -1e400 1 1 ;", L"Number out of range: -1e400 is too large for a float", 0, 19},
        {"double value narrowed into a float field", "LATHETOOL CYLINDER 1e300 X 1 Y 0 Z 5 ;",
         L"Number out of range: 1e300 is too large for a float", 0, 25},
        {"double value", "LATHETOOL TRAPEZ 1 1 0 0 1e400 0 0 0 X 0 Y 0 Z 0 ;",
         L"Number out of range: 1e400 is too large for a double", 0, 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nctest::TranslatorFixture f;
        try {
            f.Run(c.text);
            ADD_FAILURE() << "no error";
        } catch (const hbNCSyntaxErrorException& e) {
            EXPECT_EQ(e.GetMessage().GetText(), c.message);
            EXPECT_EQ(e.GetLine(), c.line);
            EXPECT_EQ(e.GetColumn(), c.column);
        }
        // In the first case the complete CUT before the bad statement has already been handed on,
        // which makes one; in the others nothing has.
        EXPECT_TRUE(f.interpreter.received.size() <= 1u) << "the statement with the number is not handed on";
    }
}

} // namespace
