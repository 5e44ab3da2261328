// Refinement through the engine library (run by hand: build/<dir>/bench/calvex_refine_bench).
// libhbCalvex.so from the runtime folder; the jobs B1 (pocket) and B2 (ball-milled surface) of
// EngineBenchJobs.h at pitch 0.1 mm, every move handed over and removed and the stock drawn
// (untimed), then a region refined with hbMotraxCalvex::Refine as the console's
// ComputeRegionLayout hands it: a cube of 20 mm over the middle of the stock, from its top
// down 20 mm, at level 4 (pitch 0.025 mm). Each iteration refines a cube shifted by a
// micrometre from the last one, so that no region is drawn already.
// Counters: refine_s (wall) and cpu_s (the process's processor time, all threads) of one
// Refine; draw_ms, the Draw after it (the refined group pushed, the stock's groups cut at the
// cube); triangles, the refined region's. The label: a digest of the last iteration's refined
// region as pushed (its group's vertices and indices), to prove that a change keeps its bits.
// BM_StopRefine: StartRefine of the same cube, StopRefine after the delay given (ms: within
// the removal, the extraction, ...); stop_ms, how long StopRefine waited for the workers (the
// worst of the iterations in stop_max_ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "CountingRenderer.h"
#include "EngineBenchJobs.h"
#include "EngineBenchTool.h"
#include "EngineLibrary.h"
#include "EnginePlay.h"
#include "StockDigest.h"
#include "engine/api/hbMotraxCalvex.h"

using namespace calvex;
using namespace calvex::bench;

namespace {

using Engine = std::unique_ptr<hbMotraxCalvex, CalvexUtil::hbFreeCalvexFunction>;
using Clock = std::chrono::steady_clock;

// Counts as CountingRenderer does and digests the refined regions' groups (ids from 2^30 on),
// keeping the time that takes apart.
class RefineRenderer : public CountingRenderer {
public:
    void UpdateTriangleGroup(int32_t id, const CalvexUtil::hbkRenderVertex* vertices, uint64_t vertexCount,
                             bool visible, const uint32_t* indices, uint64_t indexCount, uint64_t reserved) override {
        CountingRenderer::UpdateTriangleGroup(id, vertices, vertexCount, visible, indices, indexCount, reserved);
        if (id >= (int32_t{1} << 30)) {
            const Clock::time_point t0 = Clock::now();
            refined.Add(vertices, vertexCount * sizeof *vertices);
            refined.Add(indices, indexCount * sizeof *indices);
            digestSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        }
    }
    Digest refined;
    double digestSeconds = 0;
};

// The job played through and drawn; one per job for the whole run.
hbMotraxCalvex& Job(bool ball, CountingRenderer& renderer) {
    static Engine jobs[2] = {{nullptr, nullptr}, {nullptr, nullptr}};
    Engine& job = jobs[ball ? 1 : 0];
    if (job)
        return *job;
    job = Engine(TheLibrary().create(), TheLibrary().free);
    hbMotraxCalvex& engine = *job;
    engine.SetPrecision(float(kPitch));
    engine.SetBoxStock({float(kStockMin.x), float(kStockMin.y), float(kStockMin.z)},
                       {float(kStockMax.x), float(kStockMax.y), float(kStockMax.z)}, {}, {});
    engine.SetMoveTool({{JobTool(ball), 0}});
    for (const hbkLinearMove& move : ball ? SurfaceMoves() : PocketMoves())
        engine.SimulateLinearMove(Pose(move.start), Pose(move.end));
    engine.Draw(&renderer);
    return engine;
}

void BM_RefineCube(benchmark::State& state) {
    const bool ball = state.range(0) == 2;
    RefineRenderer renderer;
    hbMotraxCalvex& engine = Job(ball, renderer);
    double wall = 0, cpu = 0, draw = 0;
    uint64_t indices = 0;
    int shift = 0;
    for (auto _ : state) {
        CalvexUtil::RefineBox cube;
        const float x = 40 + 1e-3f * float(++shift % 2);
        cube.box.min = {x, 40, -20};
        cube.box.max = {x + 20, 60, 0};
        cube.level = 4;
        const double cpu0 = ProcessCpuSeconds();
        const Clock::time_point t0 = Clock::now();
        engine.Refine({cube});
        const Clock::time_point t1 = Clock::now();
        cpu += ProcessCpuSeconds() - cpu0;
        const uint64_t before = renderer.indices;
        renderer.refined = Digest();
        renderer.digestSeconds = 0;
        engine.Draw(&renderer);
        draw += std::chrono::duration<double>(Clock::now() - t1).count() - renderer.digestSeconds;
        indices = renderer.indices - before;
        wall += std::chrono::duration<double>(t1 - t0).count();
    }
    const double n = double(state.iterations());
    state.counters["refine_s"] = wall / n;
    state.counters["cpu_s"] = cpu / n;
    state.counters["draw_ms"] = 1e3 * draw / n;
    state.counters["pushed_triangles"] = double(indices / 3);
    char label[40];
    std::snprintf(label, sizeof label, "refined %016llx", static_cast<unsigned long long>(renderer.refined.value));
    state.SetLabel(label);
}

void BM_StopRefine(benchmark::State& state) {
    CountingRenderer renderer;
    hbMotraxCalvex& engine = Job(true, renderer);
    const auto delay = std::chrono::milliseconds(state.range(0));
    double total = 0, worst = 0;
    int shift = 0;
    for (auto _ : state) {
        CalvexUtil::RefineBox cube;
        const float x = 30 + 1e-3f * float(++shift);
        cube.box.min = {x, 30, -20};
        cube.box.max = {x + 20, 50, 0};
        cube.level = 4;
        engine.StartRefine({cube}, 100);
        std::this_thread::sleep_for(delay);
        const Clock::time_point t0 = Clock::now();
        engine.StopRefine();
        const double waited = std::chrono::duration<double>(Clock::now() - t0).count();
        total += waited;
        worst = std::max(worst, waited);
    }
    state.counters["stop_ms"] = 1e3 * total / double(state.iterations());
    state.counters["stop_max_ms"] = 1e3 * worst;
}

} // namespace

BENCHMARK(BM_RefineCube)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StopRefine)->Arg(50)->Arg(300)->Arg(600)->Arg(900)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
