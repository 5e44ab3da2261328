/*
 * Checks the message box and status line that the document's report methods produce for library,
 * parser, standard and unknown exceptions. The scripted prompt records each box and gives the
 * queued answer, while the scripted frame records status texts and close requests. When a message
 * library is loaded into the application's data, a number it knows replaces the exception's own
 * text; otherwise that text is shown as it is. A test therefore chooses the library and queues the
 * answer with Expect before it reports. The last test takes its error from the real engine instead
 * of building one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "app/hbMoveGuard.h"
#include "app/hbkNCParserException.h"
#include "app/tests/support/hbScriptedHosts.h"

namespace {

// The document under test is built directly on the hosts and is not the application's own. The
// application is there to reach the message library, so a test may destroy it and go on using the
// document.
class Reports : public ::testing::Test {
protected:
    void TearDown() override {
        application.reset();
        prompt.VerifyAllShown();
    }
    // Replaces whatever library the application's data held. The auto pointer takes over the new
    // object.
    void LoadMessageLibrary() {
        GetAppData().resourceDll = misc::hbAutoPointer<misc::hbResourceDll>(
            new misc::hbResourceDll(misc::hbString(apptest::RuntimeFolder() + L"libhbCalvexExceptions_res.so")));
    }

    apptest::ScriptedPrompt prompt;
    apptest::ScriptedFrame frame;
    apptest::ScriptedViews views;
    apptest::ScriptedPump pump;
    // The message library is reached through the application's data.
    std::unique_ptr<CCalvexApplicationSampleApp> application = [this] {
        // This lambda runs while the members are initialised, in the order of their declaration.
        // The hosts must therefore stay declared above the application, which receives them here.
        auto app = std::make_unique<CCalvexApplicationSampleApp>(apptest::RuntimeFolder());
        app->SetHosts(prompt, frame, views, pump);
        return app;
    }();
    CCalvexApplicationSampleDoc document{prompt, frame, views};
};

// One row of the table: what to report, with or without the message library, and the exact texts
// expected in the box and the status bar.
struct ReportCase {
    const char* name;
    bool library;
    std::function<void(CCalvexApplicationSampleDoc&)> report;
    const wchar_t* text;
    const wchar_t* status;  // the status bar's one line afterwards
};

// The texts are compared character by character, spelling included, so they can change only
// together with the program's own.
TEST_F(Reports, ShowTheirTextsVerbatim) {
    const ReportCase cases[] = {
        {"number 0", false,
         [](auto& d) { d.ReportException(misc::hbException(0, misc::hbString(L"Invalid bounding box"))); },
         L"An exception occured in Calvec Application Sample:\n\nInvalid bounding box\n\nQuit application?",
         L"Error: Invalid bounding box"},
        {"number 0 with library", true,
         [](auto& d) { d.ReportException(misc::hbException(0, misc::hbString(L"Invalid bounding box"))); },
         L"An exception occured in Calvec Application Sample:\n\nInvalid bounding box\n\nQuit application?",
         L"Error: Invalid bounding box"},
        {"number without library", false,
         [](auto& d) { d.ReportException(misc::hbException(2189, misc::hbString(L"Can't normalize null vector."))); },
         L"An exception occured in Calvec Application Sample:\n\n2189: Can't normalize null vector.\n\nQuit application?",
         L"Error: 2189: Can't normalize null vector."},
        {"number known to the library", true,
         [](auto& d) { d.ReportException(misc::hbException(20002, misc::hbString(L"own text"))); },
         L"A translatable exception occured in Calvec Application Sample:\n\n20002: A value lies outside the range "
         L"the engine accepts\n\nQuit application?",
         L"Error: 20002: A value lies outside the range the engine accepts"},
        {"number unknown to the library", true,
         [](auto& d) { d.ReportException(misc::hbException(2189, misc::hbString(L"Can't normalize null vector."))); },
         L"An exception occured in Calvec Application Sample:\n\n2189: Can't normalize null vector.\n\nQuit application?",
         L"Error: 2189: Can't normalize null vector."},
        {"parser, number 0, no library", false,
         [](auto& d) {
             // The parser report shows the number even when it is 0, as "0: bad token", whereas
             // ReportException leaves a 0 out.
             d.ReportParserException(CalvexUtil::hbkNCParser::hbkNCParserException(0, misc::hbString(L"bad token")));
         },
         L"An exception occured in Calvec Application Sample:\n\n0: bad token\n\nQuit application?", L"Error: 0: bad token"},
        {"parser, number known to the library", true,
         [](auto& d) {
             // The exception's own "x" must not appear, because the library's text for 20003 takes
             // its place.
             d.ReportParserException(CalvexUtil::hbkNCParser::hbkNCParserException(20003, misc::hbString(L"x")));
         },
         L"A translatable exception occured in Calvec Application Sample:\n\n20003: A pointer the engine needs is "
         L"null\n\nQuit application?",
         L"Error: 20003: A pointer the engine needs is null"},
        {"parser, number unknown to the library", true,
         [](auto& d) {
             // The library has no text for 12, so the report falls back to the exception's own
             // text and the plain heading.
             d.ReportParserException(CalvexUtil::hbkNCParser::hbkNCParserException(12, misc::hbString(L"bad token")));
         },
         L"An exception occured in Calvec Application Sample:\n\n12: bad token\n\nQuit application?", L"Error: 12: bad token"},
        {"standard", false, [](auto& d) { d.ReportStdException(std::runtime_error("bad allocation")); },
         L"An exception occured in Calvec Application Sample:\n\nbad allocation\n\nQuit application?",
         L"Error: bad allocation"},
        {"unknown", true, [](auto& d) { d.ReportUnknownException(); },
         L"UNKNOWN EXCEPTION occured in Calvec Application Sample.\nQuit application?",
         L"Error: UNKNOWN EXCEPTION occured in Calvec Application Sample."},
        {"a message of two lines keeps both on one", false,
         [](auto& d) { d.ReportException(misc::hbException(0, misc::hbString(L"first\nsecond"))); },
         L"An exception occured in Calvec Application Sample:\n\nfirst\nsecond\n\nQuit application?",
         L"Error: first second"},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The library is set anew for each row, and the other branch empties the pointer, so a
        // library loaded for one row cannot affect the next.
        if (c.library)
            LoadMessageLibrary();
        else
            GetAppData().resourceDll = misc::hbAutoPointer<misc::hbResourceDll>();
        // Boxes of earlier rows are dropped, so that shown[0] is the box of this row.
        prompt.shown.clear();
        // Cancel keeps the report from asking for a close, which the check after the loop relies
        // on.
        prompt.Expect(L"", hbPromptAnswer::Cancel);
        c.report(document);
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].text.GetText(), c.text);
        EXPECT_EQ(prompt.shown[0].buttons, hbPromptButtons::OkCancel);
        EXPECT_EQ(prompt.shown[0].icon, hbPromptIcon::Exclamation);
        EXPECT_FALSE(prompt.shown[0].withoutOwner);
        ASSERT_FALSE(frame.statusTexts.empty());
        // Status texts pile up over the rows, so only the last one belongs to this row. It leaves
        // out the heading and the question, and a line break becomes a blank: "first\nsecond"
        // gives "first second".
        EXPECT_EQ(frame.statusTexts.back(), c.status);
    }
    EXPECT_EQ(frame.closeRequests, 0);
}

TEST_F(Reports, OkPostsACloseAndThenWritesTheStatusText) {
    prompt.Expect(L"UNKNOWN EXCEPTION", hbPromptAnswer::Ok);
    document.ReportUnknownException();
    EXPECT_EQ(frame.closeRequests, 1);
    // Ok only requests the close, and the report still writes its status text. Comparing the whole
    // list shows that it is written exactly once.
    EXPECT_EQ(frame.statusTexts, std::vector<std::wstring>{L"Error: UNKNOWN EXCEPTION occured in Calvec Application Sample."});
}

TEST_F(Reports, CancelOnlyWritesTheStatusText) {
    prompt.Expect(L"disk full", hbPromptAnswer::Cancel);
    document.ReportStdException(std::runtime_error("disk full"));
    EXPECT_EQ(frame.closeRequests, 0);
    ASSERT_EQ(frame.statusTexts.size(), 1u);
}

TEST_F(Reports, ADocumentWithoutApplicationReportsUntranslated) {
    // With the application gone there is no library to ask, so the number is shown with the
    // exception's own text. The second reset in TearDown does nothing on an empty pointer.
    application.reset();
    prompt.Expect(L"2189: Can't normalize null vector.", hbPromptAnswer::Cancel);
    document.ReportException(misc::hbException(2189, misc::hbString(L"Can't normalize null vector.")));
}

TEST_F(Reports, AMovesErrorNamesTheMove) {
    document.currentMove = 12;
    prompt.Expect(L"coordinate out of range (move 12)\n\nQuit application?", hbPromptAnswer::Cancel);
    // The guard reports the exception itself and returns false instead of letting it out. It adds
    // " (move 12)", taken from currentMove, to the text.
    EXPECT_FALSE(RunReportingMoveErrors(document, [] { throw std::range_error("coordinate out of range"); }));
    EXPECT_EQ(frame.statusTexts.back(), L"Error: coordinate out of range (move 12)");
    // Outside a move the reports name none.
    prompt.Expect(L"", hbPromptAnswer::Cancel);
    // currentMove is still 12 here, yet no move is named: the addition belongs to the guarded
    // call, not to the field alone.
    document.ReportStdException(std::runtime_error("disk full"));
    EXPECT_EQ(frame.statusTexts.back(), L"Error: disk full");
}

TEST_F(Reports, WithoutMainWindowNoStatusText) {
    // Without a main window the status text is dropped, but an Ok still requests the close.
    frame.mainWindow = false;
    prompt.Expect(L"disk full", hbPromptAnswer::Ok);
    document.ReportException(misc::hbException(0, misc::hbString(L"disk full")));
    EXPECT_EQ(frame.closeRequests, 1);
    EXPECT_TRUE(frame.statusTexts.empty());
}

} // namespace

namespace {

// A numbered error raised by the real engine reaches the box with the message library's text.
TEST_F(Reports, ARealEngineErrorIsShownWithTheMessageLibrarysText) {
    application->ComposeLibraryPaths();
    application->LoadEngineAtStartUp();
    // This is the application's own method, not the fixture's of the same name, so the library is
    // loaded the way the program does it.
    application->LoadMessageLibrary();
    ASSERT_NE(GetEngine(), nullptr);
    prompt.Expect(L"", hbPromptAnswer::Cancel);
    try {
        // The call must throw. If it returns, the failure is recorded and the test goes on to the
        // box count, which then fails as well. An exception of another type is not caught here and
        // fails the test through the framework.
        GetEngine()->GetColorScale(5);
        ADD_FAILURE() << "the engine accepted colour scale kind 5";
    } catch (const misc::hbException& exception) {
        document.ReportException(exception);
    }
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text.GetText(),
              L"A translatable exception occured in Calvec Application Sample:\n\n20002: A value lies outside the "
              L"range the engine accepts\n\nQuit application?");
}

} // namespace
