// The roughing job of TurningJobs.h kept as the bar's section instead of its rays (run by
// hand: build/<dir>/bench/engine_turned_section_bench): what drawing a stock that is still a
// solid of revolution from its section would cost, against the job's RoughingJob figures in
// engine_turning_wire_bench.
//
// RoughingSection/pitch/run/kept: the moves taken from the section (the insert's outline as
//   engine_turning_digest places it) one by one (run 1, hbkTurnedSection::SubtractMove) or in
//   runs of 100 (hbkTurnedSection::SubtractMoves, as the library takes them between Draws),
//   and every 100 moves and at the end its loops revolved into the groups of the stock
//   surface's blocks at a pitch of pitch / 100 mm (blocks of 16 cells, chords within a tenth of
//   the pitch): whole on one thread (kept 0, RevolveSection) or kept by block and made again
//   where bands changed on the engine's threads (kept 1, hbkSectionSurface). Counters:
//   moves/s, cpu_s (the process's CPU time per job), revolve_s and subtract_s (the wall time
//   of the revolutions and of taking the moves from the section), triangles and groups of the last revolution, loop points of the final
//   section, peak_MB (VmHWM); kept by block, the bands that appeared or vanished over the job
//   (bands_changed), the blocks made again (blocks_made) and those of them whose triangles
//   changed (blocks_changed).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "ProcessMeasures.h"
#include "TurningJobs.h"
#include "engine/hbkRevolvedSurface.h"
#include "engine/hbkSectionSurface.h"
#include "engine/hbkTurnedSection.h"
#include "engine/hbkWorkerPool.h"

namespace {

using calvex::bench::PeakMegabytes;
using calvex::bench::ProcessCpuSeconds;

void RoughingSection(benchmark::State& state) {
    using namespace calvex;
    const bench::TurningOutline insert = bench::RoughingInsert();
    const std::vector<bench::TurningJobPoint> path = bench::RoughingPath();
    const double pitch = double(float(state.range(0)) / 100);
    const std::size_t run = std::size_t(state.range(1));
    const bool kept = state.range(2) != 0;
    const double r = bench::kRoughingRadius;
    hbkBlockLattice lattice;
    lattice.origin = {-r, -r, 0};
    lattice.pitch = pitch;
    lattice.cells[0] = lattice.cells[1] = int(std::lround(2 * r / pitch)) + 1;
    lattice.cells[2] = int(std::lround(bench::kRoughingLength / pitch)) + 1;
    lattice.blockCells = 16;
    double cpu = 0, revolve = 0, subtract = 0;
    std::size_t triangles = 0, groups = 0, points = 0, made = 0, changed = 0, bands = 0;
    const auto at = [](const bench::TurningJobPoint& p) { return hbkVec2{double(float(p.z)), double(float(p.x))}; };
    for (auto _ : state) {
        hbkTurnedSection section(2, 0, bench::kRoughingLength, 0, r);
        hbkSectionSurface surface(2, lattice, pitch / 10, hbkWorkerPool::HardwareThreads());
        std::vector<hbkTurnedSection::Move> pending;
        const double cpu0 = ProcessCpuSeconds();
        const auto draw = [&] {
            const auto s0 = std::chrono::steady_clock::now();
            if (!pending.empty())
                section.SubtractMoves(pending, hbkWorkerPool::HardwareThreads());
            pending.clear();
            const auto t0 = std::chrono::steady_clock::now();
            subtract += std::chrono::duration<double>(t0 - s0).count();
            if (kept) {
                surface.Update(section.Loops());
                made += surface.LastUpdate().blocks;
                bands += surface.LastUpdate().bands;
                changed += surface.LastUpdate().changed;
            } else {
                const std::vector<hbkRevolvedGroup> revolved = RevolveSection(section.Loops(), 2, lattice, pitch / 10);
                triangles = 0;
                for (const hbkRevolvedGroup& g : revolved)
                    triangles += g.group.TriangleCount();
                groups = revolved.size();
            }
            revolve += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        };
        for (std::size_t k = 1; k < path.size(); ++k) {
            std::vector<hbkVec2> outline;
            for (std::size_t i = 0; i < insert.u.size(); ++i)
                outline.push_back(hbkVec2{insert.v[i], insert.u[i]} + at(path[k - 1]));
            if (run == 1) {
                const auto s0 = std::chrono::steady_clock::now();
                section.SubtractMove(outline, at(path[k]) - at(path[k - 1]));
                subtract += std::chrono::duration<double>(std::chrono::steady_clock::now() - s0).count();
            } else
                pending.push_back({outline, at(path[k]) - at(path[k - 1])});
            if (k % 100 == 0)
                draw();
        }
        draw();
        cpu += ProcessCpuSeconds() - cpu0;
        if (kept) {
            triangles = surface.TriangleCount();
            groups = surface.GroupsWithTriangles().size();
        }
        points = 0;
        for (const hbkLoop2& loop : section.Loops())
            points += loop.size();
    }
    state.counters["moves/s"] =
        benchmark::Counter(double(path.size() - 1) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["cpu_s"] = cpu / double(state.iterations());
    state.counters["revolve_s"] = revolve / double(state.iterations());
    state.counters["subtract_s"] = subtract / double(state.iterations());
    state.counters["triangles"] = double(triangles);
    state.counters["groups"] = double(groups);
    state.counters["loop_points"] = double(points);
    if (kept) {
        state.counters["blocks_made"] = double(made) / double(state.iterations());
        state.counters["blocks_changed"] = double(changed) / double(state.iterations());
        state.counters["bands_changed"] = double(bands) / double(state.iterations());
    }
    state.counters["peak_MB"] = PeakMegabytes();
}

} // namespace

BENCHMARK(RoughingSection)
    ->ArgNames({"pitch", "run", "kept"})
    ->Args({10, 1, 0})
    ->Args({10, 100, 1})
    ->Args({5, 1, 0})
    ->Args({5, 100, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

BENCHMARK_MAIN();
