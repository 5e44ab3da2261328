// View frame benchmark (run by hand: build/<dir>/bench/view_frame_bench).
//
// Frame/<kind>: the wall time of one unchanged frame of the view (CCalvexApplicationSampleView::
// PaintFrame, glFinish included, as the swap waits for it) at 1280 x 800 on Mesa llvmpipe,
// offscreen, with a stock of 2,000,000 triangles: the 1,000 groups of the synthetic benchmark
// stock pushed twice under two ids each. The engine is the recording engine (counting only),
// whose Draw pushes every group into the renderer it is given after InvalidateWorkpiece, as the
// engine sends only changes; kind 0 asks it for its own display, which draws nothing (the
// frame's own cost). The tool path: a meander of 10,000 moves over the stock (AddToolPath); the
// tool joins the frame with its drawing. Medians of 50 frames, each repetition one more frame of
// the same view (set up once, its first frame untimed). Target: under 30 ms with kind 1.
//
// FrameVertexStage/<kind>: the same frame with every triangle culled (GL_CULL_FACE with
// GL_FRONT_AND_BACK, which the scene passes inherit): the driver fetches and lights every vertex
// and assembles the triangles but sets none up or rasterises it. The difference to Frame is
// the cost of triangle set-up, binning and rasterisation.
//
// DriverFloor/lit:<L>: the same triangles drawn by one glDrawElements without the view around
// them (FloorSetUp): what the driver alone takes, the least a frame of this stock can cost here.
//
// PocketFrame/<kind>: the same frame of the real engine's stock (libhbCalvex.so from the runtime
// folder) after the pocket sample's 39 moves (EngineBenchJobs.h) at 0.1 mm, the whole stock in
// view from above and the side, without a tool path. Target: under 60 ms with kind 1.
//
// PocketEffects/kind:<K>/effects:<E>: PocketFrame with the floor effects (E = 1: the floor shadow,
// captured through the engine's own display on every frame, and the mirror image, the scene
// content drawn twice) against the same view without them (E = 0), the floor 5 below the stock.
//
// Play/job:<J>/moves:<N>: a job played as the program plays it with an update value of 1: per move
// one call of the real engine (SimulateLinearMove) and one frame of the view (PaintFrame: the
// engine's Draw brings the surface up to date and pushes the changed groups, then the frame is
// drawn), with kind 1, for the first N moves of B1 (job 0) or B2 (job 1) of EngineBenchJobs.h at
// 0.1 mm, the whole stock in view, without tool or tool path. Counters: moves per second over the
// whole run, and the median and 90th percentile of one move with its frame; then the median of
// 20 frames of the final stock with nothing changed, and the groups drawn. Target: B1 at least
// 25 moves per second.
//
// SectionFrame/planes:<P>: Frame/kind:1/lists:0 with the document's section plane handler over
// the stock handler, so that the stock is drawn cut open and capped (one pass for what is kept,
// four stencil-marking passes, two caps): P 0 no plane enabled (the uncut frame through the
// same set-up), 1 the primary plane x = 0, 2 both planes x = 0 and y = 0 keeping their
// intersection, 3 their union (a second pass for what is kept). Target: two planes at most six
// times the uncut frame.
//
// DoubleClickPick/job:<J>: the pick of a double click in the view without its redraw, as
// OnLButtonDblClk does it after the redraw (selection mode off, no label under the cursor): the
// label handler's SelectAt (ZpsLabelHandler: the depth under the cursor through
// hbViewLabelPicker and the document's camera, the labels' hit tests), then, since no label
// acted, the engine's PickPoint. J 0: on the frame of 2,000,000 triangles (Frame/kind:1/lists:0;
// the recording engine's PickPoint only counts); J 1: on the real engine's finished pocket
// (PocketFrame/kind:1, some 27,000 triangles); J 2: on the real engine's turned bar (TurningJobs.h
// at 0.1 mm, some 2.7 million triangles), both with the engine's ray pick against the stock. Each
// of the 100 repetitions is one double click: an untimed frame (the double click's redraw), then
// one timed pick, the cursor walking a 10 x 10 grid over the middle half of the window. Counters:
// the share of picks that hit the stock, the triangles drawn. Target: under 5 ms.
//
// With HB_BENCH_FRAMES set, one frame of each benchmark is saved as PNG (SaveFrameIfAsked).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "EngineBenchJobs.h"
#include "EngineLibrary.h"
#include "EngineBenchTool.h"
#include "TurningJobTools.h"
#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "engine/api/hbCalvexExports.h"
#include "engine/api/testing/hbRecordingEngine.h"
#include "overlays/ZpsLabelHandler.h"
#include "overlays/hbkSectionPlaneHandler.h"
#include "render/hbkStockHandler.h"
#include "render/tests/support/hbBenchmarkStock.h"
#include "render/tests/support/hbFramePng.h"
#include "view/hbCalvexApplicationSampleView.h"
#include "view/hbViewLabelPicker.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800;
// DoubleClickPick's cursor walks a grid of kPickGrid x kPickGrid points.
constexpr int kPickGrid = 10;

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

