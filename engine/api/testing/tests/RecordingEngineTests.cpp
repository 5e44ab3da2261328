/*
 * Drives the recording engine directly and checks its log text, queued answers, scripted throws,
 * counts and ties to registered objects. Each test builds its own engine, so no log, count or
 * queue carries over. Where a test compares the full list of lines, an extra, missing or reordered
 * call fails it as well.
 */
#include <gtest/gtest.h>

#include <array>
#include <tuple>

#include "engine/api/hbkResettable.h"
#include "engine/api/testing/hbRecordingEngine.h"
#include "foundation/hbException.h"

using CalvexTesting::RecordingEngine;

namespace {

// Registers through the base constructor, which is given the engine, so the test needs no
// AddResettable call.
struct CountingResettable : CalvexUtil::hbkResettable {
    explicit CountingResettable(hbMotraxCalvex* engine) : hbkResettable(engine) {}
    void Reset() override { ++resets; }
    int resets = 0;
};

} // namespace

TEST(RecordingEngineTest, LogsEachCallWithItsInputs) {
    RecordingEngine engine;
    // Starts as the identity pose: only position[0] is changed below, yet the log shows the
    // rotation 1, 0, 0, 0.
    hbkMovePose end;
    end.position[0] = 1.5f;
    engine.SetDrawMode(0);
    // The integer literals become floats on the way in and still print as 1 and 0, without a
    // decimal point.
    engine.SetWorkpieceColor(0.1f, 1, 0, 0.5f);
    engine.SetBoxStock({0, 0, 0}, {100, 60, 30}, {0, 0, 0}, {0, 0, 0});
    engine.SimulateLinearMove(hbkMovePose::Identity(), end);
    engine.LoadSimulation(L"a \u00e9.bin");
    engine.SetMoveTool({hbkMoveTool{}});
    engine.SetProgressHandler(nullptr);
    // Nothing is scripted, so these never get a value; the test does not read them and the log
    // line shows empty parentheses.
    float r, g, b, a;
    engine.GetWorkpieceColor(r, g, b, a);
    const bool flags[3] = {true, false, true};
    engine.SetCollisionColoring(flags);
    EXPECT_EQ(engine.GetCalls(), (std::vector<std::string>{
                                     "SetDrawMode(0)",
                                     "SetWorkpieceColor(0.1, 1, 0, 0.5)",
                                     "SetBoxStock((0, 0, 0), (100, 60, 30), (0, 0, 0), (0, 0, 0))",
                                     "SimulateLinearMove((0, 0, 0; 1, 0, 0, 0), (1.5, 0, 0; 1, 0, 0, 0))",
                                     "LoadSimulation(\"a \xc3\xa9.bin\")",
                                     "SetMoveTool([1])",
                                     "SetProgressHandler(null)",
                                     "GetWorkpieceColor()",
                                     "SetCollisionColoring(true, false, true)",
                                 }));
    EXPECT_EQ(engine.GetCalls({"SetDrawMode", "SetMoveTool"}),
              (std::vector<std::string>{"SetDrawMode(0)", "SetMoveTool([1])"}));
}

TEST(RecordingEngineTest, AnswersAreTakenInOrderThenTheDefault) {
    RecordingEngine engine;
    engine.Answer("HasWorkpiece", true);
    // The f suffix matters: a double would not match the float that GetPrecision takes from the
    // queue.
    engine.Answer("GetPrecision", 0.25f);
    engine.Answer("GetPrecision", 0.5f);
    engine.AnswerOutputs("GetWorkpieceColor", 0.1f, 0.2f, 0.3f, 0.4f);
    // The operation takes raw float pointers, so each corner is scripted as an array and copied
    // out element by element.
    engine.AnswerOutputs("GetTargetBoundingBox", std::array<float, 3>{1, 2, 3}, std::array<float, 3>{4, 5, 6});
    EXPECT_TRUE(engine.HasWorkpiece());
    // The single queued true is used up, so the default false comes back.
    EXPECT_FALSE(engine.HasWorkpiece());
    EXPECT_EQ(engine.GetPrecision(), 0.25f);
    EXPECT_EQ(engine.GetPrecision(), 0.5f);
    EXPECT_EQ(engine.GetPrecision(), 0.0f);
    // Values that differ from the scripted ones, so an output left unfilled would show.
    float r = -1, g = -1, b = -1, a = -1;
    engine.GetWorkpieceColor(r, g, b, a);
    EXPECT_EQ(std::make_tuple(r, g, b, a), std::make_tuple(0.1f, 0.2f, 0.3f, 0.4f));
    float lower[3], upper[3];
    engine.GetTargetBoundingBox(lower, upper);
    EXPECT_EQ(lower[2], 3);
    EXPECT_EQ(upper[0], 4);
    // Nothing scripted: out-arguments stay as they were.
    engine.GetWorkpieceColor(r, g, b, a);
    // Still the value of the previous fill and not 0.
    EXPECT_EQ(r, 0.1f);
    EXPECT_EQ(engine.GetActiveToolPose().orientation[0], 1.0f);
}

