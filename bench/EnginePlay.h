#pragma once
// Playing a job through the engine library as the program does, for the benchmarks: a fresh
// engine per iteration made by a set-up function outside the timing, the moves and the final
// FlushMoves timed. Counters: moves, moves/s, removed_mm3 and cpu_s (the processor time of the
// whole process, all threads, over the timed part per iteration, which the machine's load does
// not stretch).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>
#include <memory>

#include "EngineLibrary.h"
#include "ProcessMeasures.h"
#include "engine/api/hbMotraxCalvex.h"

namespace calvex::bench {

// setup prepares a new engine (stock, tool, settings); moves plays the job on it and returns the
// number of moves it made.
inline void PlayJob(benchmark::State& state, const std::function<void(hbMotraxCalvex&)>& setup,
                    const std::function<std::size_t(hbMotraxCalvex&)>& moves) {
    EngineLibrary& library = TheLibrary();
    double cpu = 0, removed = 0;
    std::size_t count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<hbMotraxCalvex, CalvexUtil::hbFreeCalvexFunction> engine(library.create(), library.free);
        setup(*engine);
        state.ResumeTiming();
        const double cpu0 = ProcessCpuSeconds();
        count = moves(*engine);
        engine->FlushMoves();
        cpu += ProcessCpuSeconds() - cpu0;
        state.PauseTiming();
        removed = engine->GetInitialVolume() - engine->GetCurrentVolume();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["moves"] = double(count);
    state.counters["moves/s"] = benchmark::Counter(double(count) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["removed_mm3"] = removed;
    state.counters["cpu_s"] = cpu / double(state.iterations());
}

} // namespace calvex::bench
