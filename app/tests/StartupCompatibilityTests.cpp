/*
 * Checks when the start-up compares the program's build settings with the library's and what it
 * asks when they differ. CheckBuildCompatibility gets its settings from the caller or finds them
 * itself, puts differences to the prompt, and returns whether the start-up may go on: true with no
 * question or after Ok, false after Cancel.
 */
#include <gtest/gtest.h>

#include "app/startup/hbStartupCompatibility.h"
#include "app/tests/support/hbScriptedHosts.h"

TEST(StartupCompatibilityTest, SilentWhenTheSettingsAgree) {
    apptest::ScriptedPrompt prompt;
    EXPECT_TRUE(CheckBuildCompatibility(prompt));
    EXPECT_TRUE(prompt.shown.empty());
}

TEST(StartupCompatibilityTest, AMismatchAsksAndCancelEnds) {
    const misc::hbCompatibilityChecker library;
    misc::hbBuildSettings program = library.GetLibrarySettings();
    // One changed field is enough for a mismatch; the rest still equals the library's settings.
    program.stringSize += 8;
    for (hbPromptAnswer answer : {hbPromptAnswer::Ok, hbPromptAnswer::Cancel}) {
        // A new prompt for each answer keeps shown.at(0) the question of this pass.
        apptest::ScriptedPrompt prompt;
        prompt.Expect(L"Mismatch!", answer);
        EXPECT_EQ(CheckBuildCompatibility(prompt, library, program), answer == hbPromptAnswer::Ok);
        EXPECT_EQ(prompt.shown.at(0).caption.GetText(), L"Incompatible Tessaron-Version!");
        EXPECT_EQ(prompt.shown.at(0).buttons, hbPromptButtons::OkCancel);
    }
}

TEST(StartupCompatibilityTest, AReportRecordedAtStaticInitialisationAsksToo) {
    // The program's own settings agree, but a source file's start-up check found a difference
    // before anything could ask: the start-up asks about that report.
    const misc::hbCompatibilityChecker library;
    const std::string recorded = "Size of string Mismatch!\nYour setting: 40, Tessaron compiled value: 32\n\n";
    for (hbPromptAnswer answer : {hbPromptAnswer::Ok, hbPromptAnswer::Cancel}) {
        apptest::ScriptedPrompt prompt;
        prompt.Expect(L"Size of string Mismatch!", answer);
        // Both settings are the library's, so the recorded text alone causes the question.
        EXPECT_EQ(CheckBuildCompatibility(prompt, library, library.GetLibrarySettings(), recorded),
                  answer == hbPromptAnswer::Ok);
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown.at(0).buttons, hbPromptButtons::OkCancel);
    }
}
