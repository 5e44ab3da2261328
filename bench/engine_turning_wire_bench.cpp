// Turning and wire jobs through the engine library, one call per move as the program drives
// it (run by hand: build/<dir>/bench/engine_turning_wire_bench). The library is loaded from the
// runtime folder with dlopen, as the program loads it; it uses the machine's processors.
//
// TurningJob/checks: a bar of radius 25 about z, 80 long, at a pitch of 0.05 mm, turned in
//   spindle mode 1 by a parallelogram insert (a generic extruded tool): 10 roughing passes 1 mm
//   deep from radius 24 to 15, each fed along z in 1 mm moves from z = 85 to 20 and retracted,
//   then a finishing profile r(z) = 14 + 0.5 sin(z / 4) from z = 84 to 20 in moves of
//   0.037 mm (2,410 moves in all). checks 0: the holder's collision check off (the removal
//   alone); 1: on, as a new engine has it (the holder, 8 mm beyond the insert's point, grazes
//   the bar's surface in the eighth pass while the job's moves are still buffered).
// WireJob/taper: a plate 60 x 40 x 20 at 0.05 mm between guide planes z = 0 and 20, a wire of
//   0.25 mm cutting 1,000 moves round the closed curve r = 15 + 1.5 sin(8 t) about the plate's
//   centre; upright (taper 0) or leaning by 1 mm over the 20 mm (taper 1).
// WireJobEachMoveFlushed: the same with FlushMoves after every move, as when the program
//   observes the stock after each move (every move removed on its own).
// The timing covers the moves and the final FlushMoves; the stock is built outside it. The
//   turning bar keeps its section, so its rays are cut at the first read after the job (a pick,
//   untimed: read_s, read_cpu_s; EnginePlay.h).
// Counters: moves per second, the removed volume, and the CPU time of the whole process (all
// threads) over the timed part per job (cpu_s), which the machine's load does not stretch.
//
// RoughingJob/pitch: the roughing job of TurningJobs.h (a bar of radius 40 x 120, an 80-degree
//   diamond insert with its holder, 2 mm passes in 1 mm moves and a 1,200-move finishing
//   profile) at a pitch of pitch / 100 mm, driven as the program drives it: per move
//   SetRapidMove, SetMoveNumber, SimulateLinearMove and GetCrashRecords, a Draw into a counting
//   renderer every 100 moves and at the end (FinishSimulation before it). The stock and its
//   first Draw are made outside the timing. Besides moves/s and cpu_s: draw_s, the wall time
//   of the Draws; peak_MB, the process's peak resident memory (VmHWM) after the job (run one
//   job per process, --benchmark_filter, for the job's own peak); crashes, the crash records.
//   Then, untimed, the first read of the rays after the job (GetPickedPointInfo, which removes
//   the moves the section took but the rays did not yet): read_s its wall time, read_cpu_s the
//   process's CPU time over it, read_peak_MB the peak resident memory after it.
// MillingStockOfTheRoughingBox/pitch: for comparison, a box stock of the roughing bar's box
//   (80 x 80 x 120) at the same pitch, drawn once, and 100 moves of an end mill of radius 5
//   across its top with a Draw after them; peak_MB as above.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CountingRenderer.h"
#include "EnginePlay.h"
#include "TurningJobs.h"
#include "engine/api/hbMotraxCalvex.h"
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dLine.h"
#include "tools/base/hbWireTool.h"
#include "tools/extruded/hbGenericExtrudedTool.h"
#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/revolved/hbGenericRevolvedTool.h"
#include "tools/solids/hbExtrudedSolidDefinition.h"
#include "tools/solids/hbRevolvedSolidDefinition.h"

