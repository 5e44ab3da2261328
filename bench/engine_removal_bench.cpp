// Material-removal benchmarks of the engine (run by hand: build/<dir>/bench/engine_removal_bench).
//
// The jobs B1 (pocket) and B2 (surface) of EngineBenchJobs.h.
// Arguments: threads, moves per call (0 = all moves in one call). The stock is built outside
// the timed region. Counters: moves per second, dexel segments after the job, bytes per
// segment (tile storage / segments) and the process's peak resident memory.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "EngineBenchJobs.h"
#include "ProcessMeasures.h"
#include "engine/hbkBoxSolid.h"
#include "engine/hbkRevolvedTool.h"
#include "engine/hbkTriDexelStock.h"

using namespace calvex;
using namespace calvex::bench;

namespace {

void RunJob(benchmark::State& state, bool ball) {
    const int threads = static_cast<int>(state.range(0));
    const std::size_t perCall = static_cast<std::size_t>(state.range(1));
    const hbkRevolvedTool tool = Tool(ball);
    const std::vector<hbkLinearMove> moves = ball ? SurfaceMoves() : PocketMoves();
    uint64_t segments = 0;
    double bytesPerSegment = 0;
    double removed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        hbkTriDexelStock stock(kStockMin, kStockMax, kPitch);
        stock.SetThreadCount(threads);
        stock.Fill(hbkBoxSolid(kStockMin, kStockMax));
        state.ResumeTiming();
        const std::size_t step = perCall == 0 ? moves.size() : perCall;
        for (std::size_t first = 0; first < moves.size(); first += step) {
            removed = stock.RemoveLinearMoves(tool, moves.data() + first, std::min(step, moves.size() - first))
                          .removedVolume;
        }
        state.PauseTiming();
        segments = stock.SegmentCount();
        bytesPerSegment = static_cast<double>(stock.MemoryBytes()) / static_cast<double>(segments);
        removed = stock.InitialVolume() - stock.CurrentVolume();
        state.ResumeTiming();
    }
    state.counters["moves"] = static_cast<double>(moves.size());
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves.size()) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
    state.counters["segments"] = static_cast<double>(segments);
    state.counters["bytes/segment"] = bytesPerSegment;
    state.counters["removed_mm3"] = removed;
    state.counters["peak_MB"] = PeakMegabytes();
}

void B1Pocket(benchmark::State& state) { RunJob(state, false); }
void B2Surface(benchmark::State& state) { RunJob(state, true); }

} // namespace

BENCHMARK(B1Pocket)->ArgNames({"threads", "per_call"})->Args({1, 0})->Args({2, 0})->Args({4, 0})->Args({8, 0})->Args({1, 1})->Args({8, 1})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(B2Surface)->ArgNames({"threads", "per_call"})->Args({1, 0})->Args({8, 0})->Args({1, 1})->Args({8, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
