#pragma once
// hbMotraxCalvex: the cutting-simulation engine as the program drives it. The engine library
// (libhbCalvex.so, exports in hbCalvexExports.h) creates the objects; the program and every
// test double implement or call exactly this interface.
//
// Threading: every operation is called on one thread (the program's GUI thread); an engine
// object is not safe for concurrent calls. Callbacks (progress handlers, renderers,
// resettables, move-finished and chunk-detection handlers) are called on that thread from
// inside the engine call that causes them; only the refine notifier may be called from the
// engine's worker threads. Several engine objects may live at once; they share nothing.
//
// Errors: operations raise misc::hbException (the engine's numbered errors are listed in
// doc/engine-interface.md, their texts are in the engine's message library) or standard
// exceptions. An exception thrown by a callback leaves the engine call with the engine
// consistent.
//
// Units: millimetres, degrees for sweep angles, radians for engagement angles. Points and
// vectors are cadcam::hbTPoint3d<float>. A section plane is the set of points x with
// normal . x = shift (unit normal).
//
// Where callers pass different arguments to one operation, the declaration below accepts both
// and its comment says what each passes.
#include <cstdint>
#include <vector>

#include "engine/api/hbkCollisionRecords.h"
#include "engine/api/hbkColors.h"
#include "engine/api/hbkDeviationRecord.h"
#include "engine/api/hbkEdgeDisplayRecord.h"
#include "engine/api/hbkEngagementSlices.h"
#include "engine/api/hbkLabelRecords.h"
#include "engine/api/hbkMotionRecords.h"
#include "engine/api/hbkMovePose.h"
#include "engine/api/hbkParameterRecord.h"
#include "engine/api/hbkPickedPointInfo.h"
#include "engine/api/hbkRefineBox.h"
#include "engine/api/hbkSectionOutline.h"
#include "engine/api/hbkTestSettings.h"
#include "engine/api/hbkTextureDefinition.h"
#include "engine/api/hbkToolBehaviourRecord.h"
#include "foundation/hbAutoPointer.h"
#include "foundation/hbString.h"
#include "geometry/hbTPoint3d.h"
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dPolyLine.h"
#include "mesh/hbTMesh.h"
#include "tools/base/hbTool.h"

class hbMotraxCalvexProgressHandler;

namespace CalvexUtil {
class hbkAbstractRendererBase;
class hbkChunkDetectionHandler;
class hbkMoveFinishedHandler;
class hbkResettable;
class RefineNotifier;
struct hbNCTargetRecord;  // nc/hbNCProcessDefinition.h
} // namespace CalvexUtil

using hbkPoint3f = cadcam::hbTPoint3d<float>;
using hbkMeshPointer = misc::hbAutoPointer<cadcam::hbTMesh<float>>;
using hbkToolPointer = misc::hbAutoPointer<cadcam::hbTool>;

// One entry of the tool hand-over list of hbMotraxCalvex::SetMoveTool.
struct hbkMoveTool {
    hbkToolPointer tool;
    int32_t index = -1;  // the tool's index in the process definition's tool list
};

class hbMotraxCalvex {
public:
    // A deviation colour scale owned by the engine (hbMotraxCalvex::GetColorScale): value ->
    // colour stops, filled after Clear in ascending value order.
    class ColorScale {
    public:
        virtual void Clear() = 0;
        // value in mm; red, green, blue in [0, 1].
        virtual void AddColor(float value, float red, float green, float blue) = 0;

    protected:
        ~ColorScale() = default;
    };

    // The chunks (separate parts) of the stock (hbMotraxCalvex::GetChunkSet), owned by the
    // engine. Chunk ids start at 1.
    class ChunkSet {
    public:
        // The volume of a chunk in mm^3; NaN when the engine cannot tell.
        virtual float GetChunkVolume(int32_t chunkId) = 0;
        virtual void SetChunkVisible(int32_t chunkId, bool visible) = 0;

    protected:
        ~ChunkSet() = default;
    };

    virtual ~hbMotraxCalvex() = default;

    // ---- Lifecycle, document and stock ----------------------------------------------------

