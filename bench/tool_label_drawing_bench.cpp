// The tool display and the label pass as every move and every frame pay them.
//
// BM_UpdateUnchangedTool/<tool>: the tool manager's UpdateTool after a move that kept the tool
// and the pose (the engine library, loaded as the program loads it, hands out its tool
// object): no mesh is built, nothing is stored. <tool> 0 is an end mill of diameter 10 on a
// cylindrical arbor and holder, 1 one of diameter 3 on smaller ones. The counter allocs_per_update counts operator new
// calls inside the timed loop (it must stay 0).
// BM_UpdateMovedTool: a 1 mm move above the stock through the engine, whose callback runs
// UpdateTool with a moved pose (read twice and stored); BM_MoveWithoutManager the same move
// without a tool manager.
// BM_LabelPass/<gouge>/<excess>/<lines>: one hbkLabelHandler::Draw over <gouge> gouge and
// <excess> excess spots (at most 1,000 of each are drawn) with texts of <lines> lines, on the
// headless GL context (llvmpipe), 640 x 480; the engine answers the spots at once (a recording
// engine in count-only mode).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "bench/EngineLibrary.h"
#include "engine/api/testing/hbRecordingEngine.h"
#include "overlays/hbkLabelHandler.h"
#include "overlays/hbkToolManager.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbGLResourceManager.h"
#include "render/tests/support/hbHeadlessGLContext.h"
#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/revolved/hbEndMill.h"

// The counting operator new allocates with malloc, so its deletes free; GCC cannot see that the
// pair matches once both are inlined into a caller.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<long> g_allocations{0};

} // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using ToolPointer = misc::hbAutoPointer<cadcam::hbTool>;

ToolPointer MakeTool(int64_t kind) {
    if (kind == 0)
        return ToolPointer(new cadcam::hbEndMill(10, cadcam::CreateCylindricalHolder(40, 60, 1), 50, 25,
                                                 cadcam::CreateCylindricalArbor(20, 40, 1), 1));
    return ToolPointer(new cadcam::hbEndMill(3, cadcam::CreateCylindricalHolder(20, 30, 1), 20, 8,
                                             cadcam::CreateCylindricalArbor(6, 10, 1), 1));
}

hbkMovePose PoseAt(float x) {
    hbkMovePose pose;
    pose.position[0] = x;
    pose.position[2] = 5;
    return pose;
}

// An engine of the library with a stock and the tool, one move made.
struct ToolScene {
    explicit ToolScene(int64_t kind)
        : engine(calvex::bench::TheLibrary().create(), calvex::bench::TheLibrary().free) {
        engine->SetPrecision(0.5f);
        engine->SetBoxStock({0, 0, 0}, {100, 100, 20}, {}, {});
        engine->SetMoveTool({{MakeTool(kind), 0}});
        manager = std::make_unique<CalvexUtil::hbkToolManager>(std::vector<hbMotraxCalvex*>{engine.get()}, &meshResources);
        engine->SimulateLinearMove(PoseAt(-20), PoseAt(-10));
    }
    CalvexUtil::hbGLResourceManager meshResources;
    std::unique_ptr<hbMotraxCalvex, CalvexUtil::hbFreeCalvexFunction> engine;
    std::unique_ptr<CalvexUtil::hbkToolManager> manager;
};

