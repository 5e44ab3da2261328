// The file interpreter's translator: a syntax error raises the syntax-error exception with the
// line, the column and the text of the two input lines.
#include <gtest/gtest.h>

#include <string>

#include "foundation/hbTextConversion.h"
#include "foundation/scanner/hbMemoryStream.h"
#include "nc/grammar/ncParserSpec.h"
#include "nc/tests/TranslatorTestSupport.h"
#include "nc/translator/hbNCParser.h"
#include "nc/translator/hbNCSyntaxErrorException.h"

using namespace CalvexUtil;

namespace {

// Feeds short NC programs byte by byte to the parser and checks the syntax error that comes back.
// Parse builds a parser on the embedded table, with a recording interpreter behind it, and turns
// the thrown exception into a plain ParseOutcome, so that the tests compare values instead of
// catching. They cover the reported position, the message text, the optional debug line and input
// that is not UTF-8. The last test runs the plain translator, which prints its report and does not
// throw.
struct ParseOutcome {
    bool failed = false;
    std::wstring message;
    uint64_t line = 0;
    uint64_t column = 0;
    std::size_t handled = 0;
};

ParseOutcome Parse(const std::string& text, const std::wstring& debugSymbols) {
    nctest::RecordingInterpreter interpreter;
    imemstream table(embeddedParserSpec, embeddedParserSpecSize);
    hbNCParser parser(table, debugSymbols, interpreter);
    ParseOutcome outcome;
    try {
        // The cast keeps bytes above 127 positive where char is signed: '\xFF' reaches the parser
        // as 255 and not as -1.
        for (char c : text)
            parser.Step(static_cast<uint8_t>(c));
    } catch (const hbNCSyntaxErrorException& e) {
        outcome.failed = true;
        outcome.message = e.GetMessage().GetText();
        outcome.line = e.GetLine();
        outcome.column = e.GetColumn();
        EXPECT_EQ(e.GetCode(), 0);
    }
    // Read after the catch block, so the count is also filled in when the parse failed halfway.
    outcome.handled = interpreter.received.size();
    return outcome;
}

TEST(ParserSyntaxError, ThirdCharacterOfTheSecondLine) {
    const ParseOutcome outcome = Parse("CUT ;\nCUx ;", L"");
    ASSERT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.line, 1u);
    EXPECT_EQ(outcome.column, 3u);
    EXPECT_EQ(outcome.message, L"\tUnexpected symbol at: 1:3\n Previous line: 'CUT ;'\n Current line: \"CUx\"\n");
    EXPECT_EQ(outcome.handled, 1u) << "the first statement was handled before the error";
}

TEST(ParserSyntaxError, CasesOfTheLanguage) {
    struct Case {
        const char* name;
        const char* text;
        uint64_t line;
        uint64_t column;
    };
    // In the first two cases the semicolon is the failing character, the 9th and the 16th of its
    // line. Where a line feed fails, the position has already moved on, so the error stands at
    // column 0 of the next line.
    const Case cases[] = {
        {"SemicolonTouchingANumber", "CUT X 10;", 0, 9},
        {"FourToolValues", "TOOL 10 1 50 5 ;", 0, 16},
        {"LowerCaseKeyword", "cut X 1 ;", 0, 1},
        {"EmptyCommentFailsAtItsLineFeed", "#\n", 1, 0},
        {"LineFeedInAQuotedName", "CUT ;\nSTOCKFILE 'a\nb' ;", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParseOutcome outcome = Parse(c.text, L"");
        ASSERT_TRUE(outcome.failed);
        EXPECT_EQ(outcome.line, c.line);
        EXPECT_EQ(outcome.column, c.column);
    }
}

TEST(ParserSyntaxError, DebugSymbolsNameTheStatesWhenTheFileOpens) {
    const ParseOutcome outcome = Parse("CUT ;\nCUx ;", misc::NarrowToWide(HB_RUNTIME_DIR "/parserDebugSymbols.bin", -1));
    ASSERT_TRUE(outcome.failed);
    // The text up to here must match in full before the rest is cut off. For a message shorter
    // than the prefix the assert stops the test, so the substr that follows never starts past the
    // end.
    const std::wstring prefix = L"\tUnexpected symbol at: 1:3\n Previous line: 'CUT ;'\n Current line: \"CUx\"\n"
                                L"Debug information: ";
    ASSERT_EQ(outcome.message.substr(0, prefix.size()), prefix);
    const std::wstring debugLine = outcome.message.substr(prefix.size());
    EXPECT_NE(debugLine.find(L" -> "), std::wstring::npos);
    EXPECT_EQ(debugLine.back(), L'\n');
}

TEST(ParserSyntaxError, MissingOrBrokenDebugSymbolsStillReportTheError) {
    const ParseOutcome missing = Parse("cut ;", L"/nonexistent/parserDebugSymbols.bin");
    ASSERT_TRUE(missing.failed);
    EXPECT_EQ(missing.message.find(L"Debug information"), std::wstring::npos);

    // A table file where debug symbols are expected: not a debug-symbol file.
    const ParseOutcome broken = Parse("cut ;", misc::NarrowToWide(HB_RUNTIME_DIR "/parserSpec.bin", -1));
    ASSERT_TRUE(broken.failed);
    EXPECT_EQ(broken.line, 0u);
    EXPECT_EQ(broken.column, 1u);
}

TEST(ParserSyntaxError, InputBytesThatAreNotUtf8ShowAsReplacementCharacters) {
    // The byte 0xFF cannot occur in UTF-8, so the message has to show U+FFFD in its place, right
    // after the semicolon.
    const ParseOutcome outcome = Parse("STOCKFILE a.stl ;\xFF", L"");
    ASSERT_TRUE(outcome.failed);
    EXPECT_NE(outcome.message.find(L";\uFFFD\""), std::wstring::npos);
}

// The plain translator keeps the scanner's printed report and goes on in the error state.
TEST(TranslatorSyntaxError, ThePlainTranslatorDoesNotThrow) {
    nctest::TranslatorFixture f;
    testing::internal::CaptureStdout();
    EXPECT_NO_THROW(f.Run("cut ;"));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("Unexpected symbol at: 0:1"), std::string::npos);
}

} // namespace
