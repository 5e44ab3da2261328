/*
 * Checks the exception base class, its two derived classes that look up their text by code, and
 * the tables behind them. An exception may be given a previous one; it then keeps that one's code
 * and message, followed by its history, newest first. The full message is built from this chain.
 */
#include <gtest/gtest.h>

#include "foundation/hbException.h"
#include "foundation/hbErrorTables.h"
#include "foundation/hbcadcamException.h"
#include "foundation/hbmiscException.h"

using misc::hbException;

TEST(hbException, WithoutPreviousHasEmptyHistoryAndPlainFullMessage) {
    hbException e(5, L"Top");
    EXPECT_EQ(e.GetCode(), 5);
    EXPECT_TRUE(e.GetHistory().empty());
    EXPECT_EQ(e.GetFullMessage().GetText(), L"Top");
}

TEST(hbException, WrappingKeepsNewestFirstAndIndentsFullMessage) {
    hbException a(1, L"A");
    hbException b(2, L"B", &a);
    hbException c(3, L"C", &b);
    hbException x(4, L"X", &c);
    ASSERT_EQ(x.GetHistory().size(), 3u);
    EXPECT_EQ(x.GetHistory()[0].code, 3);
    EXPECT_EQ(x.GetHistory()[0].message.GetText(), L"C");
    EXPECT_EQ(x.GetHistory()[2].code, 1);
    // Each older message goes on a new line with one more leading space, and a colon follows every
    // message except the last. The exception itself is not part of its history, so x has three
    // entries but four lines.
    EXPECT_EQ(x.GetFullMessage().GetText(), L"X:\n C:\n  B:\n   A");
    EXPECT_EQ(b.GetFullMessage().GetText(), L"B:\n A");
}

// Throwing through a base reference would normally cut the object down to hbException. Raise and
// Clone have to keep the real class, or the handlers for hbcadcamException here would not catch
// it.
TEST(hbException, RaiseAndCloneKeepTheMostDerivedClass) {
    hbcadcamException original(2020);
    const hbException& asBase = original;
    misc::hbAutoPointer<hbException> clone = asBase.Clone();
    EXPECT_THROW(clone->Raise(), hbcadcamException);
    EXPECT_EQ(clone->GetMessage().GetText(), L"Visitor's method 'Visit' is not implemented.");
    try {
        asBase.Raise();
    } catch (const hbcadcamException& e) {
        EXPECT_EQ(e.GetCode(), 2020);
    }
}

TEST(hbException, ThrowFunctionsUseCodeZero) {
    try {
        misc::ThrowNotImplemented();
    } catch (const hbException& e) {
        EXPECT_EQ(e.GetCode(), 0);
        EXPECT_EQ(e.GetMessage().GetText(), L"Not implemented");
    }
    try {
        misc::ThrowNullPointerAccess();
    } catch (const hbException& e) {
        EXPECT_EQ(e.GetMessage().GetText(), L"Accessing HB_NULL pointer");
    }
}

struct TableCase {
    bool cadcam;
    int32_t code;
    const wchar_t* text;
};

class ErrorTables : public testing::TestWithParam<TableCase> {};

TEST_P(ErrorTables, ConstructorFillsTheTableText) {
    const TableCase& c = GetParam();
    // Both branches are converted to hbException because the conditional operator needs one common
    // type. Code and message belong to the base, so they survive the conversion.
    hbException e = c.cadcam ? hbException(hbcadcamException(c.code)) : hbException(hbmiscException(c.code));
    EXPECT_EQ(e.GetCode(), c.code);
    EXPECT_EQ(e.GetMessage().GetText(), c.text);
}

// Each class has its own table: 2576 has a text in one and is unknown in the other. An unknown
// code keeps its number and gets the text "Unknown error.". Trailing spaces and line breaks inside
// a text are part of it.
INSTANTIATE_TEST_SUITE_P(
    Texts, ErrorTables,
    testing::Values(TableCase{false, 2576, L"Conversion from value to string failed"},
                    TableCase{true, 2576, L"Unknown error."},
                    TableCase{true, 1, L"Unknown error."},
                    TableCase{false, 10013, L"Conversion to ascii failed"},
                    TableCase{true, 2019, L"HBGL binary marker not found. Cannot process this file."},
                    TableCase{true, 2147, L"Outside diameter must be > 0 "},
                    TableCase{true, 3507, L"Found word 'end' but not detected any of \n keywords' : 'end solid', "
                                          L"'end loop' ,'end facet' "},
                    TableCase{true, 9999, L"Memory requirements exceeded available memory."}),
    [](const testing::TestParamInfo<TableCase>& info) {
        // Names must be unique within the suite. 2576 occurs for both classes, so the prefix is
        // needed to tell misc2576 from cadcam2576.
        return std::string(info.param.cadcam ? "cadcam" : "misc") + std::to_string(info.param.code);
    });

// Fixed counts show an entry that was lost or added by accident, which the few sampled codes above
// would miss.
TEST(ErrorTablesShape, TablesHoldEveryEntry) {
    EXPECT_EQ(misc::MiscMessageCount(), 41u);
    EXPECT_EQ(misc::CadcamMessageCount(), 283u);
}

TEST(ErrorTablesShape, TabRunsAndSharedTextsStayAsStored) {
    for (int32_t code = 3407; code <= 3410; ++code)
        EXPECT_NE(hbcadcamException(code).GetMessage().GetText().find(L"\t\t\t\t\t\t   "), std::wstring::npos) << code;
    // Different codes may share one text, so a message alone does not identify its code.
    EXPECT_EQ(hbcadcamException(2020).GetMessage(), hbcadcamException(2022).GetMessage());
    EXPECT_EQ(hbcadcamException(2056).GetMessage(), hbcadcamException(2270).GetMessage());
}

TEST(ErrorTablesShape, PreviousExceptionGoesIntoHistory) {
    // The two derived classes can be mixed in one chain, since the previous exception is taken as
    // the common base.
    hbmiscException low(3601);
    hbcadcamException high(3509, &low);
    ASSERT_EQ(high.GetHistory().size(), 1u);
    EXPECT_EQ(high.GetHistory()[0].code, 3601);
    EXPECT_EQ(high.GetFullMessage().GetText(),
              L"Error reading triangle from file!:\n The requested file couldn't be loaded!");
}
