// Ini process scripts: the trimming of names and values, the settings a script applies and the
// process definition it opens.
#include <gtest/gtest.h>

#include "app/tests/support/hbOpeningFixture.h"
#include "foundation/hbTextConversion.h"

namespace {

using apptest::OpeningTest;

// The stock measures 10 along each axis. The row for high accuracy in the script table rests on
// that extent, so another box needs another expected precision there.
constexpr char kJob[] = "STOCK 0 0 0 10 10 10 ;\nTOOL 4 0 10 ;\nCUT X 5 ;\n";

// Wide strings rather than literals, so that the rows beyond 10000 characters can be built from a
// count.
struct TrimCase {
    std::wstring text;
    std::wstring trimmed;
};

// The last three members are the settings expected after the script has run and its job is loaded,
// so they include what loading the job itself changes.
struct ScriptCase {
    const char* name;
    const char* script;
    float precision;
    int accuracy;
    int dataModelChoice;
};

} // namespace

TEST(IniTokenTest, BlanksGoAndACommentCutsTheText) {
    const TrimCase cases[] = {
        {L"  precision  ", L"precision"},
        {L" 2.5 # comment", L"2.5 "},  // the blank before the comment stays
        {L"#nc", L""},
        {L"\t\r", L""},
        {L"", L""},
        {L"\tvalue\r\n", L"value"},
        {L"  # only a comment", L""},
        {L"a#b#c", L"a"},
        {std::wstring(10005, L'x'), std::wstring(10001, L'x')},  // kept up to position 10000
        {std::wstring(10005, L'x') + L"#", std::wstring(10005, L'x')},  // a comment sets the end alone
    };
    // Without a comment sign the end is searched from position 10000 at the latest, which keeps
    // 10001 characters; with one, the text before the sign stays whole. The message prints at most
    // 40 characters because of these long rows.
    for (const TrimCase& c : cases)
        EXPECT_EQ(CCalvexApplicationSampleDoc::TrimIniToken(misc::hbString(c.text)).GetText(), c.trimmed)
            << misc::WideToNarrow(c.text.substr(0, 40));
}

// Names and the word high are matched without regard to case, but the value must match exactly
// after trimming: "High # x" leaves "High " with its blank, which is not high, and the accuracy
// stays 0. Precisions that are not positive are passed over, so 3 followed by -1 gives 3, and 0
// alone leaves the default of 1.
TEST_F(OpeningTest, AScriptSetsPrecisionModelAndAccuracyThenOpensItsJob) {
    Write("part.nc", kJob);
    const ScriptCase cases[] = {
        {"mixed case and blanks", "Precision = 0.25\nnc=part.nc\n", 0.25f, 0, 1},
        {"a negative precision keeps the last positive one", "precision=3\r\nprecision=-1\r\nnc=part.nc\r\n", 3.0f, 0, 1},
        {"the default precision", "precision=0\nnc=part.nc", 1.0f, 0, 1},
        {"a value with a comment keeps the blank before it", "accuracy = High # x\nnc=part.nc\n", 1.0f, 0, 1},
        // The job's engine set-up derives the precision from a set accuracy: the largest stock
        // extent 10 / 2000 (three-axis, high).
        {"accuracy high", "accuracy=high\nnc=part.nc\n", 0.005f, 3, 1},
        {"model 0 is three-axis", "model=0\nnc=part.nc\n", 1.0f, 0, 1},
        {"model 7 is five-axis", "MODEL=7\nnc=part.nc\n", 1.0f, 0, 2},
        {"negative models are three-axis", "model=-4\nnc=part.nc\n", 1.0f, 0, 1},
        {"a commented name does nothing", "#precision=5\nunknown=3\nnc=part.nc\n\n", 1.0f, 0, 1},
        {"a commented value is skipped", "precision=#5\nnc=part.nc\n", 1.0f, 0, 1},
    };
    for (const ScriptCase& c : cases) {
        // One document serves all rows, so the list of paths and the accuracy are set anew before
        // each script and no row sees what the previous one left.
        Document().openedPaths.clear();
        Document().simulationSettings.accuracy = SimulationSettings::medium;
        const std::wstring script = Write("run.ini", c.script);
        ASSERT_TRUE(Document().OnOpenDocument(misc::hbString(script))) << c.name;
        // The script comes first and its job second, because the job is opened while the script is
        // being processed. The job's relative name is completed with the script's folder.
        EXPECT_EQ(Document().openedPaths, (std::vector<std::wstring>{script, folder + L"part.nc"})) << c.name;
        EXPECT_EQ(Document().simulationSettings.precision, c.precision) << c.name;
        EXPECT_EQ(Document().simulationSettings.accuracy, c.accuracy) << c.name;
        EXPECT_EQ(Document().simulationSettings.dataModelChoice, c.dataModelChoice) << c.name;
        // The job is loaded; the open document is the script.
        EXPECT_EQ(Document().ncFilePath.GetText(), folder + L"part.nc") << c.name;
        EXPECT_EQ(Document().GetPathName().GetText(), script) << c.name;
    }
}

