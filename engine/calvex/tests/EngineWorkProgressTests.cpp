// Progress of long work other than flushes through the library: building each stock kind,
// combining a mesh with the stock or subtracting one (create workpiece mesh) and the surface
// update of Draw (redraw) tell the handler on the calling thread, in several runs; an abort or
// a throwing handler keeps the previous workpiece, the stock of the moves before a mesh
// operation, and the renderer as it was (the next Draw brings it up to date bit for bit).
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
#include "MeshTools.h"
#include "engine/api/hbMotraxCalvexProgressHandler.h"
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dLine.h"

namespace calvex_test {
namespace {

using Operation = hbMotraxCalvexProgressHandler::Operation;

using StockContour = cadcam::hb2dContour<float>;

// Adds four lines as a closed loop: (0,0) to (length,0) to (length,radius) to (0,radius). The
// index (i + 1) % 4 makes the last line, i = 3, end at p[0] again, so the contour has no gap.
StockContour Rectangle(float length, float radius) {
    StockContour contour;
    const cadcam::hbTPoint2d<float> p[4] = {{0, 0}, {length, 0}, {length, radius}, {0, radius}};
    for (int i = 0; i < 4; ++i)
        contour.AddGeometry(StockContour::GeometryPointer(new cadcam::hb2dLine<float>(p[i], p[(i + 1) % 4])));
    return contour;
}

// One way of making a stock. The builder takes the engine as a parameter, so the same call can run
// on the engine under test and again on the reference engine it is compared with.
struct StockKind {
    const char* name;
    std::function<void(hbMotraxCalvex&)> build;
};

// The table is built once, on the first call, and shared by the tests. The box and the mesh both
// end at x = 90, short of the 100 of the prepared job's stock, so the bounding box can tell a new
// stock from a kept one.
const std::vector<StockKind>& StockKinds() {
    static const std::vector<StockKind> kinds = {
        {"box", [](hbMotraxCalvex& e) { e.SetBoxStock({0, 0, 0}, {90, 40, 20}, {}, {}); }},
        {"cylinder", [](hbMotraxCalvex& e) { e.SetCylinderStock(60, 20, {0, 0, 0}, {0, 0, 1}, {}, {}); }},
        {"contour", [](hbMotraxCalvex& e) { e.SetContourStock(Rectangle(60, 20), 2, {}, {}); }},
        {"mesh", [](hbMotraxCalvex& e) { e.SetMeshStock(BoxMesh({0, 0, 0}, {90, 40, 20}), 0, {}, {}); }},
    };
    return kinds;
}

class CalvexWorkProgressTest : public CalvexEngineTest {
protected:
    static void Prepare(hbMotraxCalvex& e) { PrepareWavyJob(e); }
    // Plays the first moves segments of path, each from the pose before it. Segment i reads path[i
    // - 1] and path[i], so path must hold at least moves + 1 poses; with moves = 0 nothing is
    // simulated.
    static void Play(hbMotraxCalvex& e, const std::vector<hbkMovePose>& path, std::size_t moves) {
        for (std::size_t i = 1; i <= moves; ++i)
            e.SimulateLinearMove(path[i - 1], path[i]);
    }
    // engine's stock equals, bit for bit (volume and every surface group), that of an engine
    // made by make.
    void ExpectSameStockAs(const std::function<void(hbMotraxCalvex&)>& make) {
        auto reference = library.Create();
        make(*reference);
        RecordingIndexedRenderer expected, actual;
        reference->Draw(&expected);
        engine.Draw(&actual);
        EXPECT_EQ(engine.GetCurrentVolume(), reference->GetCurrentVolume());
        EXPECT_EQ(actual.log.groups, expected.log.groups);
    }
    static void ExpectReportedInRunsOnThisThread(const RecordingProgress& progress, int32_t range) {
        // Being an ASSERT, this leaves the helper when there are fewer than three positions, so
        // front() and back() below never read an empty vector.
        ASSERT_GE(progress.positions.size(), 3u) << "told more than at the start and the end";
        EXPECT_EQ(progress.positions.front(), 0);
        EXPECT_EQ(progress.positions.back(), range);
        // Sorted means never falling: the same position may be told twice, but progress must not
        // go back.
        EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));
        for (const std::thread::id& thread : progress.threads)
            EXPECT_EQ(thread, std::this_thread::get_id());
    }
};

