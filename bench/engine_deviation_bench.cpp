// Deviation benchmarks (run by hand: build/<dir>/bench/engine_deviation_bench).
//
// The jobs B1 (pocket) and B2 (ball-milled surface) of EngineBenchJobs.h at a pitch of 0.1 mm.
// Every move but the last `moves` is removed at once and the surface brought up to date; the
// target is a closed height field over the stock's box, 500 x 500 quadrilaterals on top and as
// many below (1 M triangles), its top a wave 2 mm high about z = -5.
// full_s: the deviation of every vertex of the unmerged surface (B1: some 7 M triangles) on a
// fresh hbkSurfaceDeviation, the target's tree built first (build_s, timed apart).
// Then the last moves one by one: each removed and the surface updated (untimed, handing over
// the unmerged triangles of the blocks it extracted), then the deviation's update timed (median
// and 90th percentile, ms), as the library does at a Draw.
// The *_cpu counters are the processor time of all threads (wall times stretch on a loaded
// machine).
// Arguments: job (0 B1, 1 B2), threads, moves timed one by one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "EngineBenchJobs.h"
#include "ProcessMeasures.h"
#include "engine/hbkBoxSolid.h"
#include "engine/hbkStockSurface.h"
#include "engine/hbkSurfaceDeviation.h"
#include "engine/hbkTriDexelStock.h"

using namespace calvex;
using namespace calvex::bench;

namespace {

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The closed height field: n x n quadrilaterals on top (the wave) and at the bottom (flat at
// z0), joined by walls along the border.
hbkSurfaceDeviation::Targets HeightField(const hbkVec3& lo, const hbkVec3& hi, int n) {
    hbkSurfaceDeviation::Targets t;
    const double z0 = lo.z - 1;
    const auto top = [&](double x, double y) { return -5 + std::sin(x * 0.2) * std::cos(y * 0.15); };
    for (int layer = 0; layer < 2; ++layer)
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                const double x = lo.x + (hi.x - lo.x) * i / n, y = lo.y + (hi.y - lo.y) * j / n;
                t.vertices.push_back({x, y, layer == 0 ? top(x, y) : z0});
            }
    const auto at = [&](int layer, int i, int j) { return uint32_t(layer * (n + 1) * (n + 1) + j * (n + 1) + i); };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // top counter-clockwise from above, bottom from below
            t.indices.insert(t.indices.end(), {at(0, i, j), at(0, i + 1, j), at(0, i + 1, j + 1), at(0, i, j),
                                               at(0, i + 1, j + 1), at(0, i, j + 1)});
            t.indices.insert(t.indices.end(), {at(1, i, j), at(1, i + 1, j + 1), at(1, i + 1, j), at(1, i, j),
                                               at(1, i, j + 1), at(1, i + 1, j + 1)});
        }
    // the border walked counter-clockwise from above; each step a wall quadrilateral
    std::vector<std::pair<int, int>> border;
    for (int i = 0; i < n; ++i)
        border.push_back({i, 0});
    for (int j = 0; j < n; ++j)
        border.push_back({n, j});
    for (int i = n; i > 0; --i)
        border.push_back({i, n});
    for (int j = n; j > 0; --j)
        border.push_back({0, j});
    for (std::size_t k = 0; k < border.size(); ++k) {
        const auto [ai, aj] = border[k];
        const auto [bi, bj] = border[(k + 1) % border.size()];
        t.indices.insert(t.indices.end(), {at(0, ai, aj), at(1, ai, aj), at(1, bi, bj), at(0, ai, aj),
                                           at(1, bi, bj), at(0, bi, bj)});
    }
    t.ids.assign(t.indices.size() / 3, 0);
    return t;
}

