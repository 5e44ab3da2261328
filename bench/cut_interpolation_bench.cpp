// Poses per second of the cut interpolators, the work behind every partial move the document
// simulates: Interpolate at parameters sweeping [0, 1), called through the base class as the
// document does. The linear move turns by 60 degrees (spherical branch of the slerp), the arc
// is a helix whose orientation turns by 10 degrees (linear blend), the arc sweep keeps its
// orientation. Target: at least 10 million poses per second on one core.
#include <benchmark/benchmark.h>

#include "overlays/hbkArcCutInterpolator.h"
#include "overlays/hbkArcSweepCutInterpolator.h"
#include "overlays/hbkCutInterpolator.h"

namespace {

using CalvexUtil::MakeMovePose;

void Run(benchmark::State& state, const CalvexUtil::hbkCutInterpolator& move) {
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(move.Interpolate(t));
        t += 0.0001f;
        if (t >= 1.0f) {
            t = 0.0001f;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_LinearInterpolate(benchmark::State& state) {
    const CalvexUtil::hbkLinearCutInterpolator move(
        MakeMovePose({0, 0, 10}, hbkQuaternion()), MakeMovePose({40, 25, -3}, hbkQuaternion::FromAxisAngle(60, {0.3f, 1, 0})));
    Run(state, move);
}

void BM_ArcInterpolate(benchmark::State& state) {
    const CalvexUtil::hbkArcCutInterpolator move(MakeMovePose({10, 0, 0}, hbkQuaternion()),
                                                 MakeMovePose({0, 12, 4}, hbkQuaternion::FromAxisAngle(10, {1, 0, 0})),
                                                 {0, 0, 0}, {0, 0, 1});
    Run(state, move);
}

void BM_ArcSweepInterpolate(benchmark::State& state) {
    const CalvexUtil::hbkArcSweepCutInterpolator move(MakeMovePose({10, 0, 0}, hbkQuaternion()), 270, {0, 0, 0},
                                                      {0, 0.2f, 1}, 3, 1, false);
    Run(state, move);
}

} // namespace

BENCHMARK(BM_LinearInterpolate);
BENCHMARK(BM_ArcInterpolate);
BENCHMARK(BM_ArcSweepInterpolate);

BENCHMARK_MAIN();
