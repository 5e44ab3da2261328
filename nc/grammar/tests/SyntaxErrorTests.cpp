// Texts the language refuses: the scanner enters the error state at the offending byte and
// reports it at its line and column (lines counted from 0 by line feeds, the column counting
// the bytes of the line up to and including the offending one; 0 for a line feed).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ActionTrace.h"

namespace CalvexUtil::tests {
namespace {

using namespace std::string_literals;

// The text is plain, without the marks for pushed bytes and actions that TraceCase uses; only the
// place of the error is checked.
struct ErrorCase {
    // Becomes part of the test name, so it may hold only letters and digits and must be unique
    // within its group.
    const char* name;
    // A std::string because some cases contain NUL bytes, where a C string would end. Such
    // literals need the s suffix to keep their full length.
    std::string text;
    uint64_t line;
    uint64_t column;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ErrorCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

std::string ErrorCaseName(const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; }

// Used by SyntaxError and by the RefusedBytes tests. A failed ASSERT leaves only this function, so
// a loop that calls it goes on to its next byte.
void ExpectErrorAt(const std::string& text, uint64_t line, uint64_t column) {
    const Trace trace = RunText(text);
    // Stops here if the text was accepted, because there is then no error whose place could be
    // compared.
    ASSERT_TRUE(trace.failed) << Annotate(text, trace);
    EXPECT_EQ(trace.errorLine, line) << Annotate(text, trace);
    EXPECT_EQ(trace.errorColumn, column) << Annotate(text, trace);
}

class SyntaxError : public testing::TestWithParam<ErrorCase> {};

TEST_P(SyntaxError, IsReportedAtItsLineAndColumn) {
    ExpectErrorAt(GetParam().text, GetParam().line, GetParam().column);
}

// The column shows how far a word was still possible: "cut" fails at its first byte, "Cut" only at
// the u. LATHETOOL accepts the blank at column 10 and fails at 11, where its second word should
// begin. A carriage return with a line feed counts as one new line.
INSTANTIATE_TEST_SUITE_P(
    Keywords, SyntaxError,
    testing::Values(
        ErrorCase{"LowerCaseKeyword", "cut X 1 ;", 0, 1},
        ErrorCase{"MixedCaseKeyword", "Cut ;", 0, 2},
        ErrorCase{"KeywordTouchingItsSemicolon", "CUT;", 0, 4},
        ErrorCase{"MoveTouchingItsSemicolon", "MOVE;", 0, 5},
        ErrorCase{"LatheToolAlone", "LATHETOOL ;", 0, 11},
        ErrorCase{"SecondLineThirdByte", "CUT ;\nCUx ;", 1, 3},
        ErrorCase{"AfterCarriageReturnAndLineFeed", "CUT ;\r\ncut ;", 1, 1}),
    ErrorCaseName);

// Only a blank ends a number, so in "CUT X 10;" the semicolon at column 9 is the error. A surplus
// value fails at its first digit, as the 3 of WTOOL at column 11 does, but the fourth value of
// TOOL is accepted because a fifth may follow, and the error comes at the semicolon.
INSTANTIATE_TEST_SUITE_P(
    Values, SyntaxError,
    testing::Values(
        ErrorCase{"SemicolonTouchingANumber", "CUT X 10;", 0, 9},
        ErrorCase{"LetterInANumber", "CUT X 1a ;", 0, 8},
        ErrorCase{"OptionWithoutValue", "CUT X ;", 0, 7},
        ErrorCase{"MissingStockValue", "STOCK 1 2 3 4 5 ;", 0, 17},
        ErrorCase{"ToolWithFourValues", "TOOL 10 1 50 5 ;", 0, 16},
        ErrorCase{"WireToolWithThreeValues", "WTOOL 1 2 3 ;", 0, 11},
        ErrorCase{"TargetFileWithThreeColourComponents", "TARGETFILE t 1 2 3 4 5 ;", 0, 24},
        ErrorCase{"SpindleModeOutOfRange", "SETTURNINGSPINDLEMODE 3 ;", 0, 23},
        ErrorCase{"SpindleModeOfTwoDigits", "SETTURNINGSPINDLEMODE 10 ;", 0, 24},
        ErrorCase{"RotaryAxisOtherLetter", "SETTURNINGROTARYAXIS W ;", 0, 22},
        ErrorCase{"LatheToolWithoutExtrusion", "LATHETOOL DRILL 5 40 118 ;", 0, 26},
        ErrorCase{"ErrorOnALaterLineOfAStatement", "CUT X 1\nY 2;", 1, 4}),
    ErrorCaseName);

// "CUT CW" fails at the W, not the C, because CX, CY and CZ begin with the same letter.
INSTANTIATE_TEST_SUITE_P(
    Options, SyntaxError,
    testing::Values(
        ErrorCase{"MoveOptionInArcCut", "ARCCUT X 1 ;", 0, 8},
        ErrorCase{"ArcOptionInCut", "CUT CW ;", 0, 6},
        ErrorCase{"LowerCaseOption", "CUT x 1 ;", 0, 5},
        ErrorCase{"RapidOptionTouchingItsSemicolon", "CUT RAPID;", 0, 10},
        ErrorCase{"EccentricPairOutOfOrder", "ECCENTRICTOOLSPINDLE ON Y 1 ;", 0, 25},
        ErrorCase{"EccentricPairMissing", "ECCENTRICTOOLSPINDLE ON X 1 Y 2 Z 3 NX 0 NY 0 ;", 0, 47},
        ErrorCase{"OffTouchingALetter", "ECCENTRICTOOLSPINDLE OFFX ;", 0, 25}),
    ErrorCaseName);

// An arc or ARC must be followed by an item of its own, so a semicolon, a LINE or a HOLDER there
// is refused at its first byte. The same cause can give different columns: after LATHETOOL
// GENERIC, NONCUTTING fails at its N, but ADDING only at its first D, since an A may still begin
// an arc. Likewise "LiNE" gets past the i and fails at the N, column 18.
INSTANTIATE_TEST_SUITE_P(
    Items, SyntaxError,
    testing::Values(
        ErrorCase{"ArcWithoutItem", "STOCKPROFILE Z arc ;", 0, 20},
        ErrorCase{"ArcFollowedByALine", "STOCKPROFILE Z ARC LINE ps 0 0 pe 1 1 ;", 0, 20},
        ErrorCase{"ArcFollowedByAPart", "GENERICTOOL arc HOLDER ;", 0, 17},
        ErrorCase{"LineWithoutStartPoint", "STOCKPROFILE Z LINE pe 1 1 ;", 0, 22},
        ErrorCase{"LineWithoutEndPoint", "STOCKPROFILE Z LINE ps 0 0 ;", 0, 28},
        ErrorCase{"PsOutsideALine", "STOCKPROFILE Z ps 0 0 ;", 0, 17},
        ErrorCase{"MixedCaseProfileWord", "STOCKPROFILE Z LiNE ps 0 0 pe 1 1 ;", 0, 18},
        ErrorCase{"UpperCasePointWord", "STOCKPROFILE Z PC 1 2 ;", 0, 16},
        ErrorCase{"NonCuttingInLatheTool", "LATHETOOL GENERIC NONCUTTING ;", 0, 19},
        ErrorCase{"ShaftInLatheTool", "LATHETOOL GENERIC SHAFT ;", 0, 19},
        ErrorCase{"AddingInLatheTool", "LATHETOOL GENERIC ADDING ;", 0, 20},
        ErrorCase{"PartInStockProfile", "STOCKPROFILE X HOLDER ;", 0, 16},
        ErrorCase{"PartAfterStock", "STOCK 1 2 3 4 5 6 HOLDER ;", 0, 19},
        ErrorCase{"ElementAfterCombineFile", "COMBINEFILE a LINE ;", 0, 15},
        ErrorCase{"ElementAfterTool", "TOOL 1 2 3 ra 1 ;", 0, 12},
        ErrorCase{"NonCuttingAfterLatheCylinder", "LATHETOOL CYLINDER 8 X 0 Y 1 Z 0 NONCUTTING ;", 0, 34}),
    ErrorCaseName);

INSTANTIATE_TEST_SUITE_P(
    FileNames, SyntaxError,
    testing::Values(
        ErrorCase{"StockFileWithoutName", "STOCKFILE ;", 0, 11},
        ErrorCase{"BareNameTouchingASemicolon", "STOCKFILE a.stl;", 0, 16},
        ErrorCase{"QuotedNameTouchingASemicolon", "STOCKFILE 'a';", 0, 14},
        ErrorCase{"QuotedNameTouchingALetter", "STOCKFILE 'a'b ;", 0, 14},
        ErrorCase{"EmptyQuotedName", "STOCKFILE '' ;", 0, 12},
        ErrorCase{"LineFeedInAQuotedName", "STOCKFILE 'a\nb' ;", 1, 0}),
    ErrorCaseName);

INSTANTIATE_TEST_SUITE_P(
    CommentsAndEnd, SyntaxError,
    testing::Values(
        ErrorCase{"EmptyComment", "#\n", 1, 0},
        ErrorCase{"EmptyCommentEndedByACarriageReturn", "#\r", 0, 2},
        ErrorCase{"TabInAComment", "#a\tb\n", 0, 3},
        ErrorCase{"CommentInsideAStatement", "CUT # x\n;", 0, 5},
        ErrorCase{"CommentAfterAKeyword", "CUT#x\n;", 0, 4},
        ErrorCase{"NulAsTheFirstByte", "\0"s, 0, 1},
        ErrorCase{"LetterAfterNul", "CUT ;\0X"s, 0, 7},
        ErrorCase{"BlankAfterNul", "CUT ;\0 "s, 0, 7},
        ErrorCase{"NulAfterNul", " \0\0"s, 0, 3},
        ErrorCase{"NulInsideAStatement", "CUT \0;"s, 0, 5}),
    ErrorCaseName);

// Bytes that the file names and comments refuse, each at the place where it is refused.
TEST(RefusedBytes, InsideABareName) {
    // Blank, tab, carriage return and line feed are not in the list because they end a bare name.
    for (char b : {';', '\x7F', '\0', '\x01', '\x1F'}) {
        SCOPED_TRACE(int(b));
        // The s suffix makes this a string concatenation; a plain literal plus a char would be
        // pointer arithmetic. Without b the text would be a valid statement, so b alone causes the
        // error.
        ExpectErrorAt("STOCKFILE a"s + b + "b ;", 0, 12);
    }
}

TEST(RefusedBytes, AsTheFirstByteOfABareName) {
    // The quote is left out because as a first byte it opens a quoted name.
    for (char b : {';', '\x7F', '\0', '\x1F'}) {
        SCOPED_TRACE(int(b));
        ExpectErrorAt("STOCKFILE "s + b + "b ;", 0, 11);
    }
}

TEST(RefusedBytes, InsideAQuotedName) {
    // Tab and carriage return end a bare name but are errors between quotes, while the semicolon
    // is allowed there. The line feed has its own case above, since it moves the error to the next
    // line.
    for (char b : {'\t', '\r', '\x7F', '\0', '\x1F'}) {
        SCOPED_TRACE(int(b));
        ExpectErrorAt("STOCKFILE 'a"s + b + "' ;", 0, 13);
    }
}

TEST(RefusedBytes, InsideAComment) {
    // The carriage return is left out because it ends a comment. The a before the tested byte
    // keeps the comment from being refused as empty.
    for (char b : {'\t', '\x7F', '\0', '\x1F'}) {
        SCOPED_TRACE(int(b));
        ExpectErrorAt("#a"s + b + "\n", 0, 3);
    }
}

} // namespace
} // namespace CalvexUtil::tests
