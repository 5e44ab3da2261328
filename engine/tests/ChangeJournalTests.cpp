// The stock's change journal and its readers: entries every registered reader has read are
// dropped, a slower reader keeps what it has not read yet, a reader that goes stops holding
// entries, and a reader that falls behind the journal's limit still brings its surface to a
// fresh extraction's.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "AnalyticCases.h"
#include "engine/hbkBoxSolid.h"
#include "engine/hbkStockSurface.h"

namespace calvex {
namespace {

using test::CuttingTool;
using test::FlatEndMill;

const hbkVec3 kMin{0, 0, -6}, kMax{24, 24, 0};

std::unique_ptr<hbkTriDexelStock> BoxStock() {
    auto stock = std::make_unique<hbkTriDexelStock>(kMin, kMax, 0.4);
    stock->Fill(hbkBoxSolid(kMin, kMax));
    return stock;
}

// Row `row` of passes across the stock at a few depths.
hbkLinearMove Row(int row) {
    const double y = 1 + (row % 40) * 0.55, z = -0.5 - 0.8 * (row / 40 % 6);
    return {{row % 2 ? 25.0 : -1.0, y, z}, {row % 2 ? -1.0 : 25.0, y, z}};
}

void ExpectSameAsAFreshExtraction(const hbkTriDexelStock& stock, const hbkStockSurface& surface) {
    hbkStockSurface fresh(stock, 4);
    fresh.Update();
    ASSERT_EQ(surface.GroupCount(), fresh.GroupCount());
    for (int32_t id = 0; id < fresh.GroupCount(); ++id)
        ASSERT_TRUE(surface.Group(id) == fresh.Group(id)) << "group " << id;
}

TEST(ChangeJournal, HoldsWhatItsSlowestReaderHasNotReadAndNothingOlder) {
    const hbkRevolvedTool flat = CuttingTool(FlatEndMill(1.5, 20));
    // alone: no reader; fast: one reading after every move; both: that and one reading after
    // every 25th move
    auto alone = BoxStock(), fast = BoxStock(), both = BoxStock();
    hbkStockSurface fastReader(*fast, 4), bothFast(*both, 4);
    auto bothSlow = std::make_unique<hbkStockSurface>(*both, 4);
    fastReader.Update(), bothFast.Update(), bothSlow->Update();
    {
        hbkStockSurface gone(*alone, 4);  // a reader that goes holds nothing back
        gone.Update();
    }
    std::size_t sinceSlowRead = 0;
    for (int row = 0; row < 160; ++row) {
        const hbkLinearMove move = Row(row);
        for (hbkTriDexelStock* stock : {alone.get(), fast.get(), both.get()})
            stock->RemoveLinearMoves(flat, &move, 1);
        // without a reader, or with every entry read, the journal holds the last change's entries
        const std::size_t last = alone->JournalEntries();
        ASSERT_GT(last, 0u) << row;
        EXPECT_EQ(fast->JournalEntries(), last) << row;
        sinceSlowRead += last;
        EXPECT_EQ(both->JournalEntries(), sinceSlowRead) << row;
        fastReader.Update();
        bothFast.Update();
        if (row % 25 == 24) {
            bothSlow->Update();
            sinceSlowRead = 0;
        }
    }
    bothSlow->Update();
    ExpectSameAsAFreshExtraction(*fast, fastReader);
    ExpectSameAsAFreshExtraction(*both, bothFast);
    ExpectSameAsAFreshExtraction(*both, *bothSlow);
    // once the slow reader goes, the next change drops what only it had not read
    bothSlow.reset();
    const hbkLinearMove move = Row(160);
    both->RemoveLinearMoves(flat, &move, 1);
    alone->RemoveLinearMoves(flat, &move, 1);
    EXPECT_EQ(both->JournalEntries(), alone->JournalEntries());
}

TEST(ChangeJournal, AReaderBehindTheLimitStillGetsEveryChange) {
    const hbkRevolvedTool flat = CuttingTool(FlatEndMill(1.5, 20));
    auto stock = BoxStock();
    hbkStockSurface surface(*stock, 4);
    surface.Update();
    std::size_t recorded = 0, most = 0;
    for (int row = 0; recorded <= stock->JournalLimit(); ++row) {
        const hbkLinearMove move = Row(row);
        const std::size_t before = stock->JournalEntries();
        stock->RemoveLinearMoves(flat, &move, 1);
        recorded += stock->JournalEntries() > before ? stock->JournalEntries() - before : stock->JournalEntries();
        most = std::max(most, stock->JournalEntries());
        ASSERT_LT(row, 100000);
    }
    EXPECT_LE(most, stock->JournalLimit());
    surface.Update();
    ExpectSameAsAFreshExtraction(*stock, surface);
}

// A stock whose changes are not journaled keeps no entries: its readers get the whole tiles the
// changes rewrote, by their stamps, and still bring their surfaces to a fresh extraction's.
TEST(ChangeJournal, WithoutAJournalReadersGetTheWholeTilesChanged) {
    const hbkRevolvedTool flat = CuttingTool(FlatEndMill(1.5, 20));
    auto stock = BoxStock(), journaled = BoxStock();
    stock->SetJournaled(false);
    hbkStockSurface surface(*stock, 4);
    surface.Update();
    for (int row = 0; row < 12; ++row) {
        const hbkLinearMove move = Row(row);
        const uint64_t before = stock->Stamp();
        stock->RemoveLinearMoves(flat, &move, 1);
        journaled->RemoveLinearMoves(flat, &move, 1);
        ASSERT_EQ(stock->JournalEntries(), 0u) << row;
        // every tile the journaled stock names is named whole, with no rays
        std::vector<std::vector<bool>> named(3);
        for (int k = 0; k < 3; ++k)
            named[k].assign(stock->Grid(k).TileCount(), false);
        stock->ForChangedRays(before, [&](const hbkTileChange& c, const hbkRayChange*, std::size_t count) {
            EXPECT_EQ(count, 0u);
            const hbkDexelGrid& grid = stock->Grid(c.axis);
            const int i0 = c.tile % grid.TilesU() * kTileSide, j0 = c.tile / grid.TilesU() * kTileSide;
            EXPECT_EQ(c.i0, i0);
            EXPECT_EQ(c.j0, j0);
            EXPECT_EQ(c.i1, std::min(i0 + kTileSide, grid.RaysU()) - 1);
            EXPECT_EQ(c.j1, std::min(j0 + kTileSide, grid.RaysV()) - 1);
            named[c.axis][c.tile] = true;
        });
        std::size_t changed = 0;
        journaled->ForChangedTiles(before, [&](const hbkTileChange& c) {
            EXPECT_TRUE(named[c.axis][c.tile]) << "axis " << c.axis << " tile " << c.tile;
            ++changed;
        });
        ASSERT_GT(changed, 0u) << row;
        if (row % 4 == 3)
            surface.Update();
    }
    surface.Update();
    ExpectSameAsAFreshExtraction(*stock, surface);
    ExpectSameAsAFreshExtraction(*journaled, surface);
}

} // namespace
} // namespace calvex
