// A surface followed move by move leaves the curved triangles of the blocks a move changed as
// extracted (flat regions merged) and simplifies them once the block settles: at Settle, or
// after kSettleAfter updates that found the stock changed without reaching the block. Settled,
// it equals a fresh surface group for group; unsettled, it is still closed and made of the
// extraction's triangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AnalyticCases.h"
#include "SurfaceTestSupport.h"
#include "engine/hbkBoxSolid.h"
#include "engine/hbkStockSurface.h"
#include "engine/hbkSurfaceExport.h"

namespace calvex {
namespace {

using test::BallEndMill;
using test::CuttingTool;
using test::ExpectClosedOrientedMesh;
using test::FlatEndMill;

const hbkVec3 kLo{0, 0, 0}, kHi{20, 12, 6};

// The groups (or volume shares) that differ from those of a fresh surface of the stock.
std::vector<int32_t> GroupsUnlikeAFreshSurface(const hbkTriDexelStock& stock, hbkStockSurface& surface) {
    hbkStockSurface fresh(stock);
    fresh.Update();
    std::vector<int32_t> unlike;
    for (int32_t id = 0; id < surface.GroupCount(); ++id) {
        if (!(surface.Group(id) == fresh.Group(id)) || surface.GroupVolume(id) != fresh.GroupVolume(id)) {
            unlike.push_back(id);
        }
    }
    return unlike;
}

// A box whose surface is followed while a ball cuts a groove in steps of 0.5 mm, the surface
// brought up to date after each.
class SurfaceSettling : public ::testing::Test {
protected:
    void SetUp() override {
        stock.Fill(hbkBoxSolid(kLo, kHi));
        surface.Update();
        EXPECT_EQ(surface.Unsettled(), 0u) << "a first extraction simplifies at once";
        for (double x = 3; x < 9; x += 0.5) {
            const hbkLinearMove move{{x, 4, 4.8}, {x + 0.5, 4.2, 4.8}};
            stock.RemoveLinearMoves(ball, &move, 1);
            surface.Update();
        }
    }
    const hbkRevolvedTool ball = CuttingTool(BallEndMill(1.5, 10));
    hbkTriDexelStock stock{kLo, kHi, 0.1};
    hbkStockSurface surface{stock};
};

TEST_F(SurfaceSettling, CurvedBlocksChangedByMovesSettleToAFreshSurface) {
    const std::size_t unsettled = surface.Unsettled();
    EXPECT_GT(unsettled, 0u);
    EXPECT_FALSE(GroupsUnlikeAFreshSurface(stock, surface).empty());
    // unsettled, the surface is closed, and it holds more triangles than settled
    EXPECT_GT(ExpectClosedOrientedMesh(ExportSurfaceMesh(surface), "unsettled"), 0);
    const std::size_t before = surface.TriangleCount();
    // an update with nothing changed settles nothing; Settle settles every block waiting
    EXPECT_EQ(surface.Update(), 0u);
    EXPECT_EQ(surface.Unsettled(), unsettled);
    const uint64_t version = surface.Version();
    EXPECT_TRUE(surface.Settle());
    EXPECT_EQ(surface.LastUpdate().settled, unsettled);
    EXPECT_EQ(surface.LastUpdate().extracted, 0u);
    EXPECT_EQ(surface.Unsettled(), 0u);
    EXPECT_LT(surface.TriangleCount(), before);
    EXPECT_FALSE(surface.ChangesSince(version).changed.empty()) << "settled groups are pushed again";
    EXPECT_TRUE(GroupsUnlikeAFreshSurface(stock, surface).empty());
    EXPECT_GT(ExpectClosedOrientedMesh(ExportSurfaceMesh(surface), "settled"), 0);
}

TEST_F(SurfaceSettling, ABlockLeftAloneSettlesAfterSomeChangingUpdates) {
    const std::vector<int32_t> groove = GroupsUnlikeAFreshSurface(stock, surface);
    ASSERT_FALSE(groove.empty());
    // flat plunges far from the groove (x 15 .. 19, y 9): changes that never reach its blocks
    const hbkRevolvedTool flat = CuttingTool(FlatEndMill(0.5, 10));
    const auto plunge = [&](uint64_t n) {
        const double x = 15 + 0.05 * static_cast<double>(n), y = 9;
        const hbkLinearMove move{{x, y, 8}, {x, y, 5.9 - 0.001 * static_cast<double>(n)}};
        stock.RemoveLinearMoves(flat, &move, 1);
        surface.Update();
    };
    for (uint64_t n = 0; n + 1 < hbkStockSurface::kSettleAfter; ++n) {
        plunge(n);
    }
    const auto unlikeOfTheGroove = [&] {
        const std::vector<int32_t> unlike = GroupsUnlikeAFreshSurface(stock, surface);
        return std::count_if(groove.begin(), groove.end(),
                             [&](int32_t id) { return std::binary_search(unlike.begin(), unlike.end(), id); });
    };
    EXPECT_GT(unlikeOfTheGroove(), 0) << "the blocks of the groove's last move wait still";
    plunge(hbkStockSurface::kSettleAfter);
    EXPECT_GT(surface.LastUpdate().settled, 0u);
    EXPECT_EQ(unlikeOfTheGroove(), 0);
}

// Settle also brings the surface up to date: blocks marked by a move and waiting both are
// simplified at once.
TEST_F(SurfaceSettling, SettleAfterAMoveLeavesNothingWaiting) {
    const hbkLinearMove move{{9, 4.2, 4.8}, {9.5, 4.3, 4.8}};
    stock.RemoveLinearMoves(ball, &move, 1);
    EXPECT_TRUE(surface.Settle());
    EXPECT_GT(surface.LastUpdate().extracted, 0u);
    EXPECT_EQ(surface.Unsettled(), 0u);
    EXPECT_TRUE(GroupsUnlikeAFreshSurface(stock, surface).empty());
}

} // namespace
} // namespace calvex