    // Told at the start of every document open.
    virtual void OnDocumentOpened() = 0;
    // Empties the simulation (stock, moves, results) and calls Reset on every resettable;
    // settings stay. The program hands stock and set-up again afterwards.
    virtual void ResetSimulation() = 0;
    // Stock precision in mm (> 0) for the next stock; GetPrecision returns the current one.
    virtual void SetPrecision(float precision) = 0;
    virtual float GetPrecision() = 0;
    // Workpiece data model, 1 (three-axis), 2 or 3, stored and returned as given. The program's
    // callers disagree on which of 2 and 3 is five-axis; no result of the engine depends on it.
    virtual void SetDataModel(int32_t dataModel) = 0;
    virtual int32_t GetDataModel() = 0;
    // Surface colour and alpha, channels in [0, 1]; read back exactly as set.
    virtual void SetWorkpieceColor(float red, float green, float blue, float alpha) = 0;
    virtual void GetWorkpieceColor(float& red, float& green, float& blue, float& alpha) = 0;

    // Stocks. additiveCorner1 and 2: the process definition's additive box, corners as
    // written (not sorted).
    virtual void SetBoxStock(const hbkPoint3f& min, const hbkPoint3f& max, const hbkPoint3f& additiveCorner1,
                             const hbkPoint3f& additiveCorner2) = 0;
    // size1 and size2 in the order the process definition stores them; axis need not be unit.
    virtual void SetCylinderStock(float size1, float size2, const hbkPoint3f& basePoint, const hbkPoint3f& axis,
                                  const hbkPoint3f& additiveCorner1, const hbkPoint3f& additiveCorner2) = 0;
    // A profile revolved or extruded along the axis of index axisIndex (0 x, 1 y, 2 z).
    virtual void SetContourStock(const cadcam::hb2dContour<float>& profile, int32_t axisIndex,
                                 const hbkPoint3f& additiveCorner1, const hbkPoint3f& additiveCorner2) = 0;
    // The mesh becomes the stock. noValue is 3.0e38 ("no value"). The loading of an STL stock
    // passes two triples of 32-bit integer zeros for the corners, the engine set-up the
    // additive box as two float corners; both are declared as float corners here (integer
    // zeros are the float corners (0, 0, 0), bit for bit).
    virtual void SetMeshStock(const hbkMeshPointer& mesh, float noValue, const hbkPoint3f& additiveCorner1,
                              const hbkPoint3f& additiveCorner2) = 0;
    // Union of a mesh into the stock, and subtraction of a mesh from it. The per-move stock
    // change passes (mesh, 0), the analysis commands the mesh alone: mode defaults to 0.
    virtual void CombineWithMesh(const hbkMeshPointer& mesh, int32_t mode = 0) = 0;
    virtual void SubtractMesh(const hbkMeshPointer& mesh, int32_t mode = 0) = 0;
    // True when a stock has been built.
    virtual bool HasWorkpiece() = 0;
    // The stock's box; an empty stock gives min = (3e38, 3e38, 3e38), max = -min.
    virtual void GetStockBoundingBox(hbkPoint3f& min, hbkPoint3f& max) = 0;
    // The box of the current workpiece scene, written into lower[0..2] and upper[0..2].
    virtual void GetTargetBoundingBox(float* lower, float* upper) = 0;
    // Despite its name: hands the zoom box to the engine (Zoom to Bounding Box).
    virtual void GetBoundingBox(const hbkPoint3f& lower, const hbkPoint3f& upper) = 0;
    // Simulation files: ".bin", ".sim" or a simulation-parameter file; ".wp" stocks.
    virtual void LoadSimulation(const misc::hbString& path) = 0;
    virtual void LoadWorkpiece(const misc::hbString& path) = 0;
    virtual void SaveSimulation(const misc::hbString& path) = 0;
    virtual void SaveSimulationExtra(const misc::hbString& path) = 0;
    // The next Draw pushes every group again.
    virtual void InvalidateWorkpiece() = 0;
    // True while the engine can go on simulating without further moves from the program
    // (record playback).
    virtual bool CanSimulate() = 0;

    // ---- Targets, deviation, labels, colour scales ----------------------------------------

