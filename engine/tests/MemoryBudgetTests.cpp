// Memory: work that would not fit is refused before it allocates, with the numbered error that
// says how much and at what pitch it would fit, and the stock stays as it was; the surface's
// memory follows what it holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StockTestSupport.h"
#include "engine/hbkBoxSolid.h"
#include "engine/hbkCylinderSolid.h"
#include "engine/hbkStockSurface.h"
#include "foundation/hbException.h"

using namespace calvex;
using namespace calvex::test;

namespace {

const hbkVec3 kMin{0, 0, -20};
const hbkVec3 kMax{40, 30, 0};

// The code and text of the engine error that f throws (code -1 when it throws none).
template <class F>
std::pair<int32_t, std::wstring> ErrorOf(F&& f) {
    try {
        f();
    } catch (const misc::hbException& e) {
        return {e.GetCode(), e.GetMessage().GetText()};
    }
    return {-1, L""};
}

// The pitch the error suggests ("A ray spacing of X mm or more would fit.").
double SuggestedPitch(const std::wstring& message) {
    const std::wstring key = L"A ray spacing of ";
    const std::size_t at = message.find(key);
    return at == std::wstring::npos ? 0.0 : std::stod(message.substr(at + key.size()));
}

} // namespace

TEST(MemoryBudget, AnOverLargeStockIsRefusedBeforeAllocatingAndTheOldStockStays) {
    hbkTriDexelStock stock(kMin, kMax, 0.1);
    stock.Fill(hbkBoxSolid(kMin, kMax));
    const hbkLinearMove slot{{5, 15, -4}, {35, 15, -4}};
    stock.RemoveLinearMoves(CuttingTool(FlatEndMill(3, 25)), &slot, 1);
    const double volume = stock.CurrentVolume();
    const std::size_t bytes = stock.MemoryBytes();
    const uint64_t segments = stock.SegmentCount(), stamp = stock.Stamp();
    // room for 2 MB more: the new stock with its surface needs about 33 MB
    const std::size_t limit = bytes + (std::size_t{2} << 20);
    stock.SetMemoryLimit(limit);
    const hbkCylinderSolid cylinder({20, 15, -20}, {0, 0, 1}, 14, 20);
    for (int how = 0; how < 3; ++how) {
        const auto [code, message] = ErrorOf([&] {
            if (how == 0) {
                stock.Fill(hbkBoxSolid(kMin, kMax));
            } else if (how == 1) {
                stock.Unite(cylinder);
            } else {
                stock.Subtract(cylinder);
            }
        });
        SCOPED_TRACE(how);
        EXPECT_EQ(code, kEngineMemoryCode);
        EXPECT_EQ(message.rfind(L"Memory requirements exceeded available memory.", 0), 0u);
        EXPECT_NE(message.find(L"MB"), std::wstring::npos);
        // nothing changed, not even the stamp
        EXPECT_EQ(stock.CurrentVolume(), volume);
        EXPECT_EQ(stock.SegmentCount(), segments);
        EXPECT_EQ(stock.MemoryBytes(), bytes);
        EXPECT_EQ(stock.Stamp(), stamp);
        if (how == 0) {
            // the pitch it names fits within the same memory
            const double pitch = SuggestedPitch(message);
            ASSERT_GT(pitch, 0.1);
            EXPECT_LT(pitch, 0.1 * 5);
            hbkTriDexelStock coarse(kMin, kMax, pitch);
            coarse.SetMemoryLimit(limit - bytes);
            EXPECT_NO_THROW(coarse.Fill(hbkBoxSolid(kMin, kMax)));
            EXPECT_NO_THROW(hbkStockSurface{coarse});
        }
    }
    // with memory enough the same work is done
    stock.SetMemoryLimit(hbkMemoryBudget::kNoLimit);
    stock.Fill(hbkBoxSolid(kMin, kMax));
    EXPECT_NEAR(stock.CurrentVolume(), 40.0 * 30 * 20, 1e-6);
}

TEST(MemoryBudget, ASurfaceTooLargeIsRefusedInItsConstructor) {
    hbkTriDexelStock stock(kMin, kMax, 0.1);
    stock.Fill(hbkBoxSolid(kMin, kMax));
    stock.SetMemoryLimit(stock.MemoryBytes() + (std::size_t{4} << 20));
    const auto [code, message] = ErrorOf([&] { hbkStockSurface surface(stock); });
    EXPECT_EQ(code, kEngineMemoryCode);
    EXPECT_NE(message.find(L"The surface would need about"), std::wstring::npos);
    stock.SetMemoryLimit(stock.MemoryBytes() + (std::size_t{64} << 20));
    hbkStockSurface surface(stock);
    surface.Update();
    EXPECT_GT(surface.TriangleCount(), 0u);
}

TEST(MemoryBudget, SurfaceMemoryFollowsItsSurfaceNotItsBox) {
    // the same small block in a box of 24^3 and of 96^3 mm: 64 times the blocks, the same
    // surface; each block of the box costs a few bytes, a block with surface its record
    auto surfaceBytes = [](double size, int& blocks) {
        hbkTriDexelStock stock({0, 0, 0}, {size, size, size}, 0.4);
        stock.Fill(hbkBoxSolid({9, 9, 9}, {15, 15, 15}));
        hbkStockSurface surface(stock, 4);
        surface.Update();
        blocks = surface.GroupCount();
        return static_cast<double>(surface.MemoryBytes());
    };
    int small = 0, large = 0;
    const double smallBytes = surfaceBytes(24, small), largeBytes = surfaceBytes(96, large);
    ASSERT_GT(large, 50 * small);
    EXPECT_LT((largeBytes - smallBytes) / (large - small), 40.0);
}

TEST(MemoryBudget, SurfaceMemoryAfterALongJobStaysNearAFreshExtraction) {
    // a raster that cuts 8 mm deep, row after row: while it runs, a tall wall stands between
    // the cut and the uncut rows and moves along; at the end only a floor is left
    const hbkVec3 lo{0, 0, -10}, hi{24, 24, 0};
    hbkTriDexelStock stock(lo, hi, 0.2);
    stock.Fill(hbkBoxSolid(lo, hi));
    hbkStockSurface surface(stock);
    surface.Update();
    const hbkRevolvedTool tool = CuttingTool(FlatEndMill(2, 20));
    std::vector<hbkLinearMove> moves;
    hbkVec3 at{-3, -3, -8};
    for (double y = -1; y <= 25; y += 1.5) {
        const bool forward = moves.size() % 2 == 0;
        const hbkVec3 rowStart{forward ? -3.0 : 27.0, y, -8}, rowEnd{forward ? 27.0 : -3.0, y, -8};
        moves.push_back({at, rowStart});
        for (int n = 1; n <= 10; ++n) {
            const hbkVec3 step = 0.1 * (rowEnd - rowStart);
            moves.push_back({rowStart + (n - 1.0) * step, rowStart + static_cast<double>(n) * step});
        }
        at = rowEnd;
    }
    for (const hbkLinearMove& m : moves) {
        stock.RemoveLinearMoves(tool, &m, 1);
        surface.Update();
    }
    hbkStockSurface fresh(stock);
    fresh.Update();
    EXPECT_EQ(surface.TriangleCount(), fresh.TriangleCount());
    EXPECT_LE(static_cast<double>(surface.MemoryBytes()), 1.5 * static_cast<double>(fresh.MemoryBytes()));
}
