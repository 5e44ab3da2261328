// Surface-extraction benchmarks of the engine (run by hand: build/<dir>/bench/engine_surface_bench).
//
// The jobs B1 (pocket) and B2 (surface) of EngineBenchJobs.h at a pitch of 0.1 mm, played
// one move per call; after each move the surface re-extracts the blocks the move touched.
// Counters: the median and 90th percentile time of one move plus its re-extraction (and the
// median of the removal alone, and the median processor time of all threads for one move: on
// a machine shared with other work it shows the work itself), the time
// of the first (whole) extraction of the uncut stock and of a fresh whole extraction of the
// final stock, its triangles, the mean number of blocks re-extracted per move (and of those merged
// again, their extraction having changed), the memory
// the followed surface holds after the job and that of the fresh extraction (and their
// ratio: the followed surface's memory must stay within 1.5 times the fresh one's), and the
// time of the volume estimate (hbkSurfaceVolume): over the first extraction, after each move
// (median and 90th percentile, the changed groups only, not in the move's time) and over the
// fresh final extraction. Arguments:
// threads, cells per block, moves played and timed one by one (0: all; the rest are then
// removed in one call, untimed, before the final extraction).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "EngineBenchJobs.h"
#include "ProcessMeasures.h"
#include "engine/hbkBoxSolid.h"
#include "engine/hbkRevolvedTool.h"
#include "engine/hbkStockSurface.h"
#include "engine/hbkSurfaceVolume.h"
#include "engine/hbkTriDexelStock.h"

using namespace calvex;
using namespace calvex::bench;

namespace {

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void RunJob(benchmark::State& state, bool ball) {
    const int threads = static_cast<int>(state.range(0));
    const int blockCells = static_cast<int>(state.range(1));
    const std::size_t limit = static_cast<std::size_t>(state.range(2));
    const hbkRevolvedTool tool = Tool(ball);
    const std::vector<hbkLinearMove> moves = ball ? SurfaceMoves() : PocketMoves();
    const std::size_t timed = limit > 0 && limit < moves.size() ? limit : moves.size();
    std::vector<double> perMove, removalOnly, perMoveProcessor, perMoveVolume;
    double firstVolume = 0, finalVolume = 0;
    double firstExtraction = 0, finalExtraction = 0, triangles = 0, blocks = 0, merged = 0;
    double followedBytes = 0, freshBytes = 0;
    for (auto _ : state) {
        hbkTriDexelStock stock(kStockMin, kStockMax, kPitch);
        stock.SetThreadCount(threads);
        stock.Fill(hbkBoxSolid(kStockMin, kStockMax));
        hbkStockSurface surface(stock, blockCells);
        auto t0 = std::chrono::steady_clock::now();
        surface.Update();
        firstExtraction = Seconds(std::chrono::steady_clock::now() - t0);
        hbkSurfaceVolume volume(stock, surface);
        t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(volume.Volume());
        firstVolume = Seconds(std::chrono::steady_clock::now() - t0);
        perMoveVolume.clear();
        perMove.clear();
        removalOnly.clear();
        perMoveProcessor.clear();
        for (std::size_t n = 0; n < timed; ++n) {
            const hbkLinearMove& m = moves[n];
            t0 = std::chrono::steady_clock::now();
            const double c0 = ProcessCpuSeconds();
            stock.RemoveLinearMoves(tool, &m, 1);
            removalOnly.push_back(Seconds(std::chrono::steady_clock::now() - t0));
            blocks += static_cast<double>(surface.Update());
            merged += static_cast<double>(surface.LastUpdate().merged);
            perMove.push_back(Seconds(std::chrono::steady_clock::now() - t0));
            perMoveProcessor.push_back(ProcessCpuSeconds() - c0);
            t0 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(volume.Volume());
            perMoveVolume.push_back(Seconds(std::chrono::steady_clock::now() - t0));
        }
        stock.RemoveLinearMoves(tool, moves.data() + timed, moves.size() - timed);
        surface.Update();
        followedBytes = static_cast<double>(surface.MemoryBytes());
        hbkStockSurface fresh(stock, blockCells);
        t0 = std::chrono::steady_clock::now();
        fresh.Update();
        finalExtraction = Seconds(std::chrono::steady_clock::now() - t0);
        hbkSurfaceVolume freshVolume(stock, fresh);
        t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(freshVolume.Volume());
        finalVolume = Seconds(std::chrono::steady_clock::now() - t0);
        triangles = static_cast<double>(fresh.TriangleCount());
        freshBytes = static_cast<double>(fresh.MemoryBytes());
    }
    std::sort(perMove.begin(), perMove.end());
    std::sort(removalOnly.begin(), removalOnly.end());
    std::sort(perMoveProcessor.begin(), perMoveProcessor.end());
    std::sort(perMoveVolume.begin(), perMoveVolume.end());
    state.counters["median_move_cpu_ms"] = 1e3 * perMoveProcessor[perMoveProcessor.size() / 2];
    state.counters["median_removal_ms"] = 1e3 * removalOnly[removalOnly.size() / 2];
    state.counters["moves"] = static_cast<double>(moves.size());
    state.counters["timed_moves"] = static_cast<double>(timed);
    state.counters["median_move_ms"] = 1e3 * perMove[perMove.size() / 2];
    state.counters["p90_move_ms"] = 1e3 * perMove[perMove.size() * 9 / 10];
    state.counters["first_extraction_ms"] = 1e3 * firstExtraction;
    state.counters["final_extraction_ms"] = 1e3 * finalExtraction;
    state.counters["first_volume_ms"] = 1e3 * firstVolume;
    state.counters["median_volume_ms"] = 1e3 * perMoveVolume[perMoveVolume.size() / 2];
    state.counters["p90_volume_ms"] = 1e3 * perMoveVolume[perMoveVolume.size() * 9 / 10];
    state.counters["final_volume_ms"] = 1e3 * finalVolume;
    state.counters["triangles"] = triangles;
    state.counters["surface_MB"] = followedBytes / (1024.0 * 1024.0);
    state.counters["fresh_surface_MB"] = freshBytes / (1024.0 * 1024.0);
    state.counters["surface_ratio"] = followedBytes / freshBytes;
    state.counters["blocks_per_move"] = blocks / static_cast<double>(timed * state.iterations());
    state.counters["merged_per_move"] = merged / static_cast<double>(timed * state.iterations());
}

void B1PocketSurface(benchmark::State& state) { RunJob(state, false); }
void B2SurfaceSurface(benchmark::State& state) { RunJob(state, true); }

} // namespace

BENCHMARK(B1PocketSurface)->ArgNames({"threads", "block", "moves"})->Args({8, 16, 0})->Args({8, 32, 0})->Args({1, 16, 2000})->Args({8, 16, 2000})->Args({8, 32, 2000})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(B2SurfaceSurface)->ArgNames({"threads", "block", "moves"})->Args({8, 16, 0})->Args({8, 32, 0})->Args({1, 16, 2000})->Args({8, 16, 2000})->Args({8, 32, 2000})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