    // A single target for deviation; an empty pointer removes it.
    virtual void SetTargetMesh(const hbkMeshPointer& mesh, bool tryPullDownOpenBorders) = 0;
    // Targets by index 0..n-1 (the list may be empty).
    virtual void SetTargetMeshes(const std::vector<CalvexUtil::hbNCTargetRecord>& targets,
                                 bool tryPullDownOpenBorders) = 0;
    // Non-zero when a target is set.
    virtual int32_t HasTarget() = 0;
    // The target part of index (-1: the current one) into part, empty when there is none;
    // returns whether there is one. The analysis commands use the pointer, the overlays only
    // whether one exists.
    virtual bool GetTargetPart(hbkMeshPointer& part, int32_t index) = 0;
    virtual void SetTargetOffset(float offset) = 0;
    virtual float GetTargetOffset() = 0;
    // Thresholds in mm per target id; -1 is the global value, which ids without their own
    // value read back.
    virtual void SetGougeThreshold(float threshold, int32_t targetId) = 0;
    virtual void SetExcessThreshold(float threshold, int32_t targetId) = 0;
    virtual float GetGougeThreshold(int32_t targetId) = 0;
    virtual float GetExcessThreshold(int32_t targetId) = 0;
    // The deviation colour scale of kind 1 or 13, owned by the engine and alive as long as it.
    virtual ColorScale& GetColorScale(int32_t kind) = 0;
    // The value range of the deviation scale of kind (the view passes 13).
    virtual void GetDeviationRange(int32_t kind, float& min, float& max) = 0;
    // Label colours: text and background, each RGBA.
    virtual void SetGougeLabelColors(const hbkColorRGBA& text, const hbkColorRGBA& background) = 0;
    virtual void SetExcessLabelColors(const hbkColorRGBA& text, const hbkColorRGBA& background) = 0;
    virtual void SetLabelLayout(const hbkLabelLayout& layout) = 0;
    virtual void SetLabelTexts(const hbkLabelTexts& texts) = 0;
    virtual void SetShowColorEdges(const EdgeDisplayRecord& edges) = 0;
    virtual void GetEdgeParameters(EdgeDisplayRecord& edges) = 0;
    // Three consecutive flags read as a block: collision colouring, project the collision
    // colour, mark colliding tool elements only.
    virtual void SetCollisionColoring(const bool* flags) = 0;
    virtual void SetTextureDefinition(const hbkTextureDefinition& texture) = 0;
    virtual std::vector<hbkDeviationRecord> GetGougeRecords() = 0;
    virtual std::vector<hbkDeviationRecord> GetExcessRecords() = 0;
    // What the engine knows of the stock surface at picked (world mm) into info; points
    // farther than distanceLimit from the surface are not found (the program passes 3e38).
    // Returns false when nothing was found, leaving info unchanged. The point selection keeps
    // every field, the distance measurement only position and normal.
    virtual bool GetPickedPointInfo(const hbkPoint3f& picked, hbkPickedPointInfo& info, float distanceLimit) = 0;

    // ---- Moves, tools and the per-move state ----------------------------------------------

