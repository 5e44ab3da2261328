// Operations that produce results of the simulation. Until the tri-dexel core stands behind
// the engine there is no stock: the queries that follow from that answer so (no workpiece, an
// empty box, nothing to draw, no collisions), and every operation that must compute something
// raises error 20001 "not available".
#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexErrors.h"
#include "geometry/hbBoundingBoxEmptyValue.h"

namespace calvex {

bool hbkCalvexEngine::HasWorkpiece() { return false; }
bool hbkCalvexEngine::CanSimulate() { return false; }

void hbkCalvexEngine::GetStockBoundingBox(hbkPoint3f& min, hbkPoint3f& max) {
    constexpr float empty = cadcam::hbBoundingBoxEmptyValue<float>;
    min = {empty, empty, empty};
    max = {-empty, -empty, -empty};
}

void hbkCalvexEngine::GetTargetBoundingBox(float* lower, float* upper) {
    CheckNotNull(lower, "hbMotraxCalvex::GetTargetBoundingBox", "the lower corner");
    CheckNotNull(upper, "hbMotraxCalvex::GetTargetBoundingBox", "the upper corner");
    hbkPoint3f min, max;
    GetStockBoundingBox(min, max);
    lower[0] = min.x, lower[1] = min.y, lower[2] = min.z;
    upper[0] = max.x, upper[1] = max.y, upper[2] = max.z;
}

void hbkCalvexEngine::InvalidateWorkpiece() {}
bool hbkCalvexEngine::Draw(CalvexUtil::hbkAbstractRendererBase* renderer) {
    CheckNotNull(renderer, "hbMotraxCalvex::Draw", "the renderer");
    return false;
}
void hbkCalvexEngine::UpdateDisplay() {}

void hbkCalvexEngine::FlushMoves() {}
void hbkCalvexEngine::StopSimulation() {}
void hbkCalvexEngine::FinishSimulation() {}

void hbkCalvexEngine::GetCrashRecords(std::vector<hbkCrashRecord>& records) {
    records.clear();
    ReportCollisionCheckingMissing();
}

void hbkCalvexEngine::GetChunkCollisions(std::vector<hbkChunkCollisionRecord>& records) {
    records.clear();
    ReportCollisionCheckingMissing();
}

hbkMovePose hbkCalvexEngine::GetActiveToolPose() { return hbkMovePose::Identity(); }

void hbkCalvexEngine::ClearSelection() {}
void hbkCalvexEngine::StopRefine() {}
bool hbkCalvexEngine::IsRecording() { return false; }
void hbkCalvexEngine::StopRecording() {}

void hbkCalvexEngine::CombineWithMesh(const hbkMeshPointer&, int32_t) {
    ThrowNotAvailable("hbMotraxCalvex::CombineWithMesh");
}
void hbkCalvexEngine::SubtractMesh(const hbkMeshPointer&, int32_t) {
    ThrowNotAvailable("hbMotraxCalvex::SubtractMesh");
}
void hbkCalvexEngine::LoadSimulation(const misc::hbString&) { ThrowNotAvailable("hbMotraxCalvex::LoadSimulation"); }
void hbkCalvexEngine::LoadWorkpiece(const misc::hbString&) { ThrowNotAvailable("hbMotraxCalvex::LoadWorkpiece"); }
void hbkCalvexEngine::SaveSimulation(const misc::hbString&) { ThrowNotAvailable("hbMotraxCalvex::SaveSimulation"); }
void hbkCalvexEngine::SaveSimulationExtra(const misc::hbString&) {
    ThrowNotAvailable("hbMotraxCalvex::SaveSimulationExtra");
}

void hbkCalvexEngine::SimulateLinearMove(const hbkMovePose&, const hbkMovePose&) {
    ThrowNotAvailable("hbMotraxCalvex::SimulateLinearMove");
}
void hbkCalvexEngine::SimulateArcMove(const hbkMovePose&, const hbkMovePose&, const hbkPoint3f&, const hbkPoint3f&) {
    ThrowNotAvailable("hbMotraxCalvex::SimulateArcMove");
}
void hbkCalvexEngine::SimulateArcSweepMove(const hbkMovePose&, float, const hbkPoint3f&, const hbkPoint3f&, float,
                                           float) {
    ThrowNotAvailable("hbMotraxCalvex::SimulateArcSweepMove");
}
void hbkCalvexEngine::SimulateThreadMove(const hbkMovePose&, const hbkMovePose&, float, float, bool) {
    ThrowNotAvailable("hbMotraxCalvex::SimulateThreadMove");
}
void hbkCalvexEngine::Simulate5AxisMove(const hbkMovePose&, const hbkMovePose&) {
    ThrowNotAvailable("hbMotraxCalvex::Simulate5AxisMove");
}
void hbkCalvexEngine::SimulateMotion(const hbkMotionTable&, const hbkMotionOptions&, hbkMotionResult&) {
    ThrowNotAvailable("hbMotraxCalvex::SimulateMotion");
}
bool hbkCalvexEngine::CanSetStock(const hbkPoint3f&, const hbkPoint3f&) {
    ThrowNotAvailable("hbMotraxCalvex::CanSetStock");
}

void hbkCalvexEngine::GetCutInfo(float&, hbkEngagementSlices&, hbkEngagementSlices&) {
    ThrowNotAvailable("hbMotraxCalvex::GetCutInfo");
}
float hbkCalvexEngine::GetCutDepth() { ThrowNotAvailable("hbMotraxCalvex::GetCutDepth"); }
float hbkCalvexEngine::GetEngagementSliceWidth() { ThrowNotAvailable("hbMotraxCalvex::GetEngagementSliceWidth"); }

float hbkCalvexEngine::GetInitialVolume() { ThrowNotAvailable("hbMotraxCalvex::GetInitialVolume"); }
float hbkCalvexEngine::GetCurrentVolume() { ThrowNotAvailable("hbMotraxCalvex::GetCurrentVolume"); }
int32_t hbkCalvexEngine::GetDrawnTriangles() { ThrowNotAvailable("hbMotraxCalvex::GetDrawnTriangles"); }
void hbkCalvexEngine::GetDeviationRange(int32_t, float&, float&) {
    ThrowNotAvailable("hbMotraxCalvex::GetDeviationRange");
}
std::vector<hbkDeviationRecord> hbkCalvexEngine::GetGougeRecords() {
    ThrowNotAvailable("hbMotraxCalvex::GetGougeRecords");
}
std::vector<hbkDeviationRecord> hbkCalvexEngine::GetExcessRecords() {
    ThrowNotAvailable("hbMotraxCalvex::GetExcessRecords");
}
bool hbkCalvexEngine::GetPickedPointInfo(const hbkPoint3f&, hbkPickedPointInfo&, float) {
    ThrowNotAvailable("hbMotraxCalvex::GetPickedPointInfo");
}

misc::hbAutoPointer<hbkPolyLineTree> hbkCalvexEngine::GetPolyLineTree(const hbkPoint3f&, const std::vector<float>&) {
    ThrowNotAvailable("hbMotraxCalvex::GetPolyLineTree");
}
void hbkCalvexEngine::GetPolyLineTreeNode(const hbkPoint3f&, float, const hbkPolyLineGroup&, hbkPoint3f&, float&) {
    ThrowNotAvailable("hbMotraxCalvex::GetPolyLineTreeNode");
}

void hbkCalvexEngine::ZoomToFit() { ThrowNotAvailable("hbMotraxCalvex::ZoomToFit"); }
bool hbkCalvexEngine::PickPoint(int32_t, int32_t, hbkPoint3f&) { ThrowNotAvailable("hbMotraxCalvex::PickPoint"); }
bool hbkCalvexEngine::PickChunk(int32_t, int32_t, int32_t&) { ThrowNotAvailable("hbMotraxCalvex::PickChunk"); }
int32_t hbkCalvexEngine::GetNumberOfChunks() { ThrowNotAvailable("hbMotraxCalvex::GetNumberOfChunks"); }
bool hbkCalvexEngine::GetChunkIds(std::vector<int32_t>&) { ThrowNotAvailable("hbMotraxCalvex::GetChunkIds"); }
hbMotraxCalvex::ChunkSet& hbkCalvexEngine::GetChunkSet() { ThrowNotAvailable("hbMotraxCalvex::GetChunkSet"); }
void hbkCalvexEngine::SplitOffChunk(const std::vector<int32_t>&, hbMotraxCalvex*) {
    ThrowNotAvailable("hbMotraxCalvex::SplitOffChunk");
}
void hbkCalvexEngine::MergeChunks(hbMotraxCalvex*) { ThrowNotAvailable("hbMotraxCalvex::MergeChunks"); }

hbkMeshPointer hbkCalvexEngine::SaveStockMeshSTL(const misc::hbString&, float) {
    ThrowNotAvailable("hbMotraxCalvex::SaveStockMeshSTL");
}
misc::hbAutoPointer<std::vector<cadcam::hb2dPolyLine<float>>> hbkCalvexEngine::GetRotationalProfile(float) {
    ThrowNotAvailable("hbMotraxCalvex::GetRotationalProfile");
}
misc::hbAutoPointer<std::vector<cadcam::hb2dContour<float>>> hbkCalvexEngine::GetInterpolatedRotationalProfile(float) {
    ThrowNotAvailable("hbMotraxCalvex::GetInterpolatedRotationalProfile");
}
void hbkCalvexEngine::CompareWithStock(bool&, const misc::hbString&, const hbkTestSettings&, bool) {
    ThrowNotAvailable("hbMotraxCalvex::CompareWithStock");
}

void hbkCalvexEngine::Refine(const CalvexUtil::RefineLayout&) { ThrowNotAvailable("hbMotraxCalvex::Refine"); }
void hbkCalvexEngine::StartRefine(const CalvexUtil::RefineLayout&, int32_t) {
    ThrowNotAvailable("hbMotraxCalvex::StartRefine");
}
void hbkCalvexEngine::StartRecording() { ThrowNotAvailable("hbMotraxCalvex::StartRecording"); }
void hbkCalvexEngine::OpenRecordPlayer(const misc::hbString&) { ThrowNotAvailable("hbMotraxCalvex::OpenRecordPlayer"); }
misc::hbString hbkCalvexEngine::PlayNextRecord() { ThrowNotAvailable("hbMotraxCalvex::PlayNextRecord"); }

} // namespace calvex
