// What generated tables accept and which actions they fire on which byte: read back through
// the independent table reader, and stepped through the system's own scanner.
#include <gtest/gtest.h>

#include "GrammarTestSupport.h"
#include "build-tools/hbGrammarDescription.h"

namespace buildtools::tests {
namespace {

// The input is a std::string because one case contains a zero byte, which a plain C string would
// end at.
struct ScanCase {
    const char* name;
    std::string input;
    const char* trace;  // "index{actions} ... error@index", see RunTable
};

// Must stay in the namespace of ScanCase for GoogleTest to find it.
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class SampleGrammarScan : public testing::TestWithParam<ScanCase> {};

// Generates the sample table on first use and keeps it for the rest of the run. Being inside a
// function, the file is read when a test asks for it, not during static initialization, where an
// exception would end the program.
const std::vector<uint8_t>& SampleBytes() {
    static const std::vector<uint8_t> bytes =
        GenerateGrammarTable(ReadGrammarDescription(TestDataPath("sample.grammar"))).table;
    return bytes;
}

// The unpacked table is static too, so it is read once for all cases in this process.
TEST_P(SampleGrammarScan, FiresAtTheIntendedBytes) {
    static const ReadTable table = ReadTableBytes(SampleBytes());
    EXPECT_EQ(RunTable(table, GetParam().input), GetParam().trace);
}

// Takes the same bytes and the same expected trace as the test above, so the independent reader
// and the system's scanner have to agree on each case.
TEST_P(SampleGrammarScan, ThroughTheScanner) {
    EXPECT_EQ(RunScanner(SampleBytes(), GetParam().input), GetParam().trace);
}

// Indices count bytes from 0. In "MOVE X 10 Y -2 ;" the blank at 4 fires CreateMove, the digits at
// 7 and 8 fire Push, and the blank at 9 ends the number and fires GetNumber, then SetX. That is
// why "MOVE X 1;" fails at 8: the semicolon stands where that blank is needed. A trace without an
// error mark says that no byte was refused, not that the input was complete; EmptyInput passes
// with an empty trace.
const ScanCase kSampleCases[] = {
    {"MoveFiresOnTheBlankAfterIt", "MOVE X 10 Y -2 ;",
     "4{CreateMove} 7{Push} 8{Push} 9{GetNumber SetX} 12{Push} 13{Push} 14{GetNumber SetY} 15{Output}"},
    {"LongerKeywordFiresOnItsLastLetter", "MOVEFAST ;", "7{CreateMoveFast} 9{Output}"},
    {"MoveWithoutOptions", "MOVE ;", "4{CreateMove} 5{Output}"},
    {"SemicolonRightAfterKeyword", "MOVE;", "error@4"},
    {"SemicolonRightAfterNumber", "MOVE X 1;", "4{CreateMove} 7{Push} error@8"},
    {"UnknownKeywordContinuation", "MOVEF ;", "error@5"},
    {"LowerCaseKeyword", "move ;", "error@0"},
    {"OptionGivenTwice", "MOVE X 1 X 2 ;", "4{CreateMove} 7{Push} 8{GetNumber SetX} 11{Push} 12{GetNumber SetX} 13{Output}"},
    {"AnyBlanksAndLineBreaks", "MOVE\tX\r\n1\n;", "4{CreateMove} 8{Push} 9{GetNumber SetX} 10{Output}"},
    {"StatementRightAfterSemicolon", "MOVE ;MOVE ;", "4{CreateMove} 5{Output} 10{CreateMove} 11{Output}"},
    {"BareName", "LOAD a/b.x ;", "5{Push} 6{Push} 7{Push} 8{Push} 9{Push} 10{GetName SetName} 11{Output}"},
    {"BareNameHoldsQuoteAfterFirstByte", "LOAD a' ;", "5{Push} 6{Push} 7{GetName SetName} 8{Output}"},
    {"BareNameEndingInSemicolon", "LOAD x;", "5{Push} error@6"},
    {"QuotedNameWithBlankAndSemicolon", "LOAD 'a b;' ;",
     "6{Push} 7{Push} 8{Push} 9{Push} 10{GetName SetName} 12{Output}"},
    {"QuotedNameNeedsBlankAfterIt", "LOAD 'x';", "6{Push} 7{GetName SetName} error@8"},
    {"QuotedNameWithUtf8Bytes", "LOAD '\xC3\xA9' ;", "6{Push} 7{Push} 8{GetName SetName} 10{Output}"},
    {"EmptyQuotedName", "LOAD '' ;", "error@6"},
    {"CommentThenStatement", "# note\nMOVE ;", "11{CreateMove} 12{Output}"},
    {"EmptyComment", "#\n", "error@1"},
    {"TabInComment", "#a\tb\n", "error@2"},
    {"DeleteByteInName", "LOAD a\x7F ;", "5{Push} error@6"},
    {"ZeroByte", std::string("MOVE ;\0", 7), "4{CreateMove} 5{Output} error@6"},
    {"EmptyInput", "", ""},
};

// Both tests of the suite run once per entry, named after the entry, so names must be unique and
// free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Sample, SampleGrammarScan, testing::ValuesIn(kSampleCases),
                         [](const testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

// Small grammars, each pinning one rule of where actions fire.
struct GrammarCase {
    const char* name;
    const char* description;
    // May contain a zero byte, so such a case passes the length explicitly, as in
    // std::string("\0\x80", 2).
    std::string input;
    const char* trace;
};

void PrintTo(const GrammarCase& c, std::ostream* os) { *os << c.name; }

class ActionPlacement : public testing::TestWithParam<GrammarCase> {};

// Generates a table for each case, since here the description changes along with the input.
TEST_P(ActionPlacement, FiresAtTheIntendedBytes) {
    const ReadTable table = ReadTableBytes(GenerateFromText(GetParam().description).table);
    EXPECT_EQ(RunTable(table, GetParam().input), GetParam().trace);
}

// Generates the table again from the description; the two tests share no state and can run alone
// or in any order.
TEST_P(ActionPlacement, ThroughTheScanner) {
    EXPECT_EQ(RunScanner(GenerateFromText(GetParam().description).table, GetParam().input), GetParam().trace);
}

// In ListOnRuleAppendsToItsLastByte, "12 x" fires P on both digits. The blank at 2 ends rule n and
// fires the rule's own G, then the S attached where n is used. The SharedPrefix cases give one
// grammar two inputs: after STOCK the next byte decides, a blank at 5 firing A, while CUBE leads
// on to B at 8. HighBytesAndZero covers byte values at both ends of the range, which go wrong if a
// byte is handled as a signed char or as the end of a string.
const GrammarCase kPlacementCases[] = {
    {"StringFiresOnItsLastByte", "actions A; rule r = \"abc\"{A} 'x'; start r;", "abcx", "2{A}"},
    {"RepeatedAtomFiresOnEachByte", "actions A; rule r = 'a'{A}+ ';'; start r;", "aaa;", "0{A} 1{A} 2{A}"},
    {"OuterListAfterInnerList", "actions A B; rule r = (\"ab\"{A}){B} 'x'; start r;", "abx", "1{A B}"},
    {"ListOnRuleAppendsToItsLastByte",
     "actions P G S; rule n = [0x30..0x39]{P}+ ' '{G}; rule r = n{S} 'x'; start r;", "12 x",
     "0{P} 1{P} 2{G S}"},
    {"ChoiceFiresOnWhicheverBranchEnds", "actions A; rule r = (\"ab\" | \"cde\"){A} ';'; start r;", "cde;", "2{A}"},
    {"OptionalTailDecidedByNextByte",
     "actions A B; rule r = 'k' ('x'{A} 'y' | 'z'{B}) ';'; start r;", "kz;", "1{B}"},
    {"SharedPrefixMerged", "actions A B; rule r = \"STOCK\" ' '{A} | \"STOCKCUBE\"{B}; start r;",
     "STOCKCUBE", "8{B}"},
    {"SharedPrefixShortForm", "actions A B; rule r = \"STOCK\" ' '{A} | \"STOCKCUBE\"{B}; start r;",
     "STOCK ", "5{A}"},
    {"SeveralActionsInOrder", "actions C B A; rule r = 'x'{A B C}; start r;", "x", "0{A B C}"},
    {"StopsAtTheFirstByteNotAllowed", "actions A; rule r = ('a'{A})*; start r;", "aba", "0{A} error@1"},
    {"EndOfGrammarRefusesMore", "actions A; rule r = 'a'{A}; start r;", "aa", "0{A} error@1"},
    {"HighBytesAndZero", "actions A; rule r = (0x00 | 0xFF){A} 0x80; start r;", std::string("\0\x80", 2), "0{A}"},
};

// The prefix Small keeps these apart from the Sample cases in test names and filters.
INSTANTIATE_TEST_SUITE_P(Small, ActionPlacement, testing::ValuesIn(kPlacementCases),
                         [](const testing::TestParamInfo<GrammarCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace buildtools::tests