    // The tool for the following moves (one entry; sent on tool changes only).
    virtual void SetMoveTool(const std::vector<hbkMoveTool>& tools) = 0;
    // Colours of flute, shaft, arbor and holder, and one alpha.
    virtual void SetToolPartColors(const hbkColorRGB& flute, const hbkColorRGB& shaft, const hbkColorRGB& arbor,
                                   const hbkColorRGB& holder, float alpha) = 0;
    // The tool behaviour: GetAddMaterial fills the record, AddMaterial takes it over (both
    // with a second argument 0, the tool whose behaviour is meant: the current one).
    virtual void GetAddMaterial(ToolBehaviourRecord& record, int32_t tool) = 0;
    virtual void AddMaterial(const ToolBehaviourRecord& record, int32_t tool) = 0;
    // true: the following moves are rapid (not cutting).
    virtual void SetRapidMove(bool rapid) = 0;
    // Collision tolerances in mm: A flute, B shaft, C arbor, D holder, E rapid moves, F the
    // safety distance.
    virtual void SetToleranceA(float tolerance) = 0;
    virtual void SetToleranceB(float tolerance) = 0;
    virtual void SetToleranceC(float tolerance) = 0;
    virtual void SetToleranceD(float tolerance) = 0;
    virtual void SetToleranceE(float tolerance) = 0;
    virtual void SetToleranceF(float tolerance) = 0;
    virtual float GetToleranceA() = 0;
    virtual float GetToleranceB() = 0;
    virtual float GetToleranceC() = 0;
    virtual float GetToleranceD() = 0;
    virtual float GetToleranceE() = 0;
    virtual float GetToleranceF() = 0;
    // 0 milling, 1 turning, 2 automatic.
    virtual void SetTurningSpindleMode(int32_t mode) = 0;
    virtual int32_t GetTurningSpindleMode() = 0;
    // The turning axis: 0 x, 1 y, 2 z.
    virtual void SetTurningRotaryAxis(int32_t axis) = 0;
    // The two wire guide planes: normal . x = position1 and normal . x = position2.
    virtual void SetWirePlanes(const hbkPoint3f& normal, float position1, float position2) = 0;
    // Cutting tolerance in mm; 0 is off.
    virtual void SetCutParameter(float tolerance) = 0;
    // The program always passes 0.
    virtual void SetMoveFlag(int32_t flag) = 0;
    // The index of the move that follows (for colouring, labels and crash records).
    virtual void SetMoveNumber(float moveNumber) = 0;
    virtual void SimulateLinearMove(const hbkMovePose& start, const hbkMovePose& end) = 0;
    // axis need not be unit; its sense gives the direction of the arc.
    virtual void SimulateArcMove(const hbkMovePose& start, const hbkMovePose& end, const hbkPoint3f& centre,
                                 const hbkPoint3f& axis) = 0;
    // sweep in degrees; the end pose follows from sweep, height change and radius change.
    virtual void SimulateArcSweepMove(const hbkMovePose& start, float sweep, const hbkPoint3f& centre,
                                      const hbkPoint3f& axis, float heightChange, float radiusChange) = 0;
    // The program passes withoutSpindleAngles = true (its moves carry no spindle angles).
    virtual void SimulateThreadMove(const hbkMovePose& start, const hbkMovePose& end, float pitch, float offset,
                                    bool withoutSpindleAngles) = 0;
    virtual void Simulate5AxisMove(const hbkMovePose& start, const hbkMovePose& end) = 0;
    // A moving collision body at pose; returns its handle for MoveCollisionMesh.
    virtual int32_t AddMovingCollisionMesh(const hbkMeshPointer& mesh, float safetyDistance,
                                           const hbkMovePose& pose) = 0;
    virtual void MoveCollisionMesh(int32_t handle, const hbkMovePose& end) = 0;
    // Finishes every move handed over so far.
    virtual void FlushMoves() = 0;
    // The program passes an empty list.
    virtual void SetToolOrientation(const std::vector<hbkMovePose>& poses) = 0;
    virtual void StopSimulation() = 0;
    virtual void FinishSimulation() = 0;
    // Replaces records by the crash records since the last call.
    virtual void GetCrashRecords(std::vector<hbkCrashRecord>& records) = 0;
    virtual void SetChunkCollisionCheck(bool check) = 0;
    // Replaces records by one record per move of the last k moves.
    virtual void GetChunkCollisions(std::vector<hbkChunkCollisionRecord>& records) = 0;
    // Engagement measuring with precision in mm (0 off); the program passes two zeros after.
    virtual void SetEngagementOutputPrecision(float precision, float second, float third) = 0;
    // The piece of move just simulated: removed volume (mm^3) and both slice lists.
    virtual void GetCutInfo(float& volume, hbkEngagementSlices& hSlices, hbkEngagementSlices& rSlices) = 0;
    virtual float GetCutDepth() = 0;
    virtual float GetEngagementSliceWidth() = 0;
    // The current tool, null when none: the same shared object as long as it is unchanged.
    virtual void GetActiveTool(hbkToolPointer& tool) = 0;
    virtual hbkMovePose GetActiveToolPose() = 0;
    // Whether a stock could be set between two points (as typed, not reordered).
    virtual bool CanSetStock(const hbkPoint3f& first, const hbkPoint3f& second) = 0;
    virtual void SimulateMotion(const hbkMotionTable& motion, const hbkMotionOptions& options,
                                hbkMotionResult& result) = 0;

    // ---- Drawing ---------------------------------------------------------------------------

