// The four exports of libhbCalvex.so and the life of several engine objects.
#include <gtest/gtest.h>

#include "CalvexLibrary.h"

namespace calvex_test {
namespace {

// Checks the version against both the literal and the program's constant, so changing either the
// library or the constant alone makes the test fail.
TEST(CalvexLibraryTest, ReportsTheVersionTheProgramAccepts) {
    CalvexLibrary library;
    EXPECT_EQ(library.getVersion(), 0x7080001);
    EXPECT_EQ(library.getVersion(), CalvexUtil::kCalvexVersion);
}

TEST(CalvexLibraryTest, DebugEngineIsAnEngineToo) {
    CalvexLibrary library;
    // createDebug gives a raw pointer, which the test has to hand back through the library's own
    // free.
    hbMotraxCalvex* engine = library.createDebug(1);
    ASSERT_NE(engine, nullptr);
    engine->SetPrecision(0.25f);
    EXPECT_EQ(engine->GetPrecision(), 0.25f);
    library.free(engine);
}

TEST(CalvexLibraryTest, FreeingNullDoesNothing) {
    CalvexLibrary library;
    library.free(nullptr);
}

TEST(CalvexLibraryTest, TwoEnginesKeepTheirOwnSettings) {
    CalvexLibrary library;
    auto first = library.Create();
    auto second = library.Create();
    ASSERT_NE(first.get(), second.get());
    first->SetDrawMode(7);
    second->SetDrawMode(12);
    first->SetWorkpieceColor(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(first->GetDrawMode(), 7);
    EXPECT_EQ(second->GetDrawMode(), 12);
    float red, green, blue, alpha;
    second->GetWorkpieceColor(red, green, blue, alpha);
    // Red was set to 0.1 on the first engine only; finding it here would mean that the two share
    // their colour.
    EXPECT_NE(red, 0.1f);
}

TEST(CalvexLibraryTest, AnEngineStaysUsableAfterAnotherIsFreed) {
    CalvexLibrary library;
    auto kept = library.Create();
    kept->SetPrecision(0.5f);
    {
        // This engine is freed at the end of the block, after changing its precision to 2 and
        // resetting. The kept engine must still have 0.5, and the one created later must start at
        // 1, not at 2 or 0.5.
        auto freed = library.Create();
        freed->SetPrecision(2.0f);
        freed->ResetSimulation();
    }
    EXPECT_EQ(kept->GetPrecision(), 0.5f);
    kept->SetSelectionMode(2);
    // The selection mode must outlast a reset of the simulation.
    kept->ResetSimulation();
    EXPECT_EQ(kept->GetSelectionMode(), 2);
    auto later = library.Create();
    EXPECT_EQ(later->GetPrecision(), 1.0f);  // a new engine starts from the defaults
}

} // namespace
} // namespace calvex_test
