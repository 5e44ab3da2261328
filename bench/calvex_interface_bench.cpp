// The engine library driven as the program drives it (run by hand:
// build/<dir>/bench/calvex_interface_bench). libhbCalvex.so is loaded from the runtime folder
// with dlopen; the jobs B1 (pocket) and B2 (surface) of EngineBenchJobs.h at pitch 0.1 mm.
//
// - BM_Job: per move SetMoveNumber then SimulateLinearMove, a Draw into a counting renderer
//   every 100 moves and at the end. Counters: moves per second, and the processor time of all
//   threads per job (on a machine shared with other work it shows the work itself). The stock
//   is built outside the timed region.
// - BM_MoveAndDraw: the job's moves one by one, each followed by a Draw; the counters are the
//   median time of one move plus its Draw and the median processor time of all threads for
//   it, in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "CountingRenderer.h"
#include "EngineBenchJobs.h"
#include "EngineLibrary.h"
#include "EngineBenchTool.h"
#include "ProcessMeasures.h"
#include "engine/api/hbCalvexExports.h"
#include "engine/api/hbMotraxCalvex.h"
#include "engine/api/hbkRenderer.h"

using namespace calvex;
using namespace calvex::bench;

namespace {

using Engine = std::unique_ptr<hbMotraxCalvex, CalvexUtil::hbFreeCalvexFunction>;

Engine PreparedEngine(bool ball) {
    Engine engine(TheLibrary().create(), TheLibrary().free);
    engine->SetPrecision(float(kPitch));
    engine->SetBoxStock({float(kStockMin.x), float(kStockMin.y), float(kStockMin.z)},
                        {float(kStockMax.x), float(kStockMax.y), float(kStockMax.z)}, {}, {});
    engine->SetMoveTool({{JobTool(ball), 0}});
    return engine;
}

void BM_Job(benchmark::State& state) {
    const bool ball = state.range(0) != 0;
    const std::vector<hbkLinearMove> moves = ball ? SurfaceMoves() : PocketMoves();
    double processorSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine engine = PreparedEngine(ball);
        CountingRenderer renderer;
        engine->Draw(&renderer);
        state.ResumeTiming();
        const double c0 = ProcessCpuSeconds();
        for (std::size_t i = 0; i < moves.size(); ++i) {
            engine->SetMoveNumber(float(i + 1));
            engine->SimulateLinearMove(Pose(moves[i].start), Pose(moves[i].end));
            if ((i + 1) % 100 == 0)
                engine->Draw(&renderer);
        }
        engine->Draw(&renderer);
        processorSeconds += ProcessCpuSeconds() - c0;
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["moves_per_s"] =
        benchmark::Counter(double(moves.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cpu_s_per_job"] = processorSeconds / double(state.iterations());
}
BENCHMARK(BM_Job)->Arg(0)->Arg(1)->ArgName("B2")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MoveAndDraw(benchmark::State& state) {
    const bool ball = state.range(0) != 0;
    const std::vector<hbkLinearMove> moves = ball ? SurfaceMoves() : PocketMoves();
    // A slice of the job after its first tenth, so that the stock is cut already.
    const std::size_t first = moves.size() / 10, count = std::min<std::size_t>(2000, moves.size() - first);
    std::vector<double> times, processor;
    for (auto _ : state) {
        state.PauseTiming();
        Engine engine = PreparedEngine(ball);
        CountingRenderer renderer;
        for (std::size_t i = 0; i < first; ++i)
            engine->SimulateLinearMove(Pose(moves[i].start), Pose(moves[i].end));
        engine->Draw(&renderer);
        state.ResumeTiming();
        for (std::size_t i = first; i < first + count; ++i) {
            const auto start = std::chrono::steady_clock::now();
            const double c0 = ProcessCpuSeconds();
            engine->SetMoveNumber(float(i + 1));
            engine->SimulateLinearMove(Pose(moves[i].start), Pose(moves[i].end));
            engine->Draw(&renderer);
            processor.push_back(1e3 * (ProcessCpuSeconds() - c0));
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    const auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    state.counters["median_ms"] = median(times);
    state.counters["median_cpu_ms"] = median(processor);
}
BENCHMARK(BM_MoveAndDraw)->Arg(0)->Arg(1)->ArgName("B2")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
