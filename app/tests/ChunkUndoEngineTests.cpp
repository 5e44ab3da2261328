// Chunk split and its undo through the real engine library, loaded as the program loads it.
#include <gtest/gtest.h>

#include "app/hbApplication.h"
#include "app/hbChunkUndo.h"
#include "app/tests/support/hbRealEngineApplication.h"

namespace {

// Splits a real two-part workpiece, undoes the split, then splits again and shuts down with the
// undo entry still pending. Volumes measured before the first split are the reference for both
// directions.
TEST(ChunkUndoWithTheEngine, TheSmallerPartOfACutBarSplitsOffIntoASecondEngineAndUndoPutsItBack) {
    apptest::RealEngineApplication program;
    CCalvexApplicationSampleApp& app = program.app;
    hbMotraxCalvex* engine = app.GetEngine();
    ASSERT_NE(engine, nullptr);
    ASSERT_NE(apptest::OpenAndCutSlottedBar(app), nullptr);

    std::vector<int32_t> ids;
    ASSERT_TRUE(engine->GetChunkIds(ids));
    ASSERT_EQ(ids, (std::vector<int32_t>{1, 2}));
    const float whole = engine->GetCurrentVolume();
    hbMotraxCalvex::ChunkSet& chunks = engine->GetChunkSet();
    // The ids do not tell which part is smaller, so the volumes decide.
    const int32_t smaller = chunks.GetChunkVolume(1) < chunks.GetChunkVolume(2) ? 1 : 2;
    const float smallerVolume = chunks.GetChunkVolume(smaller);
    // The expected volume is 5400, with 1% or 54 allowed either way.
    EXPECT_NEAR(smallerVolume, 27 * 200, 27 * 200 * 1e-2);

    SplitChunkWithUndo(*engine, GetAppData(), smaller);
    EXPECT_EQ(engine->GetNumberOfChunks(), 1);
    // The part has to leave the first engine's volume, within a small tolerance.
    EXPECT_NEAR(engine->GetCurrentVolume(), whole - smallerVolume, whole * 1e-5);
    ASSERT_EQ(GetAppData().undoStack.size(), 1u);

    misc::hbString description;
    GetAppData().UndoLastAction(&description);
    EXPECT_EQ(description.GetText(), L"MergeChunksAfterSplit");
    EXPECT_TRUE(GetAppData().undoStack.empty());
    EXPECT_EQ(engine->GetNumberOfChunks(), 2);
    // After the merge the volume must match exactly, unlike the check after the split.
    EXPECT_EQ(engine->GetCurrentVolume(), whole);

    // A split left on the stack goes before the engine at shut-down.
    SplitChunkWithUndo(*engine, GetAppData(), smaller);
    app.Shutdown();
    EXPECT_TRUE(GetAppData().undoStack.empty());
    program.prompt.VerifyAllShown();
}

} // namespace