    // Pushes the changed groups into renderer (see engine/api/hbkRenderer.h); the GL context
    // is current. Returns whether anything was pushed.
    virtual bool Draw(CalvexUtil::hbkAbstractRendererBase* renderer) = 0;
    // The engine draws its own display into the current GL context.
    virtual void UpdateDisplay() = 0;
    virtual void SetVSync(bool on) = 0;
    // failed: true when the last SetVSync did not take effect (the program presets true).
    virtual void GetVSyncFailed(bool& failed) = 0;
    // Reports the progress of the following operations to handler; null removes it.
    virtual void SetProgressHandler(hbMotraxCalvexProgressHandler* handler) = 0;
    virtual void SetDrawMode(int32_t mode) = 0;
    virtual int32_t GetDrawMode() = 0;
    virtual void SetShowTool(bool show) = 0;
    // targetId -1: all targets.
    virtual void SetTargetVisible(bool visible, int32_t targetId) = 0;
    virtual void SetDrawFlag(bool drawStock) = 0;
    virtual void SetReflectionPass(bool normalPass) = 0;
    virtual void SetLabelSwitchA(bool on) = 0;
    virtual void SetLabelSwitchB(bool on) = 0;
    // Section planes normal . x = shift; normal is unit length (a zero normal is refused).
    virtual void GetPrimarySectionPlane(hbkPoint3f& normal, float& shift, bool& enabled) = 0;
    virtual void GetSecondarySectionPlane(hbkPoint3f& normal, float& shift, bool& enabled) = 0;
    virtual void SetPrimarySectionPlane(const hbkPoint3f& normal, float shift, bool enabled) = 0;
    virtual void SetSecondarySectionPlane(const hbkPoint3f& normal, float shift, bool enabled) = 0;
    // The section look: colour; fill the cut; add the plane half-spaces. The settings dialog
    // passes red, green, blue and "an extra value" it hands back unchanged, the view passes
    // red, green, blue, alpha: the fourth value is the alpha.
    virtual void GetSectionRecord(float& red, float& green, float& blue, float& alpha, bool& fill,
                                  bool& halfspaces) = 0;
    virtual void SetSectionRecord(float red, float green, float blue, float alpha, bool fill, bool halfspaces) = 0;
    // The outlines of the stock cut by the planes normal . x = shift for each shift.
    virtual misc::hbAutoPointer<hbkPolyLineTree> GetPolyLineTree(const hbkPoint3f& normal,
                                                                 const std::vector<float>& shifts) = 0;
    // A marked point a of group on the plane and a value t; t > -3e38 marks a second point
    // a - normal * t.
    virtual void GetPolyLineTreeNode(const hbkPoint3f& normal, float shift, const hbkPolyLineGroup& group,
                                     hbkPoint3f& a, float& t) = 0;

    // ---- Picking, zoom and chunks ----------------------------------------------------------

    // 0 off, 1 points, 2 distances, 3 zoom window, 4 keep part, 5 delete part, 6 zoom dynamic.
    virtual void SetSelectionMode(int32_t mode) = 0;
    virtual int32_t GetSelectionMode() = 0;
    // With selection mode 6: zoom to what is visible.
    virtual void ClearSelection() = 0;
    // Zoom out to the whole stock.
    virtual void ZoomToFit() = 0;
    virtual void SetZoomBox(const hbkPoint3f& min, const hbkPoint3f& max) = 0;
    // x, y: window pixels, y down. The engine acts on its selection mode (3 to 6) and writes
    // the picked surface point; returns whether the surface was hit.
    virtual bool PickPoint(int32_t x, int32_t y, hbkPoint3f& position) = 0;
    // The chunk under the pixel into chunkId (left as it is, or <= 0, when none); returns
    // whether a chunk was hit.
    virtual bool PickChunk(int32_t x, int32_t y, int32_t& chunkId) = 0;
    virtual int32_t GetNumberOfChunks() = 0;
    // The chunk ids, ascending; returns success.
    virtual bool GetChunkIds(std::vector<int32_t>& chunkIds) = 0;
    virtual ChunkSet& GetChunkSet() = 0;
    // The chunks leave this stock and become the stock of other (another object of the same
    // library); MergeChunks takes them back.
    virtual void SplitOffChunk(const std::vector<int32_t>& chunkIds, hbMotraxCalvex* other) = 0;
    virtual void MergeChunks(hbMotraxCalvex* other) = 0;
    // When the chunk count changes during a move, handler is told (the engine keeps the only
    // share). Clear removes it.
    virtual void SetChunkDetectionHandler(const misc::hbAutoPointer<CalvexUtil::hbkChunkDetectionHandler>& handler) = 0;
    virtual void ClearChunkDetectionHandler() = 0;

