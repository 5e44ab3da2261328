// Chunk split and its undo through the real engine library, loaded as the program loads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/hbApplication.h"
#include "app/hbChunkUndo.h"
#include "app/tests/support/hbRealEngineApplication.h"

namespace {

// A bar 100 x 20 x 10 with a slot across it at x 30 through its whole height: two parts, 27
// and 67 mm long.
constexpr char kSlottedBar[] =
    "STOCK 0 0 0 100 20 10 ;\n"
    "GENERICTOOL CUTTING LINE ps 0 0 pe 3 0 LINE ps 3 0 pe 3 20 LINE ps 3 20 pe 0 20 ;\n"
    "RAPID X 30 Y -10 Z 30 ;\n"
    "CUT Z -1 ;\n"
    "CUT Y 30 ;\n";

TEST(ChunkUndoWithTheEngine, TheSmallerPartOfACutBarSplitsOffIntoASecondEngineAndUndoPutsItBack) {
    apptest::RealEngineApplication program;
    CCalvexApplicationSampleApp& app = program.app;
    hbMotraxCalvex* engine = app.GetEngine();
    ASSERT_NE(engine, nullptr);
    const std::wstring path = apptest::MakeTemporaryFolder() + L"bar.nc";
    std::ofstream(std::filesystem::path(path)) << kSlottedBar;
    CCalvexApplicationSampleDoc* document = app.OpenDocumentFile(misc::hbString(path));
    ASSERT_NE(document, nullptr);
    const int32_t moves = static_cast<int32_t>(document->GetInterpreter().moves.size());
    for (int32_t move = 0; move < moves; ++move) {
        document->currentMove = move;
        float result = -1;
        document->SimulateMove(result);
    }
    engine->FlushMoves();

    std::vector<int32_t> ids;
    ASSERT_TRUE(engine->GetChunkIds(ids));
    ASSERT_EQ(ids, (std::vector<int32_t>{1, 2}));
    const float whole = engine->GetCurrentVolume();
    hbMotraxCalvex::ChunkSet& chunks = engine->GetChunkSet();
    const int32_t smaller = chunks.GetChunkVolume(1) < chunks.GetChunkVolume(2) ? 1 : 2;
    const float smallerVolume = chunks.GetChunkVolume(smaller);
    EXPECT_NEAR(smallerVolume, 27 * 200, 27 * 200 * 1e-2);

    SplitChunkWithUndo(*engine, GetAppData(), smaller);
    EXPECT_EQ(engine->GetNumberOfChunks(), 1);
    EXPECT_NEAR(engine->GetCurrentVolume(), whole - smallerVolume, whole * 1e-5);
    ASSERT_EQ(GetAppData().undoStack.size(), 1u);

    misc::hbString description;
    GetAppData().UndoLastAction(&description);
    EXPECT_EQ(description.GetText(), L"MergeChunksAfterSplit");
    EXPECT_TRUE(GetAppData().undoStack.empty());
    EXPECT_EQ(engine->GetNumberOfChunks(), 2);
    EXPECT_EQ(engine->GetCurrentVolume(), whole);

    // A split left on the stack goes before the engine at shut-down.
    SplitChunkWithUndo(*engine, GetAppData(), smaller);
    app.Shutdown();
    EXPECT_TRUE(GetAppData().undoStack.empty());
    program.prompt.VerifyAllShown();
}

} // namespace