TEST_F(CalvexWorkProgressTest, BuildingEveryStockKindReportsCreateWorkpieceMeshInRuns) {
    engine.SetPrecision(0.25f);
    for (const StockKind& kind : StockKinds()) {
        SCOPED_TRACE(kind.name);
        RecordingProgress progress;
        engine.SetProgressHandler(&progress);
        kind.build(engine);
        // The handler is a local of this loop pass, so the engine must let go of it before the
        // pass ends, and before the comparison below draws.
        engine.SetProgressHandler(nullptr);
        EXPECT_EQ(progress.operations, std::vector<int32_t>{Operation::CreateWorkpieceMesh});
        EXPECT_EQ(progress.ranges, std::vector<int32_t>{1000});
        ExpectReportedInRunsOnThisThread(progress, 1000);
        // Told in runs, the stock is the one built without a handler.
        ExpectSameStockAs([&](hbMotraxCalvex& e) {
            e.SetPrecision(0.25f);
            kind.build(e);
        });
    }
}

TEST_F(CalvexWorkProgressTest, AnAbortedOrFailingStockBuildKeepsThePreviousWorkpiece) {
    const std::vector<hbkMovePose> path = WavyPath(40);
    struct Case {
        int32_t abortAt;  // per mille: the material, then its surface from 500 on
        bool throws;
    };
    // Position 1 stops the build while it makes the material, 600 while it makes the surface. Each
    // is tried with a handler that asks for an abort and with one that throws, and each of these
    // four cases runs for every stock kind.
    for (const Case c : {Case{1, false}, Case{600, false}, Case{1, true}, Case{600, true}}) {
        for (const StockKind& kind : StockKinds()) {
            SCOPED_TRACE(std::string(kind.name) + " at " + std::to_string(c.abortAt) + (c.throws ? ", throwing" : ""));
            // The engine is shared by all the passes, so each one starts again from the prepared
            // job. The 40 moves give the stock cuts that a failed build could lose.
            Prepare(engine);
            Play(engine, path, 40);
            RecordingProgress progress;
            progress.abortOperation = Operation::CreateWorkpieceMesh;
            progress.abortAt = c.abortAt;
            progress.throwAtAbort = c.throws;
            engine.SetProgressHandler(&progress);
            bool thrown = false;
            // The handler's exception has to pass through the engine to the caller. Catching it
            // here lets the handler be detached on both ways out and the stock be examined
            // afterwards.
            try {
                kind.build(engine);
            } catch (const std::runtime_error&) {
                thrown = true;
            }
            engine.SetProgressHandler(nullptr);
            EXPECT_EQ(thrown, c.throws);
            ASSERT_FALSE(progress.positions.empty());
            EXPECT_LT(progress.positions.back(), 1000) << "stopped before the end";
            hbkPoint3f lo, hi;
            engine.GetStockBoundingBox(lo, hi);
            // 100 is the length of the prepared job's stock; a box or mesh build that had taken
            // effect would give 90.
            EXPECT_EQ(hi.x, 100.0f);
            ExpectSameStockAs([&](hbMotraxCalvex& e) {
                Prepare(e);
                Play(e, path, 40);
            });
        }
    }
    // Without a previous workpiece there is none after an abort.
    auto fresh = library.Create();
    RecordingProgress progress;
    progress.abortOperation = Operation::CreateWorkpieceMesh;
    progress.abortAt = 1;
    fresh->SetProgressHandler(&progress);
    fresh->SetBoxStock({0, 0, 0}, {10, 10, 10}, {}, {});
    EXPECT_FALSE(fresh->HasWorkpiece());
}

