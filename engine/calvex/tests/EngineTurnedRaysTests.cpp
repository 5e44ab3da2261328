// A bar turned only about its axis keeps its rays uncut while it is drawn from its section: a
// Draw or FlushMoves hands the moves to the section, and the first reader of the rays removes
// them all at once (told to the progress handler as a flush). Every reader then gets what it
// gets from an engine whose rays were cut at every flush (the section ended before the job by
// a milling move in the air), bit for bit where it reads bits.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CalvexLibrary.h"
#include "ColourRecordingRenderer.h"
#include "EngineTools.h"
#include "TurnedBarStart.h"
#include "engine/api/hbMotraxCalvexProgressHandler.h"
#include "platform/tests/TestFolder.h"
#include "tools/extruded/hbGenericExtrudedTool.h"
#include "tools/solids/hbExtrudedSolidDefinition.h"

namespace calvex_test {
namespace {

using testsupport::ReadFile;
using testsupport::TestFolder;

// Records the operations the engine tells and the range each was given.
class OperationLog : public hbMotraxCalvexProgressHandler {
public:
    bool IsAborted() override { return false; }
    void SetAborted(bool) override {}
    void SetRange(int32_t units) override {
        if (!operations.empty())
            operations.back().second = units;
    }
    int32_t SetPosition(int32_t position) override { return position; }
    void SetOperation(int32_t operation) override { operations.push_back({operation, 0}); }
    // The ranges of the flushes told (operation 9) since the log was last cleared.
    std::vector<int32_t> Flushes() const {
        std::vector<int32_t> ranges;
        for (const auto& [operation, range] : operations)
            if (operation == SimulateMoves)
                ranges.push_back(range);
        return ranges;
    }
    std::vector<std::pair<int32_t, int32_t>> operations;
};

// The job: two passes along a bar of radius 10 about z (0 .. 30) in 0.25 mm moves, a groove and
// a cone at the end.
std::vector<std::pair<hbkMovePose, hbkMovePose>> Job() {
    std::vector<std::pair<hbkMovePose, hbkMovePose>> moves;
    for (float r : {9.0f, 8.0f})
        for (float z = 33; z > 2; z -= 0.25f)
            moves.push_back({At(r, 0, z), At(r, 0, z - 0.25f)});
    moves.push_back({At(12, 0, 15), At(6, 0, 15)});
    moves.push_back({At(8, 0, 30), At(6, 0, 24)});
    return moves;
}

// Plays the job as the program does: a Draw every 100 moves and FinishSimulation at the end.
void Play(hbMotraxCalvex& engine, CalvexUtil::hbkAbstractRendererBase& renderer) {
    const auto moves = Job();
    for (std::size_t k = 0; k < moves.size(); ++k) {
        engine.SimulateLinearMove(moves[k].first, moves[k].second);
        if ((k + 1) % 100 == 0)
            engine.Draw(&renderer);
    }
    engine.FinishSimulation();
    engine.Draw(&renderer);
}

std::string Bytes(const void* data, std::size_t size) { return std::string(static_cast<const char*>(data), size); }

std::string FloatBytes(float v) { return Bytes(&v, sizeof v); }

TEST(CalvexTurnedRays, EveryReaderOfTheRaysAfterATurningJobGetsWhatTheRaysCutAtEachFlushGive) {
    TestFolder folder;
    int file = 0;
    // what each reader reads, as bytes
    struct Case {
        const char* name;
        std::function<std::string(hbMotraxCalvex&)> read;
    };
    const std::vector<Case> cases = {
        {"the volume", [](hbMotraxCalvex& e) { return FloatBytes(e.GetCurrentVolume()); }},
        {"the stock file (every segment and normal)",
         [&](hbMotraxCalvex& e) {
             const std::string path = folder / ("stock" + std::to_string(++file) + ".wp");
             e.SaveSimulationExtra(misc::hbString(path));
             return ReadFile(path);
         }},
        {"a picked point",
         [](hbMotraxCalvex& e) {
             hbkPickedPointInfo info;
             const bool found = e.GetPickedPointInfo({12, 0, 15.1f}, info, 100);
             return std::string(found ? "found " : "none ") + Bytes(&info.position, sizeof info.position) +
                    Bytes(&info.normal, sizeof info.normal);
         }},
        {"the colouring by what cut the surface",
         [](hbMotraxCalvex& e) {
             e.SetDrawMode(2);
             ColourRecordingRenderer painted;
             for (int k = 0; k < 3; ++k)
                 e.Draw(&painted);
             std::string all;
             for (const auto& [id, vertices] : painted.groups)
                 all += std::to_string(id) + ":" + Bytes(vertices.data(), vertices.size() * sizeof vertices[0]);
             return all;
         }},
        {"the exported mesh",
         [](hbMotraxCalvex& e) {
             const hbkMeshPointer mesh = e.SaveStockMeshSTL(misc::hbString(), 0.0f);
             const auto& points = mesh->GetPoints();
             return std::to_string(mesh->GetTriangles().size()) + " " +
                    Bytes(points.data(), points.size() * sizeof points[0]);
         }},
        {"the chunks",
         [](hbMotraxCalvex& e) {
             const int32_t count = e.GetNumberOfChunks();
             return std::to_string(count) + " " + FloatBytes(e.GetChunkSet().GetChunkVolume(1));
         }},
        {"the volume the moves removed (a sum over the removal's calls: to a ten-thousandth)",
         [](hbMotraxCalvex& e) {
             float volume = 0;
             hbkEngagementSlices h, r;
             e.GetCutInfo(volume, h, r);
             char text[64];
             std::snprintf(text, sizeof text, "%.4f", double(volume));
             return std::string(text);
         }},
        {"a milling move across the bar, then the volume and the stock file",
         [&](hbMotraxCalvex& e) {
             e.SetTurningSpindleMode(0);
             e.SetMoveTool({{FlatTool(2, 10), 0}});
             e.SimulateLinearMove(At(0, -15, 28), At(0, 15, 28));
             const std::string volume = FloatBytes(e.GetCurrentVolume());
             const std::string path = folder / ("milled" + std::to_string(++file) + ".wp");
             e.SaveSimulationExtra(misc::hbString(path));
             return volume + ReadFile(path);
         }},
    };
    CalvexLibrary library;
    const int32_t jobMoves = int32_t(Job().size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto turned = library.Create();
        auto fromRays = library.Create();
        // the holder stays clear of the bar in this job, so that its checks never need the rays
        StartTurnedBar(*turned, false, InsertAndHolderLatheTool());
        StartTurnedBar(*fromRays, true, InsertAndHolderLatheTool());
        OperationLog log;
        turned->SetProgressHandler(&log);
        RecordingIndexedRenderer renderer, rays;
        Play(*turned, renderer);
        Play(*fromRays, rays);
        // the job left the rays uncut: nothing was removed from them yet
        EXPECT_TRUE(log.Flushes().empty());
        const std::string got = c.read(*turned);
        EXPECT_TRUE(got == c.read(*fromRays)) << got.size() << " bytes";
        // the reader removed the job's moves from the rays, all in one flush
        const std::vector<int32_t> flushes = log.Flushes();
        ASSERT_FALSE(flushes.empty());
        EXPECT_GE(flushes.front(), jobMoves);
        turned->SetProgressHandler(nullptr);
    }
}

// A catch-up the progress handler aborts ends the section, as any stopped flush does: the rays
// hold the moves removed before the abort, and the moves after it are dropped.
TEST(CalvexTurnedRays, AnAbortedCatchUpKeepsTheMovesRemovedBeforeItAndDropsTheRest) {
    class AbortAfterFirstRun : public OperationLog {
    public:
        int32_t SetPosition(int32_t position) override {
            aborted = aborted || position > 0;
            return position;
        }
        bool IsAborted() override { return aborted; }
        bool aborted = false;
    };
    CalvexLibrary library;
    auto engine = library.Create();
    auto whole = library.Create();
    StartTurnedBar(*engine, false, InsertAndHolderLatheTool());
    StartTurnedBar(*whole, false, InsertAndHolderLatheTool());
    RecordingIndexedRenderer renderer;
    Play(*engine, renderer);
    Play(*whole, renderer);
    AbortAfterFirstRun abort;
    engine->SetProgressHandler(&abort);
    const float partly = engine->GetCurrentVolume();
    engine->SetProgressHandler(nullptr);
    ASSERT_EQ(abort.Flushes().size(), 1u);
    EXPECT_GT(partly, whole->GetCurrentVolume());
    // the dropped moves stay dropped
    EXPECT_EQ(engine->GetCurrentVolume(), partly);
}

} // namespace
} // namespace calvex_test
