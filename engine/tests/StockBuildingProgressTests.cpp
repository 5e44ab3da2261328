// Building a stock from a solid tells its observer in runs: while a mesh's casters are made
// (its triangles projected onto each grid), while the memory estimate's sample of rays is cast
// (a mesh's rays can take long), then while the tiles are made, each kind of work starting
// from short runs.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "engine/hbkBoxSolid.h"
#include "engine/hbkMeshSolid.h"
#include "engine/hbkTriDexelStock.h"

using namespace calvex;

namespace {

// A solid whose casters count the rays cast (the solid it wraps casts them).
class CountingSolid final : public hbkStockSolid {
public:
    explicit CountingSolid(std::shared_ptr<const hbkStockSolid> inner) : m_inner(std::move(inner)) {}
    CountingSolid(const hbkVec3& min, const hbkVec3& max) : CountingSolid(std::make_shared<hbkBoxSolid>(min, max)) {}
    std::unique_ptr<hbkRayCaster> MakeCaster(const hbkDexelGrid& grid) const override {
        return std::make_unique<Caster>(m_inner->MakeCaster(grid), casts);
    }
    std::size_t CasterWork(const hbkDexelGrid& grid) const override { return m_inner->CasterWork(grid); }
    std::unique_ptr<hbkRayCaster> MakeCasterInRuns(const hbkDexelGrid& grid, hbkProgressRuns& runs) const override {
        std::unique_ptr<hbkRayCaster> inner = m_inner->MakeCasterInRuns(grid, runs);
        return inner ? std::make_unique<Caster>(std::move(inner), casts) : nullptr;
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
    std::shared_ptr<const hbkStockSolid> m_inner;
};

// The box [min, max] as a closed mesh of 12 triangles.
std::shared_ptr<hbkMeshSolid> BoxMesh(const hbkVec3& a, const hbkVec3& b) {
    std::vector<hbkVec3> v;
    for (int n = 0; n < 8; ++n) {
        v.push_back({n & 1 ? b.x : a.x, n & 2 ? b.y : a.y, n & 4 ? b.z : a.z});
    }
    // two triangles per face, counter-clockwise seen from outside
    const std::vector<uint32_t> t = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                     2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    return std::make_shared<hbkMeshSolid>(v, t);
}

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

TEST(StockBuildingProgress, AMeshsCastersAreMadeInToldRunsAndStoppingThereCastsNothing) {
    hbkTriDexelStock stock(kMin, kMax, kPitch);
    const CountingSolid solid(BoxMesh({2, 2, 2}, {18, 18, 8}));
    std::vector<Report> reports;
    ASSERT_TRUE(stock.Fill(solid, [&](std::size_t done, std::size_t total) {
        reports.push_back({done, total, solid.casts.load()});
        return true;
    }));
    // 12 triangles per grid come first: runs of 4 and 8 on the first grid, before any ray
    ASSERT_GE(reports.size(), 3u);
    EXPECT_EQ(reports[1].done, 4u);
    EXPECT_EQ(reports[1].casts, 0u);
    EXPECT_EQ(reports[2].done, 12u);
    EXPECT_EQ(reports[2].casts, 0u);
    EXPECT_EQ(reports.back().done, reports.front().total);
    // the same stock as the box built without an observer
    hbkTriDexelStock plain(kMin, kMax, kPitch);
    ASSERT_TRUE(plain.Fill(hbkBoxSolid({2, 2, 2}, {18, 18, 8})));
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(stock.Grid(k).SegmentCount(), plain.Grid(k).SegmentCount()) << k;
    }

    const double volume = stock.CurrentVolume();
    const uint64_t stamp = stock.Stamp();
    const CountingSolid cut(BoxMesh({5, 5, 5}, {15, 15, 12}));
    int calls = 0;
    EXPECT_FALSE(stock.Subtract(cut, [&](std::size_t, std::size_t) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(cut.casts.load(), 0u);
    EXPECT_EQ(stock.CurrentVolume(), volume);
    EXPECT_EQ(stock.Stamp(), stamp);
}
