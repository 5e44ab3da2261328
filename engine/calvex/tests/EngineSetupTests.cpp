// The program's engine set-up runs through; callbacks registered with the engine are reset,
// detached and never called after they left; collision results are empty with one log line
// per job.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CalvexLibrary.h"
#include "EngineTools.h"
#include "MeshTools.h"
#include "engine/api/hbkChunkDetectionHandler.h"
#include "engine/api/hbkMoveFinishedHandler.h"
#include "engine/api/hbkRefineNotifier.h"
#include "engine/api/hbkRenderer.h"
#include "engine/api/hbkResettable.h"
#include "nc/hbNCProcessDefinition.h"
#include "tools/base/hbWireTool.h"

namespace calvex_test {
namespace {

// The inherited constructor takes the engine and registers the object with it, so a test only has
// to create one to have it counted.
class CountingResettable : public CalvexUtil::hbkResettable {
public:
    using hbkResettable::hbkResettable;
    void Reset() override { ++resets; }
    int resets = 0;
};

// Removes itself from the engine while it is being reset.
class SelfRemovingResettable : public CalvexUtil::hbkResettable {
public:
    using hbkResettable::hbkResettable;
    void Reset() override {
        ++resets;
        // This changes the engine's list of resettables while the engine is walking through it.
        Detach();
    }
    int resets = 0;
};

class CountingMoveHandler : public CalvexUtil::hbkMoveFinishedHandler {
public:
    using hbkMoveFinishedHandler::hbkMoveFinishedHandler;
    void OnMoveFinished() override { ++moves; }
    int moves = 0;
};

// Draws nothing and counts the calls of all four kinds together, so a count above zero shows only
// that the engine handed something to the renderer.
class NullRenderer : public CalvexUtil::hbkIndexedAbstractRenderer {
public:
    void UpdateGroupVisibility(int32_t, bool) override { ++calls; }
    void DeleteGroup(int32_t) override { ++calls; }
    void UpdateTriangleGroup(int32_t, const CalvexUtil::hbkRenderVertex*, uint64_t, bool, const uint32_t*, uint64_t,
                             uint64_t) override {
        ++calls;
    }
    void UpdateLineGroup(int32_t, const CalvexUtil::hbkRenderLineVertex*, uint64_t, bool, const uint32_t*,
                         uint64_t) override {
        ++calls;
    }
    int calls = 0;
};

// The body is empty because the set-up test only hands the object over and has it cleared again.
class PartChecker : public CalvexUtil::hbkChunkDetectionHandler {
public:
    void OnChunksDetected(hbMotraxCalvex*, int32_t, int32_t, int32_t, int32_t) override {}
};

class Notifier : public CalvexUtil::RefineNotifier {
public:
    void Redraw() override {}
    void RefineStarted() override {}
    void RefineFinished() override {}
    void RefineAborted() override {}
};

// Wraps a new metric mesh to which nothing is added; the returned pointer takes charge of it.
hbkMeshPointer NewMesh() { return hbkMeshPointer(new cadcam::hbTMesh<float>(measures::metric)); }

// Most calls here have no expectation of their own: an exception from any of them fails the test.
// What can be read back is checked after the last call.
TEST_F(CalvexEngineTest, TheProgramsEngineSetUpRunsThrough) {
    hbkMeshPointer target = NewMesh();
    engine.SetDrawMode(0);
    engine.OnDocumentOpened();
    // An empty mesh pointer is a legal argument. The targets that count later are set by
    // SetTargetMeshes.
    engine.SetTargetMesh(hbkMeshPointer(), true);
    const bool collisionFlags[3] = {true, false, true};
    engine.SetCollisionColoring(collisionFlags);
    engine.GetColorScale(1).Clear();
    engine.GetColorScale(13).Clear();
    engine.GetColorScale(1).AddColor(-0.08f, 0.4f, 0, 0);
    engine.GetColorScale(13).AddColor(-0.08f, 0.4f, 0, 0);
    engine.SetTargetOffset(0);
    engine.SetGougeThreshold(-0.01f, -1);
    engine.SetExcessThreshold(0.01f, -1);
    engine.SetGougeLabelColors({0.8f, 0.2f, 0.2f, 0.2f}, {1.0f, 0.98f, 0.98f, 0.2f});
    engine.SetExcessLabelColors({0.2f, 0.2f, 0.8f, 0.2f}, {0.98f, 0.98f, 1.0f, 0.2f});
    engine.SetLabelLayout(hbkLabelLayout());
    engine.SetLabelTexts(hbkLabelTexts());
    engine.SetPrecision(0.2f);
    engine.SetDataModel(1);
    engine.ResetSimulation();
    engine.SetWorkpieceColor(0.5f, 0.5f, 0.5f, 1);
    // Three stocks follow one another and each replaces the one before, so only the mesh is left
    // for the checks at the end.
    engine.SetBoxStock({0, 0, 0}, {100, 50, 20}, {0, 0, 0}, {0, 0, 0});
    engine.SetCylinderStock(40, 80, {0, 0, 0}, {0, 0, 1}, {}, {});
    engine.SetMeshStock(BoxMesh({0, 0, 0}, {100, 50, 20}), 3.0e38f, {}, {});
    // The handle is kept because MoveCollisionMesh further down needs it to address this mesh.
    const int32_t handle = engine.AddMovingCollisionMesh(NewMesh(), 0.5f, hbkMovePose::Identity());
    engine.SetChunkCollisionCheck(true);
    engine.SetTurningRotaryAxis(2);
    engine.SetTurningSpindleMode(2);
    engine.SetWirePlanes({0, 0, 1}, 0, 50);
    ToolBehaviourRecord behaviour;
    // Read, change one field, write back: the other fields keep the engine's defaults instead of
    // the zeros of a fresh record.
    engine.GetAddMaterial(behaviour, 0);
    behaviour.eccentricSpindleOn = 1;
    engine.AddMaterial(behaviour, 0);
    engine.SetCutParameter(0);
    engine.SetEngagementOutputPrecision(0.1f, 0, 0);
    // The notifier is handed over in an owning pointer, so the test does not delete it. It is set
    // before refinement starts so that it is in place from the first notification.
    engine.SetRefineNotifier(misc::hbAutoPointer<CalvexUtil::RefineNotifier>(new Notifier));
    engine.StartAutoRefine(1000, {});
    engine.StopAutoRefine();
    std::vector<CalvexUtil::hbNCTargetRecord> targets(2);
    // Only the second record gets a mesh; the first stays without one, which the lookups by index
    // at the end rely on.
    targets[1].mesh = target;
    engine.SetTargetMeshes(targets, false);
    engine.SetShowColorEdges(EdgeDisplayRecord());
    // the program hands over the wood images found beside it
    engine.SetTextureDefinition({100, 100, 50, 50, RuntimeFile("wood_cut.png"), RuntimeFile("wood_uncut.png")});
    engine.SetChunkDetectionHandler(
        misc::hbAutoPointer<CalvexUtil::hbkChunkDetectionHandler>(new PartChecker));
    engine.ClearChunkDetectionHandler();
    engine.SetToolPartColors({1, 1, 0.5f}, {1, 1, 0.8f}, {0.9f, 0.9f, 0.9f}, {0, 0.5f, 0.25f}, 1.0f);
    engine.SetMoveFlag(0);
    engine.SetMoveNumber(1);
    engine.SetRapidMove(false);
    engine.MoveCollisionMesh(handle, hbkMovePose::Identity());
    engine.FlushMoves();
    engine.SetToolOrientation({});
    engine.StopSimulation();
    engine.FinishSimulation();

    // The mesh stock handed over last is the workpiece: its box, its groups drawn.
    EXPECT_TRUE(engine.HasWorkpiece());
    EXPECT_FALSE(engine.CanSimulate());
    hbkPoint3f min, max;
    engine.GetStockBoundingBox(min, max);
    EXPECT_EQ(min.x, 0.0f);
    // The cylinder set before the mesh is centred on the origin and would reach below 0 in x, so
    // the range 0 .. 100 shows that it has been replaced.
    EXPECT_EQ(max.x, 100.0f);
    NullRenderer renderer;
    EXPECT_TRUE(engine.Draw(&renderer));
    EXPECT_GT(renderer.calls, 0);

    // The targets handed over are the engine's targets.
    EXPECT_NE(engine.HasTarget(), 0);
    hbkMeshPointer part;
    // Index -1 finds the mesh although it sits in the second record.
    EXPECT_TRUE(engine.GetTargetPart(part, -1));
    EXPECT_EQ(part.get(), target.get());
    // The record at index 0 has no mesh, so the call returns false and must also clear part, which
    // still holds the target from the call before. Index 5 lies past the two records and is
    // refused the same way, without an exception.
    EXPECT_FALSE(engine.GetTargetPart(part, 0));
    EXPECT_TRUE(part.IsNull());
    EXPECT_FALSE(engine.GetTargetPart(part, 5));
}

TEST_F(CalvexEngineTest, TheActiveToolIsTheSharedObjectHandedOver) {
    hbkToolPointer tool;
    engine.GetActiveTool(tool);
    EXPECT_TRUE(tool.IsNull());
    hbkToolPointer mill = FlatTool(3, 20);
    engine.SetMoveTool({{mill, 3}});
    engine.GetActiveTool(tool);
    // The pointers themselves are compared: the engine must hand back the same tool object and not
    // a copy of it.
    EXPECT_EQ(tool.get(), mill.get());
    EXPECT_EQ(mill.GetCount(), 3);  // the test's two pointers and the engine's list share one count
    const hbkMovePose pose = engine.GetActiveToolPose();
    EXPECT_EQ(pose.orientation[0], 1.0f);
}

TEST_F(CalvexEngineTest, ResetReachesEveryRegisteredResettableOnce) {
    CountingResettable first(&engine);
    // Registered between the two others on purpose: if its removal upset the engine's walk, second
    // would be skipped or reset twice.
    SelfRemovingResettable leaving(&engine);
    CountingResettable second(&engine);
    engine.ResetSimulation();
    EXPECT_EQ(first.resets, 1);
    EXPECT_EQ(leaving.resets, 1);
    EXPECT_EQ(second.resets, 1);
    EXPECT_EQ(leaving.GetEngine(), nullptr);
    {
        // Lives only inside this block, so it is destroyed before the next reset. An entry left
        // behind would make the engine call a dead object.
        CountingResettable gone(&engine);
    }
    engine.ResetSimulation();  // the destroyed one unregistered itself
    EXPECT_EQ(first.resets, 2);
    EXPECT_EQ(leaving.resets, 1);
    second.Detach();
    engine.ResetSimulation();
    // second was detached after its second reset and stays at 2, while first goes on to 3.
    EXPECT_EQ(second.resets, 2);
    EXPECT_EQ(first.resets, 3);
}

TEST(CalvexCallbacksTest, FreeingTheEngineDetachesWhatIsStillRegistered) {
    CalvexLibrary library;
    // The library is declared before the engine and so outlives it. The callbacks come last and
    // would normally be destroyed first; the explicit reset below turns that order round.
    auto engine = library.Create();
    CountingResettable resettable(engine.get());
    CountingMoveHandler handler(engine.get());
    CountingMoveHandler second(engine.get());
    // Frees the engine while one resettable and two move handlers still point to it. Each pointer
    // must be set to null here, as their destructors run only at the end of the test.
    engine.reset();
    // Their destructors must not reach the freed engine (the sanitizer would report it).
    EXPECT_EQ(resettable.GetEngine(), nullptr);
    EXPECT_EQ(handler.GetEngine(), nullptr);
    EXPECT_EQ(second.GetEngine(), nullptr);
}

TEST_F(CalvexEngineTest, CollisionResultsAreEmptyWithoutStockAndMoves) {
    // The lists start with two entries and one, so finding them empty proves that the engine
    // clears what the caller passes in.
    std::vector<hbkCrashRecord> crashes(2);
    std::vector<hbkChunkCollisionRecord> chunkCollisions(1);
    testing::internal::CaptureStderr();
    engine.SetChunkCollisionCheck(true);
    engine.GetCrashRecords(crashes);
    engine.GetChunkCollisions(chunkCollisions);
    // Fetching the text also ends the capture. Having no stock and no moves is an ordinary state
    // here, so nothing may have been logged.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(crashes.empty());
    EXPECT_TRUE(chunkCollisions.empty());
}

} // namespace
} // namespace calvex_test
