#include <gtest/gtest.h>

#include "app/hbCommandLine.h"
#include "app/tests/support/hbScriptedHosts.h"

TEST(CommandLineTest, ArgumentsSetFilePlayAndTheStandardFile) {
    const std::wstring sample = apptest::SamplesFolder() + L"milling-3axis.nc";
    const std::wstring missing = apptest::SamplesFolder() + L"missing.nc";
    struct Case {
        const char* name;
        std::vector<std::wstring> arguments;
        std::wstring fileToOpen;
        bool play;
        std::wstring frameworkFile;
    };
    const Case cases[] = {
        {"play", {L"play"}, L"", true, L""},
        {"-play", {L"-play"}, L"", true, L""},
        {"PLAY is a plain argument", {L"PLAY"}, L"", false, L"PLAY"},
        {"-PLAY is another flag", {L"-PLAY"}, L"", false, L""},
        {"-file path play", {L"-file", sample, L"play"}, sample, true, L""},
        {"-file last", {L"-file"}, L"", false, L""},
        {"-file of a missing file", {L"-file", missing}, missing, false, L""},
        {"existing absolute path", {sample}, sample, false, L""},
        {"missing path", {missing}, L"", false, missing},
        {"/file is a path, not a flag", {L"/file", sample}, sample, false, L"/file"},
        {"-file play: play is the file", {L"-file", L"play"}, L"play", true, L""},
        {"a lone dash is a plain argument", {L"-"}, L"", false, L"-"},
        {"-file takes a name starting with a dash", {L"-file", L"-job.nc"}, L"-job.nc", false, L""},
        {"two -file: the last wins", {L"-file", L"a.nc", L"-file", sample}, sample, false, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZPSCommandLineInfo info;
        info.Parse(c.arguments);
        EXPECT_EQ(info.fileToOpen.GetText(), c.fileToOpen);
        EXPECT_EQ(info.play, c.play);
        EXPECT_EQ(info.frameworkFile.GetText(), c.frameworkFile);
    }
}

TEST(CommandLineTest, FileFlagWritesItsDiagnosticLine) {
    CZPSCommandLineInfo info;
    info.Parse({L"-file", L"/tmp/a b.nc"});
    EXPECT_EQ(info.diagnostics, std::vector<std::wstring>{L"ZPS: -file /tmp/a b.nc"});
}
