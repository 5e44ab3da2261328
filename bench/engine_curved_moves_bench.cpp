// Five-axis and arc moves through the engine library, one call per move as the program drives
// it (run by hand: build/<dir>/bench/engine_curved_moves_bench). The library is loaded from the
// runtime folder with dlopen, as the program loads it; it uses the machine's processors.
//
// FiveAxisSurface/rows: the B2 raster of EngineBenchJobs.h (stock 100 x 100 x 30 mm at 0.1 mm,
//   ball-end mill of radius 3 with 40 mm of flute, 201 rows of 200 moves 0.5 mm long) with the
//   tool axis along the surface normal (tilts up to 26.6 degrees), each move a
//   Simulate5AxisMove; its first 10 rows, or all.
// ArcPocket: a circular pocket of radius 44 about the stock's centre, flat end mill of radius 3:
//   5 levels 2 mm apart, rings 2 mm apart from radius 2, each ring 50 SimulateArcMove calls of
//   7.2 degrees and a SimulateLinearMove step-over between rings (10,000 arcs).
// Both at the default cutting tolerance (a tenth of the pitch). The timing covers the moves
// and the final FlushMoves; the stock is built outside it. Counters: moves per second and the
// removed volume.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "CurvedMoveJobs.h"
#include "engine/api/hbCalvexExports.h"
#include "engine/api/hbMotraxCalvex.h"
#include "foundation/files/hbDynamicLibrary.h"

namespace {

using namespace curved_jobs;

struct Library {
    Library() : module(misc::LoadDynamicLibrary(misc::hbString(std::string(HB_RUNTIME_DIR "/libhbCalvex.so")))) {
        create = reinterpret_cast<CalvexUtil::hbCreateCalvexFunction>(
            misc::GetLibrarySymbol(module, CalvexUtil::kCreateCalvexSymbol));
        free = reinterpret_cast<CalvexUtil::hbFreeCalvexFunction>(
            misc::GetLibrarySymbol(module, CalvexUtil::kFreeCalvexSymbol));
    }
    ~Library() { misc::FreeDynamicLibrary(module); }
    misc::hbModuleHandle module;
    CalvexUtil::hbCreateCalvexFunction create = nullptr;
    CalvexUtil::hbFreeCalvexFunction free = nullptr;
};

Library& GetLibrary() {
    static Library library;
    return library;
}

void RunJob(benchmark::State& state, bool surface) {
    Library& library = GetLibrary();
    const std::vector<Move> moves = surface ? SurfaceMoves(static_cast<int>(state.range(0))) : PocketMoves();
    const hbkToolPointer tool = Tool(surface);
    double removed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<hbMotraxCalvex, CalvexUtil::hbFreeCalvexFunction> engine(library.create(), library.free);
        engine->SetPrecision(0.1f);
        engine->SetBoxStock({0, 0, -30}, {100, 100, 0}, {}, {});
        engine->SetMoveTool({{tool, 0}});
        state.ResumeTiming();
        Drive(*engine, moves);
        engine->FlushMoves();
        state.PauseTiming();
        removed = engine->GetInitialVolume() - engine->GetCurrentVolume();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["moves"] = double(moves.size());
    state.counters["moves/s"] = benchmark::Counter(double(moves.size()) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["removed_mm3"] = removed;
}

void FiveAxisSurface(benchmark::State& state) { RunJob(state, true); }
void ArcPocket(benchmark::State& state) { RunJob(state, false); }

} // namespace

BENCHMARK(FiveAxisSurface)->ArgName("rows")->Arg(10)->Arg(201)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(ArcPocket)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

BENCHMARK_MAIN();
