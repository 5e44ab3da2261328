// The generator as the build runs it: the embedded array and the copies written by
// hb_grammar_table, the C++ text of the embedding, and the program's failure path.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "GrammarTestSupport.h"
#include "build-tools/hbEmbeddedSource.h"
#include "build-tools/sampleGrammar.h"
#include "foundation/hbException.h"

namespace buildtools::tests {
namespace {

GrammarTable SampleTable() {
    return GenerateGrammarTable(ReadGrammarDescription(TestDataPath("sample.grammar")));
}

TEST(BuildIntegration, EmbeddedArrayHoldsTheGeneratedTable) {
    const std::vector<uint8_t> embedded(sampleGrammar, sampleGrammar + sampleGrammarSize);
    EXPECT_EQ(sizeof(sampleGrammar), sampleGrammarSize);
    EXPECT_EQ(embedded, SampleTable().table);
}

TEST(BuildIntegration, CopiesBesideTheProgramHoldTheTableAndTheDebugSymbols) {
    const GrammarTable table = SampleTable();
    EXPECT_EQ(ReadFileBytes(HB_GRAMMAR_BINARY_DIR "/sampleCopy.bin"), table.table);
    EXPECT_EQ(ReadFileBytes(HB_GRAMMAR_BINARY_DIR "/sampleGrammar.bin"), table.table);
    EXPECT_EQ(ReadFileBytes(HB_GRAMMAR_BINARY_DIR "/sampleDebugSymbols.bin"), table.debugSymbols);
}

TEST(EmbeddedSource, DeclaresAndDefinesTheArrayInItsNamespace) {
    const EmbeddedSource text = MakeEmbeddedSource(
        std::vector<uint8_t>{0x00, 0x01, 0xAB, 0xFF, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, "a::b::table",
        "table.h", "x.grammar");
    EXPECT_EQ(text.header,
              "#pragma once\n"
              "// Generated from x.grammar by hbGrammarTable; do not edit.\n"
              "#include <cstddef>\n\n"
              "namespace a::b {\n\n"
              "extern const unsigned char table[17];\n"
              "inline constexpr std::size_t tableSize = 17;\n\n"
              "} // namespace a::b\n");
    EXPECT_EQ(text.source,
              "// Generated from x.grammar by hbGrammarTable; do not edit.\n"
              "#include \"table.h\"\n\n"
              "namespace a::b {\n\n"
              "const unsigned char table[17] = {\n"
              "    0x00, 0x01, 0xab, 0xff, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c,\n"
              "    0x0d,\n"
              "};\n\n"
              "} // namespace a::b\n");
}

TEST(EmbeddedSource, NameWithoutNamespace) {
    const EmbeddedSource text = MakeEmbeddedSource({7}, "table", "t.h", "x.grammar");
    EXPECT_NE(text.header.find("\nextern const unsigned char table[1];\n"), std::string::npos);
    EXPECT_EQ(text.header.find("namespace"), std::string::npos);
}

TEST(EmbeddedSource, RefusesWhatIsNotACppName) {
    for (const char* name : {"", "a::", "::a", "1a", "a b", "a:b", "a-b"})
        EXPECT_THROW(MakeEmbeddedSource({1}, name, "t.h", "x.grammar"), misc::hbException) << name;
}

// A fresh folder of this process (tests of several builds may run at once).
std::filesystem::path FreshFolder(const std::string& name) {
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / (name + "." + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Runs the generator program; returns its exit status and fills its standard error.
int RunGenerator(const std::string& arguments, std::string& errors) {
    const std::string errorFile = (FreshFolder("hbGrammarTableErrors") / "stderr.txt").string();
    const int status = std::system((std::string(HB_GRAMMAR_TOOL) + " " + arguments + " 2>" + errorFile).c_str());
    std::ifstream in(errorFile);
    errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(GeneratorProgram, FaultyDescriptionWritesNothingAndSaysWhere) {
    const std::filesystem::path folder = FreshFolder("hbGrammarTableFault");
    std::ofstream(folder / "bad.grammar") << "actions A;\nrule r = 'a'+{A} 'a';\nstart r;\n";
    std::string errors;
    EXPECT_EQ(RunGenerator((folder / "bad.grammar").string() + " --table " + (folder / "out.bin").string(), errors),
              1);
    EXPECT_NE(errors.find("bad.grammar:2:10: ambiguous actions"), std::string::npos) << errors;
    EXPECT_FALSE(std::filesystem::exists(folder / "out.bin"));
    EXPECT_FALSE(std::filesystem::exists(folder / "out.bin.tmp"));
    std::filesystem::remove_all(folder);
}

TEST(GeneratorProgram, WritesEveryRequestedFile) {
    const std::filesystem::path folder = FreshFolder("hbGrammarTableRun");
    std::string errors;
    const std::string out = (folder / "sub" / "t.bin").string();
    const std::string symbols = (folder / "s.bin").string();
    ASSERT_EQ(RunGenerator(TestDataPath("sample.grammar") + " --table " + out + " --debug-symbols " + symbols, errors),
              0)
        << errors;
    EXPECT_EQ(ReadFileBytes(out), SampleTable().table);
    EXPECT_EQ(ReadFileBytes(symbols), SampleTable().debugSymbols);
    std::filesystem::remove_all(folder);
}

TEST(GeneratorProgram, RefusesIncompleteCommandLines) {
    std::string errors;
    EXPECT_EQ(RunGenerator("", errors), 2);
    EXPECT_EQ(RunGenerator(TestDataPath("sample.grammar"), errors), 2);
    EXPECT_NE(errors.find("nothing to write"), std::string::npos) << errors;
    EXPECT_EQ(RunGenerator(TestDataPath("sample.grammar") + " --embed a::b --table x.bin", errors), 2);
    EXPECT_EQ(RunGenerator(TestDataPath("sample.grammar") + " --table", errors), 2);
}

} // namespace
} // namespace buildtools::tests
