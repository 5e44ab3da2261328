// Progress, abort and the end of moves through the library: the progress handler told on the
// calling thread during a flush, an abort or a throwing handler leaving the stock of the moves
// removed so far, StopSimulation and FinishSimulation removing what is buffered, and the
// move-finished handlers called in order after each move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "CalvexLibrary.h"
#include "EngineTools.h"
#include "ProgressTools.h"
#include "engine/api/hbMotraxCalvexProgressHandler.h"
#include "engine/api/hbkMoveFinishedHandler.h"

namespace calvex_test {
namespace {

class CalvexProgressTest : public CalvexEngineTest {
protected:
    void SetUp() override { Prepare(engine); }
    static void Prepare(hbMotraxCalvex& e) { PrepareWavyJob(e); }
    static void Play(hbMotraxCalvex& e, const std::vector<hbkMovePose>& path, std::size_t moves) {
        for (std::size_t i = 1; i <= moves; ++i) {
            e.SetMoveNumber(float(i));
            e.SimulateLinearMove(path[i - 1], path[i]);
        }
    }
    // The stock of an engine that removed only the first `moves` moves of path, compared bit
    // for bit (volume and surface groups) with engine's.
    void ExpectStockOfFirstMoves(const std::vector<hbkMovePose>& path, std::size_t moves) {
        auto reference = library.Create();
        Prepare(*reference);
        Play(*reference, path, moves);
        RecordingIndexedRenderer expected, actual;
        reference->Draw(&expected);
        engine.Draw(&actual);
        EXPECT_EQ(engine.GetCurrentVolume(), reference->GetCurrentVolume());
        EXPECT_EQ(actual.log.groups, expected.log.groups);
    }
};

TEST_F(CalvexProgressTest, AFlushReportsSimulateMovesOnTheCallingThreadUpToEveryMove) {
    const std::vector<hbkMovePose> path = WavyPath(600);
    RecordingProgress progress;
    engine.SetProgressHandler(&progress);
    Play(engine, path, 600);
    engine.FlushMoves();
    EXPECT_EQ(progress.operations, std::vector<int32_t>{hbMotraxCalvexProgressHandler::SimulateMoves});
    EXPECT_EQ(progress.ranges, std::vector<int32_t>{600});
    ASSERT_FALSE(progress.positions.empty());
    EXPECT_EQ(progress.positions.front(), 0);
    EXPECT_EQ(progress.positions.back(), 600);
    EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));
    for (const std::thread::id& thread : progress.threads)
        EXPECT_EQ(thread, std::this_thread::get_id());
    // Reported in runs, the stock is that of removing the moves in one flush.
    ExpectStockOfFirstMoves(path, 600);
}

TEST_F(CalvexProgressTest, AFlushInRunsKeepsTheMovesOfOneLineTogether) {
    // A straight cut in short pieces, as post-processors write long lines: one flush joins the
    // pieces into one move, and a run that ended inside the line would cut it as two moves
    // there (the first run is 8 moves), which differ from the one within the stock's least
    // length: the eighth piece ends 0.01 mm before a ray.
    std::vector<hbkMovePose> path;
    for (int i = 0; i <= 40; ++i)
        path.push_back(At(5.115f + 2.25f * float(i), 25, 16));
    RecordingProgress progress;
    engine.SetProgressHandler(&progress);
    Play(engine, path, 40);
    engine.FlushMoves();
    EXPECT_EQ(progress.positions.back(), 40);
    ExpectStockOfFirstMoves(path, 40);
}

TEST_F(CalvexProgressTest, AnAbortOrAThrowingHandlerStopsTheFlushWithTheStockOfTheMovesRemoved) {
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "the handler throws" : "the handler aborts");
        Prepare(engine);
        const std::vector<hbkMovePose> path = WavyPath(2000);
        RecordingProgress progress;
        progress.abortAt = 1;
        progress.throwAtAbort = throws;
        engine.SetProgressHandler(&progress);
        Play(engine, path, 2000);
        bool thrown = false;
        try {
            engine.FlushMoves();
        } catch (const std::runtime_error&) {
            thrown = true;
        }
        EXPECT_EQ(thrown, throws);
        ASSERT_GE(progress.positions.size(), 2u);
        const int32_t removed = progress.positions.back();
        EXPECT_GT(removed, 0);
        EXPECT_LT(removed, 2000);
        // The moves after the stop were dropped: nothing more happens at the next observers.
        engine.SetProgressHandler(nullptr);
        ExpectStockOfFirstMoves(path, std::size_t(removed));
    }
}