void BM_UpdateUnchangedTool(benchmark::State& state) {
    ToolScene scene(state.range(0));
    hbMotraxCalvex* engine = scene.engine.get();
    const long before = g_allocations.load();
    for (auto _ : state)
        scene.manager->UpdateTool(engine);
    state.counters["allocs_per_update"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UpdateUnchangedTool)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 1 mm moves back and forth above the stock; the engine's move-finished callback runs the
// manager's UpdateTool, when there is a manager, with a moved pose.
void MoveBackAndForth(benchmark::State& state, ToolScene& scene) {
    hbMotraxCalvex* engine = scene.engine.get();
    float x = -10;
    for (auto _ : state) {
        const float next = x == -10 ? -11 : -10;
        engine->SimulateLinearMove(PoseAt(x), PoseAt(next));
        x = next;
    }
}

void BM_UpdateMovedTool(benchmark::State& state) {
    ToolScene scene(0);
    MoveBackAndForth(state, scene);
}
BENCHMARK(BM_UpdateMovedTool)->Unit(benchmark::kMicrosecond);

void BM_MoveWithoutManager(benchmark::State& state) {
    ToolScene scene(0);
    scene.manager.reset();
    MoveBackAndForth(state, scene);
}
BENCHMARK(BM_MoveWithoutManager)->Unit(benchmark::kMicrosecond);

class SpotEngine : public CalvexTesting::RecordingEngine {
public:
    SpotEngine() { SetCountOnly(true); }
    bool GetTargetPart(hbkMeshPointer&, int32_t) override { return true; }
    std::vector<hbkDeviationRecord> GetGougeRecords() override { return gouges; }
    std::vector<hbkDeviationRecord> GetExcessRecords() override { return excess; }
    std::vector<hbkDeviationRecord> gouges, excess;
};

class FixedTextLabels : public CalvexUtil::hbkLabelHandler {
public:
    using hbkLabelHandler::hbkLabelHandler;
    misc::hbString GetGougeLabelText(const hbkDeviationRecord&) override { return text; }
    misc::hbString GetExcessLabelText(const hbkDeviationRecord&) override { return text; }
    misc::hbString text;
};

// Spots spread over the window in a grid, anchor depth 0.
std::vector<hbkDeviationRecord> Spots(int64_t count, float offset) {
    std::vector<hbkDeviationRecord> spots(static_cast<std::size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        hbkDeviationRecord& spot = spots[static_cast<std::size_t>(i)];
        spot.position[0] = offset + static_cast<float>(i % 60) * 10.0f;
        spot.position[2] = static_cast<float>(i / 60 % 45) * 10.0f;
    }
    return spots;
}

// The offscreen context of the label passes, made once and left current and selected, with a
// view in which world z is the window's y, so that the labels' +z leaders point up.
struct LabelView {
    static constexpr int width = 640, height = 480;
    LabelView() : context(width, height) {
        context.MakeCurrent();
        selected.emplace();
        gl.glViewport(0, 0, width, height);
        gl.glMatrixMode(CalvexUtil::hbGLDefines::GL_PROJECTION);
        gl.glLoadIdentity();
        gl.glOrtho(0, width, 0, height, -100, 100);
        gl.glMatrixMode(CalvexUtil::hbGLDefines::GL_MODELVIEW);
        gl.glLoadIdentity();
        gl.glRotated(-90, 1, 0, 0);
    }
    CalvexTest::hbHeadlessGLContext context;
    std::optional<CalvexUtil::hbGLContextWrapper> selected;
    CalvexUtil::hbGLFunctions gl;
};

void BM_LabelPass(benchmark::State& state) {
    static LabelView view;
    const CalvexUtil::hbGLFunctions& gl = view.gl;
    SpotEngine engine;
    engine.gouges = Spots(state.range(0), 0);
    engine.excess = Spots(state.range(1), 5);
    FixedTextLabels labels(&engine);
    std::wstring text;
    for (int64_t line = 0; line < state.range(2); ++line)
        text += L"Deviation: -0.0123;";
    labels.text = misc::hbString(text);
    labels.SetShowGougeLabels(true);
    labels.SetShowExcessLabels(true);
    labels.Draw();  // makes the labels
    for (auto _ : state) {
        gl.glClear(CalvexUtil::hbGLDefines::GL_COLOR_BUFFER_BIT | CalvexUtil::hbGLDefines::GL_DEPTH_BUFFER_BIT);
        labels.Draw();
        gl.glFinish();
    }
}
BENCHMARK(BM_LabelPass)->Args({1000, 1000, 3})->Args({1500, 1200, 3})->Args({200, 0, 6})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
