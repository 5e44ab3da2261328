#pragma once
// Playing a job through the engine library as the program does, for the benchmarks: a fresh
// engine per iteration made by a set-up function outside the timing, the moves and the final
// FlushMoves timed. Counters: moves, moves/s, removed_mm3 and cpu_s (the processor time of the
// whole process, all threads, over the timed part per iteration, which the machine's load does
// not stretch). With a point to pick, the first read of the rays after the job, untimed: a
// picked point (GetPickedPointInfo), which removes the moves a turned stock's section took but
// its rays did not yet; read_s its wall time, read_cpu_s the process's CPU time over it.
#include <benchmark/benchmark.h>

#include <chrono>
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
                    const std::function<std::size_t(hbMotraxCalvex&)>& moves, const hbkPoint3f* pickAt = nullptr) {
    EngineLibrary& library = TheLibrary();
    double cpu = 0, removed = 0, readWall = 0, readCpu = 0;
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
        if (pickAt) {
            const double readCpu0 = ProcessCpuSeconds();
            const auto read0 = std::chrono::steady_clock::now();
            hbkPickedPointInfo info;
            engine->GetPickedPointInfo(*pickAt, info, 1000);
            readWall += std::chrono::duration<double>(std::chrono::steady_clock::now() - read0).count();
            readCpu += ProcessCpuSeconds() - readCpu0;
        }
        removed = engine->GetInitialVolume() - engine->GetCurrentVolume();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["moves"] = double(count);
    state.counters["moves/s"] = benchmark::Counter(double(count) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["removed_mm3"] = removed;
    state.counters["cpu_s"] = cpu / double(state.iterations());
    if (pickAt) {
        state.counters["read_s"] = readWall / double(state.iterations());
        state.counters["read_cpu_s"] = readCpu / double(state.iterations());
    }
}

} // namespace calvex::bench
