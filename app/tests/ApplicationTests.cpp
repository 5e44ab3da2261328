/*
 * Drives the application object through scripted prompt, frame, view and pump hosts and checks
 * engine loading, replacement and shut-down, file opening, the command line, undo, the abort
 * position and the recent files. A fixture test calls Start with a folder, which decides the
 * engine library the application finds, and then loads that library or puts a recording engine
 * into the loader. Expected boxes are announced before the call that raises them, and results are
 * read from what the hosts recorded. The engine is also reached through the global GetEngine, so
 * loading and Shutdown have to keep that view in step with the application.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/hbApplication.h"
#include "app/hbRecentFiles.h"
#include "app/hbkNCParserException.h"
#include "app/tests/support/hbScriptedHosts.h"
#include "engine/api/testing/hbRecordingEngine.h"

namespace {

class Application : public ::testing::Test {
protected:
    // Start is not part of SetUp because the tests differ in the folder they run from. The hosts
    // are set before anything can raise a box, and the library paths are composed from the folder
    // before a load needs them.
    void Start(const std::wstring& folder) {
        app = std::make_unique<CCalvexApplicationSampleApp>(folder);
        app->SetHosts(prompt, frame, views, pump);
        app->ComposeLibraryPaths();
    }
    // The application goes first, so a box raised while it is destroyed still counts before the
    // prompt is checked.
    void TearDown() override {
        app.reset();
        prompt.VerifyAllShown();
    }

    apptest::ScriptedPrompt prompt;
    apptest::ScriptedFrame frame;
    apptest::ScriptedViews views;
    apptest::ScriptedPump pump;
    // Engine of the tests that open files without loading a library (UseRecordingEngine).
    CalvexTesting::RecordingEngine recording;
    // Declared after the hosts and the recording engine, so it is destroyed before the objects it
    // points to, even without the reset in TearDown.
    std::unique_ptr<CCalvexApplicationSampleApp> app;

    // Needs Start first, since the application does not exist before it. The loader receives a
    // plain pointer to a fixture member.
    void UseRecordingEngine() { app->engineLoader.engine = &recording; }
};

// Writing again under the same name replaces the old content. The temporary stream is closed at
// the end of its statement, so the text is on disk before the path is returned.
std::wstring WriteFile(const std::wstring& folder, const char* name, const std::string& text) {
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    std::ofstream(path) << text;
    return path.wstring();
}

// A document whose open raises what the test chooses.
class ThrowingDocument : public CCalvexApplicationSampleDoc {
public:
    ThrowingDocument(hbPrompt& prompt, hbFrameHost& frame, hbViewHost& views, std::function<void()> thrower)
        : CCalvexApplicationSampleDoc(prompt, frame, views), m_thrower(std::move(thrower)) {}
    bool OnOpenDocument(const misc::hbString&) override {
        // The flag is raised before the throw, as in an open that fails halfway, so that the
        // caller has something to clear.
        loadingProcessDefinition = true;
        m_thrower();
        return true;
    }

private:
    std::function<void()> m_thrower;
};

} // namespace

TEST_F(Application, WithoutTheEngineLibraryShowsTheBoxPostsACloseAndGoesOn) {
    const std::wstring folder = apptest::MakeTemporaryFolder();
    // The folder receives parserSpec.bin but no engine library, so the engine is what the start-up
    // misses.
    std::filesystem::copy_file(apptest::RuntimeFolder() + L"parserSpec.bin", folder + L"parserSpec.bin");
    Start(folder);
    prompt.Expect(L"Calvex *.dll not found as : " + folder + L"libhbCalvex.so");
    app->LoadEngineAtStartUp();
    EXPECT_EQ(prompt.shown.at(0).text.GetText(), L"Calvex *.dll not found as : " + folder + L"libhbCalvex.so");
    EXPECT_EQ(frame.closeRequests, 1);
    EXPECT_EQ(app->GetEngine(), nullptr);
    // The global accessor must agree with the application's own: both give null after the failed
    // load.
    EXPECT_EQ(GetEngine(), nullptr);
    app->LoadMessageLibrary();
    EXPECT_FALSE(GetAppData().resourceDll);
    // The command-line file and play are still processed; without an engine the open says so
    // and loads nothing.
    CZPSCommandLineInfo commandLine;
    commandLine.fileToOpen = misc::hbString(apptest::SamplesFolder() + L"pocket-linear.nc");
    commandLine.play = true;
    prompt.Expect(L"Calvex not found.");
    app->OpenCommandLineFile(commandLine);
    app->PlayFromCommandLine(commandLine);
    EXPECT_EQ(prompt.shown.back().text.GetText(), L"Calvex not found.");
    EXPECT_EQ(app->GetDocument()->ncFilePath.GetText(), L"");
    // Play is requested even though the open failed; the two command-line steps do not depend on
    // each other.
    EXPECT_EQ(frame.plays, 1);
}

TEST_F(Application, LoadsTheRealEngineAndItsMessageLibrary) {
    Start(apptest::RuntimeFolder());
    app->LoadEngineAtStartUp();
    app->LoadMessageLibrary();
    ASSERT_NE(GetEngine(), nullptr);
    EXPECT_EQ(GetEngine()->GetDrawMode(), 0);
    EXPECT_TRUE(GetAppData().resourceDll);
    EXPECT_EQ(GetAppData().engineDllPath.GetText(), apptest::RuntimeFolder() + L"libhbCalvex.so");
    EXPECT_EQ(frame.closeRequests, 0);
    // A further instance from the same library; freeing it leaves the application's engine.
    {
        // The block ends the life of the further instance before the application's engine is used
        // again. Setting its precision to 2 and then the other's to 0.5 exercises both instances
        // separately.
        EngineLoaderPointer further = app->CreateEngineInstance();
        ASSERT_NE(further->engine, GetEngine());
        further->engine->SetPrecision(2);
    }
    GetEngine()->SetPrecision(0.5f);
    EXPECT_EQ(GetEngine()->GetPrecision(), 0.5f);
    app->Shutdown();
    EXPECT_EQ(GetEngine(), nullptr);
    EXPECT_EQ(frame.stops, 1);
}

TEST_F(Application, ALoadErrorShowsItsFullMessageAndPostsAClose) {
    const std::wstring folder = apptest::MakeTemporaryFolder();
    // The fake library is copied under the name the application looks for, so the ordinary
    // start-up path loads it and meets its null engine.
    std::filesystem::copy_file(apptest::FakeEngineFolder() + L"libhbFakeCalvex_null_engine.so",
                               folder + L"libhbCalvex.so");
    Start(folder);
    prompt.Expect(L"Creating the calvex-library returned an empty object!");
    app->LoadEngineAtStartUp();
    EXPECT_EQ(frame.closeRequests, 1);
    // A failed load must not leave the module in the loader, as there is no engine to go with it.
    EXPECT_EQ(app->engineLoader.module, nullptr);
}

TEST_F(Application, AnotherEngineReplacesTheOneInUseWhichLivesOnUntilShutDown) {
    Start(apptest::FakeEngineFolder());
    // Loads straight into the application's loader, so the first engine is in place without the
    // start-up path and its close request.
    LoadEngine(app->engineLoader, misc::hbString(apptest::FakeEngineFolder() + L"libhbFakeCalvex_good.so"), 0);
    hbMotraxCalvex* first = GetEngine();
    // A refused library: the box, no close, the engine in use unchanged.
    prompt.Expect(L"The calvex was built with a different compiler or settings!");
    app->LoadAnotherEngine(misc::hbString(apptest::FakeEngineFolder() + L"libhbFakeCalvex_wrong_version.so"));
    // The refused library must not disturb the loader: the old engine is still the current one,
    // and the program is not asked to close as it is after a failed start-up load.
    EXPECT_EQ(GetEngine(), first);
    EXPECT_EQ(frame.closeRequests, 0);
    app->LoadAnotherEngine(misc::hbString(apptest::RuntimeFolder() + L"libhbCalvex.so"));
    ASSERT_NE(GetEngine(), first);
    // The replaced engine is still usable by whoever holds it.
    first->SetMoveNumber(3);
    // Shutdown runs with two engines loaded, the current one and the one it replaced; the global
    // accessor must give null afterwards.
    app->Shutdown();
    EXPECT_EQ(GetEngine(), nullptr);
}

// Runs one table of throwers through the same open. An error number is written before the text, as
// in "12: bad token", but number 0 is left out. The status line carries the same error without the
// closing question.
TEST_F(Application, OpenDocumentFileReportsEachKindOfErrorAfterClearingTheLoadingFlag) {
    struct Case {
        const char* name;
        std::function<void()> thrower;
        std::wstring text;
        std::wstring status;
    };
    const std::vector<Case> cases = {
        {"parser", [] { throw CalvexUtil::hbkNCParser::hbkNCParserException(12, L"bad token"); },
         L"An exception occured in Calvec Application Sample:\n\n12: bad token\n\nQuit application?",
         L"Error: 12: bad token"},
        {"hb, number 0", [] { throw misc::hbException(0, L"no such file"); },
         L"An exception occured in Calvec Application Sample:\n\nno such file\n\nQuit application?",
         L"Error: no such file"},
        {"hb, numbered", [] { throw misc::hbException(3514, L"infinite"); },
         L"An exception occured in Calvec Application Sample:\n\n3514: infinite\n\nQuit application?",
         L"Error: 3514: infinite"},
        {"std", [] { throw std::runtime_error("bad alloc"); },
         L"An exception occured in Calvec Application Sample:\n\nbad alloc\n\nQuit application?",
         L"Error: bad alloc"},
        {"other", [] { throw 42; }, L"UNKNOWN EXCEPTION occured in Calvec Application Sample.\nQuit application?",
         L"Error: UNKNOWN EXCEPTION occured in Calvec Application Sample."},
    };
    Start(apptest::MakeTemporaryFolder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document for each case, so a loading flag left over from the case before cannot
        // affect this one.
        app->SetDocument(std::make_unique<ThrowingDocument>(prompt, frame, views, c.thrower));
        // Cancel declines the offer to quit, which is why no close request is counted after the
        // loop.
        prompt.Expect(c.text, hbPromptAnswer::Cancel);
        EXPECT_EQ(app->OpenDocumentFile(misc::hbString(L"/any/job.nc")), nullptr);
        // Expect also accepts part of a box's text, as the shorter expectation further down shows,
        // so the whole text is compared here.
        EXPECT_EQ(prompt.shown.back().text.GetText(), c.text);
        EXPECT_FALSE(app->GetDocument()->loadingProcessDefinition);
        EXPECT_EQ(frame.statusTexts.back(), c.status);
    }
    EXPECT_EQ(frame.closeRequests, 0);
    // OK in a report box closes the program.
    app->SetDocument(std::make_unique<ThrowingDocument>(prompt, frame, views, [] { throw 1; }));
    prompt.Expect(L"UNKNOWN EXCEPTION", hbPromptAnswer::Ok);
    app->OpenDocumentFile(misc::hbString(L"/any/job.nc"));
    EXPECT_EQ(frame.closeRequests, 1);
}

TEST_F(Application, OpensAProcessDefinitionAndReadsTheSameFileAgain) {
    const std::wstring folder = apptest::MakeTemporaryFolder();
    Start(apptest::RuntimeFolder());
    UseRecordingEngine();
    // STOCK and TOOL set up the job without adding moves, so the two CUT lines give two moves. The
    // upper-case extension must open like the lower-case one.
    const std::wstring path = WriteFile(folder, "job.NC", "STOCK 0 0 0 10 10 10 ;\nTOOL 4 0 10 ;\nCUT X 5 ;\nCUT Y 5\n");
    ASSERT_NE(app->OpenDocumentFile(misc::hbString(path)), nullptr);
    EXPECT_EQ(app->GetDocument()->GetInterpreter().moves.size(), 2u);
    // The engine set-up may follow the load's text with its own.
    const std::wstring loaded = frame.LastStatusTextStartingWith(L"Process definition");
    // rfind with position 0 tests for a prefix; the seconds that follow vary from run to run and
    // are skipped.
    EXPECT_EQ(loaded.rfind(L"Process definition \"" + path + L"\" with 2 lines in ", 0), 0u);
    EXPECT_TRUE(loaded.ends_with(L"s successfuly loaded."));
    WriteFile(folder, "job.NC", "STOCK 0 0 0 10 10 10 ;\nTOOL 4 0 10 ;\nCUT X 5 ;\n");
    ASSERT_NE(app->OpenDocumentFile(misc::hbString(path)), nullptr);
    // One move, not three: the second open reads the changed file again and replaces the earlier
    // moves instead of adding to them.
    EXPECT_EQ(app->GetDocument()->GetInterpreter().moves.size(), 1u);
    // Two opens with two requests each make four.
    EXPECT_EQ(views.redraws, 4);  // the load and the open each ask for one
    // With notification windows on, a successful open says so.
    app->GetDocument()->showNotificationWindows = true;
    prompt.Expect(L"File successfully loaded !");
    app->OpenDocumentFile(misc::hbString(path));
    EXPECT_EQ(prompt.shown.back().caption.GetText(), L"Load Simulation");
    EXPECT_TRUE(prompt.shown.back().withoutOwner);
}

TEST_F(Application, AMissingOrUnknownFileOpensNothing) {
    const std::wstring folder = apptest::MakeTemporaryFolder();
    Start(apptest::RuntimeFolder());
    UseRecordingEngine();
    prompt.Expect(L"Cannot open the file \"" + folder + L"missing.nc\": No such file or directory.");
    EXPECT_EQ(app->OpenDocumentFile(misc::hbString(folder + L"missing.nc")), nullptr);
    // An extension that does not open says which ones do.
    prompt.Expect(L"The file \"" + folder + L"notes.doc\" cannot be opened: its extension is not one of those the "
                  L"program reads (.nc, .txt, .ostr, .cl, .cldata, .ncl, .ini, .stl, .zps, .bin, .sim, .wp, .csb).");
    // The file exists, so the refusal rests on its extension and not on a failed read.
    EXPECT_EQ(app->OpenDocumentFile(misc::hbString(WriteFile(folder, "notes.doc", "x"))), nullptr);
    EXPECT_FALSE(app->GetDocument()->loadingProcessDefinition);
}

TEST_F(Application, AMissingFileNamedOnTheCommandLineGetsItsOwnError) {
    const std::wstring folder = apptest::MakeTemporaryFolder();
    Start(apptest::RuntimeFolder());
    UseRecordingEngine();
    CZPSCommandLineInfo commandLine;
    commandLine.Parse({folder + L"missing.nc", L"play"});
    prompt.Expect(L"Cannot open the file \"" + folder + L"missing.nc\": No such file or directory.");
    EXPECT_FALSE(app->OpenCommandLineFile(commandLine));
    app->PlayFromCommandLine(commandLine);
    // The failed open raises one box and no second, general one; the play request still goes
    // through.
    EXPECT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(frame.plays, 1);
}

TEST(ApplicationDataTest, UndoTakesTheNewestFirstAndAnEmptyStackDoesNothing) {
    struct Action : ZPSUndoAction {
        Action(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
        bool Undo() override {
            log.push_back(name);
            return true;
        }
        misc::hbString GetDescription() override { return misc::hbString(std::wstring(name.begin(), name.end())); }
        std::string name;
        // The log is held by reference and lives outside the actions, so an entry remains readable
        // after its action has been undone and freed.
        std::vector<std::string>& log;
    };
    std::vector<std::string> log;
    AppData data;
    data.PushUndoAction(misc::hbAutoPointer<ZPSUndoAction>(new Action("A", log)));
    data.PushUndoAction(misc::hbAutoPointer<ZPSUndoAction>(new Action("B", log)));
    misc::hbString description;
    data.UndoLastAction(&description);
    EXPECT_EQ(description.GetText(), L"B");
    data.UndoLastAction();
    // This third call meets an empty stack. The description passed in must stay as it was, so it
    // still reads B at the end.
    data.UndoLastAction(&description);
    EXPECT_EQ(log, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(description.GetText(), L"B");
}

TEST(ApplicationDataTest, AbortPositionStepsToOneThenOff) {
    // Stepping the position needs no library or file, so a folder that does not exist is enough.
    CCalvexApplicationSampleApp app(L"/nowhere/");
    const char* expected[] = {"0.100000", "0.200000", "0.300000", "0.400000", "0.500000",
                              "0.600000", "0.700000", "0.800000", "0.900000", "1.000000"};
    for (const char* position : expected) {
        const std::string text(position);
        EXPECT_EQ(app.StepCsbAbortPosition().GetText(),
                  L"ProgressHandler will abort on next csb step: at or above rel pos " +
                      std::wstring(text.begin(), text.end()));
    }
    // The eleventh step goes past 1.0 and wraps to off, which is stored as 0.
    EXPECT_EQ(app.StepCsbAbortPosition().GetText(), L"ProgressHandler will abort on next csb step: off");
    EXPECT_EQ(app.csbAbortPosition, 0.0f);
}

TEST(RecentFilesTest, KeepsNineFilesNewestFirstInTheStore) {
    const std::wstring folder = apptest::MakeTemporaryFolder();
    const std::string narrow(folder.begin(), folder.end());
    // The store lies below XDG_CONFIG_HOME, so the test points it at its own folder and leaves the
    // user's list alone. The old value is copied because setenv may invalidate the pointer;
    // afterwards the pointer is only compared with null, to choose between restoring and
    // unsetting.
    const char* before = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = before ? before : "";
    ::setenv("XDG_CONFIG_HOME", narrow.c_str(), 1);
    EXPECT_TRUE(LoadRecentFiles().empty());
    std::vector<std::wstring> files;
    for (int i = 0; i < 11; ++i)
        files.push_back(L"/jobs/\u00e9" + std::to_wstring(i) + L".nc");
    SaveRecentFiles(files);
    const std::vector<std::wstring> loaded = LoadRecentFiles();
    // Eleven files go in and the first nine, numbers 0 to 8, come back in the same order. The
    // accented letter checks that names outside ASCII survive the store.
    EXPECT_EQ(loaded, std::vector<std::wstring>(files.begin(), files.begin() + 9));
    EXPECT_TRUE(std::filesystem::exists(folder + L"Tessaron GmbH, Orbenfeld/CalvexApplicationSample/Recent File List"));
    SaveRecentFiles({L"/a.nc"});
    // A shorter list replaces the whole store; none of the nine earlier names may remain behind
    // it.
    EXPECT_EQ(LoadRecentFiles(), std::vector<std::wstring>{L"/a.nc"});
    if (before)
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}
