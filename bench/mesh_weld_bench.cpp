// Welding a triangle soup of about a million triangles, as loading an STL file does: a smooth
// height field of 707 x 707 quads (999,698 triangles, 2,999,094 corners, 501,264 distinct
// points). "exact" soups repeat each point bit for bit; "jittered" soups move every copy of a
// point by up to 0.4 of the tolerance on each axis, so no copy equals another (double only: in
// float the jitter is below the spacing of the coordinates).
//
// The silhouette mesh factory against the same work done by hand: a ring of 360 silhouettes of
// 100 points (a tool profile from the tip on the axis up to the top on the axis, double)
// joined by hbMeshFactory::BuildMesh, and WeldFrom of the triangle soup that the factory hands
// to its mesh builder. The factory should take at most 1.5 times the weld.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>

#include "mesh/hbMeshBuilder.h"
#include "mesh/hbTMesh.h"
#include "toolmesh/hbMeshFactory.h"

namespace {

// Blocks of every size stay in the heap between iterations: otherwise glibc hands large blocks
// back to the system and the next iteration pays a page fault per 4 KiB of fresh memory, which
// on a virtual machine costs more than the work measured and depends on what ran before.
const bool kHeapKept = [] {
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    return true;
}();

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

constexpr int kSilhouettes = 360;
constexpr int kProfilePoints = 100;

const hbMeshFactory::SilhouetteVector<double>& Ring() {
    static hbMeshFactory::SilhouetteVector<double> ring;
    if (ring.empty()) {
        for (int k = 0; k < kSilhouettes; ++k) {
            const double a = 2 * M_PI * k / kSilhouettes;
            hbMeshFactory::Silhouette<double> silhouette(new std::vector<cadcam::hbTPoint3d<double>>());
            for (int i = 0; i < kProfilePoints; ++i) {
                // Tip and top on the axis, a bulging flank between them.
                const double t = double(i) / (kProfilePoints - 1);
                const double r = (i == 0 || i == kProfilePoints - 1) ? 0 : 5 + std::sin(3 * t);
                silhouette->push_back({r * std::cos(a), r * std::sin(a), 50 * t});
            }
            ring.push_back(silhouette);
        }
    }
    return ring;
}

void RingFactory(benchmark::State& state) {
    const auto& ring = Ring();
    std::size_t triangles = 0;
    for (auto _ : state) {
        const auto mesh = hbMeshFactory::BuildMesh<double>(measures::metric, ring, false, 3, 2, 0, 0);
        triangles = mesh->GetTriangleCount();
        benchmark::DoNotOptimize(mesh->GetPoints().data());
    }
    state.counters["triangles"] = double(triangles);
}

void RingSoupWeld(benchmark::State& state) {
    // The soup the factory hands to its builder: its triangles' corners, unwelded.
    static std::unique_ptr<cadcam::hbMeshBuilder<double>> soup;
    if (!soup) {
        const auto mesh = hbMeshFactory::BuildMesh<double>(measures::metric, Ring(), false, 3, 2, 0, 0);
        soup = std::make_unique<cadcam::hbMeshBuilder<double>>(cadcam::hbDefaultMeshTolerance<double>);
        for (std::size_t t = 0; t < mesh->GetTriangleCount(); ++t)
            soup->AddTriangle(mesh->GetTriangleVertex(t, 0), mesh->GetTriangleVertex(t, 1),
                              mesh->GetTriangleVertex(t, 2));
    }
    for (auto _ : state) {
        cadcam::hbTMesh<double> mesh(measures::metric);
        mesh.WeldFrom(*soup);
        benchmark::DoNotOptimize(mesh.GetPoints().data());
    }
    state.counters["triangles"] = double(soup->GetTriangles().size());
}

} // namespace

BENCHMARK(RingFactory)->Unit(benchmark::kMillisecond);
BENCHMARK(RingSoupWeld)->Unit(benchmark::kMillisecond);
BENCHMARK(WeldFloatSoup)->Unit(benchmark::kMillisecond);
BENCHMARK(WeldDoubleSoup)->Unit(benchmark::kMillisecond);
BENCHMARK(WeldJitteredDoubleSoup)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
