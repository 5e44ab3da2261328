// The label handler on the engine library, loaded as the program loads it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/api/testing/hbRecordingEngine.h"
#include "engine/calvex/tests/CalvexLibrary.h"
#include "overlays/ZpsLabelHandler.h"
#include "overlays/tests/LabelTestSupport.h"

namespace {

using namespace labeltest;

class LabelHandlerOnTheEngine : public calvex_test::CalvexEngineTest {};

// Registers its resettables with the engine library while answering picks itself.
class PicksOverTheEngine : public CalvexTesting::RecordingEngine {
public:
    explicit PicksOverTheEngine(hbMotraxCalvex& engine) : m_engine(engine) {}
    void AddResettable(CalvexUtil::hbkResettable* resettable) override { m_engine.AddResettable(resettable); }
    void RemoveResettable(CalvexUtil::hbkResettable* resettable) override { m_engine.RemoveResettable(resettable); }

private:
    hbMotraxCalvex& m_engine;
};

TEST_F(LabelHandlerOnTheEngine, SimulationResetDropsPointsAndDistancesAndKeepsAPendingEnd) {
    PicksOverTheEngine picks(engine);
    ZpsLabelHandler handler(&picks);
    ScriptedPicker picker;
    Point position;
    int32_t index = -1;
    picker.surface = Point(1, 2, 3);
    ScriptClick(picks, 1, PointInfo(Point(1, 2, 3)));
    ASSERT_EQ(handler.SelectAt(picker, 100, 100, position, index), 1);
    ScriptClick(picks, 2, PointInfo(Point(0, 0, 0)));
    ASSERT_EQ(handler.SelectAt(picker, 200, 100, position, index), -1);
    ScriptClick(picks, 2, PointInfo(Point(0, 0, 1)));
    ASSERT_EQ(handler.SelectAt(picker, 200, 100, position, index), 1);
    ScriptClick(picks, 2, PointInfo(Point(4, 4, 4)));
    ASSERT_EQ(handler.SelectAt(picker, 300, 100, position, index), -1);
    ASSERT_EQ(handler.GetLabelOrder().size(), 2u);

    engine.ResetSimulation();
    EXPECT_TRUE(ModelIsConsistent(handler));
    EXPECT_TRUE(handler.GetPointLabels().empty());
    EXPECT_TRUE(handler.GetDistanceLabels().empty());
    EXPECT_TRUE(handler.GetLabelOrder().empty());
    EXPECT_TRUE(handler.IsDistancePending());
    EXPECT_EQ(handler.GetPendingDistance().firstEnd, Point(4, 4, 4));
}

TEST_F(LabelHandlerOnTheEngine, HandlerDetachedOrGoneIsNotResetAndAFreedEngineDetachesIt) {
    {
        PicksOverTheEngine picks(engine);
        ZpsLabelHandler gone(&picks);
    }
    engine.ResetSimulation();  // would reach a destroyed handler if it had stayed registered

    PicksOverTheEngine picks(engine);
    ZpsLabelHandler handler(&picks);
    ScriptedPicker picker;
    picker.surface = Point(1, 2, 3);
    ScriptClick(picks, 1, PointInfo(Point(1, 2, 3)));
    Point position;
    int32_t index = -1;
    ASSERT_EQ(handler.SelectAt(picker, 100, 100, position, index), 1);
    handler.Detach();
    engine.ResetSimulation();
    EXPECT_EQ(handler.GetPointLabels().size(), 1u);

    auto second = library.Create();
    auto other = std::make_unique<ZpsLabelHandler>(second.get());
    second.reset();
    EXPECT_EQ(other->GetEngine(), nullptr);
}

TEST_F(LabelHandlerOnTheEngine, AskingTheLibraryDirectly) {
    ZpsLabelHandler handler(&engine);
    ScriptedPicker picker;
    picker.surface = Point(1, 2, 3);
    Point position;
    int32_t index = -1;

    // A click outside the point and distance modes asks the library nothing but its mode.
    EXPECT_EQ(handler.SelectAt(picker, 100, 100, position, index), -1);

    // Without a stock the library finds no surface point: no label.
    engine.SetSelectionMode(1);
    EXPECT_EQ(handler.SelectAt(picker, 100, 100, position, index), -1);
    EXPECT_TRUE(ModelIsConsistent(handler));
    EXPECT_TRUE(handler.GetPointLabels().empty());

    // On a stock's face the label holds what the library tells of the point.
    engine.SetPrecision(0.5f);
    engine.SetBoxStock({0, 0, 0}, {10, 10, 3}, {}, {});
    EXPECT_EQ(handler.SelectAt(picker, 100, 100, position, index), 1);
    ASSERT_EQ(handler.GetPointLabels().size(), 1u);
    EXPECT_EQ(handler.GetPointLabels()[0].position, Point(1, 2, 3));
    EXPECT_EQ(handler.GetPointLabels()[0].normal, Point(0, 0, 1));
    EXPECT_TRUE(handler.GetPointLabels()[0].hasPartNumber);
    EXPECT_TRUE(ModelIsConsistent(handler));

    // Without a target part the deviation labels are left alone.
    handler.SetShowGougeLabels(true);
    handler.SetShowExcessLabels(true);
    handler.UpdateDeviationLabels();
    EXPECT_TRUE(handler.GetGougeLabels().empty());

    // The texts read the library's target offset and draw mode.
    engine.SetTargetOffset(0.5f);
    engine.SetDrawMode(7);
    CalvexUtil::hbkPointLabel label{};
    label.position = Point(1, 2, 3);
    label.partNumber = 2;
    label.hasPartNumber = true;
    EXPECT_EQ(handler.GetPointLabelText(label).GetText(), L"Position       : 1.00/2.00/3.00 [mm];Part number    : 2 #;");
    EXPECT_EQ(handler.GetSelectedPointText(label).GetText(), L";Position       : 1.00/2.00/3.00 [mm];Part number    : 2 #");
}

} // namespace