    // ---- Results and exports ---------------------------------------------------------------

    virtual float GetInitialVolume() = 0;
    virtual float GetCurrentVolume() = 0;
    virtual int32_t GetDrawnTriangles() = 0;
    // The workpiece as a mesh decimated within tolerance (mm); also written as an STL file
    // when path is not empty.
    virtual hbkMeshPointer SaveStockMeshSTL(const misc::hbString& path, float tolerance) = 0;
    // The stock's plain rotational profile; the program passes -3e38 (no value).
    virtual misc::hbAutoPointer<std::vector<cadcam::hb2dPolyLine<float>>> GetRotationalProfile(float value) = 0;
    // The rotational profile fitted with lines and arcs within tolerance (mm).
    virtual misc::hbAutoPointer<std::vector<cadcam::hb2dContour<float>>> GetInterpolatedRotationalProfile(
        float tolerance) = 0;
    // Compares the stock with the ".wp" stock at path; equal receives the outcome.
    virtual void CompareWithStock(bool& equal, const misc::hbString& path, const hbkTestSettings& settings,
                                  bool report) = 0;

    // ---- Settings ---------------------------------------------------------------------------

    // Display mesh quality 1..5 (0 before it is set), with the level the view passes (q - 1).
    virtual void SetMeshQuality(int32_t quality, int32_t level) = 0;
    virtual int32_t GetMeshQuality() = 0;
    virtual void SetMeshExportQuality(int32_t quality) = 0;
    virtual int32_t GetMeshExportQuality() = 0;
    virtual void SetMemoryLoad(float load) = 0;
    virtual float GetMemoryLoad() = 0;
    virtual void SetParameterRecordA(const ParameterRecord& record) = 0;
    virtual void SetParameterRecordB(const ParameterRecord& record) = 0;

    // ---- Refinement ------------------------------------------------------------------------

    // May call the notifier from worker threads; empty removes it.
    virtual void SetRefineNotifier(const misc::hbAutoPointer<CalvexUtil::RefineNotifier>& notifier) = 0;
    // Refines the layout now, and in the background (intervalMs: the program passes 500).
    virtual void Refine(const CalvexUtil::RefineLayout& layout) = 0;
    virtual void StartRefine(const CalvexUtil::RefineLayout& layout, int32_t intervalMs) = 0;
    virtual void StopRefine() = 0;
    // Automatic refinement every intervalMs (the program passes 1000 and an empty layout);
    // UpdateAutoRefineLayout hands the regions to refine next.
    virtual void StartAutoRefine(int32_t intervalMs, const CalvexUtil::RefineLayout& layout) = 0;
    virtual void StopAutoRefine() = 0;
    virtual bool IsAutoRefineRunning() = 0;
    virtual void UpdateAutoRefineLayout(const CalvexUtil::RefineLayout& layout) = 0;

    // ---- Recording and replay ----------------------------------------------------------------

    virtual bool IsRecording() = 0;
    virtual void StartRecording() = 0;
    virtual void StopRecording() = 0;
    virtual void OpenRecordPlayer(const misc::hbString& path) = 0;
    // Replays one recorded call and returns its description; empty at the end.
    virtual misc::hbString PlayNextRecord() = 0;

    // ---- Callback registration -----------------------------------------------------------------

    // Reset is called on every ResetSimulation; a removed object is never called again.
    virtual void AddResettable(CalvexUtil::hbkResettable* resettable) = 0;
    virtual void RemoveResettable(CalvexUtil::hbkResettable* resettable) = 0;
    // OnMoveFinished is called after every simulated move; removal from inside a callback is
    // safe.
    virtual void AddMoveFinishedHandler(CalvexUtil::hbkMoveFinishedHandler* handler) = 0;
    virtual void RemoveMoveFinishedHandler(CalvexUtil::hbkMoveFinishedHandler* handler) = 0;
};
