// The simulation loop's own cost per move: 100,000 linear moves played in the cut-based mode
// (a refresh point every move) through the recording engine in count-only mode, with a pump
// that does nothing. Target: under 5 microseconds per move.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/hbApplication.h"
#include "app/hbSimulationLoop.h"
#include "engine/api/testing/hbRecordingEngine.h"
#include "tools/base/hbWireTool.h"

namespace {

class SilentPrompt : public hbPrompt {
public:
    // Answers at once with Cancel, so no prompt can block the timed loop waiting for a user.
    hbPromptAnswer Show(const hbPromptRequest&) override { return hbPromptAnswer::Cancel; }
};
class NoViews : public hbViewHost {
public:
    void RedrawAll() override {}
};
class NoPump : public hbMessagePump {
public:
    void Pump() override {}
};
class NoWindow : public hbRunWindow {
public:
    bool Exists() const override { return true; }
    void ShowStatusText(const misc::hbString&) override {}
    void PostClose() override {}
    void CloseWindow() override {}
    void DispatchPendingPaints() override {}
    void RequestDeferredRun() override {}
    misc::hbString AskFrameRateFile() override { return misc::hbString(); }
};
// Both entry points only put the document's move and tool counters back. The engine itself is left
// untouched, so a rewind costs three assignments.
class Rewind : public hbRunRewind {
public:
    void InitSimulation(CCalvexApplicationSampleDoc& document) override { ResetEngine(document); }
    void ResetEngine(CCalvexApplicationSampleDoc& document) override {
        document.currentMove = 0;
        document.lastSimulatedMove = -1;
        document.currentToolIndex = -1;
    }
};
class QuietEngine : public CalvexTesting::RecordingEngine {
public:
    void GetVSyncFailed(bool& failed) override { failed = false; }
};

// The hosts and the engine are declared before app and frame, which hold references or pointers to
// them. Locals are destroyed in reverse order, so they outlive both.
void BM_LoopPerMove(benchmark::State& state) {
    const int moves = static_cast<int>(state.range(0));
    SilentPrompt prompt;
    NoViews views;
    NoPump pump;
    NoWindow window;
    Rewind rewind;
    QuietEngine engine;
    engine.SetCountOnly(true);
    CCalvexApplicationSampleApp app;
    CMainFrame frame(app, window, views, rewind);
    app.SetHosts(prompt, frame, views, pump);
    app.engineLoader.engine = &engine;
    CCalvexApplicationSampleDoc& document = *app.GetDocument();
    document.maxBufferedCuts = 10000;
    auto& job = document.GetInterpreter();
    // This is the only tool in the job, and every move below names it by index 0.
    job.tools.emplace_back(new cadcam::hbWireTool(0.5f, 100.0f, measures::metric, true));
    for (int i = 0; i < moves; ++i) {
        CalvexUtil::hbNCMoveRecord move;
        // The positions walk a 100 x 100 grid row by row: move 12345 gets x = 45 and y = 123 % 100
        // = 23. The pattern repeats after 10,000 moves.
        move.position = {static_cast<float>(i % 100), static_cast<float>(i / 100 % 100), 0};
        move.toolIndex = 0;
        job.moves.push_back(move);
    }
    for (auto _ : state) {
        // Each iteration must start from the same position, otherwise it would begin where the
        // previous playback left the document.
        document.currentMove = -1;
        frame.OnPlay();
        benchmark::DoNotOptimize(document.currentMove);
    }
    state.SetItemsProcessed(state.iterations() * moves);
    // Millions of moves per second, inverted: microseconds per move.
    state.counters["us_per_move"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * moves * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The engine is a local of this function, so the loader drops its pointer before app is
    // destroyed.
    app.engineLoader.engine = nullptr;
}
BENCHMARK(BM_LoopPerMove)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
