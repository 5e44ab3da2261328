// The double click against the recording engine in a headless context: the redraw without a
// swap and its order, the chunk modes with their undo and status texts, the point pick, errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hbAppData.h"
#include "app/tests/support/hbScriptedHosts.h"
#include "foundation/hbException.h"
#include "view/tests/ViewFixture.h"

namespace viewtest {
namespace {

using Calls = std::vector<std::string>;

// Counts the redraw requests, so a test can tell a click that ran to its end (1) from one that
// stopped early (0).
class CountingWindow : public hbViewWindow {
public:
    void Invalidate() override { ++invalidations; }
    void ResizeMainWindow(int, int) override {}
    void RunAutomaticTesting() override {}
    int invalidations = 0;
};

class DoubleClick : public ViewTest {
protected:
    // The base SetUp comes first because it makes the view that the window is set on. OpenView
    // makes the GL context, without which a double click does nothing.
    void SetUp() override {
        ViewTest::SetUp();
        view->SetWindow(&window);
        OpenView();
        GetAppData().engineDllPath = misc::hbString(apptest::FakeEngineFolder() + L"libhbFakeCalvex_good.so");
    }
    // The undo entries go before the base TearDown frees the application, so none of them outlives
    // it or reaches the next test.
    void TearDown() override {
        GetAppData().undoStack.clear();
        ViewTest::TearDown();
    }
    // The engine's calls of one double click.
    Calls Click(int x, int y) {
        // Clearing the log first leaves just this click's calls in the returned copy, whatever the
        // test did before.
        engine.ClearCalls();
        view->OnLButtonDblClk(x, y);
        return engine.GetCalls();
    }
    CountingWindow window;
};

// The redraw part of every double click with the engine drawing the stock (kind 0).
const Calls kRedraw{"SetShowTool(false)", "SetTargetVisible(false, -1)", "SetReflectionPass(false)", "SetDrawFlag(true)",
                    "UpdateDisplay()"};

// The first list is taken by value, so kRedraw stays unchanged: its 5 calls joined with one pick
// give a new list of 6.
Calls Join(Calls first, const Calls& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST_F(DoubleClick, RedrawsTheStockWithoutASwapThenPicksThePointAndInvalidates) {
    // Taken before the click, so the later comparison does not depend on swaps made while the view
    // was set up.
    const int swaps = surface->swaps;
    EXPECT_EQ(Click(40, 30), Join(kRedraw, {"PickPoint(40, 30)"}));
    EXPECT_EQ(surface->swaps, swaps);
    EXPECT_EQ(window.invalidations, 1);
    EXPECT_TRUE(frame.statusTexts.empty());
}

TEST_F(DoubleClick, InVisibilityModeHidesTheChunkUnderTheCursorAndUShowsItAgain) {
    Document().visibilityMode = true;
    // Scripts the id that the pick hands back through its output argument; the 3 returns in the
    // hide call and in the status text.
    engine.AnswerOutputs("PickChunk", int32_t{3});
    EXPECT_EQ(Click(10, 20), Join(kRedraw, {"PickChunk(10, 20)", "GetChunkSet()", "ChunkSet.SetChunkVisible(3, false)"}));
    ASSERT_EQ(frame.statusTexts.size(), 1u);
    EXPECT_EQ(frame.statusTexts.back(), L"Switched visibility for part 3 to hidden. Press 'u' to undo");
    EXPECT_EQ(GetAppData().undoStack.size(), 1u);
    EXPECT_EQ(window.invalidations, 1);

    // The undo reads the chunk ids from the engine before it shows the chunk again, so chunk 3 has
    // to be in the list.
    engine.AnswerOutputs("GetChunkIds", std::vector<int32_t>{1, 3});
    engine.Answer("GetChunkIds", true);
    engine.ClearCalls();
    view->OnChar(L'u');
    EXPECT_EQ(engine.GetCalls({"ChunkSet.SetChunkVisible"}), Calls{"ChunkSet.SetChunkVisible(3, true)"});
    EXPECT_EQ(frame.statusTexts.back(), L"Set visibility for chunk 3 to visible");
    // One request came from the click and the second from the key.
    EXPECT_EQ(window.invalidations, 2);
}

TEST_F(DoubleClick, OnTheBackgroundTheChunkModesChangeNothing) {
    for (bool split : {false, true}) {
        Document().splitMode = split;
        Document().visibilityMode = !split;
        // The engine leaves the id as it was (-1), or writes 0 for no chunk.
        engine.AnswerOutputs("PickChunk", int32_t{0});
        // With no chunk hit, the picks are all that follows the 5 redraw calls. Split mode picks
        // twice, which makes 7 calls; visibility mode picks once, which makes 6.
        const Calls calls = Click(5, 5);
        EXPECT_EQ(engine.GetCalls({"SplitOffChunk", "ChunkSet.SetChunkVisible"}), Calls{}) << split;
        EXPECT_EQ(calls.size(), kRedraw.size() + (split ? 2 : 1));
    }
    EXPECT_TRUE(GetAppData().undoStack.empty());
    EXPECT_TRUE(frame.statusTexts.empty());
}

// Split mode picks twice for each click, so the id is scripted twice. The log shows [1] for chunk
// 2 and chunk 4 alike, which leaves the status text to prove which chunk was split off. One undo
// takes the stack from 2 entries to 1, and TearDown clears the other.
TEST_F(DoubleClick, InSplitModeEachClickSplitsIntoItsOwnSecondEngineAndUMergesTheNewestFirst) {
    Document().splitMode = true;
    for (int32_t id : {2, 4}) {
        engine.AnswerOutputs("PickChunk", id);
        engine.AnswerOutputs("PickChunk", id);
        EXPECT_EQ(Click(10, 10), Join(kRedraw, {"PickChunk(10, 10)", "PickChunk(10, 10)", "SplitOffChunk([1], ptr)"}));
        EXPECT_EQ(frame.statusTexts.back(), L"Split off chunk with id " + std::to_wstring(id) + L". Press 'u' to undo.");
    }
    EXPECT_EQ(GetAppData().undoStack.size(), 2u);
    view->OnChar(L'u');
    EXPECT_EQ(frame.statusTexts.back(), L"MergeChunksAfterSplit");
    EXPECT_EQ(GetAppData().undoStack.size(), 1u);
}

// The pick throws before the undo entry is pushed and before the window is invalidated, so both
// stay untouched. The expected prompt must be registered before the click, and TearDown verifies
// that it was shown.
TEST_F(DoubleClick, AnEngineErrorIsReportedAndTheViewIsNotInvalidated) {
    Document().visibilityMode = true;
    engine.ThrowOn("PickChunk", 0, [] { throw misc::hbException(0, L"no pick today"); });
    prompt.Expect(L"no pick today", hbPromptAnswer::No);
    Click(1, 1);
    EXPECT_EQ(window.invalidations, 0);
    EXPECT_TRUE(GetAppData().undoStack.empty());
}

// The engine is put back before the context is destroyed, so the second empty log is due to the
// lost context alone.
TEST_F(DoubleClick, NothingHappensWithoutAnEngineOrAContext) {
    UseEngine(nullptr);
    EXPECT_TRUE(Click(1, 1).empty());
    UseEngine(&engine);
    surface->DestroyContext();
    EXPECT_TRUE(Click(1, 1).empty());
    EXPECT_EQ(window.invalidations, 0);
}

} // namespace
} // namespace viewtest