TEST_F(OpeningTest, TheJobNamedByAScriptKeepsItsCaseUnlessOnlyTheLowerCasedOneExists) {
    // The name as written wins when that file exists; the lower-cased name is tried for a file
    // that is not there.
    const std::wstring written = Write("jobs/Part.NC", kJob);
    ASSERT_TRUE(Document().OnOpenDocument(misc::hbString(Write("jobs/run.ini", "nc=Part.NC\n"))));
    EXPECT_EQ(Document().ncFilePath.GetText(), written);
    // A script from a case-insensitive file system: only part.nc is there.
    const std::wstring lowered = Write("other/part.nc", kJob);
    ASSERT_TRUE(Document().OnOpenDocument(misc::hbString(Write("other/run.ini", "nc = Part.NC\n"))));
    EXPECT_EQ(Document().ncFilePath.GetText(), lowered);
    // A folder separated with '\\', as a script written on Windows has it.
    const std::wstring nested = Write("jobs/sub/Part.NC", kJob);
    ASSERT_TRUE(Document().OnOpenDocument(misc::hbString(Write("jobs/run.ini", "nc=sub\\Part.NC\n"))));
    EXPECT_EQ(Document().ncFilePath.GetText(), nested);
    // The word nc alone names a file "nc" in the script's folder.
    Document().openedPaths.clear();
    // A line without an equals sign serves as both name and value.
    Write("single/run.ini", "nc\n");
    prompt.Expect(L"Cannot open the file \"" + folder + L"single/nc\"");
    // Opening the script still succeeds when its job does not; the job's failure is only shown in
    // the box.
    ASSERT_TRUE(Document().OnOpenDocument(misc::hbString(folder + L"single/run.ini")));
    EXPECT_EQ(Document().openedPaths.back(), folder + L"single/nc");
}

TEST_F(OpeningTest, AScriptWithoutJobOpensTheEmptyPathWhichFails) {
    // An empty job name joined to the script's folder gives the folder itself, hence the text
    // about a folder.
    prompt.Expect(L"Cannot open the file \"" + folder + L"\": it is a folder.");
    ASSERT_TRUE(Document().OnOpenDocument(misc::hbString(Write("run.ini", "precision=0.5\n"))));
    EXPECT_EQ(Document().simulationSettings.precision, 0.5f);
    EXPECT_EQ(Document().openedPaths.back(), folder);
}

TEST_F(OpeningTest, AScriptCannotOpenAScript) {
    // The precision line stands before the job line, yet it must not take effect: the job's name
    // is checked before any setting is applied. The name in capitals is refused too.
    const std::wstring script = Write("run.ini", "precision=0.5\nnc=RUN.INI\n");
    prompt.Expect(L"The process script \"" + script + L"\" names the process script \"" + folder +
                      L"RUN.INI\" as its process definition; a process script cannot open another one.",
                  hbPromptAnswer::Cancel);
    EXPECT_EQ(app->OpenDocumentFile(misc::hbString(script)), nullptr);
    EXPECT_EQ(Document().openedPaths, std::vector<std::wstring>{script});
    // A script that runs without a usable precision leaves 1, so the 2 here shows that not even
    // that default was set.
    EXPECT_EQ(Document().simulationSettings.precision, 2.0f) << "no setting is applied";
}

TEST_F(OpeningTest, ANumberThatDoesNotConvertStopsTheScript) {
    // The job exists, so the failure can only come from the number.
    Write("part.nc", kJob);
    const std::wstring script = Write("run.ini", "precision=abc\nnc=part.nc\n");
    prompt.Expect(L"2579: ", hbPromptAnswer::Cancel);
    EXPECT_EQ(app->OpenDocumentFile(misc::hbString(script)), nullptr);
    // The script ends at the bad number and the job line after it is not carried out.
    EXPECT_EQ(Document().openedPaths, std::vector<std::wstring>{script});
    EXPECT_EQ(Document().ncFilePath.GetText(), L"");
}
