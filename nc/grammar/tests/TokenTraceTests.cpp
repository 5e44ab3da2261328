// Tokens and the frame of the text: numbers, whitespace, file names with every byte they
// allow, comments, statements spanning lines or touching, and the NUL byte that ends a text.
#include <string>

#include "TraceCase.h"

namespace CalvexUtil::tests {
namespace {

using namespace std::string_literals;

class TokenTrace : public testing::TestWithParam<TraceCase> {};

TEST_P(TokenTrace, FiresItsActionsAtTheirBytes) { ExpectTrace(GetParam().annotated); }

// The first case is no number in the usual sense: it shows that the scanner takes these bytes in
// any order. Tab, carriage return and line feed each end a value as a space does. Where a word
// fires on its blank, only the first of several blanks fires, so "MOVE\n\n\r " creates one move.
INSTANTIATE_TEST_SUITE_P(
    NumbersAndBlanks, TokenTrace,
    testing::Values(
        TraceCase{"NumberOfEveryNumberByte", "CUT{CreateLinearCut} X <+-.0123456789Ee> {F SetToolTipPosX};{Out}"},
        TraceCase{"ValuesEndedByEachBlank", "CUT{CreateLinearCut}\tX\t<1>\t{F SetToolTipPosX}Y\r<2>\r{F SetToolTipPosY}"
                                            "Z\n<3>\n{F SetToolTipPosZ}\r\n;{Out}"},
        TraceCase{"MoveFiresOnATab", "MOVE\t{CreateToolMove} ;{Out}"},
        TraceCase{"MoveFiresOnTheFirstOfSeveralBlanks", "MOVE\n{CreateToolMove}\n\r X <1> {F SetToolTipPosX};{Out}"},
        TraceCase{"MoveFiresOnACarriageReturn", "MOVE\r{CreateToolMove}\n;{Out}"},
        TraceCase{"StockFiresOnTheFirstOfSeveralBlanks",
                  "STOCK\r{CreateCubeStock}\n<1> {F SetBottomLeftX}<2> {F SetBottomLeftY}<3> {F SetBottomLeftZ}"
                  "<4> {F SetUpperRightX}<5> {F SetUpperRightY}<6> {F SetUpperRightZ};{Out}"},
        TraceCase{"InlinePartFiresOnTheFirstOfSeveralBlanks",
                  "GENERICTOOL{CreateGenericTool SetInlineCuttingToolPart} "
                  "CUTTING\n{SetInlineCuttingToolPart}\n ;{Out}"},
        TraceCase{"StatementSpanningLines",
                  "TOOL{CreateTool}\n<10>\n{F SetDiameter}\n<1>\r{F SetCornerRadius}\n<50>\t{F SetHeight}\n\n;{Out}"},
        TraceCase{"StatementsTouchingTheirSemicolons",
                  "CUT{CreateLinearCut} ;{Out}MOVE {CreateToolMove};{Out}RAPID{CreateRapidMove} ;{Out}\n"},
        TraceCase{"LeadingBlanks", " \t\r\nCUT{CreateLinearCut} ;{Out}"}),
    TraceCaseName);

// Either a carriage return or a line feed ends a comment, so "#b\r#c\n" holds two. In the case
// with high bytes, the space after \xFF also ends the hex escape, which would otherwise take in
// any hex digits that followed.
INSTANTIATE_TEST_SUITE_P(
    Comments, TokenTrace,
    testing::Values(
        TraceCase{"CommentsFireNothing", "# CUT X 1 ; #\nCUT{CreateLinearCut} ;{Out}#x\r\n"},
        TraceCase{"CommentWithHighBytes", "#\x80\xC3\xA9\xFF ';\n"},
        TraceCase{"CommentRightAfterASemicolon", "CUT{CreateLinearCut} ;{Out}# done\rCUT{CreateLinearCut} ;{Out}"},
        TraceCase{"CommentsOnConsecutiveLines", "#a\n#b\r#c\nMOVE {CreateToolMove};{Out}"}),
    TraceCaseName);

// The s suffix keeps the final NUL in the string; without it the literal would end before that
// byte and the case would test nothing new. The NUL is optional, as the cases without one show.
INSTANTIATE_TEST_SUITE_P(
    EndOfText, TokenTrace,
    testing::Values(
        TraceCase{"NulAfterAStatement", "CUT{CreateLinearCut} ;{Out}\0"s},
        TraceCase{"NulAfterBlanks", " \n\0"s},
        TraceCase{"NulAfterAComment", "#c\n\0"s},
        TraceCase{"NulAfterStatementsAndBlanks", "CUT{CreateLinearCut} ;{Out}\r\nMOVE {CreateToolMove};{Out} \0"s}),
    TraceCaseName);

// Within a statement a # begins a name, not a comment, and a quote that is not the first byte
// belongs to the bare name. A quoted name fires File on its closing quote, before the blank that
// must still follow.
INSTANTIATE_TEST_SUITE_P(
    FileNames, TokenTrace,
    testing::Values(
        TraceCase{"BareNameWithHashFirstAndQuoteInside", "STOCKFILE{CreateFileStock} <#a'b.stl> {File};{Out}"},
        TraceCase{"BareNameEndedByATab", "STOCKFILE{CreateFileStock} <a.stl>\t{File}\n;{Out}"},
        TraceCase{"BareNameEndedByALineFeed", "STOCKFILE{CreateFileStock} <a.stl>\n{File};{Out}"},
        TraceCase{"BareNameOfOneByte", "STOCKFILE{CreateFileStock} <x> {File};{Out}"},
        TraceCase{"QuotedNameWithSpacesAndASemicolon", "STOCKFILE{CreateFileStock} '<my part; v2.stl>'{File} ;{Out}"},
        TraceCase{"QuotedNameOfOneBlank", "STOCKFILE{CreateFileStock} '< >'{File}\n;{Out}"},
        TraceCase{"QuotedNameWithBackslashAndHash",
                  "STOCKFILE{CreateFileStock} '<C:\\\\parts\\\\#1.stl>'{File}\t;{Out}"}),
    TraceCaseName);

// The caller supplies the pushed bytes, the File action and the closing blank, because bare and
// quoted names order them differently.
std::string StockFile(const std::string& annotatedName) {
    return "STOCKFILE{CreateFileStock} " + annotatedName + ";{Out}";
}

TEST(FileNameBytes, BareNameTakesEveryAllowedByte) {
    // Starting with an allowed first byte puts the quote, which the loop adds later, inside the
    // name, where it does not open a quoted one.
    std::string name = "!";
    // The counter is an int because an unsigned char would wrap from 0xFF to 0 and never end the
    // loop.
    for (int b = 0x21; b <= 0xFF; ++b)
        if (b != ';' && b != 0x7F)
            name += char(b);
    // The name contains <, >, { and }, which also serve as marks in the annotated text, so it must
    // go through Escaped.
    ExpectTrace(StockFile("<" + Escaped(name) + "> {File}"));
}

// One statement per line, one line per first byte.
TEST(FileNameBytes, BareNameBeginsWithEveryAllowedFirstByte) {
    std::string statements;
    // The quote is skipped as well, which leaves 220 statements, each with a name of one byte.
    for (int b = 0x21; b <= 0xFF; ++b)
        if (b != ';' && b != 0x7F && b != '\'')
            statements += StockFile("<" + Escaped(std::string(1, char(b))) + "> {File}") + "\n";
    ExpectTrace(statements);
}

TEST(FileNameBytes, QuotedNameTakesEveryAllowedByte) {
    std::string name;
    // Starts at 0x20, one lower than for bare names, because a space may stand between quotes; the
    // semicolon is included too.
    for (int b = 0x20; b <= 0xFF; ++b)
        if (b != '\'' && b != 0x7F)
            name += char(b);
    // The blank after the action is needed because a semicolon may not touch the closing quote.
    ExpectTrace(StockFile("'<" + Escaped(name) + ">'{File} "));
}

TEST(CommentBytes, CommentTakesEveryAllowedByte) {
    std::string comment = "#";
    for (int b = 0x20; b <= 0xFF; ++b)
        if (b != 0x7F)
            comment += char(b);
    // The CUT behind the line feed shows that the comment ended there and that a statement can
    // begin again.
    ExpectTrace(Escaped(comment + "\n") + "CUT{CreateLinearCut} ;{Out}");
}

} // namespace
} // namespace CalvexUtil::tests
