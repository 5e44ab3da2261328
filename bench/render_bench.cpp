// Stock renderer benchmarks (run by hand: build/<dir>/bench/render_bench).
//
// The stock: 1,000,000 triangles in 1,000 groups, each group a 25 x 20 grid of quads (1,000
// triangles over 546 vertices) on its own tile of a 40 x 25 tiling of the view, drawn
// offscreen (Mesa llvmpipe, 640 x 480) with lighting on, as the stock handler draws.
// Each group is given to the renderers in the form of their interface: the indexed ones get
// 546 vertices with 3,000 indices, the old ones 1,000 triangle records whose corners carry
// shared vertex ids.
//
// Benchmarks, each iteration over all 1,000 groups:
//   OldBufferConvertSharedTriangles: the old buffer renderer's conversion of the triangle
//     records to shared vertices and indices, without GL (target: under 50 ms);
//   Update/<renderer>: every group pushed through the renderer interface (conversion, upload
//     or list compile);
//   Draw/<renderer>: one frame of every group, finished with glFinish (after one untimed frame
//     in which the driver compiles its shaders).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/api/hbkRenderRecords.h"
#include "render/hbGLBufferRenderer.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbGLListsRenderer.h"
#include "render/hbGLResourceManager.h"
#include "render/hbOldGLBufferRenderer.h"
#include "render/hbOldGLListsRenderer.h"
#include "render/tests/support/hbBenchmarkStock.h"
#include "render/tests/support/hbStockDrawing.h"

namespace {

using namespace CalvexUtil;

using Group = CalvexTest::hbBenchmarkGroup;
using Setup = CalvexTest::hbBenchmarkStock;
constexpr int kGroups = CalvexTest::kBenchmarkGroups;
constexpr int kQuadsX = CalvexTest::kBenchmarkQuadsX, kQuadsY = CalvexTest::kBenchmarkQuadsY;
constexpr int kWidth = CalvexTest::kBenchmarkWidth, kHeight = CalvexTest::kBenchmarkHeight;

Setup& GetSetup() { return CalvexTest::GetBenchmarkStock(); }

void Push(hbkIndexedAbstractRenderer& renderer, const Group& group, int32_t id) {
    renderer.UpdateTriangleGroup(id, group.vertices.data(), group.vertices.size(), true, group.indices.data(),
                                 group.indices.size(), 0);
}
void Push(hbkAbstractRenderer& renderer, const Group& group, int32_t id) {
    renderer.UpdateTriangleGroup(id, group.triangles.data(), group.triangles.size(), 0);
}

class View : public hbGLFunctions {
public:
    void Begin() const {
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-4, 4, -3, 3, 1, 21);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHT0);
        glEnable(GL_LIGHTING);
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
    }
};

void OldBufferConvertSharedTriangles(benchmark::State& state) {
    Setup& setup = GetSetup();
    hbOldGLBufferRenderer renderer;
    std::size_t vertices = 0;
    for (auto _ : state) {
        vertices = 0;
        for (const Group& group : setup.groups) {
            renderer.ConvertTriangles(group.triangles.data(), group.triangles.size());
            vertices += renderer.GetVertices().size();
        }
        benchmark::DoNotOptimize(vertices);
    }
    state.counters["triangles"] = static_cast<double>(kGroups) * kQuadsX * kQuadsY * 2;
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(OldBufferConvertSharedTriangles)->Unit(benchmark::kMillisecond);

template <typename Renderer>
void Update(benchmark::State& state) {
    Setup& setup = GetSetup();
    hbGLResourceManager manager;
    {
        Renderer renderer;
        renderer.SetResourceManager(&manager);
        for (auto _ : state) {
            for (int32_t id = 0; id < kGroups; ++id)
                Push(renderer, setup.groups[static_cast<std::size_t>(id)], id);
            View().glFinish();
        }
    }
}
BENCHMARK(Update<hbOldGLBufferRenderer>)->Name("Update/OldBuffer")->Unit(benchmark::kMillisecond);
BENCHMARK(Update<hbGLBufferRenderer>)->Name("Update/Buffer")->Unit(benchmark::kMillisecond);
BENCHMARK(Update<hbOldGLListsRenderer>)->Name("Update/OldLists")->Unit(benchmark::kMillisecond);
BENCHMARK(Update<hbGLListsRenderer>)->Name("Update/Lists")->Unit(benchmark::kMillisecond);

template <typename Renderer>
void Draw(benchmark::State& state) {
    Setup& setup = GetSetup();
    hbGLResourceManager manager;
    {
        Renderer renderer;
        renderer.SetResourceManager(&manager);
        for (int32_t id = 0; id < kGroups; ++id)
            Push(renderer, setup.groups[static_cast<std::size_t>(id)], id);
        View view;
        // One frame before timing: the driver compiles its shaders for the first draw.
        view.Begin();
        CalvexTest::DrawStockGroups(renderer);
        view.glFinish();
        for (auto _ : state) {
            view.Begin();
            CalvexTest::DrawStockGroups(renderer);
            view.glFinish();
        }
    }
}
BENCHMARK(Draw<hbOldGLBufferRenderer>)->Name("Draw/OldBuffer")->Unit(benchmark::kMillisecond);
BENCHMARK(Draw<hbGLBufferRenderer>)->Name("Draw/Buffer")->Unit(benchmark::kMillisecond);
BENCHMARK(Draw<hbOldGLListsRenderer>)->Name("Draw/OldLists")->Unit(benchmark::kMillisecond);
BENCHMARK(Draw<hbGLListsRenderer>)->Name("Draw/Lists")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