TEST(RecordingEngineTest, ThrowsInTheScriptedCallAfterLoggingIt) {
    RecordingEngine engine;
    // Matches call 2 only: calls 1 and 3 pass.
    engine.ThrowOn("SetMoveNumber", 2, [] { throw misc::hbException(7, L"second move"); });
    engine.SetMoveNumber(1);
    try {
        engine.SetMoveNumber(2);
        FAIL() << "no exception";
    } catch (const misc::hbException& e) {
        EXPECT_EQ(e.GetCode(), 7);
    }
    engine.SetMoveNumber(3);
    // Three lines, since the call that threw was logged before it threw.
    EXPECT_EQ(engine.GetCalls().size(), 3u);
    engine.ThrowOn("FlushMoves", 0, [] { throw std::runtime_error("always"); });
    EXPECT_THROW(engine.FlushMoves(), std::runtime_error);
    // The second throw shows that a thrower registered with 0 is not used up.
    EXPECT_THROW(engine.FlushMoves(), std::runtime_error);
}

TEST(RecordingEngineTest, CountOnlyModeKeepsNoLines) {
    RecordingEngine engine;
    engine.SetCountOnly(true);
    for (int i = 0; i < 1000; ++i)
        engine.SetMoveNumber(static_cast<float>(i));
    EXPECT_TRUE(engine.GetCalls().empty());
    EXPECT_EQ(engine.Count("SetMoveNumber"), 1000);
    // A name that was never called counts as 0.
    EXPECT_EQ(engine.Count("FlushMoves"), 0);
}

TEST(RecordingEngineTest, DrawRunsTheScriptedDrawer) {
    RecordingEngine engine;
    EXPECT_FALSE(engine.Draw(nullptr));
    int drawn = 0;
    // True for the first run and false for the second, which shows that Draw passes the drawer's
    // result on. The Draw before this line ran no drawer, so drawn ends at 2.
    engine.SetDrawer([&](CalvexUtil::hbkAbstractRendererBase*) { return ++drawn == 1; });
    EXPECT_TRUE(engine.Draw(nullptr));
    EXPECT_FALSE(engine.Draw(nullptr));
    EXPECT_EQ(drawn, 2);
}

TEST(RecordingEngineTest, SubObjectCallsShareTheLog) {
    RecordingEngine engine;
    engine.GetColorScale(13).AddColor(-0.5f, 1, 0, 0);
    // Answers for a sub-object are queued on the engine under the prefixed name, the same one the
    // log uses.
    engine.Answer("ChunkSet.GetChunkVolume", 12.5f);
    EXPECT_EQ(engine.GetChunkSet().GetChunkVolume(2), 12.5f);
    EXPECT_EQ(engine.GetCalls(), (std::vector<std::string>{"GetColorScale(13)", "ColorScale.AddColor(-0.5, 1, 0, 0)",
                                                           "GetChunkSet()", "ChunkSet.GetChunkVolume(2)"}));
}

TEST(RecordingEngineTest, ResetsAndDetachesItsResettables) {
    // Held by pointer so that the engine can be destroyed while the resettable is still alive.
    auto engine = std::make_unique<RecordingEngine>();
    CountingResettable resettable(engine.get());
    engine->ResetSimulation();
    EXPECT_EQ(resettable.resets, 1);
    engine.reset();
    // A pointer left set here would dangle, as the engine is already gone.
    EXPECT_EQ(resettable.GetEngine(), nullptr);
}

TEST(RecordingEngineTest, ObserverSeesEveryCall) {
    RecordingEngine engine;
    std::vector<std::string> seen;
    // The observer gets the bare name, without the parentheses of the log line.
    engine.SetObserver([&](const std::string& name) { seen.push_back(name); });
    engine.StopSimulation();
    engine.FinishSimulation();
    EXPECT_EQ(seen, (std::vector<std::string>{"StopSimulation", "FinishSimulation"}));
}
