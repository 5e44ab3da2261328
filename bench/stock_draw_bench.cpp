// Stock handler benchmarks (run by hand: build/<dir>/bench/stock_draw_bench).
//
// Draw/<mode>: the CPU time of one hbkStockHandler::Draw of an unchanged stock of 1,000,000
// triangles in 1,000 groups (each a 25 x 20 quad grid on its own tile of a 40 x 25 tiling of
// the view, as in render_bench), offscreen on Mesa llvmpipe at 640 x 480 with lighting on. The
// engine is the recording engine whose Draw pushes every group on the first draw only, as the
// engine sends only changes; the groups reach the renderer before the timing starts. Each
// iteration's glFinish runs outside the timing. DrawBlended/<mode> is the same with GL_BLEND
// on, so that every draw also sorts the 1,000 groups.
//
// SortGroups: RenderGroupSorter::GetSortedGroupOrder over 10,000 recorded groups (target:
// under 1 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/api/testing/hbRecordingEngine.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbRenderGroupSorter.h"
#include "render/hbkStockHandler.h"
#include "render/tests/support/hbBenchmarkStock.h"

namespace {

using namespace CalvexUtil;

using Group = CalvexTest::hbBenchmarkGroup;
using Setup = CalvexTest::hbBenchmarkStock;
constexpr int kGroups = CalvexTest::kBenchmarkGroups;
constexpr int kQuadsX = CalvexTest::kBenchmarkQuadsX, kQuadsY = CalvexTest::kBenchmarkQuadsY;
constexpr int kWidth = CalvexTest::kBenchmarkWidth, kHeight = CalvexTest::kBenchmarkHeight;

Setup& GetSetup() { return CalvexTest::GetBenchmarkStock(); }

// Pushes every group into the renderer it is given the first time, nothing afterwards.
void PushOnFirstDraw(CalvexTesting::RecordingEngine& engine, const std::vector<Group>& groups) {
    engine.SetCountOnly(true);
    engine.SetDrawer([&groups, pushed = false](hbkAbstractRendererBase* renderer) mutable {
        if (pushed)
            return true;
        pushed = true;
        for (int32_t id = 0; id < static_cast<int32_t>(groups.size()); ++id) {
            const Group& group = groups[static_cast<std::size_t>(id)];
            if (auto* indexed = dynamic_cast<hbkIndexedAbstractRenderer*>(renderer))
                indexed->UpdateTriangleGroup(id, group.vertices.data(), group.vertices.size(), true,
                                             group.indices.data(), group.indices.size(), 0);
            else
                dynamic_cast<hbkAbstractRenderer&>(*renderer).UpdateTriangleGroup(id, group.triangles.data(),
                                                                                  group.triangles.size(), 0);
        }
        return true;
    });
}

class View : public hbGLFunctions {
public:
    void Begin(bool blend) const {
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-4, 4, -3, 3, 1, 21);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHT0);
        if (blend) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
    }
};

void DrawStock(benchmark::State& state, hbkRendererMode mode, bool blend) {
    Setup& setup = GetSetup();
    CalvexTesting::RecordingEngine engine;
    PushOnFirstDraw(engine, setup.groups);
    hbkStockHandler handler(&engine, cadcam::hb3dBoundingBox<float>({-4, -3, -10}, {4, 3, 0}));
    handler.rendererMode = mode;
    View view;
    // The groups are pushed, and the driver compiles its shaders, before the timing.
    view.Begin(blend);
    handler.Draw();
    view.glFinish();
    for (auto _ : state) {
        state.PauseTiming();
        view.Begin(blend);
        state.ResumeTiming();
        handler.Draw();
        state.PauseTiming();
        view.glFinish();
        state.ResumeTiming();
    }
    state.counters["triangles"] = static_cast<double>(kGroups * kQuadsX * kQuadsY * 2);
    state.counters["groups"] = static_cast<double>(handler.GetGroupOrder().size());
}

void Draw(benchmark::State& state) {
    DrawStock(state, static_cast<hbkRendererMode>(state.range(0)), false);
}
void DrawBlended(benchmark::State& state) {
    DrawStock(state, static_cast<hbkRendererMode>(state.range(0)), true);
}

// A renderer that takes every group and keeps nothing: the sorter alone is measured.
class NullRenderer : public hbkIndexedAbstractRenderer {
public:
    void UpdateTriangleGroup(int32_t, const hbkRenderVertex*, uint64_t, bool, const uint32_t*, uint64_t,
                             uint64_t) override {}
    void UpdateLineGroup(int32_t, const hbkRenderLineVertex*, uint64_t, bool, const uint32_t*, uint64_t) override {}
    void DeleteGroup(int32_t) override {}
    void UpdateGroupVisibility(int32_t, bool) override {}
};

void SortGroups(benchmark::State& state) {
    constexpr int kSortedGroups = 10000;
    NullRenderer renderer;
    hbRendering::RenderGroupSorter sorter(&renderer);
    auto& proxy = dynamic_cast<hbkIndexedAbstractRenderer&>(*sorter.GetRenderer());
    for (int32_t id = 0; id < kSortedGroups; ++id) {
        // Centres spread over a 100 x 100 grid at varying depth.
        const float x = static_cast<float>(id % 100), y = static_cast<float>(id / 100);
        const float z = -static_cast<float>((id * 7919) % 1000) * 0.01f;
        hbkRenderVertex corners[2] = {{{1, 1, 1, 1}, {x, y, z}, {0, 0, 1}}, {{1, 1, 1, 1}, {x + 1, y + 1, z}, {0, 0, 1}}};
        proxy.UpdateTriangleGroup(id, corners, 2, false, nullptr, 0, 0);
    }
    hbRendering::ViewRay ray;
    ray.origin = {50, 50, 10};
    sorter.SetViewRay(ray);
    std::vector<int32_t> order;
    for (auto _ : state) {
        sorter.GetSortedGroupOrder(order);
        benchmark::DoNotOptimize(order.data());
    }
    state.counters["groups"] = static_cast<double>(order.size());
}

} // namespace

BENCHMARK(Draw)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawBlended)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(SortGroups)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
