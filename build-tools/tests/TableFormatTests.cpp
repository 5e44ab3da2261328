// The written bytes against the table layout: header, error and end state, classes,
// counts, the packed form, the output-list limit and the debug-symbol file.
#include <gtest/gtest.h>

#include <set>

#include "GrammarTestSupport.h"
#include "build-tools/hbGrammarDescription.h"

namespace buildtools::tests {
namespace {

GrammarTable SampleTable() {
    return GenerateGrammarTable(ReadGrammarDescription(TestDataPath("sample.grammar")));
}

TEST(TableFormat, HeaderCountsAndStatesOfTheSample) {
    const GrammarTable generated = SampleTable();
    const ReadTable table = ReadTableBytes(generated.table);
    EXPECT_EQ(table.stateCount, generated.stateCount);
    EXPECT_EQ(table.start, 0u);
    EXPECT_EQ(table.error, table.stateCount - 2);
    EXPECT_EQ(table.end, table.stateCount - 1);
    EXPECT_EQ(table.transitionCount, generated.transitionCount);
    EXPECT_EQ(table.outputEntryCount, generated.outputEntryCount);
    EXPECT_EQ(table.extraClasses.size(), generated.extraClassCount);
    EXPECT_EQ(table.symbols, (std::vector<std::string>{"{CreateMove}", "{CreateMoveFast}", "{Push}", "{GetNumber}",
                                                       "{SetX}", "{SetY}", "{GetName}", "{SetName}", "{Output}"}));

    // The error state is the target and the source of no transition, and so is the end state.
    EXPECT_FALSE(table.transitionTargets[table.error]);
    EXPECT_FALSE(table.transitionSources[table.error]);
    EXPECT_FALSE(table.transitionTargets[table.end]);
    EXPECT_FALSE(table.transitionSources[table.end]);
    for (uint32_t b = 0; b < 256; ++b) {
        EXPECT_EQ(table.next[table.error * 256 + b], table.error);
        EXPECT_TRUE(table.outputs[table.error * 256 + b].empty());
    }
    // Every other state is reached (the start state by being the start).
    for (uint32_t s = 1; s < table.error; ++s)
        EXPECT_TRUE(table.transitionTargets[s]) << "state " << s;
}

TEST(TableFormat, ExtraClassesAreDistinctSetsOfSeveralBytes) {
    const ReadTable table = ReadTableBytes(SampleTable().table);
    std::set<std::vector<uint8_t>> seen;
    for (const std::vector<uint8_t>& bytes : table.extraClasses) {
        EXPECT_GT(bytes.size(), 1u);
        EXPECT_TRUE(std::is_sorted(bytes.begin(), bytes.end()));
        EXPECT_TRUE(seen.insert(bytes).second);
    }
}

TEST(TableFormat, PackedCountsAgreeWithAnIndependentPacking) {
    const GrammarTable generated = SampleTable();
    const PackedCounts packed = Pack(ReadTableBytes(generated.table));
    EXPECT_EQ(packed.distinctOutputLists, generated.distinctOutputLists);
    EXPECT_EQ(packed.nonUniformBlocks, generated.nonUniformBlocks);
    // CreateMove, CreateMoveFast, Push, GetNumber SetX, GetNumber SetY, GetName SetName,
    // Output, and the empty list.
    EXPECT_EQ(generated.distinctOutputLists, 8u);
}

TEST(TableFormat, GeneratingTwiceGivesTheSameBytes) {
    EXPECT_EQ(SampleTable().table, SampleTable().table);
    EXPECT_EQ(SampleTable().debugSymbols, SampleTable().debugSymbols);
}

struct MinimalCase {
    const char* name;
    const char* description;
    uint32_t stateCount;  // error and end state included
};

void PrintTo(const MinimalCase& c, std::ostream* os) { *os << c.name; }

class Minimisation : public testing::TestWithParam<MinimalCase> {};

TEST_P(Minimisation, KeepsOnlyDistinguishableStates) {
    EXPECT_EQ(GenerateFromText(GetParam().description).stateCount, GetParam().stateCount);
}

const MinimalCase kMinimalCases[] = {
    // start, after a or c, after b, after x (nothing more allowed), error, end
    {"SameFutureMerged", "rule r = (\"ab\" | \"cb\") 'x'; start r;", 6},
    // start, after a, after c (b fires differently), after ab or cb, error, end
    {"DifferentActionsKeptApart", "actions A B; rule r = 'a' 'b'{A} | 'c' 'b'{B}; start r;", 6},
    // before and after "ab" the same: two states
    {"LoopClosesOnItself", "rule r = (\"ab\")* | ('a' 'b')*; start r;", 4},
    // start, 3 after one letter, 3 after two, then one state each for the word, ';' and ";;"
    {"LongSharedSuffix", "rule r = (\"one\" | \"two\" | \"six\") \";;\"; start r;", 12},
};

INSTANTIATE_TEST_SUITE_P(Cases, Minimisation, testing::ValuesIn(kMinimalCases),
                         [](const testing::TestParamInfo<MinimalCase>& info) { return std::string(info.param.name); });

TEST(TableFormat, At256OutputListsTheTableIsWritten) {
    const GrammarTable table = GenerateFromText(DescriptionWithLists(255));
    EXPECT_EQ(table.distinctOutputLists, 256u);
    EXPECT_EQ(Pack(ReadTableBytes(table.table)).distinctOutputLists, 256u);
}

TEST(TableFormat, MoreThan256OutputListsAreRefused) {
    EXPECT_EQ(GenerationError(DescriptionWithLists(256)),
              "test.grammar: the grammar fires 256 different action lists; the scanner numbers them in one "
              "byte, so at most 255 besides the empty list");
}

TEST(DebugSymbols, NamesEveryByteAndState) {
    const GrammarTable generated = SampleTable();
    const DebugSymbols symbols = ReadDebugSymbols(generated.debugSymbols);
    ASSERT_EQ(symbols.byteNames.size(), 256u);
    EXPECT_EQ(symbols.byteNames['A'], "'A'");
    EXPECT_EQ(symbols.byteNames[' '], "' '");
    EXPECT_EQ(symbols.byteNames['\n'], "'\\n'");
    EXPECT_EQ(symbols.byteNames[0], "0x00");
    EXPECT_EQ(symbols.byteNames[0xFF], "0xFF");
    ASSERT_EQ(symbols.stateNames.size(), generated.stateCount);
    EXPECT_EQ(symbols.stateNames[generated.errorState], "error");
    EXPECT_EQ(symbols.stateNames[generated.endState], "end");
    EXPECT_EQ(symbols.stateNames[0].rfind("start in ", 0), 0u) << symbols.stateNames[0];

    // A state is named after a shortest input that reaches it and the places it expects next.
    const ReadTable table = ReadTableBytes(generated.table);
    uint32_t state = table.start;
    for (char c : std::string("MOVE X"))
        state = table.next[state * 256 + uint8_t(c)];
    // (a tab comes before a space in the search, so the shortest input has a tab)
    EXPECT_EQ(symbols.stateNames[state].rfind("\"MOVE\\tX\" in gap ", 0), 0u) << symbols.stateNames[state];
}

} // namespace
} // namespace buildtools::tests
