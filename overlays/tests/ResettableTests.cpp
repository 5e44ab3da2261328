#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/hbException.h"
#include "overlays/hbkResettable.h"
#include "overlays/tests/RecordingResettableRegistry.h"

using CalvexTest::RecordingResettableRegistry;
using CalvexUtil::hbkResettable;

namespace {

class CountingResettable : public hbkResettable {
public:
    using hbkResettable::hbkResettable;
    void Reset() override { ++resets; }
    int resets = 0;
};

TEST(Resettable, RegistersOnceAndUnregistersOnceOverItsLife) {
    RecordingResettableRegistry engine;
    const hbkResettable* address = nullptr;
    {
        CountingResettable object(&engine);
        address = &object;
        EXPECT_EQ(object.GetEngine(), &engine);
        EXPECT_EQ(engine.Registered(), std::vector<hbkResettable*>{&object});
    }
    EXPECT_EQ(engine.log, (std::vector<std::string>{"add", "remove"}));
    EXPECT_EQ(engine.calls.back(), address);
    EXPECT_TRUE(engine.Registered().empty());
}

TEST(Resettable, DetachedObjectIsNotResetAndItsDestructionMakesNoEngineCall) {
    RecordingResettableRegistry engine;
    {
        CountingResettable object(&engine);
        engine.ResetSimulation();
        EXPECT_EQ(object.resets, 1);
        object.Detach();
        EXPECT_EQ(object.GetEngine(), nullptr);
        engine.ResetSimulation();
        EXPECT_EQ(object.resets, 1);
        EXPECT_THROW(object.Detach(), misc::hbException);
    }
    EXPECT_EQ(engine.log, (std::vector<std::string>{"add", "remove"}));
}

TEST(Resettable, NeedsAnEngine) {
    try {
        CountingResettable object(nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const misc::hbException& e) {
        EXPECT_EQ(e.GetMessage().GetText(), L"hbkResettable: a resettable object needs an engine to register with");
    }
}

} // namespace
