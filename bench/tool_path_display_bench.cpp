// Tool-path display benchmarks (run by hand: build/<dir>/bench/tool_path_display_bench).
//
// The path: 100,000 moves, every second one a counter-clockwise 90 degree arc of radius 5
// (30 segments at 3 degrees) between straight moves of 10 units, laid out as a meander in the
// plane z = 0 with the tool along +Z; colour mode 1, range "All Moves", every form on.
//
//   CompileThreeLists: the lines, ribbon and points lists compiled (compile and execute)
//     from scratch on the headless GL context (Mesa llvmpipe, 160 x 120), finished with
//     glFinish; target: under 0.5 s per iteration;
//   CompileOneList/<form>: one form alone (0 lines, 1 ribbon, 2 points), to see where the
//     time goes;
//   EmitThreeFormsWithoutGL: the same three forms into a sink that only counts vertices: the
//     cost of range tests, colours and polygonization alone.
#include <benchmark/benchmark.h>

#include <deque>
#include <optional>

#include "render/hbGLContextWrapper.h"
#include "render/tests/support/hbHeadlessGLContext.h"
#include "view/hbToolPathDisplay.h"
#include "view/hbToolPathGLSink.h"

namespace {

using namespace CalvexUtil;

constexpr int kMoves = 100000;

std::deque<hbNCMoveRecord> MakePath() {
    std::deque<hbNCMoveRecord> moves;
    hbNCMoveRecord move;
    move.toolIndex = 0;
    float x = 0, y = 0;
    // Straight along +x, then a quarter arc turning to +y, then straight along -x, then a
    // quarter turning back; each leg of four moves rises by 10 units in y.
    for (int i = 0; i < kMoves; ++i) {
        const int leg = i % 4;
        move.type = hbNCMoveRecordType::Linear;
        move.arcNormal = {0, 0, 0};
        if (leg == 0) {
            x += 10;
        } else if (leg == 2) {
            x -= 10;
        } else {
            const float sign = leg == 1 ? 1.0f : -1.0f;
            move.type = leg == 1 ? hbNCMoveRecordType::CounterClockwiseCircular : hbNCMoveRecordType::ClockwiseCircular;
            move.arcCenter = {x, y + 5, 0};
            move.arcNormal = {0, 0, 1};
            x += sign * 5;
            y += 5;
        }
        if (i % 100 == 99) {
            x = 0;
            y = 0;
        }
        move.position = {x, y, 0};
        moves.push_back(move);
    }
    return moves;
}

hbToolPathDisplayInput MakeInput(const std::deque<hbNCMoveRecord>& moves) {
    hbToolPathDisplayInput input;
    input.moves = &moves;
    input.colorMode = 1;
    input.options = {true, true, true, 0, -1};
    return input;
}

class CountingSink : public hbToolPathSink {
public:
    uint32_t GenList() override { return ++lists; }
    void NewList(uint32_t) override {}
    void EndList() override {}
    void CallList(uint32_t) override {}
    void DeleteList(uint32_t) override {}
    void Begin(Primitive) override {}
    void End() override {}
    void Color(const hbkColorRGBA&) override {}
    void Vertex(const hbkVector3& point) override {
        ++vertices;
        sum += point.x;
    }
    void SetBlending(bool) override {}
    void SetDepthWrites(bool) override {}
    void PointSize(float) override {}
    void Trace(const std::wstring&) override { ++traces; }

    uint32_t lists = 0;
    int64_t vertices = 0;
    int64_t traces = 0;
    double sum = 0;
};

struct View : hbGLFunctions {
        void Begin() const {
            glViewport(0, 0, 160, 120);
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glOrtho(-20, 40, -10, 260, -100, 100);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        void Finish() const { glFinish(); }
};

void BM_CompileThreeLists(benchmark::State& state) {
    const auto moves = MakePath();
    const auto input = MakeInput(moves);
    CalvexTest::hbHeadlessGLContext context(160, 120);
    context.MakeCurrent();
    hbGLContextWrapper wrapper;
    const View view;
    hbToolPathGLSink sink;
    hbToolPathDisplayLists lists;
    for (auto _ : state) {
        DeleteToolPathDisplayLists(lists, sink);
        view.Begin();
        DrawToolPathMoves(input, lists, sink);
        DrawToolPathPoints(input, lists, sink);
        DrawToolPathOrientations(input, lists, sink);
        view.Finish();
    }
    DeleteToolPathDisplayLists(lists, sink);
    state.counters["moves"] = kMoves;
}

void BM_CompileOneList(benchmark::State& state) {
    const auto moves = MakePath();
    const auto input = MakeInput(moves);
    CalvexTest::hbHeadlessGLContext context(160, 120);
    context.MakeCurrent();
    hbGLContextWrapper wrapper;
    const View view;
    hbToolPathGLSink sink;
    hbToolPathDisplayLists lists;
    for (auto _ : state) {
        DeleteToolPathDisplayLists(lists, sink);
        view.Begin();
        switch (state.range(0)) {
        case 0: DrawToolPathMoves(input, lists, sink); break;
        case 1: DrawToolPathOrientations(input, lists, sink); break;
        default: DrawToolPathPoints(input, lists, sink); break;
        }
        view.Finish();
    }
    DeleteToolPathDisplayLists(lists, sink);
}

void BM_EmitThreeFormsWithoutGL(benchmark::State& state) {
    const auto moves = MakePath();
    const auto input = MakeInput(moves);
    CountingSink sink;
    hbToolPathDisplayLists lists;
    for (auto _ : state) {
        lists = {};
        DrawToolPathMoves(input, lists, sink);
        DrawToolPathPoints(input, lists, sink);
        DrawToolPathOrientations(input, lists, sink);
        benchmark::DoNotOptimize(sink.sum);
    }
    state.counters["vertices_per_iteration"] = static_cast<double>(sink.vertices) / static_cast<double>(state.iterations());
    state.counters["traces"] = static_cast<double>(sink.traces);
}

BENCHMARK(BM_CompileThreeLists)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileOneList)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmitThreeFormsWithoutGL)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