const std::vector<CalvexTest::hbBenchmarkGroup>& Groups() {
    static const std::vector<CalvexTest::hbBenchmarkGroup> groups = [] {
        std::vector<CalvexTest::hbBenchmarkGroup> made;
        for (int g = 0; g < CalvexTest::kBenchmarkGroups; ++g)
            made.push_back(CalvexTest::MakeBenchmarkGroup(g));
        return made;
    }();
    return groups;
}

// The tool path of the frame: a meander of 20 rows of 500 straight moves 0.012 long, 0.5 above
// the stock's highest point, one tool; the overlay pass draws its moves and points (the
// document's default switches) from the lists compiled at the first frame.
constexpr int kPathRows = 20, kPathMovesPerRow = 500;
void AddToolPath(CCalvexApplicationSampleDoc& document) {
    auto& moves = document.GetInterpreter().moves;
    CalvexUtil::hbNCMoveRecord move;
    move.toolIndex = 0;
    move.changed = true;
    for (int row = 0; row < kPathRows; ++row) {
        const float y = -2.85f + 5.7f * static_cast<float>(row) / (kPathRows - 1);
        for (int i = 0; i <= kPathMovesPerRow; ++i) {
            if (i == 0 && row == 0)
                continue;
            const float t = static_cast<float>(i) / kPathMovesPerRow;
            const float x = row % 2 == 0 ? -3.0f + 6.0f * t : 3.0f - 6.0f * t;
            move.position = {x, y, -4.5f};
            moves.push_back(move);
        }
    }
    document.toolPathColors = {{0.1f, 0.1f, 0.9f}};
}

using RealEngine = std::unique_ptr<hbMotraxCalvex, CalvexUtil::hbFreeCalvexFunction>;

// The real engine with the pocket sample's stock cut by its moves.
RealEngine FinishedPocket() {
    using namespace calvex::bench;
    RealEngine engine(TheLibrary().create(), TheLibrary().free);
    engine->SetPrecision(static_cast<float>(kPitch));
    engine->SetBoxStock({0, 0, 0}, {100, 60, 30}, {}, {});
    engine->SetMoveTool({{JobTool(false, kSampleToolRadius), 0}});
    const std::vector<calvex::hbkLinearMove> moves = PocketSampleMoves();
    for (std::size_t i = 0; i < moves.size(); ++i) {
        engine->SetMoveNumber(static_cast<float>(i + 1));
        engine->SimulateLinearMove(Pose(moves[i].start), Pose(moves[i].end));
    }
    return engine;
}

// The real engine with the uncut stock of B1 and B2 and the job's tool.
RealEngine UncutJobStock(bool ball) {
    using namespace calvex::bench;
    RealEngine engine(TheLibrary().create(), TheLibrary().free);
    engine->SetPrecision(static_cast<float>(kPitch));
    engine->SetBoxStock({float(kStockMin.x), float(kStockMin.y), float(kStockMin.z)},
                        {float(kStockMax.x), float(kStockMax.y), float(kStockMax.z)}, {}, {});
    engine->SetMoveTool({{JobTool(ball), 0}});
    return engine;
}

