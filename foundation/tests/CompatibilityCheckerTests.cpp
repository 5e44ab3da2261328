/*
 * Checks the comparison between the build settings recorded in a library and those of the code
 * that uses it. Most tests build a checker from a made-up record and a revision, pass it slightly
 * different settings, and compare the report text word for word. Whether a message was already
 * shown is remembered for the whole process, so tests that print run in a forked child whose
 * standard error is captured, and the test process keeps its clean state. The last test runs a
 * separate program to see the check at start-up.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/hbCompatibilityCheck.h"
#include "foundation/hbCompatibilityChecker.h"

using misc::hbBuildSettings;
using misc::hbCompatibilityChecker;

namespace {

// The first three values are the iterator debugging settings; then come the compiler version, the
// debug flag and the sizes of string, vector and iterator. Tests copy this record and change
// single fields, so each changed field accounts for one block of the report.
const hbBuildSettings kRecord = {0, 0, 0, 1800, 0, 32, 24, 8};
const char kClosing[] =
    "Make sure you are not mixing debug and release DLLs or Assemblies.\n"
    "Please contact Tessaron Support if you need advice on how to resolve the incompatibilities, thank you!";

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // Moving on by one character also counts overlapping matches: "aa" is found twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Runs f in a child process and returns what it wrote to standard error.
template <class F>
std::string StandardErrorOfChild(F&& f) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return "pipe failed";
    pid_t child = fork();
    // The child sends its standard error into the pipe. Whatever f changes in memory stays in the
    // child, including the record that a message was shown.
    if (child == 0) {
        dup2(pipeEnds[1], 2);
        close(pipeEnds[0]);
        f();
        // Leaves without exit handlers or flushing stdio buffers, which the child inherited from
        // the test process and would otherwise write out a second time.
        _exit(0);
    }
    // The parent's copy of the write end must be closed before reading, because read reports the
    // end only once no writer is left.
    close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    // Waiting comes after the pipe is drained. A child with more output than the pipe holds would
    // block in its write, and waiting first would then never end.
    waitpid(child, &status, 0);
    return text;
}

} // namespace

TEST(CompatibilityChecker, ThisBuildMatchesAndTheStartUpCheckOfThisFileWasSilent) {
    hbCompatibilityChecker library;
    EXPECT_EQ(library.GetLibrarySettings(), HB_BUILD_SETTINGS_OF_THIS_FILE);
    EXPECT_EQ(library.GetRevision(), 498535);
    EXPECT_EQ(library.GetLibrarySettings().stringSize, 32);
    EXPECT_EQ(library.GetLibrarySettings().vectorSize, 24);
    EXPECT_EQ(library.GetLibrarySettings().iteratorSize, 8);
    EXPECT_FALSE(library.GetShowOnce());
    // This holds only while no test reports a mismatch inside the test process itself.
    EXPECT_FALSE(misc::WasMismatchMessageShown());
}

// Four-digit numbers are looked up as Visual Studio versions, and one without an entry, such as
// 1910, is unknown. Six-digit numbers are split in pairs: 130301 gives 13, 03 and 01, shown as GCC
// 13.3.1.
TEST(CompatibilityChecker, CompilerVersionNames) {
    struct Case {
        int32_t version;
        const char* name;
    } cases[] = {
        {1200, "Visual Studio 6.0"}, {1310, "Visual Studio 7.1"}, {1800, "Visual Studio 12.0 (VS 2013)"},
        {1900, "Visual Studio 14.0 (VS 2015)"}, {1910, "Unknown Version"}, {0, "Unknown Version"},
        {120200, "GCC 12.2.0"}, {130301, "GCC 13.3.1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(misc::GetCompilerVersionName(c.version), c.name) << c.version;
}

TEST(CompatibilityChecker, ReportHoldsTheDifferingBlocksInOrder) {
    hbCompatibilityChecker record(kRecord, 498535);
    hbBuildSettings yours = kRecord;
    // The vector size is changed first but reported second: the order of the blocks is fixed by
    // the report, not by the caller. The revision given above equals the expected one, so it adds
    // no block.
    yours.vectorSize = 32;
    yours.debug = 1;
    EXPECT_EQ(record.MismatchReport(yours), std::string("DEBUG / RELEASE Mismatch!\n"
                                                        "Your configuration is: DEBUG, Tessaron compiled as: RELEASE\n\n"
                                                        "Size of vector<double> Mismatch!\n"
                                                        "Your setting: 32, Tessaron compiled value: 24\n\n") +
                                                kClosing);
}

// All eight settings and the revision differ here, which fixes the complete order and shows that
// the closing text comes once, after the last block.
TEST(CompatibilityChecker, EveryBlockWithTheRevisionLast) {
    hbCompatibilityChecker record(kRecord, 1);
    hbBuildSettings yours = {2, 1, 1, 120200, 1, 8, 40, 16};
    EXPECT_EQ(record.MismatchReport(yours),
              std::string("Visual Studio Version Mismatch!\n"
                          "Your compiler: GCC 12.2.0, Tessaron compiled with: Visual Studio 12.0 (VS 2013)\n\n"
                          "DEBUG / RELEASE Mismatch!\nYour configuration is: DEBUG, Tessaron compiled as: RELEASE\n\n"
                          "_ITERATOR_DEBUG_LEVEL Mismatch!\nYour setting: 2, Tessaron compiled value: 0\n\n"
                          "_SECURE_SCL Mismatch!\nYour setting: 1, Tessaron compiled value: 0\n\n"
                          "_HAS_ITERATOR_DEBUGGING Mismatch!\nYour setting: 1, Tessaron compiled value: 0\n\n"
                          "Size of string Mismatch!\nYour setting: 8, Tessaron compiled value: 32\n\n"
                          "Size of vector<double> Mismatch!\nYour setting: 40, Tessaron compiled value: 24\n\n"
                          "Size of vector<double>::iterator Mismatch!\nYour setting: 16, Tessaron compiled value: 8\n\n"
                          "Revision of Tessaron-Library Mismatch! (Not critical)\nExpected: 498535, Tessaron compiled "
                          "with: 1\n\n") +
                  kClosing);
}

// The comparison uses the raw values, so 7 against 0 is a mismatch, while the text calls only the
// value 1 DEBUG. Both sides therefore read RELEASE.
TEST(CompatibilityChecker, ADebugFlagOtherThanOneIsRelease) {
    hbBuildSettings odd = kRecord;
    odd.debug = 7;
    hbCompatibilityChecker record(odd, 498535);
    hbBuildSettings yours = kRecord;
    std::string expected = "DEBUG / RELEASE Mismatch!\nYour configuration is: RELEASE, Tessaron compiled as: RELEASE\n\n";
    EXPECT_EQ(record.MismatchReport(yours), expected + kClosing);
}

// A different revision alone does not cause a message; it appears only in a report that the
// settings have caused.
TEST(CompatibilityChecker, OnlyTheRevisionDifferingShowsNothing) {
    std::string written = StandardErrorOfChild([] {
        hbCompatibilityChecker record(kRecord, 1);
        record.Check(kRecord);
    });
    EXPECT_EQ(written, "");
}

TEST(CompatibilityChecker, AMismatchIsReportedOncePerProcessAndTheProgramGoesOn) {
    std::string written = StandardErrorOfChild([] {
        hbBuildSettings yours = kRecord;
        yours.stringSize = 8;
        for (int file = 0; file < 3; ++file) {
            // Each round makes a new checker, so the memory of the first message has to lie
            // outside the object. Three mismatches with show-once set give one message.
            hbCompatibilityChecker record(kRecord, 498535);
            record.SetShowOnce(true);
            record.Check(yours);
        }
    });
    EXPECT_EQ(Count(written, "Incompatible Tessaron-Version!\n"), 1u) << written;
    EXPECT_NE(written.find("Size of string Mismatch!\nYour setting: 8, Tessaron compiled value: 32\n\n"),
              std::string::npos);
    EXPECT_NE(written.find(kClosing), std::string::npos);
}

TEST(CompatibilityChecker, WithoutShowOnceEveryMismatchIsReported) {
    std::string written = StandardErrorOfChild([] {
        hbBuildSettings yours = kRecord;
        // 1234 is not in the list of versions, so the report names it as unknown.
        yours.compilerVersion = 1234;
        for (int file = 0; file < 2; ++file) {
            hbCompatibilityChecker record(kRecord, 498535);
            record.Check(yours);
        }
    });
    EXPECT_EQ(Count(written, "Your compiler: Unknown Version, Tessaron compiled with: Visual Studio 12.0 (VS 2013)"),
              2u)
        << written;
}

TEST(CompatibilityChecker, AProgramBuiltWithOtherLibrarySettingsReportsOnceAtStartUp) {
    // popen captures standard output only, so the shell joins standard error to it.
    std::string command = std::string(HB_COMPATIBILITY_PROBE) + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, got);
    // Exit code 0 shows that a mismatch is reported without stopping the program.
    int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_EQ(Count(output, "Incompatible Tessaron-Version!\n"), 1u) << output;
    // The closing text follows the second block directly, which proves that no other setting was
    // reported.
    EXPECT_NE(output.find("_ITERATOR_DEBUG_LEVEL Mismatch!\nYour setting: 1, Tessaron compiled value: 0\n\n"
                          "_SECURE_SCL Mismatch!\nYour setting: 1, Tessaron compiled value: 0\n\n"
                          "Make sure"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("started\n"), std::string::npos) << output;
    // The report is kept for the program's start-up, which asks whether to go on.
    EXPECT_NE(output.find("recorded report:\n_ITERATOR_DEBUG_LEVEL Mismatch!\n"), std::string::npos) << output;
}
