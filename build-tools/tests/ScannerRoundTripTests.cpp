// Generated tables through the system's table loader and scanner: the packed form's counts,
// the embedded table and the file copies beside the program, and the debug names in the
// scanner's syntax-error report.
#include <gtest/gtest.h>

#include "GrammarTestSupport.h"
#include "build-tools/hbGrammarDescription.h"
#include "build-tools/sampleGrammar.h"
#include "foundation/hbTextConversion.h"
#include "foundation/scanner/hbMemoryStream.h"
#include "foundation/scanner/hbOptimizedOutputFSMSpecification.h"
#include "foundation/scanner/hbSyntaxChecker.h"

namespace buildtools::tests {
namespace {

GrammarTable SampleTable() {
    return GenerateGrammarTable(ReadGrammarDescription(TestDataPath("sample.grammar")));
}

// The loader's view of a table against what the generator wrote and expects of the packing.
void ExpectLoadsWithCounts(const GrammarTable& generated) {
    imemstream stream(generated.table.data(), generated.table.size());
    misc::hbScannerTable loaded;
    loaded.LoadOptimized(stream);
    const ReadTable independent = ReadTableBytes(generated.table);

    EXPECT_EQ(loaded.stateCount, generated.stateCount);
    EXPECT_EQ(loaded.startState, generated.startState);
    EXPECT_EQ(loaded.endState, generated.endState);
    EXPECT_EQ(loaded.errorState, generated.errorState);
    EXPECT_EQ(loaded.symbolCount, generated.symbolCount);
    EXPECT_EQ(loaded.symbolNames, independent.symbols);
    EXPECT_EQ(loaded.blocks.size(), std::size_t(generated.stateCount) * 16);
    EXPECT_EQ(loaded.subBlocks.size(), generated.nonUniformBlocks);
    EXPECT_EQ(loaded.distinctOutputLists.size(), generated.distinctOutputLists);
    EXPECT_TRUE(loaded.distinctOutputLists.at(0).empty());

    // Each (state, byte) entry is named once, so the entry counts are those of the table.
    uint32_t entries = 0, outputEntries = 0;
    for (std::size_t i = 0; i < independent.next.size(); ++i) {
        entries += independent.next[i] != independent.error ? 1 : 0;
        outputEntries += independent.outputs[i].empty() ? 0 : 1;
    }
    EXPECT_EQ(loaded.transitionEntryCount, entries);
    EXPECT_EQ(loaded.outputEntryCount, outputEntries);
}

TEST(ScannerRoundTrip, SampleLoadsWithThePackedFormsCounts) {
    ExpectLoadsWithCounts(SampleTable());
}

TEST(ScannerRoundTrip, SmallGrammarsLoadWithThePackedFormsCounts) {
    for (const char* description : {
             "rule r = 'a'; start r;",
             "actions A; rule r = ([0x00..0xFF except 'x']{A})*; start r;",
             "actions A B; rule r = (\"STOCK\" ' '{A} | \"STOCKCUBE\"{B} | ' ')*; start r;",
         }) {
        SCOPED_TRACE(description);
        ExpectLoadsWithCounts(GenerateFromText(description));
    }
}

TEST(ScannerRoundTrip, TableWith256OutputListsLoads) {
    const GrammarTable generated = GenerateFromText(DescriptionWithLists(255));
    ExpectLoadsWithCounts(generated);
    EXPECT_EQ(RunScanner(generated.table, "k\xFE"), "1{A15 A14}");
}

TEST(ScannerRoundTrip, EmbeddedTableDrivesTheScanner) {
    imemstream stream(sampleGrammar, sampleGrammarSize);
    misc::hbScannerTable loaded;
    loaded.LoadOptimized(stream);
    EXPECT_EQ(loaded.stateCount, SampleTable().stateCount);
    const std::vector<uint8_t> bytes(sampleGrammar, sampleGrammar + sampleGrammarSize);
    EXPECT_EQ(RunScanner(bytes, "LOAD 'a' ;"), "6{Push} 7{GetName SetName} 9{Output}");
}

// Keeps the default syntax-error report, which prints the debug names.
class ReportingChecker : public misc::hbSyntaxChecker {
public:
    using hbSyntaxChecker::hbSyntaxChecker;
};

TEST(ScannerRoundTrip, FileCopiesReplaceTheEmbeddedTableAndNameStatesInReports) {
    ReportingChecker checker(misc::NarrowToWide(HB_GRAMMAR_BINARY_DIR "/sampleCopy.bin", -1),
                             misc::NarrowToWide(HB_GRAMMAR_BINARY_DIR "/sampleDebugSymbols.bin", -1));
    EXPECT_EQ(checker.stateCount, SampleTable().stateCount);
    EXPECT_TRUE(checker.RegisterFunction("CreateMove", [](misc::hbFunctionalAsciiFSM&) {}));
    testing::internal::CaptureStdout();
    for (char c : std::string("MOVE\nZ"))
        checker.Step(static_cast<uint8_t>(c));
    const std::string report = testing::internal::GetCapturedStdout();
    EXPECT_NE(report.find("\tUnexpected symbol at: 1:1\n"), std::string::npos) << report;
    // From state: a shortest input reaching it (a tab sorts before a space and the line feed)
    // and the description places it expects next.
    EXPECT_NE(report.find("\n\"MOVE\\t\" in move 18:38, options 15:19, "), std::string::npos) << report;
    EXPECT_NE(report.find(" -> 'Z' -> error\n"), std::string::npos) << report;
}

} // namespace
} // namespace buildtools::tests
