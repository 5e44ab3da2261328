/*
 * Checks how hiding and splitting chunks reach the application's undo stack and what takes them
 * off it: an undo, opening a file, replacing the engine or shutting down. A test calls free
 * functions such as SplitChunkWithUndo with a recording engine and the data from GetAppData(),
 * then compares the engine's call log, the stack and, for second engines, the events of the fake
 * library. The application must exist while that data is in use, so the fixture builds it first
 * and empties the stack before letting it go.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/hbApplication.h"
#include "app/hbChunkUndo.h"
#include "app/tests/support/hbFakeEngineEvents.h"
#include "app/tests/support/hbScriptedHosts.h"
#include "engine/api/testing/hbRecordingEngine.h"
#include "foundation/hbException.h"
#include "foundation/hbTextConversion.h"

namespace {

using Calls = std::vector<std::string>;

// The variant picks the fake's behaviour by file name: L"good" gives libhbFakeCalvex_good.so in
// the fake engine folder.
misc::hbString FakeLibrary(const wchar_t* variant) {
    return misc::hbString(apptest::FakeEngineFolder() + L"libhbFakeCalvex_" + variant + L".so");
}

// An application over a recording engine whose second engines (splits) come from the good
// fake library.
class ChunkUndo : public ::testing::Test {
protected:
    // The loader gets the address of a fixture member, not an engine it loaded itself.
    // engineDllPath is what a split reads to load its second engine, so tests change it to make
    // that load fail.
    void SetUp() override {
        app = std::make_unique<CCalvexApplicationSampleApp>(apptest::FakeEngineFolder());
        app->SetHosts(prompt, frame, views, pump);
        app->engineLoader.engine = &engine;
        GetAppData().engineDllPath = FakeLibrary(L"good");
    }
    // The order matters: the undo actions go while the engine is still set, then the pointer is
    // cleared because the recording engine belongs to the fixture, and then the application goes.
    // The prompt check comes last so that it also covers messages expected during the teardown.
    void TearDown() override {
        GetAppData().undoStack.clear();
        app->engineLoader.engine = nullptr;
        app.reset();
        prompt.VerifyAllShown();
    }
    // Filters the log down to the calls that concern chunks, so that other engine calls cannot
    // disturb the exact comparisons.
    Calls ChunkCalls() const {
        return engine.GetCalls({"GetChunkIds", "ChunkSet.SetChunkVisible", "SplitOffChunk", "MergeChunks", "PickChunk"});
    }
    // The description starts as "(none)", so a test can tell an undo that wrote its text from one
    // that found the stack empty.
    std::wstring Undo() {
        misc::hbString description(L"(none)");
        GetAppData().UndoLastAction(&description);
        return description.GetText();
    }

    apptest::ScriptedPrompt prompt;
    apptest::ScriptedFrame frame;
    apptest::ScriptedViews views;
    apptest::ScriptedPump pump;
    CalvexTesting::RecordingEngine engine;
    // Members are destroyed in reverse order, so the hosts and the engine above outlive the
    // application that was given them.
    std::unique_ptr<CCalvexApplicationSampleApp> app;
};

// An undo action that notes whether the application's engine still existed when it went.
struct ReleaseProbe : ZPSUndoAction {
    // Keeps a reference, so the int must outlive the action. The destructor writes 1 or 0 into it,
    // which leaves the caller's start value in place if the action is not destroyed.
    explicit ReleaseProbe(int& engineAliveAtRelease) : alive(engineAliveAtRelease) {}
    ~ReleaseProbe() override { alive = GetEngine() != nullptr ? 1 : 0; }
    bool Undo() override { return true; }
    int& alive;
};

} // namespace

TEST_F(ChunkUndo, HideThenSplitUndoesTheSplitFirstAndFreesItsSecondEngineThenShowsTheChunk) {
    apptest::FakeEngineEvents events;
    HideChunkWithUndo(engine, GetAppData(), 4);
    SplitChunkWithUndo(engine, GetAppData(), 2);
    ASSERT_EQ(GetAppData().undoStack.size(), 2u);
    // One library load so far: the hide needs no second engine, and the one made by the split
    // stays alive as long as its action is on the stack.
    EXPECT_EQ(events.Read(), "create\n");
    // The log prints the number of ids in brackets, not the ids: splitting chunk 2 shows as [1].
    EXPECT_EQ(ChunkCalls(), (Calls{"ChunkSet.SetChunkVisible(4, false)", "SplitOffChunk([1], ptr)"}));

    engine.ClearCalls();
    EXPECT_EQ(Undo(), L"MergeChunksAfterSplit");
    EXPECT_EQ(ChunkCalls(), Calls{"MergeChunks(ptr)"});
    // The split's second engine went with its action.
    EXPECT_EQ(events.Read(), "create\nfree\nunload\n");

    engine.ClearCalls();
    // Showing the chunk again first looks for it among the engine's ids, so 4 has to be in this
    // list for SetChunkVisible to follow.
    engine.AnswerOutputs("GetChunkIds", std::vector<int32_t>{1, 4});
    engine.Answer("GetChunkIds", true);
    EXPECT_EQ(Undo(), L"Set visibility for chunk 4 to visible");
    EXPECT_EQ(ChunkCalls(), (Calls{"GetChunkIds()", "ChunkSet.SetChunkVisible(4, true)"}));
    EXPECT_TRUE(GetAppData().undoStack.empty());

    // Nothing left: the text stays as given.
    EXPECT_EQ(Undo(), L"(none)");
}

TEST_F(ChunkUndo, TheMergeHandsTheEngineTheSecondEngineThatReceivedTheChunk) {
    // The split hands the second engine over; the merge must take back the same object.
    struct Capture : CalvexTesting::RecordingEngine {
        // The log prints the second engine just as "ptr", so its address is kept here to compare
        // it with the one the merge receives.
        void SplitOffChunk(const std::vector<int32_t>& ids, hbMotraxCalvex* other) override {
            splitInto = other;
            RecordingEngine::SplitOffChunk(ids, other);
        }
        void MergeChunks(hbMotraxCalvex* other) override {
            mergedFrom = other;
            RecordingEngine::MergeChunks(other);
        }
        hbMotraxCalvex* splitInto = nullptr;
        hbMotraxCalvex* mergedFrom = nullptr;
    } capture;
    SplitChunkWithUndo(capture, GetAppData(), 3);
    ASSERT_NE(capture.splitInto, nullptr);
    EXPECT_NE(capture.splitInto, &capture);
    // The merge arrives at capture although the loader holds the fixture's engine: the action
    // works on the engine its split was given. It has to be undone here, before capture goes out
    // of scope.
    GetAppData().UndoLastAction();
    EXPECT_EQ(capture.mergedFrom, capture.splitInto);
}

// An undo that can't do its work still takes its action off the stack and reports its text. In the
// three cases chunk 7 is missing from a filled list, from an empty one, and behind a refusal by
// the engine.
TEST_F(ChunkUndo, UndoingTheHideOfAVanishedChunkChangesNothingAndKeepsItsText) {
    const struct {
        const char* name;
        bool answer;
        std::vector<int32_t> ids;
    } cases[] = {{"chunk gone", true, {1, 2, 3}}, {"no chunks", true, {}}, {"engine says no", false, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HideChunkWithUndo(engine, GetAppData(), 7);
        engine.ClearCalls();
        engine.AnswerOutputs("GetChunkIds", c.ids);
        engine.Answer("GetChunkIds", c.answer);
        EXPECT_EQ(Undo(), L"Set visibility for chunk 7 to visible");
        EXPECT_EQ(ChunkCalls(), Calls{"GetChunkIds()"});
        EXPECT_TRUE(GetAppData().undoStack.empty());
    }
}

TEST_F(ChunkUndo, ASecondEngineThatCannotBeMadeLeavesStockAndStackAlone) {
    const struct {
        const char* name;
        misc::hbString path;
        std::wstring message;
    } cases[] = {
        {"wrong version", FakeLibrary(L"wrong_version"), kCalvexVersionMismatchText},
        {"no engine", FakeLibrary(L"null_engine"), kCalvexEmptyEngineText},
        {"no library", misc::hbString(apptest::MakeTemporaryFolder() + L"libnone.so"), L"could not be loaded!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The path is read at the time of the split, so changing it here is enough to choose the
        // failure.
        GetAppData().engineDllPath = c.path;
        std::wstring message;
        try {
            SplitChunkWithUndo(engine, GetAppData(), 2);
        } catch (const misc::hbException& exception) {
            message = exception.GetMessage().GetText();
        }
        // Had the split not thrown, message would still be empty and the expected text would not
        // be found in it.
        EXPECT_NE(message.find(c.message), std::wstring::npos) << misc::WideToNarrow(message);
        EXPECT_TRUE(GetAppData().undoStack.empty());
        EXPECT_EQ(engine.Count("SplitOffChunk"), 0);
    }
}

TEST_F(ChunkUndo, AFailingSplitPushesNothingAndFreesItsSecondEngine) {
    apptest::FakeEngineEvents events;
    // The throw comes after the second engine was made, so the events below show its whole life,
    // with the engine freed before its library is unloaded.
    engine.ThrowOn("SplitOffChunk", 1, [] { throw misc::hbException(20001, misc::hbString(L"no split")); });
    EXPECT_THROW(SplitChunkWithUndo(engine, GetAppData(), 2), misc::hbException);
    EXPECT_TRUE(GetAppData().undoStack.empty());
    EXPECT_EQ(events.Read(), "create\nfree\nunload\n");
}

// The result is the id that was split off, or -1 for no split. A refusal by the engine counts more
// than the list: {1, 2} with the answer false still gives -1. A single chunk is split off too.
TEST_F(ChunkUndo, SplitOffChunkByIdTakesTheSmallestOrLargestId) {
    const struct {
        const char* name;
        bool answer;
        std::vector<int32_t> ids;
        bool smallest;
        int32_t expected;
    } cases[] = {
        {"smallest of 1 2 5", true, {1, 2, 5}, true, 1},
        {"largest of 1 2 5", true, {1, 2, 5}, false, 5},
        {"one chunk", true, {3}, false, 3},
        {"empty list", true, {}, true, -1},
        {"engine says no", false, {1, 2}, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GetAppData().undoStack.clear();
        engine.ClearCalls();
        engine.AnswerOutputs("GetChunkIds", c.ids);
        engine.Answer("GetChunkIds", c.answer);
        EXPECT_EQ(SplitOffChunkById(engine, GetAppData(), c.smallest), c.expected);
        // The log shows just the count [1], so the returned id is what proves that the right chunk
        // was chosen.
        const bool split = c.expected != -1;
        EXPECT_EQ(GetAppData().undoStack.size(), split ? 1u : 0u);
        EXPECT_EQ(ChunkCalls(), split ? (Calls{"GetChunkIds()", "SplitOffChunk([1], ptr)"}) : Calls{"GetChunkIds()"});
    }
}

// The picked id is returned as the engine wrote it, but a hit alone does not lead to a split: id 0
// comes back as 0 with nothing split off or pushed.
TEST_F(ChunkUndo, SplitChunkAtSplitsOnlyAHitChunk) {
    const struct {
        const char* name;
        bool hit;
        int32_t written;
        bool split;
    } cases[] = {{"chunk 3", true, 3, true}, {"background", false, -1, false}, {"id 0", true, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GetAppData().undoStack.clear();
        engine.ClearCalls();
        engine.AnswerOutputs("PickChunk", c.written);
        engine.Answer("PickChunk", c.hit);
        EXPECT_EQ(SplitChunkAt(engine, GetAppData(), 120, 80), c.written);
        EXPECT_EQ(ChunkCalls(), c.split ? (Calls{"PickChunk(120, 80)", "SplitOffChunk([1], ptr)"}) : Calls{"PickChunk(120, 80)"});
        EXPECT_EQ(GetAppData().undoStack.size(), c.split ? 1u : 0u);
    }
}

TEST_F(ChunkUndo, OpeningAFileEmptiesTheUndoStackEvenWhenTheOpenFails) {
    // An old job's split merged into the new stock would be a wrong stock; the open starts by
    // dropping the old job's actions, and an open that fails later has dropped them too.
    const std::wstring folder = apptest::MakeTemporaryFolder();
    const std::wstring path = folder + L"notes.xyz";
    std::ofstream(std::filesystem::path(path)) << "x";
    SplitChunkWithUndo(engine, GetAppData(), 2);
    // The extension .xyz is refused with a message, which makes this an open that fails after the
    // stack was emptied.
    prompt.Expect(L"cannot be opened: its extension is not one");
    EXPECT_EQ(app->OpenDocumentFile(misc::hbString(path)), nullptr);
    EXPECT_TRUE(GetAppData().undoStack.empty());
    // The actions are dropped, not undone, so the engine sees no merge.
    EXPECT_EQ(engine.Count("MergeChunks"), 0);
}

TEST_F(ChunkUndo, ReplacingTheEngineEmptiesTheUndoStackARefusedOneKeepsIt) {
    SplitChunkWithUndo(engine, GetAppData(), 2);
    // Just the first of the two loads shows a message. The refused library leaves the current
    // engine's actions usable, so the split stays on the stack.
    prompt.Expect(kCalvexVersionMismatchText);
    app->LoadAnotherEngine(FakeLibrary(L"wrong_version"));
    EXPECT_EQ(GetAppData().undoStack.size(), 1u);
    app->LoadAnotherEngine(FakeLibrary(L"good"));
    EXPECT_TRUE(GetAppData().undoStack.empty());
    // TearDown merely clears the loader's pointer, so the engine loaded from the library has to be
    // released here.
    app->Shutdown();
}

TEST_F(ChunkUndo, ShutDownReleasesTheUndoActionsBeforeTheEngine) {
    LoadEngine(app->engineLoader, FakeLibrary(L"good"), 0);
    // Three outcomes stay apart: -1 if the action was not destroyed, 0 if it went after the
    // engine, 1 if it went before.
    int alive = -1;
    GetAppData().PushUndoAction(misc::hbAutoPointer<ZPSUndoAction>(new ReleaseProbe(alive)));
    app->Shutdown();
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(GetEngine(), nullptr);
}
