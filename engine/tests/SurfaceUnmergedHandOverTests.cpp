// The unmerged triangles the surface's update hands over (KeepUnmerged): after each move the
// groups it kept are exactly what a fresh extraction gives, every group the move changed is
// among them, and an update of more blocks than it keeps, or the hand-over switched off, keeps
// none (the groups are then extracted on demand, with the same result).
#include <gtest/gtest.h>

#include <vector>

#include "AnalyticCases.h"
#include "engine/hbkBoxSolid.h"
#include "engine/hbkStockSurface.h"

namespace calvex {
namespace {

using test::CuttingTool;
using test::FlatEndMill;

// Whether Unmerged answered group id from what the update kept (not extracting into `out`),
// checked against a fresh extraction either way.
bool KeptAndExact(const hbkStockSurface& surface, int32_t id) {
    hbkExtractionScratch scratch;
    hbkSurfaceGroup out, fresh;
    const hbkSurfaceGroup& got = surface.Unmerged(id, scratch, out);
    surface.ExtractUnmerged(id, scratch, fresh);
    EXPECT_EQ(got, fresh) << id;
    return &got != &out;
}

TEST(SurfaceUnmergedHandOver, TheBlocksAnUpdateExtractedAreHandedOverExactly) {
    const hbkVec3 min{0, 0, -6}, max{24, 24, 0};
    hbkTriDexelStock stock(min, max, 0.4);
    stock.Fill(hbkBoxSolid(min, max));
    hbkStockSurface surface(stock, 3);  // 21 x 21 x 6 blocks, more than an update keeps
    surface.KeepUnmerged(true);
    surface.Update();
    ASSERT_GT(std::size_t(surface.GroupCount()), hbkStockSurface::kKeptBlocks);
    for (int32_t id = 0; id < surface.GroupCount(); id += 37)
        EXPECT_FALSE(KeptAndExact(surface, id)) << "the first update extracts every block: none kept";

    const hbkRevolvedTool flat = CuttingTool(FlatEndMill(1.5, 20));
    for (int move = 0; move < 6; ++move) {
        const uint64_t before = surface.Version();
        const double y = 3 + 3.3 * move, z = move < 3 ? -1.2 : -2.6;
        const hbkLinearMove cut{{move % 2 ? 20.0 : 4.0, y, z}, {move % 2 ? 4.0 : 20.0, y, z}};
        stock.RemoveLinearMoves(flat, &cut, 1);
        surface.Update();
        const hbkStockSurface::Changes changes = surface.ChangesSince(before);
        ASSERT_FALSE(changes.changed.empty());
        int kept = 0;
        for (const auto* ids : {&changes.changed, &changes.appeared})
            for (const int32_t id : *ids) {
                EXPECT_TRUE(KeptAndExact(surface, id)) << "move " << move << " group " << id;
                ++kept;
            }
        // a group far from the move was not extracted: answered by extracting it
        EXPECT_FALSE(KeptAndExact(surface, surface.GroupCount() - 1));
        EXPECT_GT(kept, 0);
        // an update without changes keeps what the last one kept
        surface.Update();
        EXPECT_TRUE(KeptAndExact(surface, changes.changed.front()));
    }
    surface.KeepUnmerged(false);
    const int32_t id = surface.ChangesSince(surface.Version() - 1).changed.front();
    EXPECT_FALSE(KeptAndExact(surface, id));
}

} // namespace
} // namespace calvex
