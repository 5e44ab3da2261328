// ZpsOglViewer::PickSurfacePoint on a 1280 x 800 llvmpipe frame, in its worst case: a cursor
// over background with nothing drawn within 405 pixels, so that the centre pixel and all five
// rings (241 samples, less those outside the window) are read, each pick on a frame drawn just
// before it. Target: under 5 ms per pick.
// Reported: the mean, median, 90th percentile and worst pick time, and the number of depth reads per pick (the
// rings read as rectangles count one each).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "render/ZpsOglViewer.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbGLFunctions.h"
#include "render/tests/support/hbHeadlessGLContext.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

// The context's reads, counted.
class CountingViewerGL : public ZpsOglViewerGL {
public:
    int depthReads = 0;
    bool ReadModelView(double m[16]) override { return GetCurrentContextViewerGL().ReadModelView(m); }
    void ReadProjection(double m[16]) override { GetCurrentContextViewerGL().ReadProjection(m); }
    void ReadViewport(int v[4]) override { GetCurrentContextViewerGL().ReadViewport(v); }
    void ReadDepths(int x, int y, int w, int h, float* d) override {
        ++depthReads;
        GetCurrentContextViewerGL().ReadDepths(x, y, w, h, d);
    }
    bool UnProject(const double w[3], const double mv[16], const double p[16], const int v[4], double o[3]) override {
        return GetCurrentContextViewerGL().UnProject(w, mv, p, v, o);
    }
    void LoadMatrix(const double m[16]) override { GetCurrentContextViewerGL().LoadMatrix(m); }
};

// A frame with a quad in the lower left corner only, far from the cursor at the centre.
void DrawFrame(const CalvexUtil::hbGLFunctions& gl, ZpsOglViewer& camera) {
    gl.glViewport(0, 0, kWidth, kHeight);
    gl.glMatrixMode(gl.GL_PROJECTION);
    gl.glLoadIdentity();
    gl.glOrtho(-64, 64, -40, 40, 1, 201);
    gl.glMatrixMode(gl.GL_MODELVIEW);
    camera.LoadModelView();
    gl.glClearColor(0.2f, 0.2f, 0.25f, 1.0f);
    gl.glClear(gl.GL_COLOR_BUFFER_BIT | gl.GL_DEPTH_BUFFER_BIT);
    gl.glEnable(gl.GL_DEPTH_TEST);
    gl.glColor3f(1.0f, 0.5f, 0.0f);
    gl.glBegin(gl.GL_QUADS);
    gl.glVertex3f(-64, -40, 0);
    gl.glVertex3f(-60, -40, 0);
    gl.glVertex3f(-60, -36, 0);
    gl.glVertex3f(-64, -36, 0);
    gl.glEnd();
    gl.glFinish();
}

void BM_PickSurfacePointWorstCase(benchmark::State& state) {
    CalvexTest::hbHeadlessGLContext context(kWidth, kHeight);
    context.MakeCurrent();
    CalvexUtil::hbGLContextWrapper lock;
    CalvexUtil::hbGLFunctions gl;
    CountingViewerGL reads;
    ZpsOglViewer camera(ZpsOglViewer::Point(0, 0, 100), ZpsOglViewer::Point(0, 0, 0), ZpsOglViewer::Point(0, 1, 0),
                        reads);
    // One pick first, untimed: the context loads the entry points of the pick on their first
    // call, once per context.
    DrawFrame(gl, camera);
    ZpsOglViewer::Point warmUp;
    camera.PickSurfacePoint(kWidth / 2, kHeight / 2, warmUp);
    std::vector<double> times;
    reads.depthReads = 0;
    for (auto _ : state) {
        // Every pick reads a frame just drawn, as a double click after a repaint does; the
        // drawing is not timed.
        state.PauseTiming();
        DrawFrame(gl, camera);
        state.ResumeTiming();
        ZpsOglViewer::Point point;
        const auto start = std::chrono::steady_clock::now();
        const bool found = camera.PickSurfacePoint(kWidth / 2, kHeight / 2, point);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(found);
        if (found)
            state.SkipWithError("the pick found the quad: not the worst case");
        times.push_back(seconds);
    }
    std::sort(times.begin(), times.end());
    double total = 0;
    for (double t : times)
        total += t;
    const auto picks = static_cast<double>(times.size());
    state.counters["mean_ms"] = total / picks * 1e3;
    state.counters["median_ms"] = times[times.size() / 2] * 1e3;
    state.counters["p90_ms"] = times[times.size() * 9 / 10] * 1e3;
    state.counters["worst_ms"] = times.back() * 1e3;
    state.counters["reads_per_pick"] = reads.depthReads / picks;
}

} // namespace

BENCHMARK(BM_PickSurfacePointWorstCase)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK_MAIN();