// Where the view looks at the real engine's stock from: the pocket sample's or the jobs' box.
struct RealScene {
    cadcam::hbTPoint3d<float> min, max;
};

// The view of the benchmark over its own offscreen context, with the synthetic stock in the
// document's stock handler, or the stock of the real engine given.
class BenchView {
public:
    BenchView(int32_t kind, bool displayLists, hbMotraxCalvex* real = nullptr,
              const RealScene& scene = {{0, 0, 0}, {100, 60, 30}})
        : context(kWidth, kHeight), surface(context) {
        app.SetHosts(prompt, hosts, hosts, hosts);
        PushAfterInvalidate(engine, Groups());
        app.engineLoader.engine = real ? real : &engine;
        view.emplace(app, hosts, surface, progress);
        view->SetupOpenGL();
        view->OnSize(kWidth, kHeight);
        CCalvexApplicationSampleDoc& document = *app.GetDocument();
        CalvexUtil::hbGLContextWrapper lock;
        if (real) {
            // the stock's box seen from the front, above (the pocket sample's: 100 x 60 x 30)
            const cadcam::hbTPoint3d<float> centre{(scene.min.x + scene.max.x) / 2, (scene.min.y + scene.max.y) / 2, (scene.min.z + scene.max.z) / 2};
            document.viewer = ZpsOglViewer({centre.x, scene.min.y - 60, scene.max.z + 80}, centre, {0, 0, 1});
            document.sceneBoxMin = scene.min;
            document.sceneBoxMax = scene.max;
            document.stockHandler.Reset(
                new CalvexUtil::hbkStockHandler(real, cadcam::hb3dBoundingBox<float>(scene.min, scene.max)));
        } else {
            document.viewer = ZpsOglViewer({0, -2, 12}, {0, 0, -5}, {0, 1, 0});
            // The stock lies in x -4 to 4, y -3 to 3, z -9.1 to -5 (hbBenchmarkStock.h); the
            // path above it at z -4.5. The projection's depth range follows the scene box, so
            // the whole stock is in view.
            document.sceneBoxMin = {-4, -3, -9.5f};
            document.sceneBoxMax = {4, 3, -4};
            document.stockHandler.Reset(new CalvexUtil::hbkStockHandler(
                &engine, cadcam::hb3dBoundingBox<float>({-4, -3, -9.5f}, {4, 3, -4})));
            AddToolPath(document);
        }
        view->rendererKind = kind;
        view->useDisplayLists = displayLists;
    }
    ~BenchView() {
        context.MakeCurrent();
        {
            CalvexUtil::hbGLContextWrapper lock;
            app.GetDocument()->stockHandler.Reset();
        }
        view.reset();
        app.engineLoader.engine = nullptr;
    }
    BenchView(const BenchView&) = delete;
    BenchView& operator=(const BenchView&) = delete;

    CalvexTest::hbHeadlessGLContext context;
    Prompt prompt;
    Hosts hosts;
    CCalvexApplicationSampleApp app;
    CalvexTesting::RecordingEngine engine;
    Surface surface;
    hbSilentDrawProgress progress;
    std::optional<CCalvexApplicationSampleView> view;
};

// What a benchmark sets up is kept across its repetitions, so that each repetition times one
// more unchanged frame of a context that has drawn it before (as a paint of the program does);
// the set-up of the previous benchmark goes when the next one starts, the last one before main
// returns (while the GL layer's tables still exist).
std::shared_ptr<void> keptSetUp;
std::string keptName;
template <typename T, typename... Args>
T& Kept(const std::string& name, Args&&... args) {
    if (!keptSetUp || keptName != name) {
        keptSetUp.reset();
        keptSetUp = std::make_shared<T>(std::forward<Args>(args)...);
        keptName = name;
    }
    return *static_cast<T*>(keptSetUp.get());
}

