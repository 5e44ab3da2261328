// View frame benchmark (run by hand: build/<dir>/bench/view_frame_bench).
//
// Frame/<kind>: the wall time of one unchanged frame of the view (CCalvexApplicationSampleView::
// PaintFrame, glFinish included, as the swap waits for it) at 1280 x 800 on Mesa llvmpipe,
// offscreen, with a stock of 2,000,000 triangles: the 1,000 groups of the synthetic benchmark
// stock pushed twice under two ids each. The engine is the recording engine (counting only),
// whose Draw pushes every group into the renderer it is given after InvalidateWorkpiece, as the
// engine sends only changes; kind 0 asks it for its own display, which draws nothing (the
// frame's own cost). Medians of 50 frames. Target: under 30 ms with kind 1. The tool and the
// tool path join the frame with their drawing.
//
// FrameVertexStage/<kind>: the same frame with every triangle culled (GL_CULL_FACE with
// GL_FRONT_AND_BACK, which the scene passes inherit): the driver fetches and lights every vertex
// and assembles the triangles but sets none up or rasterises it. The difference to Frame is
// the cost of triangle set-up, binning and rasterisation.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "engine/api/testing/hbRecordingEngine.h"
#include "render/hbkStockHandler.h"
#include "render/tests/support/hbBenchmarkStock.h"
#include "view/hbCalvexApplicationSampleView.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800;

class Prompt : public hbPrompt {
public:
    hbPromptAnswer Show(const hbPromptRequest&) override { return hbPromptAnswer::Cancel; }
};
class Hosts : public hbFrameHost, public hbViewHost, public hbMessagePump {
public:
    bool HasMainWindow() const override { return true; }
    void SetStatusText(const misc::hbString&) override {}
    void PostClose() override {}
    void Play() override {}
    void StopSimulation() override {}
    void RedrawAll() override {}
    void Pump() override {}
};

class Surface : public hbViewSurface, public CalvexUtil::hbGLFunctions {
public:
    explicit Surface(CalvexTest::hbHeadlessGLContext& context) : m_context(context) {}
    hbViewContextSetup CreateContext() override {
        m_context.MakeCurrent();
        return {true, true, {}};
    }
    bool HasContext() const override { return true; }
    bool MakeCurrent() override {
        m_context.MakeCurrent();
        return true;
    }
    void ShowBackBuffer() override { glFinish(); }
    void DestroyContext() override {}

private:
    CalvexTest::hbHeadlessGLContext& m_context;
};

// Every group (twice) into the renderer after each InvalidateWorkpiece, nothing otherwise.
void PushAfterInvalidate(CalvexTesting::RecordingEngine& engine, const std::vector<CalvexTest::hbBenchmarkGroup>& groups) {
    engine.SetCountOnly(true);
    engine.SetDrawer([&engine, &groups, pushed = -1](CalvexUtil::hbkAbstractRendererBase* renderer) mutable {
        const int invalidations = engine.Count("InvalidateWorkpiece");
        if (pushed == invalidations)
            return false;
        pushed = invalidations;
        const int32_t count = static_cast<int32_t>(groups.size());
        for (int32_t id = 0; id < 2 * count; ++id) {
            const CalvexTest::hbBenchmarkGroup& group = groups[static_cast<std::size_t>(id % count)];
            if (auto* indexed = dynamic_cast<CalvexUtil::hbkIndexedAbstractRenderer*>(renderer))
                indexed->UpdateTriangleGroup(id, group.vertices.data(), group.vertices.size(), true,
                                             group.indices.data(), group.indices.size(), 0);
            else
                dynamic_cast<CalvexUtil::hbkAbstractRenderer&>(*renderer).UpdateTriangleGroup(
                    id, group.triangles.data(), group.triangles.size(), 0);
        }
        return true;
    });
}

void RunFrames(benchmark::State& state, int32_t kind, bool displayLists, bool cullAll) {
    static std::vector<CalvexTest::hbBenchmarkGroup> groups = [] {
        std::vector<CalvexTest::hbBenchmarkGroup> made;
        for (int g = 0; g < CalvexTest::kBenchmarkGroups; ++g)
            made.push_back(CalvexTest::MakeBenchmarkGroup(g));
        return made;
    }();
    CalvexTest::hbHeadlessGLContext context(kWidth, kHeight);
    Prompt prompt;
    Hosts hosts;
    CCalvexApplicationSampleApp app;
    app.SetHosts(prompt, hosts, hosts, hosts);
    CalvexTesting::RecordingEngine engine;
    PushAfterInvalidate(engine, groups);
    app.engineLoader.engine = &engine;
    Surface surface(context);
    hbSilentDrawProgress progress;
    {
        CCalvexApplicationSampleView view(app, hosts, surface, progress);
        view.SetupOpenGL();
        view.OnSize(kWidth, kHeight);
        CCalvexApplicationSampleDoc& document = *app.GetDocument();
        document.viewer = ZpsOglViewer({0, -2, 12}, {0, 0, -5}, {0, 1, 0});
        document.sceneBoxMin = {-4, -3, -6};
        document.sceneBoxMax = {4, 3, -4};
        {
            CalvexUtil::hbGLContextWrapper lock;
            document.stockHandler.Reset(new CalvexUtil::hbkStockHandler(
                &engine, cadcam::hb3dBoundingBox<float>({-4, -3, -6}, {4, 3, -4})));
        }
        view.rendererKind = kind;
        view.useDisplayLists = displayLists;
        if (cullAll) {
            context.MakeCurrent();
            CalvexUtil::hbGLContextWrapper lock;
            CalvexUtil::hbGLFunctions gl;
            gl.glEnable(gl.GL_CULL_FACE);
            gl.glCullFace(gl.GL_FRONT_AND_BACK);
        }
        view.PaintFrame();  // the groups are pushed and the driver compiles its shaders first
        for (auto _ : state)
            view.PaintFrame();
        state.counters["triangles"] = view.rendererKind == 0 ? 0.0 : 2.0 * CalvexTest::kBenchmarkGroups * 1000;
        context.MakeCurrent();
        CalvexUtil::hbGLContextWrapper lock;
        document.stockHandler.Reset();
    }
    app.engineLoader.engine = nullptr;
}

void Frame(benchmark::State& state) {
    RunFrames(state, static_cast<int32_t>(state.range(0)), state.range(1) != 0, false);
}

void FrameVertexStage(benchmark::State& state) { RunFrames(state, static_cast<int32_t>(state.range(0)), false, true); }

} // namespace

BENCHMARK(FrameVertexStage)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("kind")
    ->Iterations(1)
    ->Repetitions(50)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(Frame)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"kind", "lists"})
    ->Iterations(1)
    ->Repetitions(50)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
