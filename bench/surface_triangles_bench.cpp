// Triangles of the stock's surface with and without its flat regions merged (run by hand:
// build/<dir>/bench/surface_triangles_bench [threads]).
//
// Jobs at 0.1 mm, each through the core stock and its surface (blocks of 16 cells):
// - pocket uncut, pocket finished: the pocket sample's stock, 100 x 60 x 30 mm, before and after
//   its 39 cutting moves (samples/pocket-linear.nc: a flat end mill of 10 mm, three levels of two
//   rings);
// - B1 finished, B2 finished: the engine benchmark jobs (EngineBenchJobs.h) after all moves.
// Per job: the triangles of every block extracted without merging, the merged surface's
// triangles and their ratio, the time of the whole merged extraction (and of the whole unmerged
// one), and the flat regions that kept their triangles (none expected).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "EngineBenchJobs.h"
#include "engine/hbkBoxSolid.h"
#include "engine/hbkStockSurface.h"
#include "engine/hbkTriDexelStock.h"

using namespace calvex;
using namespace calvex::bench;

namespace {

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void Report(const char* job, const hbkTriDexelStock& stock) {
    const auto t0 = std::chrono::steady_clock::now();
    hbkStockSurface surface(stock);
    surface.Update();
    const double merged = Seconds(std::chrono::steady_clock::now() - t0);
    int cells[3];
    LatticeCells(stock, cells);
    hbkExtractionScratch scratch;
    hbkSurfaceGroup raw;
    std::size_t unmerged = 0;
    const auto t1 = std::chrono::steady_clock::now();
    for (int32_t id = 0; id < surface.GroupCount(); ++id) {
        int lo[3], hi[3], rest = id;
        for (int a = 0; a < 3; ++a) {
            const int blocks = (cells[a] + surface.BlockCells() - 1) / surface.BlockCells();
            lo[a] = rest % blocks * surface.BlockCells();
            hi[a] = std::min(lo[a] + surface.BlockCells(), cells[a]);
            rest /= blocks;
        }
        ExtractSurfaceBlock(stock, lo, hi, scratch, raw);
        unmerged += raw.TriangleCount();
    }
    const double plain = Seconds(std::chrono::steady_clock::now() - t1);
    const std::size_t triangles = surface.TriangleCount();
    std::printf("%-16s unmerged %10zu  merged %8zu  ratio %7.1f  merged extraction %6.2f s (%d threads)  unmerged "
                "extraction %6.2f s (1 thread)  kept regions %zu\n",
                job, unmerged, triangles, static_cast<double>(unmerged) / static_cast<double>(triangles), merged,
                stock.ThreadCount(), plain, surface.UnmergedRegions());
}

} // namespace

int main(int argc, char** argv) {
    const int threads = argc > 1 ? std::atoi(argv[1]) : 8;
    {
        hbkTriDexelStock stock(kSampleStockMin, kSampleStockMax, kPitch);
        stock.SetThreadCount(threads);
        stock.Fill(hbkBoxSolid(kSampleStockMin, kSampleStockMax));
        Report("pocket uncut", stock);
        const std::vector<hbkLinearMove> moves = PocketSampleMoves();
        stock.RemoveLinearMoves(Tool(false, kSampleToolRadius), moves.data(), moves.size());
        Report("pocket finished", stock);
    }
    for (const bool ball : {false, true}) {
        hbkTriDexelStock stock(kStockMin, kStockMax, kPitch);
        stock.SetThreadCount(threads);
        stock.Fill(hbkBoxSolid(kStockMin, kStockMax));
        const std::vector<hbkLinearMove> moves = ball ? SurfaceMoves() : PocketMoves();
        stock.RemoveLinearMoves(Tool(ball), moves.data(), moves.size());
        Report(ball ? "B2 finished" : "B1 finished", stock);
    }
    return 0;
}
