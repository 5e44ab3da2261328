// The tool manager on the engine library, loaded as the program loads it: the engine hands out
// one tool object while the tool is unchanged and tells the manager after every move, and a
// mesh error raised in that callback reaches the caller of the move unchanged.
#include <gtest/gtest.h>

#include <vector>

#include "engine/calvex/tests/CalvexLibrary.h"
#include "engine/calvex/tests/EngineTools.h"
#include "overlays/hbkToolManager.h"
#include "overlays/tests/ToolManagerTestSupport.h"
#include "render/hbGLResourceManager.h"

namespace {

using namespace tooltest;

class ToolManagerOnTheEngine : public calvex_test::CalvexEngineTest {
protected:
    void SetUp() override {
        engine.SetPrecision(0.5f);
        engine.SetBoxStock({0, 0, 0}, {100, 100, 20}, {}, {});
    }
    // A move across the stock's top at height z, from y to y + 1.
    void Move(float y) { engine.SimulateLinearMove(Pose(-10, y, 18), Pose(110, y + 1, 18)); }

    CalvexUtil::hbGLResourceManager meshResources;
    CountingBuilder builder;
};

TEST_F(ToolManagerOnTheEngine, AHundredMovesWithOneToolMeshItOnceAndAToolChangeOnceMore) {
    const ToolPointer first = calvex_test::FlatTool(3, 40);
    engine.SetMoveTool({{first, 0}});
    CalvexUtil::hbkToolManager manager({&engine}, &meshResources, builder.Function());
    EXPECT_EQ(builder.Builds(), 4);
    for (int i = 0; i < 100; ++i)
        Move(static_cast<float>(i) * 0.5f);
    EXPECT_EQ(builder.Builds(), 4);
    const CalvexUtil::ToolDrawData& data = *manager.GetTools().at(&engine);
    EXPECT_TRUE(data.tool.SharesCountWith(first));
    EXPECT_EQ(data.pose.position[0], 110.0f);
    EXPECT_EQ(data.pose.position[1], 50.5f);

    engine.SetMoveTool({{calvex_test::FlatTool(2, 40), 1}});
    Move(60);
    EXPECT_EQ(builder.Builds(), 8);
    EXPECT_EQ(manager.GetTools().at(&engine)->pose.position[1], 61.0f);

    engine.ResetSimulation();  // no tool after a reset
    EXPECT_TRUE(manager.GetTools().at(&engine).IsNull());
}

TEST_F(ToolManagerOnTheEngine, AMeshErrorInTheMoveCallbackLeavesTheMoveUnchangedAndTheNextMoveGoesOn) {
    engine.SetMoveTool({{calvex_test::FlatTool(3, 40), 0}});
    CalvexUtil::hbkToolManager manager({&engine}, &meshResources, builder.Function());
    const ToolPointer second = calvex_test::FlatTool(2, 40);
    engine.SetMoveTool({{second, 1}});
    builder.failOnFlag = 2;
    try {
        Move(10);
        FAIL() << "no error";
    } catch (const misc::hbException& error) {
        EXPECT_EQ(error.GetCode(), kBuilderErrorCode);
        EXPECT_EQ(error.GetMessage().GetText(), kBuilderErrorText);
    }
    // The move itself was taken: the engine's pose is its end.
    EXPECT_EQ(engine.GetActiveToolPose().position[1], 11.0f);
    builder.failOnFlag = 0;
    Move(20);
    EXPECT_TRUE(manager.GetTools().at(&engine)->tool.SharesCountWith(second));
    EXPECT_EQ(manager.GetTools().at(&engine)->pose.position[1], 21.0f);
}

TEST_F(ToolManagerOnTheEngine, ManagerGoneFirstOrEngineFreedFirstNoCallReachesTheOtherOne) {
    {
        CalvexUtil::hbkToolManager gone({&engine}, &meshResources, builder.Function());
    }
    engine.SetMoveTool({{calvex_test::FlatTool(3, 40), 0}});
    Move(0);  // would reach the destroyed manager if it had stayed registered
    engine.ResetSimulation();

    auto second = library.Create();
    auto manager = std::make_unique<CalvexUtil::hbkToolManager>(std::vector<hbMotraxCalvex*>{second.get()},
                                                                &meshResources, builder.Function());
    second.reset();  // the engine detaches both callbacks
    manager.reset();  // and the manager then makes no call to the freed engine
}

} // namespace
