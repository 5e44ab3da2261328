// Registration of resettable objects with the engine: the base alone, and the label handler,
// which detaches before its members go and switches the engine's label switches off.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/api/hbkResettable.h"
#include "engine/api/testing/hbRecordingEngine.h"
#include "overlays/hbkLabelHandler.h"
#include "overlays/tests/LabelTestSupport.h"

namespace {

using CalvexTesting::RecordingEngine;
using Calls = std::vector<std::string>;

// Takes the engine through the inherited constructors and counts its resets, so that a test can
// tell whether the engine still reaches the object.
class CountingResettable : public CalvexUtil::hbkResettable {
public:
    using hbkResettable::hbkResettable;
    void Reset() override { ++resets; }
    int resets = 0;
};

// Passed to GetCalls so that the comparison is about the registration calls alone.
const Calls kRegistration = {"AddResettable", "RemoveResettable"};

TEST(Resettable, ConstructedAndDestroyedRegistersOnceAndUnregistersOnce) {
    RecordingEngine engine;
    {
        CountingResettable resettable(&engine);
        EXPECT_EQ(engine.GetResettables(), std::vector<CalvexUtil::hbkResettable*>{&resettable});
        engine.ResetSimulation();
        EXPECT_EQ(resettable.resets, 1);
    }
    // Read after the inner scope has ended, so the destructor's call is in the list; comparing the
    // whole list also rules out a second registration.
    EXPECT_EQ(engine.GetCalls(kRegistration), (Calls{"AddResettable(ptr)", "RemoveResettable(ptr)"}));
    EXPECT_TRUE(engine.GetResettables().empty());
}

TEST(Resettable, DetachedUnregistersOnceAndIsNeverResetAgain) {
    RecordingEngine engine;
    {
        CountingResettable resettable(&engine);
        resettable.Detach();
        EXPECT_EQ(resettable.GetEngine(), nullptr);
        engine.ResetSimulation();
        EXPECT_EQ(resettable.resets, 0);
    }
    // The destructor has run by now as well, and must not have unregistered a second time after
    // Detach.
    EXPECT_EQ(engine.Count("AddResettable"), 1);
    EXPECT_EQ(engine.Count("RemoveResettable"), 1);
}

TEST(LabelHandlerRegistration, ConstructionRegistersThenSwitchesTheLabelSwitchesOff) {
    RecordingEngine engine;
    {
        CalvexUtil::hbkLabelHandler handler(&engine);
        EXPECT_EQ(engine.GetCalls(),
                  (Calls{"AddResettable(ptr)", "SetLabelSwitchA(false)", "SetLabelSwitchB(false)"}));
        // Leaves only the destructor's calls for the last check: destruction unregisters and does
        // not touch the label switches again.
        engine.ClearCalls();
    }
    EXPECT_EQ(engine.GetCalls(), Calls{"RemoveResettable(ptr)"});
}

TEST(LabelHandlerRegistration, ReachedDuringItsUnregistrationTheHandlerIsStillWhole) {
    RecordingEngine engine;
    labeltest::ScriptedPicker picker;
    auto handler = std::make_unique<CalvexUtil::hbkLabelHandler>(&engine);
    picker.surface = labeltest::Point(1, 2, 3);
    labeltest::ScriptClick(engine, 1, labeltest::PointInfo(labeltest::Point(1, 2, 3)));
    hbkPoint3f position;
    int32_t index = -1;
    // The selection has to create a label first, because the callback below shows the handler
    // whole by still counting one.
    ASSERT_EQ(handler->SelectAt(picker, 10, 10, position, index), 1);
    // The unregistration comes first in the handler's destructor: its labels still exist then.
    std::size_t pointsSeen = 0;
    // unique_ptr::reset clears its stored pointer before it deletes the object, so handler.get()
    // would be null inside the callback. The raw pointer still reaches the handler while it is
    // being destroyed.
    const CalvexUtil::hbkLabelHandler* going = handler.get();
    engine.ThrowOn("RemoveResettable", 0, [&] { pointsSeen = going->GetPointLabels().size(); });
    handler.reset();
    EXPECT_EQ(pointsSeen, 1u);
    EXPECT_EQ(engine.Count("RemoveResettable"), 1);
}

TEST(LabelHandlerRegistration, AnEngineFreedFirstLeavesAHandlerThatAsksNothing) {
    auto engine = std::make_unique<RecordingEngine>();
    CalvexUtil::hbkLabelHandler handler(engine.get());
    handler.SetShowGougeLabels(true);
    // From here on the handler must have dropped its engine pointer; otherwise the calls below,
    // and its own destructor at the end of the test, would use a freed object.
    engine.reset();
    EXPECT_EQ(handler.GetEngine(), nullptr);

    labeltest::ScriptedPicker picker;
    picker.surface = labeltest::Point(1, 1, 1);
    // Start values that show what is written: the failed SelectAt must change the index from 7 to
    // -1 but leave the position at (4, 5, 6).
    hbkPoint3f position(4, 5, 6);
    int32_t index = 7;
    EXPECT_EQ(handler.SelectAt(picker, 10, 10, position, index), -1);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(position, hbkPoint3f(4, 5, 6));
    EXPECT_TRUE(picker.picks.empty());
    handler.DragLabel(picker, 10, 10, 5, 5);
    EXPECT_EQ(handler.GetHeldLabelIndex(), -1);
    handler.UpdateDeviationLabels();
    EXPECT_TRUE(labeltest::ModelIsConsistent(handler));
    EXPECT_TRUE(handler.GetLabelOrder().empty());
    // Its destruction makes no engine call (the engine is gone).
}

TEST(LabelHandlerRegistration, WithoutAnEngineNothingIsRegistered) {
    try {
        CalvexUtil::hbkLabelHandler handler(nullptr);
        // Reached only if the constructor accepts a null engine; the expected exception skips it
        // and lands in the catch below.
        FAIL() << "a handler without an engine";
    } catch (const misc::hbException& error) {
        EXPECT_EQ(error.GetMessage().GetText(), L"Accessing HB_NULL pointer");
    }
}

} // namespace