void Deviation(benchmark::State& state) {
    const bool ball = state.range(0) == 1;
    const int threads = static_cast<int>(state.range(1));
    const std::size_t timed = static_cast<std::size_t>(state.range(2));
    const hbkRevolvedTool tool = Tool(ball);
    const std::vector<hbkLinearMove> moves = ball ? SurfaceMoves() : PocketMoves();
    const std::size_t first = moves.size() - std::min(timed, moves.size());
    const hbkSurfaceDeviation::Targets target = HeightField(kStockMin, kStockMax, 500);
    std::vector<double> perMove, perMoveCpu;
    double full = 0, build = 0, fullCpu = 0, buildCpu = 0, triangles = 0, megabytes = 0;
    for (auto _ : state) {
        hbkTriDexelStock stock(kStockMin, kStockMax, kPitch);
        stock.SetThreadCount(threads);
        stock.Fill(hbkBoxSolid(kStockMin, kStockMax));
        stock.RemoveLinearMoves(tool, moves.data(), first);
        hbkStockSurface surface(stock);
        surface.Update();
        // the tree alone: a deviation over a surface without groups builds it
        hbkSurfaceDeviation deviation;
        deviation.SetTargets(target, false);
        hbkTriDexelStock empty(kStockMin, kStockMax, 10.0);
        hbkStockSurface none(empty);
        none.Update();
        auto t0 = std::chrono::steady_clock::now();
        double c0 = ProcessCpuSeconds();
        deviation.Update(none, 1, kStockMin.z, {}, threads);
        build = Seconds(std::chrono::steady_clock::now() - t0);
        buildCpu = ProcessCpuSeconds() - c0;
        t0 = std::chrono::steady_clock::now();
        c0 = ProcessCpuSeconds();
        deviation.Update(surface, 2, kStockMin.z, {}, threads);
        full = Seconds(std::chrono::steady_clock::now() - t0);
        fullCpu = ProcessCpuSeconds() - c0;
        perMove.clear();
        perMoveCpu.clear();
        // as the library does while a colouring paints vertices: each move's update hands the
        // unmerged triangles of the blocks it extracts over
        surface.KeepUnmerged(true);
        for (std::size_t m = first; m < moves.size(); ++m) {
            stock.RemoveLinearMoves(tool, &moves[m], 1);
            surface.Update();
            t0 = std::chrono::steady_clock::now();
            c0 = ProcessCpuSeconds();
            deviation.Update(surface, 2, kStockMin.z, {int32_t(m), 1}, threads);
            perMove.push_back(Seconds(std::chrono::steady_clock::now() - t0));
            perMoveCpu.push_back(ProcessCpuSeconds() - c0);
        }
        float lo = 0, hi = 0;
        deviation.Range(lo, hi);
        benchmark::DoNotOptimize(lo + hi);
        megabytes = double(deviation.MemoryBytes()) / (1024.0 * 1024.0);
        hbkExtractionScratch scratch;
        hbkSurfaceGroup group;
        triangles = 0;
        for (int32_t id = 0; id < surface.GroupCount(); ++id)
            if (!surface.Group(id).Empty()) {
                surface.ExtractUnmerged(id, scratch, group);
                triangles += double(group.TriangleCount());
            }
    }
    std::sort(perMove.begin(), perMove.end());
    std::sort(perMoveCpu.begin(), perMoveCpu.end());
    state.counters["full_s"] = full;
    state.counters["full_cpu_s"] = fullCpu;
    state.counters["build_s"] = build;
    state.counters["build_cpu_s"] = buildCpu;
    state.counters["unmerged_triangles"] = triangles;
    state.counters["target_triangles"] = double(target.ids.size());
    state.counters["deviation_MB"] = megabytes;
    if (!perMove.empty()) {
        state.counters["median_move_ms"] = 1e3 * perMove[perMove.size() / 2];
        state.counters["p90_move_ms"] = 1e3 * perMove[perMove.size() * 9 / 10];
        state.counters["median_move_cpu_ms"] = 1e3 * perMoveCpu[perMoveCpu.size() / 2];
    }
}

} // namespace

BENCHMARK(Deviation)->ArgNames({"job", "threads", "moves"})->Args({0, 8, 500})->Args({1, 8, 500})->Args({0, 1, 100})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
