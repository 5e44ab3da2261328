// What the picking reads at a point of the surface (hbkSurfaceDeviation::AtPoint): a box
// slotted by one move against a target box below it: the deviation at the point, the target
// and the move that cut there; the uncut top names no cut; nothing beyond the reach.
#include <gtest/gtest.h>

#include "engine/hbkBoxSolid.h"
#include "engine/hbkSurfaceDeviation.h"
#include "engine/hbkTriDexelStock.h"
#include "engine/tests/StockTestSupport.h"

namespace calvex {
namespace {

hbkSurfaceDeviation::Targets TargetBox(const hbkVec3& lo, const hbkVec3& hi) {
    hbkSurfaceDeviation::Targets t;
    for (int k = 0; k < 8; ++k)
        t.vertices.push_back({k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z});
    // two triangles per face, counter-clockwise from outside
    const uint32_t faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces)
        t.indices.insert(t.indices.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
    t.ids.assign(12, 0);
    return t;
}

TEST(SurfaceDeviationPoint, DeviationTargetAndCutAtAPickedPoint) {
    const double pitch = 0.5;
    hbkTriDexelStock stock({0, 0, 0}, {20, 20, 20}, pitch);
    stock.Fill(hbkBoxSolid({0, 0, 0}, {20, 20, 20}));
    hbkStockSurface surface(stock);
    surface.Update();
    hbkSurfaceDeviation deviation;
    deviation.SetTargets(TargetBox({-1, -1, -1}, {21, 21, 15}), false);
    deviation.Update(surface, 1, 0, {}, 1);
    // a slot along y at x = 8, its floor at z = 17, by move 5 of tool 2
    const hbkLinearMove slot{{8, -5, 17}, {8, 25, 17}};
    stock.RemoveLinearMoves(test::CuttingTool(test::FlatEndMill(2, 30)), &slot, 1);
    surface.Update();
    hbkSurfaceDeviation::Cut made;
    made.move = 5;
    made.tool = 2;
    deviation.Update(surface, 1, 0, made, 1);
    float d = 0;
    int32_t target = -2;
    hbkSurfaceDeviation::Cut cut;
    const float floor[3] = {8.1f, 10.1f, 17};
    ASSERT_TRUE(deviation.AtPoint(floor, 2 * pitch, d, target, cut));
    EXPECT_NEAR(d, 2, 1e-4);
    EXPECT_EQ(target, 0);
    EXPECT_EQ(cut.move, 5);
    EXPECT_EQ(cut.tool, 2);
    const float top[3] = {15.1f, 10.1f, 20};
    ASSERT_TRUE(deviation.AtPoint(top, 2 * pitch, d, target, cut));
    EXPECT_NEAR(d, 5, 1e-4);
    EXPECT_EQ(cut.move, -1);
    const float above[3] = {15, 10, 25};
    EXPECT_FALSE(deviation.AtPoint(above, 2 * pitch, d, target, cut));
}

} // namespace
} // namespace calvex
