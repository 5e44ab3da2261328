// Chunks through the library: a slot through a bar cuts it in two, the handler is told, the
// smaller part is split off into a second engine and merged back; the chunk operations'
// refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CalvexLibrary.h"
#include "EngineTools.h"
#include "engine/api/hbkChunkDetectionHandler.h"

namespace calvex_test {
namespace {

// One call of the detection handler, with its arguments as received.
struct Detection {
    hbMotraxCalvex* engine;
    int32_t before, now, created, removed;
};

// Writes to a log owned by the test, because the handler itself is handed over to the engine; the
// log has to outlive every call.
class RecordingHandler : public CalvexUtil::hbkChunkDetectionHandler {
public:
    explicit RecordingHandler(std::vector<Detection>& log) : m_log(log) {}
    void OnChunksDetected(hbMotraxCalvex* engine, int32_t before, int32_t now, int32_t created,
                          int32_t removed) override {
        m_log.push_back({engine, before, now, created, removed});
    }

private:
    std::vector<Detection>& m_log;
};

class CalvexChunksTest : public CalvexEngineTest {
protected:
    // A bar 100 x 20 x 20 at 0.25 mm, a flat tool of radius 3 (40 long).
    void SetUp() override {
        engine.SetPrecision(0.25f);
        engine.SetBoxStock({0, 0, 0}, {100, 20, 20}, {}, {});
        engine.SetMoveTool({{FlatTool(3, 40), 0}});
        // Installed after the stock is set and before any cut, so the tests' logs start with the
        // first slot.
        engine.SetChunkDetectionHandler(
            misc::hbAutoPointer<CalvexUtil::hbkChunkDetectionHandler>(new RecordingHandler(detections)));
    }
    // A slot across the bar at x, through its whole height.
    void Slot(float x) { engine.SimulateLinearMove(At(x, -10, -1), At(x, 30, -1)); }
    std::vector<int32_t> Ids(hbMotraxCalvex& e) {
        // Starts with a stale entry so that a call that appended to the list instead of replacing
        // it would show up.
        std::vector<int32_t> ids{99};
        EXPECT_TRUE(e.GetChunkIds(ids));
        return ids;
    }
    std::vector<Detection> detections;
};

TEST_F(CalvexChunksTest, ASlotThroughABarCutsItInTwo) {
    EXPECT_EQ(engine.GetNumberOfChunks(), 1);
    EXPECT_EQ(Ids(engine), std::vector<int32_t>{1});
    Slot(30);
    EXPECT_TRUE(detections.empty()) << "moves themselves do not look for chunks";
    // Flushing is what makes the engine look for chunks and call the handler, without any drawing.
    engine.FlushMoves();
    ASSERT_EQ(detections.size(), 1u);
    EXPECT_EQ(detections[0].engine, &engine);
    EXPECT_EQ(detections[0].before, 1);
    EXPECT_EQ(detections[0].now, 2);
    EXPECT_EQ(detections[0].created, 1);
    EXPECT_EQ(detections[0].removed, 0);
    EXPECT_EQ(engine.GetNumberOfChunks(), 2);
    EXPECT_EQ(Ids(engine), (std::vector<int32_t>{1, 2}));
    engine.FlushMoves();
    EXPECT_EQ(detections.size(), 1u) << "told once per change";

    // the parts 27 and 67 long
    hbMotraxCalvex::ChunkSet& chunks = engine.GetChunkSet();
    // The tool of radius 3 at x 30 clears x 27 to 33, leaving lengths 27 and 67 with a section of
    // 20 x 20 = 400: volumes 10800 and 26800.
    const float first = chunks.GetChunkVolume(1), second = chunks.GetChunkVolume(2);
    EXPECT_NEAR(first, 27 * 400, 27 * 400 * 1e-3);
    EXPECT_NEAR(second, 67 * 400, 67 * 400 * 1e-3);
    EXPECT_NEAR(first + second, engine.GetCurrentVolume(), 1e-2);
    // Ids run from 1 to the number of chunks; on either side of that range the volume is NaN, not
    // an error.
    EXPECT_TRUE(std::isnan(chunks.GetChunkVolume(3)));
    EXPECT_TRUE(std::isnan(chunks.GetChunkVolume(0)));

    // a second slot: three parts, told at the next Draw (the first Draw always looks)
    Slot(70);
    // A renderer that has not been drawn to before, used here in place of FlushMoves to bring the
    // report about.
    RecordingIndexedRenderer renderer;
    engine.Draw(&renderer);
    ASSERT_EQ(detections.size(), 2u);
    EXPECT_EQ(detections[1].before, 2);
    EXPECT_EQ(detections[1].now, 3);

    // a third slot: four parts
    Slot(50);
    engine.FlushMoves();
    ASSERT_EQ(detections.size(), 3u);
    EXPECT_EQ(detections[2].before, 3);
    EXPECT_EQ(detections[2].now, 4);
}

TEST_F(CalvexChunksTest, TheSmallerPartSplitOffAndMergedBack) {
    Slot(30);
    const float whole = engine.GetCurrentVolume();
    hbMotraxCalvex::ChunkSet& chunks = engine.GetChunkSet();
    // Found by volume, so the test does not depend on how the engine numbers the parts; with 10800
    // against 26800 it is chunk 1.
    const int32_t smaller = chunks.GetChunkVolume(1) < chunks.GetChunkVolume(2) ? 1 : 2;
    const float smallerVolume = chunks.GetChunkVolume(smaller);

    // Starts without a stock and receives one from the split. As a local it is freed before the
    // fixture unloads the library its code lives in.
    auto second = library.Create();
    engine.SplitOffChunk({smaller}, second.get());
    EXPECT_TRUE(second->HasWorkpiece());
    EXPECT_EQ(second->GetNumberOfChunks(), 1);
    EXPECT_NEAR(second->GetCurrentVolume(), smallerVolume, smallerVolume * 1e-5);
    EXPECT_EQ(engine.GetNumberOfChunks(), 1);
    // A split moves material without losing any, so the two volumes still add up to the one before
    // it.
    EXPECT_NEAR(engine.GetCurrentVolume() + second->GetCurrentVolume(), whole, whole * 1e-5);

    engine.MergeChunks(second.get());
    // Merging empties the source engine. The two parts lie apart across the slot, so the count
    // returns to 2, not 1.
    EXPECT_FALSE(second->HasWorkpiece());
    EXPECT_EQ(engine.GetNumberOfChunks(), 2);
    // Exact on purpose, unlike the checks after the split: the round trip must restore the very
    // same volume.
    EXPECT_EQ(engine.GetCurrentVolume(), whole);
    engine.MergeChunks(second.get());  // nothing left to merge
    EXPECT_EQ(engine.GetCurrentVolume(), whole);
}

TEST_F(CalvexChunksTest, ChunkOperationsRefuseWhatTheyCannotDo) {
    Slot(30);
    auto second = library.Create();
    // Pairs the expected error number with the action. 20002 covers ids outside the range, an
    // empty list, an engine given itself and an engine without stock; 20003 is the null target.
    // The lambdas only run in the loop below and capture by reference, so they all act on the same
    // two engines.
    const std::vector<std::pair<int32_t, std::function<void()>>> refused = {
        {20002, [&] { engine.SplitOffChunk({3}, second.get()); }},
        {20002, [&] { engine.SplitOffChunk({0}, second.get()); }},
        {20002, [&] { engine.SplitOffChunk({}, second.get()); }},
        {20002, [&] { engine.SplitOffChunk({1}, &engine); }},
        {20003, [&] { engine.SplitOffChunk({1}, nullptr); }},
        {20002, [&] { second->SplitOffChunk({1}, &engine); }},  // no stock
        {20002, [&] { engine.MergeChunks(&engine); }},
        {20002, [&] { engine.GetChunkSet().SetChunkVisible(5, true); }},
        {20002, [&] { engine.GetChunkSet().SetChunkVisible(0, false); }},
        {20002, [&] { second->GetChunkSet().SetChunkVisible(1, false); }},  // no stock
    };
    for (std::size_t i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE(i);
        // ErrorOf returns -1 when nothing is raised, so an action that wrongly succeeds fails here
        // too.
        EXPECT_EQ(ErrorOf(refused[i].second).code, refused[i].first);
    }
    // A refused operation must leave both engines as they were: still two chunks here and no stock
    // in the second.
    EXPECT_EQ(engine.GetNumberOfChunks(), 2) << "nothing changed";
    EXPECT_FALSE(second->HasWorkpiece());
    engine.GetChunkSet().SetChunkVisible(2, true);  // visible already
    // Queries on an engine without stock are not refused: the count is 0, and GetChunkIds succeeds
    // and clears the stale entry.
    EXPECT_EQ(second->GetNumberOfChunks(), 0);
    std::vector<int32_t> ids{4};
    EXPECT_TRUE(second->GetChunkIds(ids));
    EXPECT_TRUE(ids.empty());
}

} // namespace
} // namespace calvex_test
