// The chunk tracker against the whole search: after every move of random cut sequences the
// count and the chunk of every z segment are those FindChunks gives, while a move labels
// again only the tiles it rewrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "StockTestSupport.h"
#include "engine/hbkBoxSolid.h"
#include "engine/hbkChunkTracker.h"
#include "engine/hbkChunks.h"

using namespace calvex;

namespace {

// The tracker's map and the whole search agree on the count and on every z segment's chunk.
void ExpectSameChunks(const hbkTriDexelStock& stock, const hbkChunkMap& tracked, const std::string& where) {
    SCOPED_TRACE(where);
    const hbkChunkMap whole = FindChunks(stock, false);
    ASSERT_EQ(tracked.count, whole.count);
    ASSERT_EQ(tracked.stamp, stock.Stamp());
    const hbkDexelGrid& g = stock.Grid(2);
    int differing = 0;
    for (int t = 0; t < g.TileCount(); ++t)
        for (uint32_t s = 0; s < g.Tile(t).SegmentCount(); ++s)
            differing += tracked.Label(2, t, s) != whole.Label(2, t, s);
    EXPECT_EQ(differing, 0);
}

TEST(ChunkTrackerTest, RandomCutSequencesGiveTheIdsOfTheWholeSearch) {
    const std::vector<hbkToolPiece> tool = hbkRevolvedTool::MakePieces(test::FlatEndMill(0.6, 20), "flat");
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> xy(-2, 42), depth(-1, 9), pitchOf(0, 1);
        // tiles of 16 rays: 0.25 gives 10 x 10 tiles, 0.3 a partial last row and column
        const double pitch = seed % 2 ? 0.25 : 0.3;
        hbkTriDexelStock stock({0, 0, 0}, {40, 40, 10}, pitch);
        stock.Fill(hbkBoxSolid({1, 1, 0}, {39, 39, 8}));
        hbkChunkTracker tracker;
        ExpectSameChunks(stock, tracker.Update(stock, 1), "seed " + std::to_string(seed) + " before the cuts");
        int partial = 0, most = 0;
        for (int m = 0; m < 60; ++m) {
            const std::string where = "seed " + std::to_string(seed) + " move " + std::to_string(m);
            // half of them through the whole height
            const double z = pitchOf(random) < 0.5 ? -1.0 : depth(random);
            // mostly long slots that part the stock, some short plunges
            const hbkVec3 a{xy(random), xy(random), z};
            const hbkVec3 b = pitchOf(random) < 0.7 ? hbkVec3{xy(random), xy(random), z} : hbkVec3{a.x + 1, a.y, z};
            const hbkLinearMove move{a, b};
            stock.RemoveLinearMoves(tool, &move, 1);
            if (m % 17 == 16) {
                // material added back changes every tile: labelled whole
                const double x0 = xy(random), x1 = xy(random), y0 = xy(random), y1 = xy(random);
                stock.Unite(hbkBoxSolid({std::min(x0, x1), std::min(y0, y1), 2}, {std::max(x0, x1), std::max(y0, y1), 3}));
            }
            if (m % 3 == 0 && m % 17 != 16)
                continue;  // some updates cover more than one move
            const hbkChunkMap& map = tracker.Update(stock, 1);
            if (tracker.LastRelabelledTiles() < stock.Grid(2).TileCount())
                ++partial;
            most = std::max(most, map.count);
            ExpectSameChunks(stock, map, where);
            if (HasFailure())
                return;
        }
        EXPECT_GT(partial, 10) << "seed " << seed << ": moves relabel only the tiles they cut";
        // the cuts parted the stock
        EXPECT_GT(most, 2) << "seed " << seed;
    }
}

TEST(ChunkTrackerTest, ASlotThroughABarRelabelsItsTilesAndANewSerialTheWholeStock) {
    const std::vector<hbkToolPiece> tool = hbkRevolvedTool::MakePieces(test::FlatEndMill(1, 20), "flat");
    hbkTriDexelStock stock({0, 0, 0}, {80, 20, 10}, 0.25);  // 20 x 5 tiles
    stock.Fill(hbkBoxSolid({0, 5, 0}, {80, 15, 10}));
    hbkChunkTracker tracker;
    EXPECT_EQ(tracker.Update(stock, 7).count, 1);
    EXPECT_EQ(tracker.LastRelabelledTiles(), stock.Grid(2).TileCount());
    // unchanged: nothing labelled
    tracker.Update(stock, 7);
    EXPECT_EQ(tracker.LastRelabelledTiles(), 0);
    const hbkLinearMove slot{{20, -2, -1}, {20, 22, -1}};
    stock.RemoveLinearMoves(tool, &slot, 1);
    const hbkChunkMap& map = tracker.Update(stock, 7);
    EXPECT_EQ(map.count, 2);
    EXPECT_LE(tracker.LastRelabelledTiles(), 2 * stock.Grid(2).TilesV());
    ExpectSameChunks(stock, map, "after the slot");
    // the left part holds the first z segment
    const hbkDexelGrid& g = stock.Grid(2);
    EXPECT_EQ(map.Label(2, 0 + g.TilesU() * 2, 0), 1u);
    EXPECT_EQ(map.Label(2, g.TilesU() - 1 + g.TilesU() * 2, 0), 2u);
    // another stock (serial) is labelled whole
    tracker.Update(stock, 8);
    EXPECT_EQ(tracker.LastRelabelledTiles(), stock.Grid(2).TileCount());
    // after Reset too
    tracker.Reset();
    EXPECT_EQ(tracker.Update(stock, 8).count, 2);
    EXPECT_EQ(tracker.LastRelabelledTiles(), stock.Grid(2).TileCount());
}

TEST(ChunkTrackerTest, AnEmptiedStockHasNoChunks) {
    hbkTriDexelStock stock({0, 0, 0}, {10, 10, 10}, 0.5);
    stock.Fill(hbkBoxSolid({2, 2, 2}, {8, 8, 8}));
    hbkChunkTracker tracker;
    EXPECT_EQ(tracker.Update(stock, 1).count, 1);
    stock.Subtract(hbkBoxSolid({0, 0, 0}, {10, 10, 10}));
    const hbkChunkMap& map = tracker.Update(stock, 1);
    EXPECT_EQ(map.count, 0);
    ExpectSameChunks(stock, map, "emptied");
}

} // namespace