TEST_F(CalvexProgressTest, StopAndFinishSimulationRemoveTheBufferedMoves) {
    using Operation = void (hbMotraxCalvex::*)();
    for (const Operation operation : {&hbMotraxCalvex::StopSimulation, &hbMotraxCalvex::FinishSimulation}) {
        Prepare(engine);
        const std::vector<hbkMovePose> path = WavyPath(50);
        RecordingProgress progress;
        engine.SetProgressHandler(&progress);
        Play(engine, path, 50);
        EXPECT_TRUE(progress.positions.empty());
        (engine.*operation)();
        ASSERT_FALSE(progress.positions.empty());
        EXPECT_EQ(progress.positions.back(), 50);
        engine.SetProgressHandler(nullptr);
    }
}

// Appends its name to a shared log after each move; may remove itself or throw.
class LoggingMoveHandler : public CalvexUtil::hbkMoveFinishedHandler {
public:
    LoggingMoveHandler(hbMotraxCalvex& engine, std::string name, std::vector<std::string>& log)
        : hbkMoveFinishedHandler(&engine), m_name(std::move(name)), m_log(log) {}
    void OnMoveFinished() override {
        m_log.push_back(m_name);
        EXPECT_EQ(std::this_thread::get_id(), m_thread);
        if (removeItself)
            Detach();
        if (throws)
            throw std::runtime_error("move handler failed");
    }
    bool removeItself = false;
    bool throws = false;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
    std::thread::id m_thread = std::this_thread::get_id();
};

TEST_F(CalvexProgressTest, MoveFinishedHandlersAreCalledInOrderAfterEachMove) {
    std::vector<std::string> log;
    LoggingMoveHandler a(engine, "a", log), once(engine, "once", log), b(engine, "b", log);
    once.removeItself = true;
    const std::vector<hbkMovePose> path = WavyPath(2);
    Play(engine, path, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "once", "b", "a", "b"}));
}

TEST_F(CalvexProgressTest, EveryMoveKindCallsTheMoveFinishedHandlersOnce) {
    std::vector<std::string> log;
    LoggingMoveHandler handler(engine, "h", log);
    const hbkMovePose tilted{{40, 25, 17}, {0.9659258f, 0, 0.258819f, 0}};  // 30 degrees about +y
    const std::vector<std::function<void()>> moves = {
        [&] { engine.SimulateLinearMove(At(20, 25, 17), At(30, 25, 17)); },
        [&] { engine.Simulate5AxisMove(At(30, 25, 17), tilted); },
        [&] { engine.SimulateArcMove(At(60, 25, 17), At(50, 35, 17), {50, 25, 17}, {0, 0, 1}); },
        [&] { engine.SimulateArcSweepMove(At(60, 25, 17), 90, {50, 25, 17}, {0, 0, 1}, -1, 0); },
        [&] { engine.SimulateThreadMove(At(70, 25, 17), At(80, 25, 17), 2, 0, true); },
    };
    for (std::size_t i = 0; i < moves.size(); ++i) {
        moves[i]();
        EXPECT_EQ(log.size(), i + 1) << "move kind " << i;
    }
}

TEST_F(CalvexProgressTest, AThrowingMoveHandlerPassesOnAndTheMoveStaysInTheStock) {
    std::vector<std::string> log;
    LoggingMoveHandler failing(engine, "failing", log), after(engine, "after", log);
    failing.throws = true;
    const std::vector<hbkMovePose> path = WavyPath(20);
    EXPECT_THROW(engine.SimulateLinearMove(path[0], path[1]), std::runtime_error);
    EXPECT_EQ(log, std::vector<std::string>{"failing"});
    failing.Detach();
    ExpectStockOfFirstMoves(path, 1);
}

} // namespace
} // namespace calvex_test