namespace {

using Contour = cadcam::hb2dContour<double>;

using calvex::bench::EngineLibrary;
using calvex::bench::PeakMegabytes;
using calvex::bench::ProcessCpuSeconds;

Contour Polygon(const std::vector<cadcam::hbTPoint2d<double>>& points) {
    Contour c;
    for (std::size_t k = 0; k < points.size(); ++k)
        c.AddGeometry(Contour::GeometryPointer(
            new cadcam::hb2dLine<double>(points[k], points[(k + 1) % points.size()])));
    return c;
}

// A parallelogram insert with its tip at the tool's point, in the tool frame's x-z plane.
hbkToolPointer LatheTool() {
    using namespace cadcam;
    const hbCuttingPartDefinition<double> insert(MakeExtrudedSolidDefinition(
        {Polygon({{0, 0}, {10, -3}, {14, 2}, {4, 5}})}, 1e-4, {0, 0, 1}, 0, measures::metric));
    const hbHolderDefinition<double> holder(MakeExtrudedSolidDefinition(
        {Polygon({{8, 2}, {40, 2}, {40, 30}, {8, 30}})}, 1e-4, {0, 0, 2}, 0, measures::metric));
    return hbkToolPointer(new hbGenericExtrudedTool(insert, holder, measures::metric));
}

hbkMovePose At(double x, double z) { return {{float(x), 0, float(z)}, {1, 0, 0, 0}}; }

std::vector<hbkMovePose> TurningPath() {
    std::vector<hbkMovePose> path{At(30, 90)};
    for (int pass = 1; pass <= 10; ++pass) {
        const double r = 25 - pass;
        path.push_back(At(r, 85));
        for (int z = 84; z >= 20; --z)
            path.push_back(At(r, z));
        path.push_back(At(r + 1.5, 21));
        path.push_back(At(r + 1.5, 85));
    }
    for (double z = 84; z >= 20; z -= 0.037)
        path.push_back(At(14 + 0.5 * std::sin(z / 4), z));
    return path;
}

// Poses of the wire: the lower guide point on z = 0 and the wire leaning by (0, lean, 20).
std::vector<hbkMovePose> WirePath(double lean) {
    const double l = std::sqrt(lean * lean + 400);
    const double c = 20 / l; // cos of the lean
    const double half = std::acos(c) / 2;
    // rotation about -x turns +z towards +y
    const hbkMovePose base{{0, 0, 0}, {float(std::cos(half)), float(-std::sin(half)), 0, 0}};
    std::vector<hbkMovePose> path;
    for (int k = 0; k <= 1000; ++k) {
        const double t = 2 * M_PI * k / 1000;
        const double r = 15 + 1.5 * std::sin(8 * t);
        hbkMovePose p = base;
        p.position[0] = float(30 + r * std::cos(t));
        p.position[1] = float(20 + r * std::sin(t));
        path.push_back(p);
    }
    return path;
}

// Plays the path's moves (each from the pose before it) on an engine made by setup; then picks
// the point pickAt, the first read of the rays.
template <class Setup>
void Play(benchmark::State& state, const std::vector<hbkMovePose>& path, Setup&& setup, const hbkPoint3f& pickAt,
          bool flushEachMove = false) {
    calvex::bench::PlayJob(
        state, setup,
        [&](hbMotraxCalvex& engine) {
            for (std::size_t k = 1; k < path.size(); ++k) {
                engine.SimulateLinearMove(path[k - 1], path[k]);
                if (flushEachMove)
                    engine.FlushMoves();
            }
            return path.size() - 1;
        },
        &pickAt);
}

void TurningJob(benchmark::State& state) {
    const hbkToolPointer tool = LatheTool();
    Play(state, TurningPath(), [&](hbMotraxCalvex& engine) {
        engine.SetPrecision(0.05f);
        engine.SetCylinderStock(80, 25, {0, 0, 0}, {0, 0, 1}, {}, {});
        engine.SetTurningRotaryAxis(2);
        engine.SetTurningSpindleMode(1);
        engine.SetMoveTool({{tool, 0}});
        ToolBehaviourRecord record;
        engine.GetAddMaterial(record, 0);
        record.Part(hbkToolPart::Holder).collisionCheck = state.range(0) != 0 ? 1 : 0;
        engine.AddMaterial(record, 0);
    }, {20, 0, 50});
}

Contour Polygon(const calvex::bench::TurningOutline& outline) {
    std::vector<cadcam::hbTPoint2d<double>> points;
    for (std::size_t k = 0; k < outline.u.size(); ++k)
        points.push_back({outline.u[k], outline.v[k]});
    return Polygon(points);
}

hbkToolPointer RoughingTool() {
    using namespace cadcam;
    const hbCuttingPartDefinition<double> insert(MakeExtrudedSolidDefinition(
        {Polygon(calvex::bench::RoughingInsert())}, 1e-4, {0, 0, 5}, 0, measures::metric));
    const hbHolderDefinition<double> holder(MakeExtrudedSolidDefinition(
        {Polygon(calvex::bench::RoughingHolder())}, 1e-4, {0, 0, 20}, 0, measures::metric));
    return hbkToolPointer(new hbGenericExtrudedTool(insert, holder, measures::metric));
}

using calvex::bench::CountingRenderer;

void RoughingJob(benchmark::State& state) {
    const hbkToolPointer tool = RoughingTool();
    const std::vector<calvex::bench::TurningJobPoint> path = calvex::bench::RoughingPath();
    EngineLibrary& library = calvex::bench::TheLibrary();
    double cpu = 0, draw = 0, readWall = 0, readCpu = 0, peak = 0;
    std::size_t crashes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<hbMotraxCalvex, CalvexUtil::hbFreeCalvexFunction> engine(library.create(), library.free);
        engine->SetPrecision(float(state.range(0)) / 100);
        engine->SetCylinderStock(float(calvex::bench::kRoughingLength), float(calvex::bench::kRoughingRadius),
                                 {0, 0, 0}, {0, 0, 1}, {}, {});
        engine->SetTurningRotaryAxis(2);
        engine->SetTurningSpindleMode(1);
        engine->SetMoveTool({{tool, 0}});
        CountingRenderer renderer;
        engine->Draw(&renderer);
        std::vector<hbkCrashRecord> records;
        state.ResumeTiming();
        const double cpu0 = ProcessCpuSeconds();
        const auto timedDraw = [&] {
            const auto t0 = std::chrono::steady_clock::now();
            engine->Draw(&renderer);
            draw += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        };
        for (std::size_t k = 1; k < path.size(); ++k) {
            engine->SetRapidMove(path[k].rapid);
            engine->SetMoveNumber(float(k));
            engine->SimulateLinearMove(At(path[k - 1].x, path[k - 1].z), At(path[k].x, path[k].z));
            engine->GetCrashRecords(records);
            crashes += records.size();
            if (k % 100 == 0)
                timedDraw();
        }
        engine->FinishSimulation();
        timedDraw();
        cpu += ProcessCpuSeconds() - cpu0;
        state.PauseTiming();
        peak = PeakMegabytes();
        // the first read of the rays after the job: a picked point on the finished profile
        const double readCpu0 = ProcessCpuSeconds();
        const auto read0 = std::chrono::steady_clock::now();
        hbkPickedPointInfo info;
        engine->GetPickedPointInfo({30, 0, 60}, info, 100);
        readWall += std::chrono::duration<double>(std::chrono::steady_clock::now() - read0).count();
        readCpu += ProcessCpuSeconds() - readCpu0;
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["moves"] = double(path.size() - 1);
    state.counters["moves/s"] =
        benchmark::Counter(double(path.size() - 1) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["cpu_s"] = cpu / double(state.iterations());
    state.counters["draw_s"] = draw / double(state.iterations());
    state.counters["peak_MB"] = peak;
    state.counters["read_s"] = readWall / double(state.iterations());
    state.counters["read_cpu_s"] = readCpu / double(state.iterations());
    state.counters["read_peak_MB"] = PeakMegabytes();
    state.counters["crashes"] = double(crashes);
}

void MillingStockOfTheRoughingBox(benchmark::State& state) {
    EngineLibrary& library = calvex::bench::TheLibrary();
    using namespace cadcam;
    Contour profile;
    const std::vector<hbTPoint2d<double>> corners{{0, 0}, {5, 0}, {5, 30}, {0, 30}};
    for (std::size_t k = 0; k + 1 < corners.size(); ++k)
        profile.AddGeometry(Contour::GeometryPointer(new hb2dLine<double>(corners[k], corners[k + 1])));
    hbToolShaft::Shaft shaft{misc::hbAutoPointer<hbToolPartDefinition<double>>(
        new hbCuttingPartDefinition<double>(hbRevolvedSolidDefinition<double>(profile, measures::metric)))};
    const hbkToolPointer mill(new hbGenericRevolvedTool(CreateCylindricalHolder(40, 60, measures::metric),
                                                        CreateCylindricalArbor(20, 40, measures::metric), shaft,
                                                        measures::metric));
    for (auto _ : state) {
        std::unique_ptr<hbMotraxCalvex, CalvexUtil::hbFreeCalvexFunction> engine(library.create(), library.free);
        engine->SetPrecision(float(state.range(0)) / 100);
        const float r = float(calvex::bench::kRoughingRadius);
        engine->SetBoxStock({-r, -r, 0}, {r, r, float(calvex::bench::kRoughingLength)}, {}, {});
        engine->SetMoveTool({{mill, 0}});
        CountingRenderer renderer;
        engine->Draw(&renderer);
        for (int k = 0; k < 100; ++k)
            engine->SimulateLinearMove({{-r + 0.8f * k, 0, 118}, {1, 0, 0, 0}},
                                       {{-r + 0.8f * (k + 1), 0, 118}, {1, 0, 0, 0}});
        engine->Draw(&renderer);
    }
    state.counters["peak_MB"] = PeakMegabytes();
}

void WireJob(benchmark::State& state, bool flushEachMove) {
    const hbkToolPointer wire(new cadcam::hbWireTool(0.25f, 40, measures::metric, true));
    Play(
        state, WirePath(double(state.range(0))),
        [&](hbMotraxCalvex& engine) {
            engine.SetPrecision(0.05f);
            engine.SetBoxStock({0, 0, 0}, {60, 40, 20}, {}, {});
            engine.SetWirePlanes({0, 0, 1}, 0, 20);
            engine.SetMoveTool({{wire, 0}});
        },
        {30, 20, 10}, flushEachMove);
}

void WireJob(benchmark::State& state) { WireJob(state, false); }
void WireJobEachMoveFlushed(benchmark::State& state) { WireJob(state, true); }

} // namespace

BENCHMARK(TurningJob)->ArgName("checks")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(RoughingJob)->ArgName("pitch")->Arg(10)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(MillingStockOfTheRoughingBox)->ArgName("pitch")->Arg(10)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(WireJob)->ArgName("taper")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(WireJobEachMoveFlushed)->ArgName("taper")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

BENCHMARK_MAIN();
