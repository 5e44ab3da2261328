// A stock's stop flag: once raised, the linear removal and the surface extraction pass over
// the work not begun; lowered again, the same calls do all of it, as on a stock without one.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "StockTestSupport.h"
#include "engine/hbkBoxSolid.h"
#include "engine/hbkStockSurface.h"

using namespace calvex;
using namespace calvex::test;

namespace {

// Cuts identical box stocks with and without a raised stop flag and compares them exactly. One
// test covers the removal, the other the surface built from a cut stock. In both, an unflagged
// stock gives the reference, the flagged one must first show no work done, and the same call is
// then repeated with the flag lowered.
const hbkVec3 kMin{0, 0, -12};
const hbkVec3 kMax{24, 20, 0};

hbkTriDexelStock BoxStock() {
    hbkTriDexelStock stock(kMin, kMax, 0.4);
    // With four threads, the zero-tolerance comparisons also require results that do not depend on
    // how the work is shared out.
    stock.SetThreadCount(4);
    stock.Fill(hbkBoxSolid(kMin, kMax));
    return stock;
}

// A ball groove across the stock and a flat slot along it.
void Cut(hbkTriDexelStock& stock, hbkRemovalResult* result = nullptr) {
    // The two cuts cross: halfway along, at x = 12, the groove's tip is at y = 10, z = -4, which
    // is 2 mm below the slot's floor at z = -2.
    const std::vector<hbkLinearMove> grooves{{{-2, 6, -3}, {26, 14, -5}, {0, 0, 1}}};
    const std::vector<hbkLinearMove> slots{{{12, -2, -2}, {12, 22, -2}, {0, 0, 1}}};
    const hbkRemovalResult a = stock.RemoveLinearMoves(CuttingTool(BallEndMill(3, 20)), grooves.data(), grooves.size());
    const hbkRemovalResult b = stock.RemoveLinearMoves(CuttingTool(FlatEndMill(2, 20)), slots.data(), slots.size());
    if (result) {
        result->removedVolume = a.removedVolume + b.removedVolume;
        // A ray changed by both cuts counts twice, which is harmless as totals are compared only
        // between equal pairs of cuts.
        result->raysChanged = a.raysChanged + b.raysChanged;
    }
}

} // namespace

TEST(StockStopFlag, ARaisedFlagPassesOverEveryTileAndLoweredTheRemovalCutsAsWithoutIt) {
    hbkTriDexelStock plain = BoxStock();
    hbkRemovalResult plainResult;
    Cut(plain, &plainResult);
    // Without this, cuts that miss the box would pass the comparisons below as 0 against 0.
    ASSERT_GT(plainResult.raysChanged, 0u);

    // Declared before the stock that keeps its address, so it is destroyed after it.
    std::atomic<bool> stop{true};
    hbkTriDexelStock flagged = BoxStock();
    flagged.SetStopFlag(&stop);
    EXPECT_TRUE(flagged.StopRaised());
    hbkRemovalResult stopped;
    Cut(flagged, &stopped);
    EXPECT_EQ(stopped.raysChanged, 0u);
    EXPECT_EQ(stopped.removedVolume, 0.0);
    ExpectSameStock(flagged, BoxStock(), 0.0, true, "a removal with the flag raised");

    stop = false;
    EXPECT_FALSE(flagged.StopRaised());
    hbkRemovalResult lowered;
    Cut(flagged, &lowered);
    EXPECT_EQ(lowered.raysChanged, plainResult.raysChanged);
    EXPECT_EQ(lowered.removedVolume, plainResult.removedVolume);
    ExpectSameStock(flagged, plain, 0.0, true, "a removal with the flag lowered");

    flagged.SetStopFlag(nullptr);
    EXPECT_FALSE(flagged.StopRaised());
}

TEST(StockStopFlag, ARaisedFlagKeepsTheSurfaceBlocksMarkedForTheNextUpdate) {
    hbkTriDexelStock plain = BoxStock();
    Cut(plain);
    hbkStockSurface plainSurface(plain);
    ASSERT_GT(plainSurface.Update(), 0u);

    std::atomic<bool> stop{false};
    hbkTriDexelStock flagged = BoxStock();
    Cut(flagged);
    flagged.SetStopFlag(&stop);
    hbkStockSurface surface(flagged);
    // Raised only after the cuts and the surface's construction, so that Update alone meets it.
    stop = true;
    surface.Update();
    EXPECT_EQ(surface.LastUpdate().extracted, 0u);
    for (int32_t id = 0; id < surface.GroupCount(); ++id) {
        EXPECT_TRUE(surface.Group(id).Empty()) << "block " << id;
    }

    stop = false;
    // Nothing was cut since the stopped update, so matching the reference count shows that the
    // passed-over blocks were still marked.
    surface.Update();
    EXPECT_EQ(surface.LastUpdate().extracted, plainSurface.LastUpdate().extracted);
    ASSERT_EQ(surface.GroupCount(), plainSurface.GroupCount());
    for (int32_t id = 0; id < surface.GroupCount(); ++id) {
        EXPECT_TRUE(surface.Group(id) == plainSurface.Group(id)) << "block " << id;
    }
}
