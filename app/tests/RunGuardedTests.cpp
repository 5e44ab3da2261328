/*
 * Checks that RunGuarded turns whatever a callable throws into a message box and returns normally.
 * With a document the text goes through its report; without one a plain box shows the bare
 * message. Both tests run the same table of throwers. The remaining tests cover the scripted
 * prompt and pump themselves, since other tests depend on them to notice a wrong box and to act at
 * a given call.
 */
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include "app/hbRunGuarded.h"
#include "app/tests/support/hbScriptedHosts.h"

namespace {

// A thrower with the text expected for it in each of the two situations.
struct Case {
    const char* name;
    std::function<void()> thrower;
    std::wstring withDocument;
    std::wstring withoutDocument;
};

// The table is built at the first call and kept, so the returned reference stays valid for both
// tests.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"hb", [] { throw misc::hbException(0, L"disk full"); },
         L"An exception occured in Calvec Application Sample:\n\ndisk full\n\nQuit application?", L"disk full"},
        {"std", [] { throw std::logic_error("bad state"); },
         L"An exception occured in Calvec Application Sample:\n\nbad state\n\nQuit application?", L"bad state"},
        {"other", [] { throw 3.5; }, L"UNKNOWN EXCEPTION occured in Calvec Application Sample.\nQuit application?",
         L"UNKNOWN EXCEPTION occured in Calvec Application Sample."},
    };
    return cases;
}

} // namespace

TEST(RunGuardedTest, ReportsEveryKindThroughTheDocumentAndLetsNoneEscape) {
    apptest::ScriptedPrompt prompt;
    apptest::ScriptedFrame frame;
    apptest::ScriptedViews views;
    apptest::ScriptedPump pump;
    CCalvexApplicationSampleApp app(apptest::RuntimeFolder());
    app.SetHosts(prompt, frame, views, pump);
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        prompt.Expect(c.withDocument, hbPromptAnswer::Cancel);
        EXPECT_NO_THROW(RunGuarded(&app, c.thrower));
        // Expect is satisfied by a box that contains its text, so the full text is compared here.
        EXPECT_EQ(prompt.shown.back().text.GetText(), c.withDocument);
    }
    bool ran = false;
    // A callable that throws nothing must run, and must cause no box.
    RunGuarded(&app, [&] { ran = true; });
    EXPECT_TRUE(ran);
    prompt.VerifyAllShown();
}

TEST(RunGuardedTest, BeforeTheDocumentExistsAnOkBoxShowsTheMessage) {
    apptest::ScriptedPrompt prompt;
    apptest::ScriptedFrame frame;
    apptest::ScriptedViews views;
    apptest::ScriptedPump pump;
    CCalvexApplicationSampleApp app(apptest::RuntimeFolder());
    app.SetHosts(prompt, frame, views, pump);
    // Puts the application into the state before a document exists.
    app.SetDocument(nullptr);
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        prompt.Expect(c.withoutDocument);
        EXPECT_NO_THROW(RunGuarded(&app, c.thrower));
        EXPECT_EQ(prompt.shown.back().buttons, hbPromptButtons::Ok);
    }
    // This box does not ask about quitting, so it must never lead to a close request.
    EXPECT_EQ(frame.closeRequests, 0);
    prompt.VerifyAllShown();
}

TEST(ScriptedHostsTest, APromptFailsOnABoxItDidNotExpect) {
    // Passes only if the block produces exactly one non-fatal failure containing the given text.
    EXPECT_NONFATAL_FAILURE(
        {
            apptest::ScriptedPrompt prompt;
            EXPECT_EQ(prompt.ShowOk(misc::hbString(L"surprise")), hbPromptAnswer::Cancel);
        },
        "unexpected box: surprise");
    EXPECT_NONFATAL_FAILURE(
        {
            apptest::ScriptedPrompt prompt;
            prompt.Expect(L"one");
            prompt.ShowOk(misc::hbString(L"two"));
        },
        "where one with \"one\" was expected");
}

TEST(ScriptedHostsTest, APumpRunsItsCallbackAtTheKthCall) {
    apptest::ScriptedPump pump;
    int calledAt = 0;
    pump.RunAt(3, [&] { calledAt = pump.calls; });
    for (int i = 0; i < 5; ++i)
        pump.Pump();
    // A callback that ran again at call 4 or 5 would have left that number here, so 3 also shows
    // that it runs once.
    EXPECT_EQ(calledAt, 3);
}
