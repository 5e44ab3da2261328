// Descriptions in which one byte at one place would have to fire two different action
// lists are refused: the message shows a shortest input that leads there, the byte, both
// lists and where each comes from.
#include <gtest/gtest.h>

#include "GrammarTestSupport.h"

namespace buildtools::tests {
namespace {

struct ConflictCase {
    const char* name;
    const char* description;
    std::vector<std::string> parts;  // the message holds each of them
};

void PrintTo(const ConflictCase& c, std::ostream* os) { *os << c.name; }

class Conflict : public testing::TestWithParam<ConflictCase> {};

TEST_P(Conflict, IsRefused) {
    const std::string message = GenerationError(GetParam().description);
    EXPECT_NE(message, "(no error)");
    for (const std::string& part : GetParam().parts)
        EXPECT_NE(message.find(part), std::string::npos) << "missing \"" << part << "\" in: " << message;
}

const ConflictCase kConflicts[] = {
    {"KeywordThatStartsALongerOne",
     "actions M F;\nrule r = \"MOVE\"{M} ' ' | \"MOVEFAST\"{F};\nstart r;",
     {"ambiguous actions: after the input \"MOV\" the byte 'E' would fire", "{M} (test.grammar:2:14 in rule r",
      "no action (test.grammar:2:30 in rule r)"}},
    {"LastByteOfARepetition", "actions A;\nrule r = 'a'+{A} 'b';\nstart r;",
     {"after the input \"\" the byte 'a' would fire", "{A}", "no action"}},
    {"SameFirstByteDifferentActions", "actions A B;\nrule r = 'x'{A} '1' | 'x'{B} '2';\nstart r;",
     {"the byte 'x' would fire", "{A}", "{B}"}},
    {"OverlappingNameForms",
     "actions P;\nclass n = 0x21..0x7E;\nrule r = ' ' (n{P}+ ' ' | '\\'' n+ '\\'');\nstart r;",
     {"after the input \" \" the byte '\\'' would fire {P}", "no action"}},
    {"InsideANamedRule",
     "actions A B;\nrule pair = 'k' ('v'{A} | 'v'{B} 'w');\nrule r = 'x' ' ' pair;\nstart r;",
     {"after the input \"x k\" the byte 'v'", "in rule pair (used at 3:18 in rule r)"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Conflict, testing::ValuesIn(kConflicts),
                         [](const testing::TestParamInfo<ConflictCase>& info) { return std::string(info.param.name); });

TEST(Conflict, SameActionsOnBothWaysAreNoConflict) {
    EXPECT_EQ(GenerationError("actions A;\nrule r = 'x'{A} '1' | 'x'{A} '2';\nstart r;"), "(no error)");
}

} // namespace
} // namespace buildtools::tests
