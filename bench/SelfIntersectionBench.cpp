// The self-intersection check of a simple polygon (the worst case: no early finding) by its
// two routes, to show where the sweep overtakes the pairwise test (around 55 segments) and
// that it stays near n log n for large polygons.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "geometry/planar/hb2dSelfIntersectionChecker.h"

namespace {

std::vector<cadcam::hb2dPolyLine<double>> Polygon(int64_t segments) {
    cadcam::hb2dPolyLine<double> polygon;
    for (int64_t i = 0; i < segments; ++i) {
        const double a = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(segments);
        // A star-shaped, non-convex outline.
        const double r = 10 + (i % 2 == 0 ? 1.0 : -1.0);
        polygon.AddPoint({r * std::cos(a), r * std::sin(a)});
    }
    polygon.AddPoint(polygon.GetPoints().front());
    return {polygon};
}

void BM_Pairwise(benchmark::State& state) {
    const auto set = Polygon(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(cadcam::hb2dSelfIntersectionChecker::PairwiseCheck(set));
    }
}

void BM_Sweep(benchmark::State& state) {
    const auto set = Polygon(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(cadcam::hb2dSelfIntersectionChecker::SweepLineCheck(set));
    }
}

BENCHMARK(BM_Pairwise)->Arg(16)->Arg(54)->Arg(56)->Arg(256);
BENCHMARK(BM_Sweep)->Arg(16)->Arg(54)->Arg(56)->Arg(256)->Arg(4096);

} // namespace

BENCHMARK_MAIN();
