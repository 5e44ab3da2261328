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
    program.stringSize += 8;
    for (hbPromptAnswer answer : {hbPromptAnswer::Ok, hbPromptAnswer::Cancel}) {
        apptest::ScriptedPrompt prompt;
        prompt.Expect(L"Mismatch!", answer);
        EXPECT_EQ(CheckBuildCompatibility(prompt, library, program), answer == hbPromptAnswer::Ok);
        EXPECT_EQ(prompt.shown.at(0).caption.GetText(), L"Incompatible Tessaron-Version!");
        EXPECT_EQ(prompt.shown.at(0).buttons, hbPromptButtons::OkCancel);
    }
}
