// The per-move simulation through the real engine library, loaded as the program loads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "app/hbApplication.h"
#include "app/hbProgressHandlers.h"
#include "app/tests/support/hbRealEngineApplication.h"

namespace {

// Counts the progress calls and keeps the threads they came on.
class CountingHandler : public DummyProgressHandlerForOverriding {
public:
    // Count returns false, which tells the engine to go on; in the integer methods the same value
    // becomes 0.
    bool IsAborted() override { return Count(); }
    void SetRange(int32_t) override { Count(); }
    int32_t SetPosition(int32_t) override { return Count(); }
    int32_t Step(int32_t) override { return Count(); }
    void SetOperation(int32_t) override { Count(); }

    int calls = 0;
    // One entry for each call, in the order of the calls.
    std::vector<std::thread::id> threads;

private:
    bool Count() {
        ++calls;
        threads.push_back(std::this_thread::get_id());
        return false;
    }
};

// A straight slot through a box: down, along x, then diagonally.
constexpr char kJob[] =
    "STOCK 0 0 0 40 20 10 ;\n"
    "GENERICTOOL CUTTING LINE ps 0 0 pe 3 0 LINE ps 3 0 pe 3 20 LINE ps 3 20 pe 0 20 ;\n"
    "RAPID X 5 Y 10 Z 20 ;\n"
    "CUT Z 8 ;\n"
    "CUT X 35 ;\n"
    "CUT X 28 Y 4 Z 7 ;\n";

TEST(MoveSimulationWithTheEngine, PiecesOfThreeMillimetresCutTheVolumeOfWholeMoves) {
    apptest::RealEngineApplication program;
    CCalvexApplicationSampleApp& app = program.app;
    apptest::ScriptedFrame& frame = program.frame;
    apptest::ScriptedPump& pump = program.pump;
    hbMotraxCalvex* engine = app.GetEngine();
    // An engine that did not load ends the test here, before the pointer is used.
    ASSERT_NE(engine, nullptr);
    CCalvexApplicationSampleDoc& document = *app.GetDocument();
    const std::wstring path = apptest::MakeTemporaryFolder() + L"slot.nc";
    // The temporary stream closes at the end of the statement, so the whole job is on disk before
    // it is loaded.
    std::ofstream(std::filesystem::path(path)) << kJob;
    document.LoadProcessDefinition(misc::hbString(path));
    const auto& job = document.GetInterpreter();
    // One rapid and three cuts; the stock and tool lines add no moves.
    ASSERT_EQ(job.moves.size(), 4u);

    CountingHandler handler;
    engine->SetProgressHandler(&handler);
    // Runs the whole job from fresh stock and returns the volume left. A step of 0 simulates each
    // move in one go; any other step cuts it into pieces of that length.
    auto run = [&](double step) {
        engine->ResetSimulation();
        engine->SetPrecision(0.25f);
        engine->SetBoxStock(job.stockBoxMin, job.stockBoxMax, {0, 0, 0}, {0, 0, 0});
        // No tool counts as handed over after the reset, so the first move passes it to the engine
        // again.
        document.currentToolIndex = -1;
        document.lastSimulatedMove = -1;
        // Both are set, so that no remainder of an earlier run shortens the first piece.
        document.stepLength = document.stepRemaining = step;
        frame.running = step != 0;
        for (int32_t move = 0; move < static_cast<int32_t>(job.moves.size()); ++move) {
            document.currentMove = move;
            float result = -1;
            document.SimulateMove(result);
            // The first move has no predecessor to start from and only places the tool.
            EXPECT_EQ(document.lastSimulatedMove, move == 0 ? -1 : move);
        }
        return double(engine->GetCurrentVolume());
    };
    const double whole = run(0);
    EXPECT_EQ(pump.calls, 0);
    const double pieces = run(3);
    // The cuts are 12, 30 and about 9.3 long, together some 51, which makes about 17 steps of 3.
    EXPECT_GT(pump.calls, 10);
    // The handler is destroyed before the program object, so the engine must let go of it first.
    engine->SetProgressHandler(nullptr);

    // The box has a volume of 8000. The cut along x alone, 30 long, 6 wide and 2 deep, takes about
    // 360.
    EXPECT_LT(whole, double(engine->GetInitialVolume()) - 100);  // the slot took material away
    EXPECT_NEAR(pieces, whole, 1e-6 * whole);
    for (const std::thread::id& thread : handler.threads)
        EXPECT_EQ(thread, std::this_thread::get_id());
    app.Shutdown();
}

} // namespace
