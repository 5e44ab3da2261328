/*
 * Checks the texts, kinds and codes of the range and math exceptions, and that a range exception
 * raised or cloned through a reference to its base keeps its own class.
 */
#include <gtest/gtest.h>

#include "foundation/hbMathException.h"
#include "foundation/hbRangeException.h"

using namespace misc;

TEST(RangeException, MessagesAndKinds) {
    // The arguments are minimum, maximum, given value and number of decimals, where 0 decimals
    // gives the usual six.
    hbRangeException<float> above(0.f, 1.f, 5.f, 0);
    EXPECT_EQ(above.GetMessage().GetText(), L"Given value (5.000000) is greater than allowed max value (1.000000)");
    EXPECT_EQ(above.GetRangeKind(), hbBaseRangeException::aboveMaximum);
    hbRangeException<double> below(0.0, 1.0, -1.0, 0);
    EXPECT_EQ(below.GetMessage().GetText(), L"Given value (-1.000000) is less than allowed min value (0.000000)");
    EXPECT_EQ(below.GetRangeKind(), hbBaseRangeException::belowMinimum);
    // A value between its limits gets the neutral text with both limits, here with two decimals:
    // 0.50 against 0.00 and 1.00.
    hbRangeException<double> inside(0.0, 1.0, 0.5, 2);
    EXPECT_EQ(inside.GetMessage().GetText(), L"Given value (0.50) is out of range (0.00 , 1.00)");
    EXPECT_EQ(inside.GetRangeKind(), hbBaseRangeException::neither);
    EXPECT_EQ(inside.GetCode(), 0);
}

TEST(RangeException, RaiseThroughBaseKeepsClass) {
    hbRangeException<double> e(0.0, 1.0, 2.0, 0);
    const hbException& base = e;
    EXPECT_THROW(base.Raise(), hbBaseRangeException);
    EXPECT_THROW(base.Clone()->Raise(), hbRangeException<double>);
}

TEST(RangeException, IndexMessage) {
    // The first number is the highest valid index, not the count of elements.
    hbIdxRangeException<unsigned long long> e(2, 5);
    EXPECT_EQ(e.GetMessage().GetText(), L"Index out of bounds. Max index accepted: 2, index given: 5.");
}

TEST(MathException, KindsMapToPrefixesAndCodes) {
    // The last two rows lie outside the known kinds on either side and share code 7100.
    struct Case {
        int32_t kind;
        int32_t code;
        const wchar_t* message;
    } cases[] = {
        {0, 7101, L"Division by zero: d"},
        {7, 7113, L"Determinant is zero, cannot find matrix inverse: d"},
        {8, 7109, L"Incompatible pair of matrices for this operation: d"},
        {9, 7100, L"Undefined MATH EXCEPTION TYPE!!! Please review hbMathException: d"},
        {-1, 7100, L"Undefined MATH EXCEPTION TYPE!!! Please review hbMathException: d"},
    };
    for (const Case& c : cases) {
        hbMathException e(L"d", c.kind);
        EXPECT_EQ(e.GetCode(), c.code) << c.kind;
        EXPECT_EQ(e.GetMessage().GetText(), c.message) << c.kind;
    }
}
