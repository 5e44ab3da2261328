// The surface's answer to "which groups changed since version v" for recent versions (read
// from its change log) and for versions older than the log reaches (every block compared).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "AnalyticCases.h"
#include "engine/hbkBoxSolid.h"
#include "engine/hbkStockSurface.h"

namespace calvex {
namespace {

using test::CuttingTool;
using test::FlatEndMill;

// Every group's triangles as they stand.
std::vector<hbkSurfaceGroup> Snapshot(const hbkStockSurface& surface) {
    std::vector<hbkSurfaceGroup> groups;
    for (int32_t id = 0; id < surface.GroupCount(); ++id)
        groups.push_back(surface.Group(id));
    return groups;
}

// What ChangesSince must say about each group, given its content then and now: a group whose
// triangles differ is changed, appeared or vanished; a group listed with the same triangles
// changed and changed back, so it has triangles then and now.
void ExpectChanges(const hbkStockSurface& surface, const std::vector<hbkSurfaceGroup>& then, uint64_t version,
                   const char* what) {
    SCOPED_TRACE(what);
    const hbkStockSurface::Changes got = surface.ChangesSince(version);
    auto listed = [](const std::vector<int32_t>& ids, int32_t id) { return std::binary_search(ids.begin(), ids.end(), id); };
    for (const auto* ids : {&got.changed, &got.appeared, &got.vanished})
        EXPECT_TRUE(std::is_sorted(ids->begin(), ids->end()));
    int differing = 0;
    for (int32_t id = 0; id < surface.GroupCount(); ++id) {
        const hbkSurfaceGroup& now = surface.Group(id);
        const hbkSurfaceGroup& before = then[static_cast<std::size_t>(id)];
        if (now == before) {
            EXPECT_FALSE(listed(got.appeared, id) || listed(got.vanished, id)) << id;
            if (listed(got.changed, id)) {
                EXPECT_FALSE(now.Empty()) << id;
            }
            continue;
        }
        ++differing;
        const std::vector<int32_t>& expected =
            before.Empty() ? got.appeared : now.Empty() ? got.vanished : got.changed;
        EXPECT_TRUE(listed(expected, id)) << id;
    }
    EXPECT_GT(differing, 0);
}

// A box of 24 x 24 x 6 at 0.4 mm with its surface in blocks of 4 cells (16 x 16 x 4 blocks),
// extracted once: version `first`, groups `atFirst`.
class SurfaceChangeLog : public testing::Test {
protected:
    SurfaceChangeLog() {
        stock.Fill(hbkBoxSolid(min, max));
        surface.Update();
        first = surface.Version();
        atFirst = Snapshot(surface);
    }
    const hbkVec3 min{0, 0, -6}, max{24, 24, 0};
    hbkTriDexelStock stock{min, max, 0.4};
    hbkStockSurface surface{stock, 4};
    uint64_t first = 0;
    std::vector<hbkSurfaceGroup> atFirst;
};

TEST_F(SurfaceChangeLog, RecentAndOldVersionsNameTheGroupsThatChanged) {
    // Rows across the stock at a few depths, one move per Update: tens of block changes each,
    // so that the log (at most twice the block count) is emptied several times.
    const hbkRevolvedTool flat = CuttingTool(FlatEndMill(1.5, 20));
    uint64_t recent = 0, last = 0;
    std::vector<hbkSurfaceGroup> atRecent, atLast;
    const int rows = 240;
    for (int row = 0; row < rows; ++row) {
        if (row == rows - 5) {
            recent = surface.Version();
            atRecent = Snapshot(surface);
        }
        if (row == rows - 1) { // the log always reaches back one Update
            last = surface.Version();
            atLast = Snapshot(surface);
        }
        const double y = 1 + (row % 40) * 0.55, z = -0.5 - 0.8 * (row / 40);
        const hbkLinearMove move{{row % 2 ? 25.0 : -1.0, y, z}, {row % 2 ? -1.0 : 25.0, y, z}};
        stock.RemoveLinearMoves(flat, &move, 1);
        surface.Update();
    }
    ExpectChanges(surface, atFirst, first, "since the first extraction");
    ExpectChanges(surface, atRecent, recent, "since five moves ago");
    ExpectChanges(surface, atLast, last, "since the last move");
    EXPECT_TRUE(surface.ChangesSince(surface.Version()).changed.empty());
}

TEST_F(SurfaceChangeLog, GroupsThatLoseAllTheirSurfaceAndGainItAgainAreNamed) {
    // half the stock taken away and a box put back in that half, again and again: its blocks
    // lose every triangle and gain some again (their records given back and made anew), and
    // the log is emptied on the way (every block is extracted at each step)
    uint64_t emptied = 0;
    std::vector<hbkSurfaceGroup> atEmptied;
    for (int round = 0; round < 6; ++round) {
        stock.Subtract(hbkBoxSolid({-1, -1, -7}, {12.2, 25, 1}));
        surface.Update();
        if (round == 5) {
            emptied = surface.Version();
            atEmptied = Snapshot(surface);
        }
        const double grow = 0.8 * round;
        stock.Unite(hbkBoxSolid({2, 2, -5}, {9 + grow, 9 + grow, -1}));
        surface.Update();
    }
    ExpectChanges(surface, atFirst, first, "since the first extraction");
    ExpectChanges(surface, atEmptied, emptied, "since the half was emptied");
}

} // namespace
} // namespace calvex
