// The sparkle filter on a 1920 x 1200 frame. Target: under 10 ms per frame.
// - Filter/frame:F: the pure filter (RemoveSparkles) on a copy of a prepared frame, F =
//   0 all background (every interior pixel examined, none replaced), 1 a shaded stock over
//   60 % of the frame with 1 % of its pixels holes (the case the filter is for), 2 stock
//   everywhere with the same holes (nothing but holes examined).
// - Apply: the whole filter as the view runs it on a llvmpipe context: read back, filter,
//   draw back (frame 1, its holes put back before each run).
// The frame is copied back before each run outside the timing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "overlays/hbkSparklesRemover.h"
#include "render/hbGLContextWrapper.h"
#include "render/tests/support/hbHeadlessGLContext.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1200;
const uint32_t kBackground = CalvexUtil::PackSparklePixel(255, 255, 255, 255);

std::vector<uint32_t> MakeFrame(int kind) {
    std::vector<uint32_t> frame(static_cast<std::size_t>(kWidth) * kHeight, kBackground);
    if (kind == 0)
        return frame;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const double dx = (x - kWidth / 2.0) / (kWidth * 0.45), dy = (y - kHeight / 2.0) / (kHeight * 0.45);
            const bool stock = kind == 2 || dx * dx + dy * dy < 0.95;
            if (!stock || unit(random) < 0.01)
                continue;
            const auto shade = static_cast<uint8_t>(80 + (x * 7 + y * 3) % 120);
            frame[static_cast<std::size_t>(y) * kWidth + x] = CalvexUtil::PackSparklePixel(shade, shade, 200, 255);
        }
    return frame;
}

void Filter(benchmark::State& state) {
    const std::vector<uint32_t> frame = MakeFrame(static_cast<int>(state.range(0)));
    std::vector<uint32_t> pixels;
    int64_t replaced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pixels = frame;
        state.ResumeTiming();
        replaced = CalvexUtil::RemoveSparkles(pixels.data(), kWidth, kHeight, kBackground);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["replaced"] = static_cast<double>(replaced);
}
BENCHMARK(Filter)->ArgName("frame")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void Apply(benchmark::State& state) {
    CalvexTest::hbHeadlessGLContext context(kWidth, kHeight);
    context.MakeCurrent();
    CalvexUtil::hbGLContextWrapper lock;
    CalvexUtil::hbGLFunctions gl;
    gl.glViewport(0, 0, kWidth, kHeight);
    const std::vector<uint32_t> frame = MakeFrame(1);
    CalvexUtil::hbkSparklesRemover remover;
    for (auto _ : state) {
        state.PauseTiming();
        gl.glMatrixMode(gl.GL_MODELVIEW);
        gl.glLoadIdentity();
        gl.glMatrixMode(gl.GL_PROJECTION);
        gl.glLoadIdentity();
        gl.glRasterPos2i(-1, -1);
        gl.glDrawPixels(kWidth, kHeight, gl.GL_RGBA, gl.GL_UNSIGNED_INT_8_8_8_8, frame.data());
        gl.glFinish();
        state.ResumeTiming();
        remover.Apply(255, 255, 255, 255);
        gl.glFinish();
    }
    state.counters["replaced"] = static_cast<double>(remover.LastReplaced());
}
BENCHMARK(Apply)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