// With HB_BENCH_FRAMES set (to anything but empty), the first frame of each benchmark is saved
// in the build tree's frame folder as bench_<benchmark>.png, so that frames before and after a
// change of the drawing can be compared pixel for pixel.
void SaveFrameIfAsked(const CalvexTest::hbHeadlessGLContext& context, std::string name) {
    static std::set<std::string> saved;
    const char* asked = std::getenv("HB_BENCH_FRAMES");
    if (asked == nullptr || *asked == 0 || !saved.insert(name).second)
        return;
    std::replace_if(name.begin(), name.end(), [](char c) { return c == '/' || c == ':'; }, '_');
    CalvexTest::SaveFramePng(context.ReadColour(), "bench_" + name);
}

struct FrameSetUp {
    FrameSetUp(int32_t kind, bool displayLists, bool cullAll, hbMotraxCalvex* real = nullptr)
        : bench(kind, displayLists, real) {
        if (cullAll) {
            bench.context.MakeCurrent();
            CalvexUtil::hbGLContextWrapper lock;
            CalvexUtil::hbGLFunctions gl;
            gl.glEnable(gl.GL_CULL_FACE);
            gl.glCullFace(gl.GL_FRONT_AND_BACK);
        }
        bench.view->PaintFrame();  // the groups are pushed and the driver compiles its shaders first
    }
    BenchView bench;
};

void RunFrames(benchmark::State& state, int32_t kind, bool displayLists, bool cullAll) {
    const std::string name = "Frame_kind" + std::to_string(kind) + "_lists" + std::to_string(displayLists) +
                             (cullAll ? "_culled" : "");
    BenchView& bench = Kept<FrameSetUp>(name, kind, displayLists, cullAll).bench;
    for (auto _ : state)
        bench.view->PaintFrame();
    state.counters["triangles"] = kind == 0 ? 0.0 : 2.0 * CalvexTest::kBenchmarkGroups * 1000;
    bench.context.MakeCurrent();
    SaveFrameIfAsked(bench.context, name);
}

// The frame's projection and modelview, read by the capture hook of a frame of the view.
struct FrameMatrices {
    float projection[16];
    float modelView[16];
};
FrameMatrices CaptureFrameMatrices() {
    FrameMatrices matrices{};
    BenchView bench(0, false);
    bench.view->SetFrameCaptureHook([&](const hbFrameImage&) {
        CalvexUtil::hbGLFunctions gl;
        gl.glGetFloatv(gl.GL_PROJECTION_MATRIX, matrices.projection);
        gl.glGetFloatv(gl.GL_MODELVIEW_MATRIX, matrices.modelView);
    });
    bench.view->PaintFrame();
    return matrices;
}

