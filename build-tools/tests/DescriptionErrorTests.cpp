// Faults in a description are refused with the place and the reason.
#include <gtest/gtest.h>

#include "GrammarTestSupport.h"
#include "foundation/hbException.h"

namespace buildtools::tests {
namespace {

struct ErrorCase {
    const char* name;
    // A std::string and not a pointer like the other two fields, because one case builds its text
    // at run time with ManyActions and the case has to own it.
    std::string description;
    const char* message;  // expected start of the message
};

// GoogleTest finds this through argument-dependent lookup when it prints a parameter, so it has to
// stay in the namespace of ErrorCase. Without it a failing case would be shown as a dump of its
// bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class DescriptionError : public testing::TestWithParam<ErrorCase> {};

// A description that is accepted also fails here, since GenerationError then returns "(no error)",
// which matches none of the expected texts.
TEST_P(DescriptionError, IsRefusedWithPlaceAndReason) {
    const std::string message = GenerationError(GetParam().description);
    // Compares as many characters as the expected text has, so a message may go on after it. A
    // message shorter than that is returned whole by substr and compares unequal. The full message
    // is streamed out because the comparison alone would show the cut one.
    EXPECT_EQ(message.substr(0, std::string(GetParam().message).size()), GetParam().message) << message;
}

// Returns one statement declaring A0 to A(count-1) on a single line. For 257 the last name, A256,
// starts at column 1179: 7 characters for the keyword, 10 * 3 for A0 to A9, 90 * 4 for A10 to A99
// and 156 * 5 for A100 to A255 make 1177, then comes a blank.
std::string ManyActions(int count) {
    std::string text = "actions";
    for (int i = 0; i < count; ++i)
        text += " A" + std::to_string(i);
    return text + ";";
}

// Places are line:column, both counted from 1: in the first case foo starts at the 14th character.
// Some descriptions hold a second fault, and the expected text then also pins which one is
// reported. BackwardRange has no start statement either, and MoreThan256Actions fires none of its
// actions. Changing a blank in a description moves the expected column.
const ErrorCase kErrorCases[] = {
    {"UnknownName", "rule r = \"a\" foo; start r;", "test.grammar:1:14: unknown name foo"},
    {"UndeclaredAction", "actions A; rule r = 'a'{A B}; start r;",
     "test.grammar:1:24: action B is not declared"},
    {"ActionFiredNowhere", "actions A B;\nrule r = 'a'{A}; start r;",
     "test.grammar:1:11: action B is declared but fired nowhere"},
    {"ActionDeclaredTwice", "actions A A; rule r = 'a'{A}; start r;",
     "test.grammar:1:11: action A is declared twice (first at test.grammar:1:9)"},
    {"NameDefinedTwice", "class c = 'a';\nrule c = 'b'; start c;",
     "test.grammar:2:6: c is defined twice (first at test.grammar:1:7)"},
    {"RuleInsideItself", "rule r = 'a' r?; start r;", "test.grammar:1:14: rule r refers to itself (r -> r)"},
    {"RulesInsideEachOther", "rule a = 'x' b; rule b = 'y' a?; start a;",
     "test.grammar:1:30: rule a refers to itself (a -> b -> a)"},
    {"NoStart", "rule r = 'a';", "test.grammar: no start statement"},
    {"StartTwice", "rule r = 'a'; start r; start r;", "test.grammar:1:24: the start rule is named twice"},
    {"StartNamesAClass", "class c = 'a'; start c;", "test.grammar:1:22: the start rule c is not a rule"},
    {"EmptyClass", "class c = 'a' except 'a'; rule r = c; start r;", "test.grammar:1:7: class c holds no byte"},
    {"EmptyInlineClass", "rule r = ['a' except \"ab\"]; start r;", "test.grammar:1:10: this class holds no byte"},
    {"BackwardRange", "class c = 'z'..'a';", "test.grammar:1:11: the range 'z'..'a' runs backwards"},
    {"ByteAbove255", "rule r = 256; start r;", "test.grammar:1:10: a byte value is at most 255"},
    {"MalformedHex", "rule r = 0x4G; start r;", "test.grammar:1:10: malformed number \"0x4G\""},
    {"UnknownEscape", "rule r = \"a\\q\"; start r;", "test.grammar:1:12: unknown escape \\q"},
    {"ShortHexEscape", "rule r = '\\x4'; start r;", "test.grammar:1:11: \\x needs two hexadecimal digits"},
    {"UnclosedString", "rule r = \"abc;\nstart r;", "test.grammar:1:10: missing closing \""},
    {"SeveralBytesInCharacter", "rule r = 'ab'; start r;", "test.grammar:1:10: a character literal holds exactly one byte"},
    {"EmptyString", "rule r = \"\"; start r;", "test.grammar:1:10: an empty string matches nothing"},
    {"ClassUsedBeforeDefinition", "class a = b; class b = 'x';", "test.grammar:1:11: b is not a class defined before"},
    {"MissingSemicolon", "rule r = 'a'\nstart r;", "test.grammar:2:1: expected ';', found start"},
    {"MissingExpression", "rule r = ; start r;", "test.grammar:1:10: expected an expression, found ';'"},
    {"EmptyActionList", "rule r = 'a'{}; start r;", "test.grammar:1:13: an action list names at least one action"},
    {"StrayCharacter", "rule r = 'a' & 'b';", "test.grammar:1:14: unexpected character '&'"},
    {"KeywordAsName", "rule class = 'a';", "test.grammar:1:6: expected a rule name, found class"},
    {"ActionsOnNothing", "actions A; rule r = 'a'*{A} 'b'; start r;",
     "test.grammar:1:25: the actions {A} follow an expression that can match no byte"},
    {"ActionsOnOptional", "actions A; rule o = 'a'?; rule r = o{A} 'b'; start r;",
     "test.grammar:1:37: the actions {A} follow an expression that can match no byte"},
    {"MoreThan256Actions", ManyActions(257) + " rule r = 'a'; start r;",
     "test.grammar:1:1179: more than 256 actions"},
};

// The case name becomes the last part of the test's name, so it must be unique in the table and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DescriptionError, testing::ValuesIn(kErrorCases),
                         [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// Calls the file reader directly, because GenerationError takes the text itself and names it
// test.grammar. The expected message has the path but no line or column, as no text was read.
TEST(DescriptionFile, MissingFileIsNamed) {
    try {
        ReadGrammarDescription("/nonexistent/x.grammar");
        // FAIL returns from the test, so a missing exception can't pass unnoticed.
        FAIL() << "no error";
    } catch (const misc::hbException& e) {
        EXPECT_EQ(e.GetMessage().ToNarrow(), "/nonexistent/x.grammar: cannot open the grammar description");
    }
}

} // namespace
} // namespace buildtools::tests
