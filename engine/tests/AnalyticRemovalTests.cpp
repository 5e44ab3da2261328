// The analytic cases: each cut is checked along every ray of the three grids (ends within
// 1 micrometre of the exact surface) and by volume (the removed volume against the closed
// form, and "volume before minus removed volume equals volume after").
#include <gtest/gtest.h>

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

INSTANTIATE_TEST_SUITE_P(Cases, AnalyticRemoval, ::testing::Range(0, static_cast<int>(Cases().size())), [](const auto& info) {
    std::string n = Cases()[info.param].name;
    for (char& ch : n) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
            ch = '_';
        }
    }
    return n;
});
