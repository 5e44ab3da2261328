// The fast trigonometric kernels against the standard library, over the angles of a few turns
// that mesh and polyline builders feed them point by point.
#include <benchmark/benchmark.h>

#include <cmath>

#include "geometry/hbMathKernels.h"

namespace {

template <double (*Function)(double)>
void BM_Double(benchmark::State& state) {
    double x = -12.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Function(x));
        x = x > 12.0 ? -12.0 : x + 0.001;
    }
}

template <float (*Function)(float)>
void BM_Float(benchmark::State& state) {
    float x = -12.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Function(x));
        x = x > 12.0f ? -12.0f : x + 0.001f;
    }
}

double StdSin(double x) { return std::sin(x); }
double StdTan(double x) { return std::tan(x); }
float StdSinF(float x) { return std::sin(x); }

} // namespace

BENCHMARK(BM_Double<FastSin>);
BENCHMARK(BM_Double<StdSin>);
BENCHMARK(BM_Double<FastTan>);
BENCHMARK(BM_Double<StdTan>);
BENCHMARK(BM_Float<FastSinF>);
BENCHMARK(BM_Float<StdSinF>);

BENCHMARK_MAIN();
