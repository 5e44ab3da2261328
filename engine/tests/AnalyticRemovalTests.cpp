// The analytic cases: each cut is checked along every ray of the three grids (ends within
// 1 micrometre of the exact surface) and by volume (the removed volume against the closed
// form, and "volume before minus removed volume equals volume after").
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "AnalyticCases.h"
#include "engine/hbkBoxSolid.h"

using namespace calvex;
using namespace calvex::test;

class AnalyticRemoval : public ::testing::TestWithParam<int> {};

TEST_P(AnalyticRemoval, RaysMatchTheExactCut) {
    const AnalyticCase c = Cases()[GetParam()];
    SCOPED_TRACE(c.name);
    hbkTriDexelStock stock(kStockMin, kStockMax, kPitch);
    stock.Fill(hbkBoxSolid(kStockMin, kStockMax));
    const hbkRevolvedTool tool = CuttingTool(c.profile);
    const double before = stock.CurrentVolume();
    const hbkRemovalResult removal = stock.RemoveLinearMoves(tool, c.moves.data(), c.moves.size());
    const double after = stock.CurrentVolume();

    ExpectRaysMatch(stock, [&](int k, const hbkVec3& p) { return Minus(StockInterval(k), Tidy(c.cut(k, p), 0)); },
                    kRayTolerance, c.name);
    EXPECT_NEAR(before - removal.removedVolume, after, 1e-9 * before) << "volume bookkeeping";
}

TEST_P(AnalyticRemoval, RemovedVolumeMatchesTheExactVolume) {
    const AnalyticCase c = Cases()[GetParam()];
    SCOPED_TRACE(c.name);
    hbkTriDexelStock stock(kStockMin, kStockMax, kVolumePitch);
    stock.Fill(hbkBoxSolid(kStockMin, kStockMax));
    EXPECT_NEAR(stock.InitialVolume(), 40.0 * 30 * 20, 1e-6);
    const hbkRevolvedTool tool = CuttingTool(c.profile);
    const hbkRemovalResult removal = stock.RemoveLinearMoves(tool, c.moves.data(), c.moves.size());
    EXPECT_NEAR(stock.InitialVolume() - removal.removedVolume, stock.CurrentVolume(), 1e-9 * stock.InitialVolume())
        << "volume bookkeeping";
    EXPECT_NEAR(removal.removedVolume, c.removedVolume, 2e-3 * c.removedVolume);
}

// The ramping cone at the volume pitch: the z-rays that meet the line its tip runs along (at
// t = 0.05, 0.15, ..., 0.95 of the move the tip is over a ray) are cut from the tip up. These
// rays once kept a column of material from the tip to far up the cone.
TEST(AnalyticRemoval, RampingConeCutsTheRaysOverItsTipsPath) {
    const std::vector<AnalyticCase> cases = Cases();
    const auto c = std::find_if(cases.begin(), cases.end(),
                                [](const AnalyticCase& a) { return a.name.find("ramping") != std::string::npos; });
    ASSERT_NE(c, cases.end());
    hbkTriDexelStock stock(kStockMin, kStockMax, kVolumePitch);
    stock.Fill(hbkBoxSolid(kStockMin, kStockMax));
    stock.RemoveLinearMoves(CuttingTool(c->profile), c->moves.data(), c->moves.size());
    const hbkDexelGrid& grid = stock.Grid(2);
    const hbkVec3 a = c->moves[0].start, v = c->moves[0].end - c->moves[0].start;
    std::vector<hbkDexelSegment> segs;
    for (int n = 0; n < 10; ++n) {
        const hbkVec3 tip = a + (0.05 + 0.1 * n) * v;
        const int i = static_cast<int>(std::floor(tip.x / kVolumePitch));
        const int j = static_cast<int>(std::floor(tip.y / kVolumePitch));
        const hbkVec3 p = grid.RayOrigin(i, j);
        ASSERT_NEAR(p.x, tip.x, 1e-9);
        ASSERT_NEAR(p.y, tip.y, 1e-9);
        const Intervals want = Minus(StockInterval(2), Tidy(c->cut(2, p), 0));
        grid.RaySegments(i, j, segs);
        ASSERT_EQ(segs.size(), want.size()) << "tip " << n;
        for (std::size_t k = 0; k < segs.size(); ++k) {
            EXPECT_NEAR(grid.Origin().z + segs[k].lo, want[k].first, kRayTolerance) << "tip " << n;
            EXPECT_NEAR(grid.Origin().z + segs[k].hi, want[k].second, kRayTolerance) << "tip " << n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AnalyticRemoval, ::testing::Range(0, static_cast<int>(Cases().size())), [](const auto& info) {
    std::string n = Cases()[info.param].name;
    for (char& ch : n) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
            ch = '_';
        }
    }
    return n;
});
