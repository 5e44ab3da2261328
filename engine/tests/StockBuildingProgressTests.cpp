// Building a stock from a solid tells its observer in runs: first while the memory estimate's
// sample of rays is cast (a mesh's rays can take long), then while the tiles are made, each
// kind of work starting from short runs.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "engine/hbkBoxSolid.h"
#include "engine/hbkTriDexelStock.h"

using namespace calvex;

namespace {

// A box whose casters count the rays cast.
class CountingSolid final : public hbkStockSolid {
public:
    CountingSolid(const hbkVec3& min, const hbkVec3& max) : m_box(min, max) {}
    std::unique_ptr<hbkRayCaster> MakeCaster(const hbkDexelGrid& grid) const override {
        return std::make_unique<Caster>(m_box.MakeCaster(grid), casts);
    }
    mutable std::atomic<std::size_t> casts{0};

private:
    class Caster final : public hbkRayCaster {
    public:
        Caster(std::unique_ptr<hbkRayCaster> inner, std::atomic<std::size_t>& casts)
            : m_inner(std::move(inner)), m_casts(casts) {}
        void Cast(int i, int j, std::vector<hbkRaySpan>& out) const override {
            ++m_casts;
            m_inner->Cast(i, j, out);
        }

    private:
        std::unique_ptr<hbkRayCaster> m_inner;
        std::atomic<std::size_t>& m_casts;
    };
    hbkBoxSolid m_box;
};

struct Report {
    std::size_t done, total, casts;
};

const hbkVec3 kMin{0, 0, 0}, kMax{20, 20, 10};
constexpr double kPitch = 0.1;

} // namespace

TEST(StockBuildingProgress, TheEstimatesRaySampleIsToldInRunsBeforeAnyTileIsMade) {
    hbkTriDexelStock stock(kMin, kMax, kPitch);
    const CountingSolid solid({2, 2, 2}, {18, 18, 8});
    std::vector<Report> reports;
    ASSERT_TRUE(stock.Fill(solid, [&](std::size_t done, std::size_t total) {
        reports.push_back({done, total, solid.casts.load()});
        return true;
    }));
    std::size_t tiles = 0;
    for (int k = 0; k < 3; ++k) {
        tiles += static_cast<std::size_t>(stock.Grid(k).TileCount());
    }
    ASSERT_GE(reports.size(), 4u);
    const std::size_t total = reports.front().total;
    const std::size_t sample = total - tiles;
    EXPECT_GT(sample, 3 * 1000u); // about 4,096 rays per grid
    EXPECT_LE(sample, 3 * 4096u);
    // told before anything is cast, then after the sample's first run of four rays
    EXPECT_EQ(reports[0].done, 0u);
    EXPECT_EQ(reports[0].casts, 0u);
    EXPECT_EQ(reports[1].done, 4u);
    EXPECT_EQ(reports[1].casts, 4u);
    // the sample is told in runs up to its last ray; the tiles then start again from four
    std::size_t afterSample = 0;
    while (afterSample < reports.size() && reports[afterSample].done != sample) {
        ++afterSample;
    }
    ASSERT_LT(afterSample + 1, reports.size()) << "no report at the sample's end";
    EXPECT_EQ(reports[afterSample].casts, sample);
    EXPECT_EQ(reports[afterSample + 1].done, sample + 4);
    EXPECT_EQ(reports.back().done, total);
    for (const Report& r : reports) {
        EXPECT_EQ(r.total, total);
    }
    // the same stock as one built without an observer
    hbkTriDexelStock plain(kMin, kMax, kPitch);
    ASSERT_TRUE(plain.Fill(solid));
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(stock.GridVolume(k), plain.GridVolume(k)) << k;
        EXPECT_EQ(stock.Grid(k).SegmentCount(), plain.Grid(k).SegmentCount()) << k;
    }
}

TEST(StockBuildingProgress, StoppingDuringTheSampleCastsNoMoreAndKeepsTheStock) {
    hbkTriDexelStock stock(kMin, kMax, kPitch);
    ASSERT_TRUE(stock.Fill(hbkBoxSolid({1, 1, 1}, {19, 19, 9})));
    const double volume = stock.CurrentVolume();
    const uint64_t stamp = stock.Stamp();
    for (const bool unite : {false, true}) {
        const CountingSolid solid({2, 2, 2}, {18, 18, 8});
        int calls = 0;
        const auto stopSecond = [&](std::size_t, std::size_t) { return ++calls < 2; };
        EXPECT_FALSE(unite ? stock.Unite(solid, stopSecond) : stock.Fill(solid, stopSecond)) << unite;
        EXPECT_EQ(calls, 2) << unite;
        EXPECT_EQ(solid.casts.load(), 4u) << unite;
        EXPECT_EQ(stock.CurrentVolume(), volume) << unite;
        EXPECT_EQ(stock.Stamp(), stamp) << unite;
    }
}
