// The tool kinds that are not revolved milling cutters, through the engine library one call per
// move as the program drives it (run by hand: build/<dir>/bench/engine_tool_kinds_bench).
//
// LaserPocket: B1's pocket moves (EngineBenchJobs.h, 100 x 100 x 30 at 0.1 mm, 10,815 moves of
//   1 mm) with a laser beam of diameter 6 and length 40 instead of the end mill.
// SawPocket/depth: the same moves with a chain saw blade 6 wide (x) and 2 thick (y), nose
//   corners of radius 2, 40 long: its rows along x run in the blade's plane, its step-overs
//   across it. depth: the levels' depths in tenths of B1's (10: B1's, 2 mm a level).
// ThreadTurning/pitch: an M10 x 1.5 thread turned over a bar of radius 5 and 20 mm (13.3 turns)
//   by a 60 degree insert at a pitch of pitch / 100 mm and the default cutting tolerance (a
//   tenth of the pitch); the counter ms/turn.
// MillTurnRoughing: the roughing job of TurningJobs.h (a bar of radius 40, 2,353 moves, rapid
//   moves as rapid) with an end mill of radius 5 and 40 mm of flute (EngineBenchTool.h) lying
//   across the axis, its tip at the job's point, the spindle turning the bar (mill-turn).
// The timing covers the moves and the final FlushMoves; the stock is built outside it. Counters:
// moves per second and the CPU time of the whole process over the timed part (cpu_s).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "EngineBenchJobs.h"
#include "EngineBenchTool.h"
#include "EnginePlay.h"
#include "TurningJobs.h"
#include "engine/api/hbMotraxCalvex.h"
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dLine.h"
#include "tools/base/hbWireTool.h"
#include "tools/extruded/hbGenericExtrudedTool.h"
#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/sawing/hbChainSawTool.h"
#include "tools/solids/hbExtrudedSolidDefinition.h"

namespace {

using calvex::bench::PlayJob;
using calvex::bench::Pose;

void PocketJob(benchmark::State& state, const hbkToolPointer& tool, double depthScale) {
    const std::vector<calvex::hbkLinearMove> pocket = calvex::bench::PocketMoves();
    PlayJob(
        state,
        [&](hbMotraxCalvex& engine) {
            engine.SetPrecision(float(calvex::bench::kPitch));
            const calvex::hbkVec3 &lo = calvex::bench::kStockMin, &hi = calvex::bench::kStockMax;
            engine.SetBoxStock({float(lo.x), float(lo.y), float(lo.z)}, {float(hi.x), float(hi.y), float(hi.z)}, {},
                               {});
            engine.SetMoveTool({{tool, 0}});
        },
        [&](hbMotraxCalvex& engine) {
            for (const calvex::hbkLinearMove& move : pocket) {
                calvex::hbkVec3 a = move.start, b = move.end;
                a.z *= depthScale, b.z *= depthScale;
                engine.SimulateLinearMove(Pose(a), Pose(b));
            }
            return pocket.size();
        });
}

void LaserPocket(benchmark::State& state) {
    PocketJob(state, hbkToolPointer(new cadcam::hbWireTool(6, 40, measures::metric, false)), 1.0);
}

void SawPocket(benchmark::State& state) {
    const hbkToolPointer saw(new cadcam::hbChainSawTool(cadcam::CreateCylindricalHolder(40, 60, measures::metric),
                                                        cadcam::CreateCylindricalArbor(20, 40, measures::metric), 2,
                                                        2, 0, 0, 6, 40, 30, 6, measures::metric));
    PocketJob(state, saw, double(state.range(0)) / 10);
}

hbkToolPointer ThreadTool() {
    using namespace cadcam;
    using Contour = hb2dContour<double>;
    const double half = 1.5 * std::tan(M_PI / 6);
    Contour outline;
    const hbTPoint2d<double> corners[] = {{0, 0}, {1.5, -half}, {1.5, half}};
    for (int k = 0; k < 3; ++k)
        outline.AddGeometry(Contour::GeometryPointer(new hb2dLine<double>(corners[k], corners[(k + 1) % 3])));
    const hbCuttingPartDefinition<double> insert(
        MakeExtrudedSolidDefinition({outline}, 1e-4, {0, 0, 0.02}, -0.01, measures::metric));
    const hbHolderDefinition<double> holder(measures::metric);
    return hbkToolPointer(new hbGenericExtrudedTool(insert, holder, measures::metric));
}

void ThreadTurning(benchmark::State& state) {
    const hbkToolPointer tool = ThreadTool();
    const double turns = 20 / 1.5;
    PlayJob(
        state,
        [&](hbMotraxCalvex& engine) {
            engine.SetPrecision(float(double(state.range(0)) / 100));
            engine.SetCylinderStock(20, 5, {0, 0, 0}, {0, 0, 1}, {}, {});
            engine.SetTurningRotaryAxis(2);
            engine.SetTurningSpindleMode(1);
            engine.SetMoveTool({{tool, 0}});
        },
        [&](hbMotraxCalvex& engine) {
            engine.SimulateThreadMove({{4.08f, 0, 20}, {1, 0, 0, 0}}, {{4.08f, 0, 0}, {1, 0, 0, 0}}, 1.5f, 0, true);
            return std::size_t(1);
        });
    state.counters["ms/turn"] = benchmark::Counter(turns * double(state.iterations()) / 1e3,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void MillTurnRoughing(benchmark::State& state) {
    const hbkToolPointer tool = calvex::bench::JobTool(false, 5);
    const std::vector<calvex::bench::TurningJobPoint> path = calvex::bench::RoughingPath();
    const float h = float(std::sqrt(0.5));
    const auto across = [&](const calvex::bench::TurningJobPoint& p) {
        return hbkMovePose{{float(p.x), 0, float(p.z)}, {h, 0, h, 0}};  // the tool along +x
    };
    PlayJob(
        state,
        [&](hbMotraxCalvex& engine) {
            engine.SetPrecision(float(calvex::bench::kPitch));
            engine.SetCylinderStock(float(calvex::bench::kRoughingLength), float(calvex::bench::kRoughingRadius),
                                    {0, 0, 0}, {0, 0, 1}, {}, {});
            engine.SetTurningRotaryAxis(2);
            engine.SetTurningSpindleMode(1);
            engine.SetMoveTool({{tool, 0}});
        },
        [&](hbMotraxCalvex& engine) {
            for (std::size_t k = 1; k < path.size(); ++k) {
                engine.SetRapidMove(path[k].rapid);
                engine.SimulateLinearMove(across(path[k - 1]), across(path[k]));
            }
            return path.size() - 1;
        });
}

} // namespace

BENCHMARK(LaserPocket)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(SawPocket)->ArgName("depth")->Arg(10)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(ThreadTurning)->ArgName("pitch")->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

BENCHMARK(MillTurnRoughing)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

BENCHMARK_MAIN();
