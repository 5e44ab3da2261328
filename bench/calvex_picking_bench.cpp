// Picking through the engine library (run by hand: build/<dir>/bench/calvex_picking_bench).
// libhbCalvex.so from the runtime folder; the jobs B1 (pocket) and B2 (ball-milled surface) of
// EngineBenchJobs.h at pitch 0.1 mm, every move handed over with its move number and removed
// (untimed). The camera: a headless GL context of 800 x 800 pixels looking at the stock from
// 35 degrees above the xy plane, noted by a Draw.
// - BM_PickPoint: PickPoint at the pixels of a 40 x 40 grid over the viewport in turn; the
//   counter is the mean time of one pick (ms), misses included (hits counted).
// - BM_PickedPointInfo: GetPickedPointInfo at the picked points in turn (position, normal,
//   part, the move that cut there); the mean time of one (ms), and of the first call after
//   the job, which also finds the stock's parts (first_call_ms).
// The argument job: 1 for B1, 2 for B2.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <chrono>
#include <memory>
#include <vector>

#include "CountingRenderer.h"
#include "EngineBenchJobs.h"
#include "EngineBenchTool.h"
#include "EngineLibrary.h"
#include "engine/api/hbMotraxCalvex.h"
#include "render/tests/support/hbHeadlessGLContext.h"

using namespace calvex;
using namespace calvex::bench;

namespace {

using Engine = std::unique_ptr<hbMotraxCalvex, CalvexUtil::hbFreeCalvexFunction>;
using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

constexpr int kSize = 800;

struct PlayedJob {
    Engine engine{nullptr, nullptr};
    std::vector<std::pair<int32_t, int32_t>> pixels;
    std::vector<hbkPoint3f> picked;
    double firstInfoMs = 0;  // the first GetPickedPointInfo, which also finds the stock's parts
};

// The job played through, its camera noted; one per job for the whole run.
PlayedJob& Job(bool ball) {
    static std::unique_ptr<CalvexTest::hbHeadlessGLContext> context;
    static PlayedJob jobs[2];
    PlayedJob& job = jobs[ball ? 1 : 0];
    if (job.engine)
        return job;
    if (!context)
        context = std::make_unique<CalvexTest::hbHeadlessGLContext>(kSize, kSize);
    context->MakeCurrent();
    job.engine = Engine(TheLibrary().create(), TheLibrary().free);
    hbMotraxCalvex& engine = *job.engine;
    engine.SetPrecision(float(kPitch));
    engine.SetBoxStock({float(kStockMin.x), float(kStockMin.y), float(kStockMin.z)},
                       {float(kStockMax.x), float(kStockMax.y), float(kStockMax.z)}, {}, {});
    engine.SetMoveTool({{JobTool(ball), 0}});
    const std::vector<hbkLinearMove> moves = ball ? SurfaceMoves() : PocketMoves();
    for (std::size_t i = 0; i < moves.size(); ++i) {
        engine.SetMoveNumber(float(i + 1));
        engine.SimulateLinearMove(Pose(moves[i].start), Pose(moves[i].end));
    }
    glViewport(0, 0, kSize, kSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-80, 80, -80, 80, -500, 500);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotated(-55, 1, 0, 0);
    glRotated(-30, 0, 0, 1);
    glTranslated(-50, -50, 15);
    CountingRenderer renderer;
    engine.Draw(&renderer);
    for (int a = 0; a < 40; ++a)
        for (int b = 0; b < 40; ++b)
            job.pixels.push_back({(a * kSize) / 40 + 7, (b * kSize) / 40 + 3});
    for (const auto& [x, y] : job.pixels) {
        hbkPoint3f p;
        if (engine.PickPoint(x, y, p))
            job.picked.push_back(p);
    }
    const Clock::time_point start = Clock::now();
    hbkPickedPointInfo first;
    engine.GetPickedPointInfo(job.picked.front(), first, 3e38f);
    job.firstInfoMs = MillisecondsSince(start);
    return job;
}

void BM_PickPoint(benchmark::State& state) {
    PlayedJob& job = Job(state.range(0) == 2);
    std::size_t next = 0, picks = 0, hits = 0;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        const auto [x, y] = job.pixels[next];
        next = (next + 1) % job.pixels.size();
        hbkPoint3f p;
        hits += job.engine->PickPoint(x, y, p) ? 1 : 0;
        ++picks;
    }
    state.counters["ms_per_pick"] = MillisecondsSince(start) / double(picks);
    state.counters["hit_share"] = double(hits) / double(picks);
}
BENCHMARK(BM_PickPoint)->Arg(1)->Arg(2)->ArgName("job")->UseRealTime();

void BM_PickedPointInfo(benchmark::State& state) {
    PlayedJob& job = Job(state.range(0) == 2);
    state.counters["first_call_ms"] = job.firstInfoMs;
    std::size_t next = 0, calls = 0, cut = 0;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        hbkPickedPointInfo info;
        job.engine->GetPickedPointInfo(job.picked[next], info, 3e38f);
        cut += info.hasTool ? 1 : 0;
        next = (next + 1) % job.picked.size();
        ++calls;
    }
    state.counters["ms_per_call"] = MillisecondsSince(start) / double(calls);
    state.counters["with_move"] = double(cut) / double(calls);
}
BENCHMARK(BM_PickedPointInfo)->Arg(1)->Arg(2)->ArgName("job")->UseRealTime();

} // namespace

BENCHMARK_MAIN();
