// Chunks of a tri-dexel stock: counts of solids with known parts, ids stable for the same
// stock, volumes adding up to the stock's, and a chunk's material moved into another stock.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "engine/hbkBoxSolid.h"
#include "engine/hbkChunks.h"
#include "foundation/hbException.h"

using namespace calvex;

namespace {

// Boxes united into a stock over [0, 20] x [0, 20] x [0, 10] at 0.25 mm.
hbkTriDexelStock Stock(const std::vector<std::pair<hbkVec3, hbkVec3>>& boxes) {
    hbkTriDexelStock stock({0, 0, 0}, {20, 20, 10}, 0.25);
    for (const auto& [lo, hi] : boxes)
        stock.Unite(hbkBoxSolid(lo, hi));
    return stock;
}

TEST(ChunksTest, SeparatePartsAreCountedAndTouchingOnesJoined) {
    struct Case {
        std::string what;
        std::vector<std::pair<hbkVec3, hbkVec3>> boxes;
        int chunks;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, 0},
        {"one box", {{{2, 2, 2}, {8, 8, 8}}}, 1},
        {"two boxes apart", {{{2, 2, 2}, {8, 8, 8}}, {{10, 2, 2}, {16, 8, 8}}}, 2},
        {"two boxes 0.5 apart", {{{2, 2, 2}, {8, 8, 8}}, {{8.5, 2, 2}, {16, 8, 8}}}, 2},
        {"two boxes sharing a face", {{{2, 2, 2}, {8, 8, 8}}, {{8, 2, 2}, {16, 8, 8}}}, 1},
        {"one on top of the other", {{{2, 2, 0}, {8, 8, 4}}, {{4, 4, 4}, {6, 6, 9}}}, 1},
        {"one above the other with a gap", {{{2, 2, 0}, {8, 8, 4}}, {{4, 4, 5}, {6, 6, 9}}}, 2},
        {"an L of two bars", {{{1, 1, 1}, {19, 3, 3}}, {{1, 3, 1}, {3, 19, 3}}}, 1},
        {"four corners", {{{0, 0, 0}, {3, 3, 3}}, {{17, 0, 0}, {20, 3, 3}}, {{0, 17, 0}, {3, 20, 3}}, {{17, 17, 7}, {20, 20, 10}}}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const hbkTriDexelStock stock = Stock(c.boxes);
        for (bool allGrids : {false, true}) {
            const hbkChunkMap map = FindChunks(stock, allGrids);
            EXPECT_EQ(map.count, c.chunks);
            ASSERT_EQ(map.volumes.size(), static_cast<std::size_t>(c.chunks));
            if (allGrids) {
                EXPECT_NEAR(std::accumulate(map.volumes.begin(), map.volumes.end(), 0.0), stock.CurrentVolume(), 1e-6);
            }
        }
    }
}

TEST(ChunksTest, IdsFollowTheStockAndAChunkMovesIntoAnotherStock) {
    // the box nearer the origin holds the first z segment: id 1
    const hbkTriDexelStock stock = Stock({{{10, 10, 2}, {16, 16, 8}}, {{2, 2, 2}, {4, 5, 6}}});
    const hbkChunkMap map = FindChunks(stock);
    ASSERT_EQ(map.count, 2);
    EXPECT_NEAR(map.volumes[0], 2 * 3 * 4, 1e-6);
    EXPECT_NEAR(map.volumes[1], 6 * 6 * 6, 1e-6);
    const hbkChunkMap again = FindChunks(stock);
    EXPECT_EQ(again.labels[2], map.labels[2]);

    hbkTriDexelStock other({0, 0, 0}, {20, 20, 10}, 0.25);
    const hbkChunkSolid second(stock, &map, {2});
    other.Fill(second);
    EXPECT_NEAR(other.CurrentVolume(), map.volumes[1], 1e-6);
    hbkTriDexelStock rest = Stock({{{10, 10, 2}, {16, 16, 8}}, {{2, 2, 2}, {4, 5, 6}}});
    rest.Subtract(second);
    EXPECT_NEAR(rest.CurrentVolume(), map.volumes[0], 1e-6);
    rest.Unite(hbkChunkSolid(other, nullptr, {}));
    EXPECT_EQ(rest.CurrentVolume(), stock.CurrentVolume());
    // a stock on another grid is refused
    hbkTriDexelStock coarse({0, 0, 0}, {20, 20, 10}, 0.5);
    EXPECT_THROW(coarse.Fill(second), misc::hbException);
}

} // namespace