// DriverFloor/lit:L: what the driver alone takes for the frame's 2,000,000 triangles, without the
// view around them: the frame's matrices, every group's vertices (both copies) in one static
// buffer object and their indices in another, one glDrawElements; per frame a clear of colour,
// depth and stencil, the draw and glFinish. lit:1 draws as the stock's triangles are drawn
// (40-byte vertices of colour, position and normal; the view's material, light 0 and separate
// specular colour; colour material; polygon offset); lit:0 draws positions only in one colour,
// unlit, without polygon offset: the least any drawing of these triangles can cost here.
class FloorSetUp {
public:
    explicit FloorSetUp(bool lit) : context(kWidth, kHeight) {
        static const FrameMatrices matrices = CaptureFrameMatrices();
        std::vector<float> vertices;
        std::vector<uint32_t> indices;
        uint32_t base = 0;
        for (int copy = 0; copy < 2; ++copy)
            for (const CalvexTest::hbBenchmarkGroup& group : Groups()) {
                for (const CalvexUtil::hbkRenderVertex& v : group.vertices) {
                    if (lit)
                        vertices.insert(vertices.end(), v.color, v.color + 4);
                    vertices.insert(vertices.end(), v.position, v.position + 3);
                    if (lit)
                        vertices.insert(vertices.end(), v.normal, v.normal + 3);
                }
                for (uint32_t index : group.indices)
                    indices.push_back(base + index);
                base += static_cast<uint32_t>(group.vertices.size());
            }
        count = static_cast<int>(indices.size());
        context.MakeCurrent();
        CalvexUtil::hbGLContextWrapper lock;
        gl.glGenBuffers(2, buffers);
        gl.glBindBuffer(gl.GL_ARRAY_BUFFER, buffers[0]);
        gl.glBufferData(gl.GL_ARRAY_BUFFER, static_cast<std::ptrdiff_t>(vertices.size() * sizeof(float)),
                        vertices.data(), gl.GL_STATIC_DRAW);
        gl.glBindBuffer(gl.GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        gl.glBufferData(gl.GL_ELEMENT_ARRAY_BUFFER, static_cast<std::ptrdiff_t>(indices.size() * sizeof(uint32_t)),
                        indices.data(), gl.GL_STATIC_DRAW);
        gl.glViewport(0, 0, kWidth, kHeight);
        double projection[16], modelView[16];
        std::copy_n(matrices.projection, 16, projection);
        std::copy_n(matrices.modelView, 16, modelView);
        gl.glMatrixMode(gl.GL_PROJECTION);
        gl.glLoadMatrixd(projection);
        gl.glMatrixMode(gl.GL_MODELVIEW);
        gl.glLoadMatrixd(modelView);
        gl.glEnable(gl.GL_DEPTH_TEST);
        gl.glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        gl.glEnableClientState(gl.GL_VERTEX_ARRAY);
        if (lit) {
            static const float ambient[4] = {0.1f, 0.1f, 0.1f, 1.0f};
            static const float shininess[1] = {120.0f};
            static const float specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            static const float diffuse[4] = {0.2f, 0.2f, 0.2f, 1.0f};
            static const float lightDiffuse[4] = {0.9f, 0.9f, 0.9f, 1.0f};
            gl.glMaterialfv(gl.GL_FRONT_AND_BACK, gl.GL_AMBIENT, ambient);
            gl.glMaterialfv(gl.GL_FRONT_AND_BACK, gl.GL_SHININESS, shininess);
            gl.glMaterialfv(gl.GL_FRONT_AND_BACK, gl.GL_SPECULAR, specular);
            gl.glMaterialfv(gl.GL_FRONT_AND_BACK, gl.GL_DIFFUSE, diffuse);
            gl.glLightfv(gl.GL_LIGHT0, gl.GL_DIFFUSE, lightDiffuse);
            gl.glLightModeli(gl.GL_LIGHT_MODEL_TWO_SIDE, 0);
            gl.glLightModeli(gl.GL_LIGHT_MODEL_COLOR_CONTROL, static_cast<int>(gl.GL_SEPARATE_SPECULAR_COLOR));
            gl.glEnable(gl.GL_LIGHTING);
            gl.glEnable(gl.GL_LIGHT0);
            gl.glEnable(gl.GL_COLOR_MATERIAL);
            gl.glColorMaterial(gl.GL_FRONT_AND_BACK, gl.GL_AMBIENT_AND_DIFFUSE);
            gl.glEnable(gl.GL_POLYGON_OFFSET_FILL);
            gl.glPolygonOffset(1.0f, 1.0f);
            const int stride = static_cast<int>(sizeof(CalvexUtil::hbkRenderVertex));
            gl.glEnableClientState(gl.GL_COLOR_ARRAY);
            gl.glEnableClientState(gl.GL_NORMAL_ARRAY);
            gl.glColorPointer(4, gl.GL_FLOAT, stride, nullptr);
            gl.glVertexPointer(3, gl.GL_FLOAT, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
            gl.glNormalPointer(gl.GL_FLOAT, stride, reinterpret_cast<const void*>(7 * sizeof(float)));
        } else {
            gl.glColor4f(0.6f, 0.6f, 0.3f, 1.0f);
            gl.glVertexPointer(3, gl.GL_FLOAT, 0, nullptr);
        }
        Frame();  // the driver compiles its shaders first
    }
    ~FloorSetUp() {
        context.MakeCurrent();
        CalvexUtil::hbGLContextWrapper lock;
        gl.glDisableClientState(gl.GL_VERTEX_ARRAY);
        gl.glDisableClientState(gl.GL_COLOR_ARRAY);
        gl.glDisableClientState(gl.GL_NORMAL_ARRAY);
        gl.glBindBuffer(gl.GL_ARRAY_BUFFER, 0);
        gl.glBindBuffer(gl.GL_ELEMENT_ARRAY_BUFFER, 0);
        gl.glDeleteBuffers(2, buffers);
    }
    FloorSetUp(const FloorSetUp&) = delete;
    FloorSetUp& operator=(const FloorSetUp&) = delete;

    // A clear, the draw and glFinish.
    void Frame() {
        context.MakeCurrent();
        CalvexUtil::hbGLContextWrapper lock;
        gl.glClear(gl.GL_COLOR_BUFFER_BIT | gl.GL_DEPTH_BUFFER_BIT | gl.GL_STENCIL_BUFFER_BIT);
        gl.glDrawElements(gl.GL_TRIANGLES, count, gl.GL_UNSIGNED_INT, nullptr);
        gl.glFinish();
    }

    CalvexTest::hbHeadlessGLContext context;
    int count = 0;

private:
    CalvexUtil::hbGLFunctions gl;
    unsigned buffers[2] = {0, 0};
};

void DriverFloor(benchmark::State& state) {
    const bool lit = state.range(0) != 0;
    const std::string name = std::string("DriverFloor_lit") + (lit ? "1" : "0");
    FloorSetUp& floor = Kept<FloorSetUp>(name, lit);
    for (auto _ : state)
        floor.Frame();
    state.counters["triangles"] = static_cast<double>(floor.count / 3);
    SaveFrameIfAsked(floor.context, name);
}

// The real engine's finished pocket, kept with the view that draws it.
struct PocketSetUp {
    explicit PocketSetUp(int32_t kind) : engine(FinishedPocket()), frame(kind, false, false, engine.get()) {}
    ~PocketSetUp() {
        frame.bench.context.MakeCurrent();  // the engine's display lists go with their context
    }
    PocketSetUp(const PocketSetUp&) = delete;
    PocketSetUp& operator=(const PocketSetUp&) = delete;
    RealEngine engine;
    FrameSetUp frame;
};

void PocketFrame(benchmark::State& state) {
    const int32_t kind = static_cast<int32_t>(state.range(0));
    const std::string name = "PocketFrame_kind" + std::to_string(kind);
    PocketSetUp& pocket = Kept<PocketSetUp>(name, kind);
    BenchView& bench = pocket.frame.bench;
    for (auto _ : state)
        bench.view->PaintFrame();
    state.counters["triangles"] = static_cast<double>(pocket.engine->GetDrawnTriangles());
    bench.context.MakeCurrent();
    SaveFrameIfAsked(bench.context, name);
}

void PocketEffects(benchmark::State& state) {
    const int32_t kind = static_cast<int32_t>(state.range(0));
    const bool effects = state.range(1) != 0;
    const std::string name = "PocketEffects_kind" + std::to_string(kind) + "_effects" + (effects ? "1" : "0");
    PocketSetUp& pocket = Kept<PocketSetUp>(name, kind);
    BenchView& bench = pocket.frame.bench;
    CCalvexApplicationSampleDoc& document = *bench.app.GetDocument();
    document.stockBoxMin = {0, 0, 0};
    document.stockBoxMax = {100, 60, 30};
    document.useFloorReflection = effects;
    bench.view->showFloorShadow = effects;
    for (auto _ : state)
        bench.view->PaintFrame();
    state.counters["triangles"] = static_cast<double>(pocket.engine->GetDrawnTriangles());
    bench.context.MakeCurrent();
    SaveFrameIfAsked(bench.context, name);
}

// A job played move by move with a frame after each, as the program plays with an update value
// of 1 (set up anew for each run: the stock changes).
void Play(benchmark::State& state) {
    using namespace calvex::bench;
    const bool ball = state.range(0) != 0;
    const std::vector<calvex::hbkLinearMove> all = ball ? SurfaceMoves() : PocketMoves();
    const std::size_t count = std::min(all.size(), static_cast<std::size_t>(state.range(1)));
    keptSetUp.reset();
    std::vector<double> perMove;
    double total = 0;
    for (auto _ : state) {
        RealEngine engine = UncutJobStock(ball);
        const RealScene scene{{float(kStockMin.x), float(kStockMin.y), float(kStockMin.z)},
                              {float(kStockMax.x), float(kStockMax.y), float(kStockMax.z)}};
        BenchView bench(1, false, engine.get(), scene);
        bench.view->PaintFrame(); // the uncut stock, and the driver compiles its shaders first
        perMove.clear();
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < count; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            engine->SetMoveNumber(static_cast<float>(i + 1));
            engine->SimulateLinearMove(Pose(all[i].start), Pose(all[i].end));
            bench.view->PaintFrame();
            perMove.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // the frame alone, with nothing changed: the median of 20
        std::vector<double> frames;
        for (int f = 0; f < 20; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            bench.view->PaintFrame();
            frames.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        std::sort(frames.begin(), frames.end());
        state.counters["frame_ms"] = 1e3 * frames[frames.size() / 2];
        state.counters["groups"] =
            static_cast<double>(bench.app.GetDocument()->stockHandler->GetGroupOrder().size());
        state.counters["triangles"] = static_cast<double>(engine->GetDrawnTriangles());
        bench.context.MakeCurrent();
        SaveFrameIfAsked(bench.context, std::string("Play_") + (ball ? "B2" : "B1"));
    }
    std::sort(perMove.begin(), perMove.end());
    state.counters["moves_per_s"] = static_cast<double>(count) / total;
    state.counters["median_ms"] = 1e3 * perMove[perMove.size() / 2];
    state.counters["p90_ms"] = 1e3 * perMove[perMove.size() * 9 / 10];
}

struct SectionFrameSetUp {
    explicit SectionFrameSetUp(int planes) : bench(1, false) {
        CCalvexApplicationSampleDoc& document = *bench.app.GetDocument();
        bench.context.MakeCurrent();
        {
            CalvexUtil::hbGLContextWrapper lock;
            document.sectionPlaneHandler.Reset(new CalvexUtil::hbkSectionPlaneHandler(document.stockHandler));
            CalvexUtil::hbkSectionPlaneHandler& handler = *document.sectionPlaneHandler;
            handler.SetPrimaryPlane({1, 0, 0}, 0);
            handler.SetSecondaryPlane({0, 1, 0}, 0);
            handler.PrimaryPlane().enabled = planes >= 1;
            handler.SecondaryPlane().enabled = planes >= 2;
            handler.addHalfspaces = planes == 3;
        }
        bench.view->PaintFrame();  // the groups are pushed and the driver compiles its shaders first
    }
    ~SectionFrameSetUp() {
        // The handler shares the stock handler, whose GL names belong to this context.
        bench.context.MakeCurrent();
        CalvexUtil::hbGLContextWrapper lock;
        bench.app.GetDocument()->sectionPlaneHandler.Reset();
    }
    SectionFrameSetUp(const SectionFrameSetUp&) = delete;
    SectionFrameSetUp& operator=(const SectionFrameSetUp&) = delete;
    BenchView bench;
};

void SectionFrame(benchmark::State& state) {
    const int planes = static_cast<int>(state.range(0));
    const std::string name = "SectionFrame_planes" + std::to_string(planes);
    BenchView& bench = Kept<SectionFrameSetUp>(name, planes).bench;
    for (auto _ : state)
        bench.view->PaintFrame();
    state.counters["triangles"] = 2.0 * CalvexTest::kBenchmarkGroups * 1000;
    bench.context.MakeCurrent();
    SaveFrameIfAsked(bench.context, name);
}

// The real engine's turned bar (TurningJobs.h at 0.1 mm, 2,353 moves): some 2.7 million
// triangles, the whole bar in view.
struct TurnedBarSetUp {
    TurnedBarSetUp()
        : engine(TurnedBar()),
          bench(1, false, engine.get(),
                {{-float(calvex::bench::kRoughingRadius), -float(calvex::bench::kRoughingRadius), 0},
                 {float(calvex::bench::kRoughingRadius), float(calvex::bench::kRoughingRadius),
                  float(calvex::bench::kRoughingLength)}}) {
        bench.view->PaintFrame();
    }
    ~TurnedBarSetUp() { bench.context.MakeCurrent(); }
    TurnedBarSetUp(const TurnedBarSetUp&) = delete;
    TurnedBarSetUp& operator=(const TurnedBarSetUp&) = delete;

    static RealEngine TurnedBar() {
        using namespace calvex::bench;
        RealEngine engine(TheLibrary().create(), TheLibrary().free);
        engine->SetPrecision(static_cast<float>(kPitch));
        engine->SetCylinderStock(float(kRoughingLength), float(kRoughingRadius), {0, 0, 0}, {0, 0, 1}, {}, {});
        engine->SetTurningRotaryAxis(2);
        engine->SetTurningSpindleMode(1);
        engine->SetMoveTool({{RoughingTool(), 0}});
        const std::vector<TurningJobPoint> path = RoughingPath();
        for (std::size_t k = 0; k + 1 < path.size(); ++k) {
            engine->SetRapidMove(path[k + 1].rapid);
            engine->SimulateLinearMove(TurningPose(path[k].x, path[k].z), TurningPose(path[k + 1].x, path[k + 1].z));
        }
        return engine;
    }

    RealEngine engine;
    BenchView bench;
};

void DoubleClickPick(benchmark::State& state) {
    const int64_t job = state.range(0);
    BenchView& bench = job == 0   ? Kept<FrameSetUp>("Frame_kind1_lists0", 1, false, false).bench
                       : job == 1 ? Kept<PocketSetUp>("PocketFrame_kind1", 1).frame.bench
                                  : Kept<TurnedBarSetUp>("TurnedBar_kind1").bench;
    // The frame the double click's redraw leaves (untimed): the depth buffer the pick reads.
    bench.view->PaintFrame();
    hbMotraxCalvex& engine = *bench.app.GetEngine();
    CCalvexApplicationSampleDoc& document = *bench.app.GetDocument();
    ZpsLabelHandler labels(&engine);
    bench.context.MakeCurrent();
    CalvexUtil::hbGLContextWrapper lock;
    // Each repetition is one double click at the next point of the grid.
    static int step = 0;
    const int x = kWidth / 4 + (step % kPickGrid) * kWidth / (2 * kPickGrid);
    const int y = kHeight / 4 + (step / kPickGrid % kPickGrid) * kHeight / (2 * kPickGrid);
    ++step;
    int hits = 0;
    for (auto _ : state) {
        hbViewLabelPicker picker(document.viewer, kHeight);
        hbkPoint3f position;
        int32_t index = -1;
        if (labels.SelectAt(picker, x, y, position, index) == -1)
            hits += engine.PickPoint(x, y, position);
    }
    state.counters["hit share"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
    state.counters["triangles"] = job == 0 ? 2.0 * CalvexTest::kBenchmarkGroups * 1000
                                           : static_cast<double>(engine.GetDrawnTriangles());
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

BENCHMARK(DriverFloor)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("lit")
    ->Iterations(1)
    ->Repetitions(50)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(PocketFrame)
    ->Arg(1)
    ->Arg(0)
    ->Arg(2)
    ->ArgName("kind")
    ->Iterations(1)
    ->Repetitions(20)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(PocketEffects)
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->ArgNames({"kind", "effects"})
    ->Iterations(1)
    ->Repetitions(20)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(Play)
    ->ArgsProduct({{0, 1}, {200, 1000}})
    ->ArgNames({"job", "moves"})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

BENCHMARK(Frame)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"kind", "lists"})
    ->Iterations(1)
    ->Repetitions(50)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(DoubleClickPick)
    ->DenseRange(0, 2)
    ->ArgName("job")
    ->Iterations(1)
    ->Repetitions(kPickGrid * kPickGrid)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(SectionFrame)
    ->DenseRange(0, 3)
    ->ArgName("planes")
    ->Iterations(1)
    ->Repetitions(20)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    keptSetUp.reset();
    benchmark::Shutdown();
    return 0;
}
