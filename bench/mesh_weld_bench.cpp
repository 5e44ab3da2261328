// Welding a triangle soup of about a million triangles, as loading an STL file does: a smooth
// height field of 707 x 707 quads (999,698 triangles, 2,999,094 corners, 501,264 distinct
// points). "exact" soups repeat each point bit for bit; "jittered" soups move every copy of a
// point by up to 0.4 of the tolerance on each axis, so no copy equals another (double only: in
// float the jitter is below the spacing of the coordinates).
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>

#include "mesh/hbMeshBuilder.h"
#include "mesh/hbTMesh.h"

namespace {

constexpr int kQuads = 707;

template <class T>
const cadcam::hbMeshBuilder<T>& Soup(bool jittered) {
    static std::map<bool, std::unique_ptr<cadcam::hbMeshBuilder<T>>> soups;
    auto& soup = soups[jittered];
    if (!soup) {
        const T tolerance = cadcam::hbDefaultMeshTolerance<T>;
        soup = std::make_unique<cadcam::hbMeshBuilder<T>>(tolerance);
        std::mt19937 random(3);
        std::uniform_real_distribution<double> jitter(-0.4, 0.4);
        auto corner = [&](int i, int j) {
            const double x = i * 0.1;
            const double y = j * 0.1;
            const double z = std::sin(x) * std::cos(y);
            if (!jittered)
                return cadcam::hbTPoint3d<T>(T(x), T(y), T(z));
            const double d = double(tolerance);
            return cadcam::hbTPoint3d<T>(T(x + jitter(random) * d), T(y + jitter(random) * d),
                                         T(z + jitter(random) * d));
        };
        for (int i = 0; i < kQuads; ++i) {
            for (int j = 0; j < kQuads; ++j) {
                soup->AddTriangle(corner(i, j), corner(i + 1, j), corner(i + 1, j + 1));
                soup->AddTriangle(corner(i, j), corner(i + 1, j + 1), corner(i, j + 1));
            }
        }
    }
    return *soup;
}

template <class T>
void WeldSoup(benchmark::State& state, bool jittered) {
    const cadcam::hbMeshBuilder<T>& soup = Soup<T>(jittered);
    std::size_t points = 0;
    for (auto _ : state) {
        cadcam::hbTMesh<T> mesh(measures::metric);
        mesh.WeldFrom(soup);
        points = mesh.GetPoints().size();
        benchmark::DoNotOptimize(mesh.GetPoints().data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(soup.GetTriangles().size()));
    state.counters["triangles"] = double(soup.GetTriangles().size());
    state.counters["welded points"] = double(points);
}

void WeldFloatSoup(benchmark::State& state) { WeldSoup<float>(state, false); }
void WeldDoubleSoup(benchmark::State& state) { WeldSoup<double>(state, false); }
void WeldJitteredDoubleSoup(benchmark::State& state) { WeldSoup<double>(state, true); }

} // namespace

BENCHMARK(WeldFloatSoup)->Unit(benchmark::kMillisecond);
BENCHMARK(WeldDoubleSoup)->Unit(benchmark::kMillisecond);
BENCHMARK(WeldJitteredDoubleSoup)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