TEST_F(CalvexWorkProgressTest, MeshOperationsReportAfterTheFlushAndAnAbortKeepsTheStockOfTheMoves) {
    const std::vector<hbkMovePose> path = WavyPath(60);
    const hbkMeshPointer mesh = BoxMesh({20, 10, 5}, {60, 30, 25});
    const hbkMeshPointer inside = BoxMesh({20, 10, 5}, {60, 30, 20});
    using MeshOperation = std::function<void(hbMotraxCalvex&)>;
    const std::vector<std::pair<const char*, MeshOperation>> operations = {
        {"subtract", [&](hbMotraxCalvex& e) { e.SubtractMesh(mesh, 0); }},
        {"combine", [&](hbMotraxCalvex& e) { e.CombineWithMesh(inside, 0); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        // told in runs after the flush, the result of the operation without a handler
        Prepare(engine);
        Play(engine, path, 60);
        RecordingProgress progress;
        engine.SetProgressHandler(&progress);
        operation(engine);
        engine.SetProgressHandler(nullptr);
        // The moves are still pending when the operation starts, so it first simulates them and
        // only then works on the mesh.
        EXPECT_EQ(progress.operations,
                  (std::vector<int32_t>{Operation::SimulateMoves, Operation::CreateWorkpieceMesh}));
        // The last range belongs to the mesh operation, the second of the two told.
        ExpectReportedInRunsOnThisThread(progress, progress.ranges.back());
        ExpectSameStockAs([&](hbMotraxCalvex& e) {
            Prepare(e);
            Play(e, path, 60);
            operation(e);
        });
        // aborted: the stock of the moves
        Prepare(engine);
        Play(engine, path, 60);
        RecordingProgress aborting;
        // The abort is tied to the mesh operation, so the flush before it runs to its end and all
        // 60 moves belong in the expected stock.
        aborting.abortOperation = Operation::CreateWorkpieceMesh;
        aborting.abortAt = 1;
        engine.SetProgressHandler(&aborting);
        operation(engine);
        engine.SetProgressHandler(nullptr);
        ExpectSameStockAs([&](hbMotraxCalvex& e) {
            Prepare(e);
            Play(e, path, 60);
        });
    }
}

TEST_F(CalvexWorkProgressTest, DrawReportsRedrawAndAnAbortPushesNothingUntilTheNextDraw) {
    const std::vector<hbkMovePose> path = WavyPath(300);
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "the handler throws" : "the handler aborts");
        Prepare(engine);
        RecordingIndexedRenderer renderer;
        // Brings the renderer up to date with the uncut stock, so that the next Draw has only the
        // changes of the 300 moves to push.
        engine.Draw(&renderer);
        Play(engine, path, 300);
        RecordingProgress progress;
        progress.abortOperation = Operation::Redraw;
        progress.abortAt = 1;
        progress.throwAtAbort = throws;
        engine.SetProgressHandler(&progress);
        // Forgets the pushes of the first Draw; whatever updated and deleted hold afterwards comes
        // from the interrupted one.
        renderer.log.Clear();
        // drawn starts as true so that a false can only have come from Draw itself. When the
        // handler throws, the assignment never happens, which is why drawn is checked only in the
        // other case.
        bool thrown = false, drawn = true;
        try {
            drawn = engine.Draw(&renderer);
        } catch (const std::runtime_error&) {
            thrown = true;
        }
        EXPECT_EQ(thrown, throws);
        if (!throws) {
            EXPECT_FALSE(drawn);
        }
        // Draw flushes the moves before it updates the surface. Only the second step is stopped,
        // so the material is already cut and just the renderer lags behind.
        EXPECT_EQ(progress.operations, (std::vector<int32_t>{Operation::SimulateMoves, Operation::Redraw}));
        EXPECT_TRUE(renderer.log.updated.empty() && renderer.log.deleted.empty()) << "nothing pushed";
        engine.SetProgressHandler(nullptr);
        // the next Draw pushes what the moves changed: the renderer then holds the stock of the moves
        engine.Draw(&renderer);
        EXPECT_FALSE(renderer.log.updated.empty());
        auto reference = library.Create();
        Prepare(*reference);
        Play(*reference, path, 300);
        RecordingIndexedRenderer expected;
        reference->Draw(&expected);
        // The renderer got its surface in two Draws, before and after the moves, the reference in
        // one; the groups must still be equal.
        EXPECT_EQ(renderer.log.groups, expected.log.groups);
        EXPECT_EQ(engine.GetCurrentVolume(), reference->GetCurrentVolume());
    }
}

TEST_F(CalvexWorkProgressTest, ADrawToldInRunsPushesWhatADrawWithoutAHandlerPushes) {
    const std::vector<hbkMovePose> path = WavyPath(300);
    Prepare(engine);
    RecordingIndexedRenderer renderer;
    engine.Draw(&renderer);
    Play(engine, path, 300);
    RecordingProgress progress;
    engine.SetProgressHandler(&progress);
    EXPECT_TRUE(engine.Draw(&renderer));
    engine.SetProgressHandler(nullptr);
    // Makes sure that the last position and range compared next are those of the redraw and not of
    // the flush.
    ASSERT_EQ(progress.operations.back(), Operation::Redraw);
    EXPECT_EQ(progress.positions.back(), progress.ranges.back()) << "every block extracted";
    for (const std::thread::id& thread : progress.threads)
        EXPECT_EQ(thread, std::this_thread::get_id());
    auto reference = library.Create();
    Prepare(*reference);
    Play(*reference, path, 300);
    RecordingIndexedRenderer expected;
    reference->Draw(&expected);
    EXPECT_EQ(renderer.log.groups, expected.log.groups);
    // A Draw with nothing to do tells nothing.
    progress = RecordingProgress();
    engine.SetProgressHandler(&progress);
    // The false here means that nothing had changed, whereas the Draw above returned true for the
    // pushed moves. An aborted Draw returns false too, so the result alone does not tell the two
    // apart.
    EXPECT_FALSE(engine.Draw(&renderer));
    engine.SetProgressHandler(nullptr);
    EXPECT_TRUE(progress.operations.empty());
}

} // namespace
} // namespace calvex_test
