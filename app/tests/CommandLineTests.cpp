/*
 * Checks how command line arguments become a file to open, a play flag and diagnostic lines. Parse
 * walks the arguments in order, and a later path replaces an earlier one.
 */
#include <gtest/gtest.h>

#include "app/hbCommandLine.h"
#include "app/tests/support/hbScriptedHosts.h"

// The argument after -file is taken as the path even if it starts with a dash, but "play" in that
// place counts twice: it names the file and sets the play flag. Flags are matched with their exact
// case.
TEST(CommandLineTest, ArgumentsSetTheFileAndPlay) {
    const std::wstring sample = apptest::SamplesFolder() + L"milling-3axis.nc";
    const std::wstring missing = apptest::SamplesFolder() + L"missing.nc";
    struct Case {
        const char* name;
        std::vector<std::wstring> arguments;
        std::wstring fileToOpen;
        bool play;
    };
    const Case cases[] = {
        {"play", {L"play"}, L"", true},
        {"-play", {L"-play"}, L"", true},
        {"PLAY is a plain argument", {L"PLAY"}, L"PLAY", false},
        {"-PLAY is another flag", {L"-PLAY"}, L"", false},
        {"-file path play", {L"-file", sample, L"play"}, sample, true},
        {"-file last", {L"-file"}, L"", false},
        {"-file of a missing file", {L"-file", missing}, missing, false},
        {"existing absolute path", {sample}, sample, false},
        // Opened like any other: the open names it as missing.
        {"missing path", {missing}, missing, false},
        {"/file is a path, not a flag: the last path wins", {L"/file", sample}, sample, false},
        {"-file play: play is the file", {L"-file", L"play"}, L"play", true},
        {"a lone dash is a plain argument", {L"-"}, L"-", false},
        {"-file takes a name starting with a dash", {L"-file", L"-job.nc"}, L"-job.nc", false},
        {"two -file: the last wins", {L"-file", L"a.nc", L"-file", sample}, sample, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object for each case, since the file and the flag would otherwise carry over.
        CZPSCommandLineInfo info;
        info.Parse(c.arguments);
        EXPECT_EQ(info.fileToOpen.GetText(), c.fileToOpen);
        EXPECT_EQ(info.play, c.play);
    }
}

TEST(CommandLineTest, FileFlagWritesItsDiagnosticLine) {
    CZPSCommandLineInfo info;
    // The blank in the path shows that the line is written without quotes.
    info.Parse({L"-file", L"/tmp/a b.nc"});
    EXPECT_EQ(info.diagnostics, std::vector<std::wstring>{L"ZPS: -file /tmp/a b.nc"});
}
