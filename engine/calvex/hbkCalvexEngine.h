#pragma once
// calvex::hbkCalvexEngine: the engine object that libhbCalvex.so creates.
//
// The engine stores every setting and set-up hand-over it is given and returns the stored
// values from its getters. Box and cylinder stocks are built on the tri-dexel core
// (hbkCalvexStock.h) at the precision set before them; generic revolved tools remove material
// along linear moves of fixed orientation, buffered until something observes the stock; Draw
// pushes the stock surface's changed groups into the renderer it is given
// (hbkCalvexDrawnGroups.h). Moves are checked for collisions of the tool's parts and reported
// as crash records (hbkCalvexEngineCollisions.cpp) and, when asked, for the chunks the tool's
// parts meet (hbkCalvexEngineChunkCollisions.cpp). Operations whose
// capability is not built yet raise error 20001 "not available".
//
// Registered resettables and move-finished handlers are detached when the engine is freed,
// so that none of them calls a freed engine.
#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/api/hbMotraxCalvex.h"
#include "engine/calvex/hbkCalvexCollisionMarks.h"
#include "engine/calvex/hbkCalvexDisplayLists.h"
#include "engine/calvex/hbkCalvexDrawnGroups.h"
#include "engine/calvex/hbkCalvexMoveLog.h"
#include "engine/calvex/hbkCalvexPickRay.h"
#include "engine/calvex/hbkCalvexRefinement.h"
#include "engine/calvex/hbkCalvexStock.h"
#include "engine/calvex/hbkCalvexTexture.h"
#include "engine/calvex/hbkCalvexTurningTool.h"
#include "engine/calvex/hbkColorScale.h"
#include "engine/hbkChunkTracker.h"
#include "engine/hbkChunks.h"
#include "engine/hbkFixedAxisSplit.h"
#include "engine/hbkStockRayHit.h"
#include "engine/hbkSurfaceDeviation.h"
#include "engine/hbkToolEngagement.h"
#include "engine/hbkToolPose.h"
#include "nc/hbNCProcessDefinition.h"

namespace calvex {

class hbkByteReader;
class hbkByteWriter;
class hbkFileReader;
class hbkFileWriter;

// A stock as it was handed over (box and cylinder stocks are built as m_workpiece).
struct hbkStockRequest {
    enum class Kind { None, Box, Cylinder, Contour, Mesh };
    Kind kind = Kind::None;
    hbkPoint3f min, max;                        // Box
    float size1 = 0, size2 = 0;                 // Cylinder
    hbkPoint3f basePoint, axis;                 // Cylinder
    cadcam::hb2dContour<float> profile;         // Contour
    int32_t profileAxis = 0;                    // Contour
    hbkMeshPointer mesh;                        // Mesh
    float meshNoValue = 0;                      // Mesh
    hbkPoint3f additiveCorner1, additiveCorner2;
};

struct hbkSectionPlane {
    hbkPoint3f normal;
    float shift = 0;
    bool enabled = false;
};

// The unit normal of a section plane; a zero or non-finite normal is refused with 20002 naming
// operation.
hbkPoint3f UnitNormal(const hbkPoint3f& normal, const char* operation);

struct hbkMovingCollisionMesh {
    hbkMeshPointer mesh;
    float safetyDistance = 0;
    hbkMovePose pose;
    std::vector<hbkVec3> vertices;  // the mesh in mm, in its own frame
    std::vector<uint32_t> indices;
};

// The target parts compared with the stock, in mm: the single target (id 0) when one is set,
// else the list's meshes (ids 0 .. n-1); a mesh without triangles adds none. A mesh with a
// point that is not finite or a triangle naming a point it does not have raises 20002 naming
// operation.
hbkSurfaceDeviation::Targets TargetParts(const hbkMeshPointer& single,
                                         const std::vector<CalvexUtil::hbNCTargetRecord>& list,
                                         const char* operation);

class hbkCalvexEngine final : public hbMotraxCalvex {
public:
    explicit hbkCalvexEngine(int32_t debugFlag = 0);
    ~hbkCalvexEngine() override;
    hbkCalvexEngine(const hbkCalvexEngine&) = delete;
    hbkCalvexEngine& operator=(const hbkCalvexEngine&) = delete;

    // ---- Lifecycle, document and stock ----------------------------------------------------
    void OnDocumentOpened() override;
    void ResetSimulation() override;
    void SetPrecision(float precision) override;
    float GetPrecision() override;
    void SetDataModel(int32_t dataModel) override;
    int32_t GetDataModel() override;
    void SetWorkpieceColor(float red, float green, float blue, float alpha) override;
    void GetWorkpieceColor(float& red, float& green, float& blue, float& alpha) override;
    void SetBoxStock(const hbkPoint3f& min, const hbkPoint3f& max, const hbkPoint3f& additiveCorner1,
                     const hbkPoint3f& additiveCorner2) override;
    void SetCylinderStock(float size1, float size2, const hbkPoint3f& basePoint, const hbkPoint3f& axis,
                          const hbkPoint3f& additiveCorner1, const hbkPoint3f& additiveCorner2) override;
    void SetContourStock(const cadcam::hb2dContour<float>& profile, int32_t axisIndex,
                         const hbkPoint3f& additiveCorner1, const hbkPoint3f& additiveCorner2) override;
    void SetMeshStock(const hbkMeshPointer& mesh, float noValue, const hbkPoint3f& additiveCorner1,
                      const hbkPoint3f& additiveCorner2) override;
    void CombineWithMesh(const hbkMeshPointer& mesh, int32_t mode) override;
    void SubtractMesh(const hbkMeshPointer& mesh, int32_t mode) override;
    bool HasWorkpiece() override;
    void GetStockBoundingBox(hbkPoint3f& min, hbkPoint3f& max) override;
    void GetTargetBoundingBox(float* lower, float* upper) override;
    void GetBoundingBox(const hbkPoint3f& lower, const hbkPoint3f& upper) override;
    void LoadSimulation(const misc::hbString& path) override;
    void LoadWorkpiece(const misc::hbString& path) override;
    void SaveSimulation(const misc::hbString& path) override;
    void SaveSimulationExtra(const misc::hbString& path) override;
    void InvalidateWorkpiece() override;
    bool CanSimulate() override;

    // ---- Targets, deviation, labels, colour scales ----------------------------------------
    void SetTargetMesh(const hbkMeshPointer& mesh, bool tryPullDownOpenBorders) override;
    void SetTargetMeshes(const std::vector<CalvexUtil::hbNCTargetRecord>& targets,
                         bool tryPullDownOpenBorders) override;
    int32_t HasTarget() override;
    bool GetTargetPart(hbkMeshPointer& part, int32_t index) override;
    void SetTargetOffset(float offset) override;
    float GetTargetOffset() override;
    void SetGougeThreshold(float threshold, int32_t targetId) override;
    void SetExcessThreshold(float threshold, int32_t targetId) override;
    float GetGougeThreshold(int32_t targetId) override;
    float GetExcessThreshold(int32_t targetId) override;
    ColorScale& GetColorScale(int32_t kind) override;
    void GetDeviationRange(int32_t kind, float& min, float& max) override;
    void SetGougeLabelColors(const hbkColorRGBA& text, const hbkColorRGBA& background) override;
    void SetExcessLabelColors(const hbkColorRGBA& text, const hbkColorRGBA& background) override;
    void SetLabelLayout(const hbkLabelLayout& layout) override;
    void SetLabelTexts(const hbkLabelTexts& texts) override;
    void SetShowColorEdges(const EdgeDisplayRecord& edges) override;
    void GetEdgeParameters(EdgeDisplayRecord& edges) override;
    void SetCollisionColoring(const bool* flags) override;
    void SetTextureDefinition(const hbkTextureDefinition& texture) override;
    std::vector<hbkDeviationRecord> GetGougeRecords() override;
    std::vector<hbkDeviationRecord> GetExcessRecords() override;
    bool GetPickedPointInfo(const hbkPoint3f& picked, hbkPickedPointInfo& info, float distanceLimit) override;

    // ---- Moves, tools and the per-move state ----------------------------------------------
    void SetMoveTool(const std::vector<hbkMoveTool>& tools) override;
    void SetToolPartColors(const hbkColorRGB& flute, const hbkColorRGB& shaft, const hbkColorRGB& arbor,
                           const hbkColorRGB& holder, float alpha) override;
    void GetAddMaterial(ToolBehaviourRecord& record, int32_t tool) override;
    void AddMaterial(const ToolBehaviourRecord& record, int32_t tool) override;
    void SetRapidMove(bool rapid) override;
    void SetToleranceA(float tolerance) override;
    void SetToleranceB(float tolerance) override;
    void SetToleranceC(float tolerance) override;
    void SetToleranceD(float tolerance) override;
    void SetToleranceE(float tolerance) override;
    void SetToleranceF(float tolerance) override;
    float GetToleranceA() override;
    float GetToleranceB() override;
    float GetToleranceC() override;
    float GetToleranceD() override;
    float GetToleranceE() override;
    float GetToleranceF() override;
    void SetTurningSpindleMode(int32_t mode) override;
    int32_t GetTurningSpindleMode() override;
    void SetTurningRotaryAxis(int32_t axis) override;
    void SetWirePlanes(const hbkPoint3f& normal, float position1, float position2) override;
    void SetCutParameter(float tolerance) override;
    void SetMoveFlag(int32_t flag) override;
    void SetMoveNumber(float moveNumber) override;
    void SimulateLinearMove(const hbkMovePose& start, const hbkMovePose& end) override;
    void SimulateArcMove(const hbkMovePose& start, const hbkMovePose& end, const hbkPoint3f& centre,
                         const hbkPoint3f& axis) override;
    void SimulateArcSweepMove(const hbkMovePose& start, float sweep, const hbkPoint3f& centre, const hbkPoint3f& axis,
                              float heightChange, float radiusChange) override;
    void SimulateThreadMove(const hbkMovePose& start, const hbkMovePose& end, float pitch, float offset,
                            bool withoutSpindleAngles) override;
    void Simulate5AxisMove(const hbkMovePose& start, const hbkMovePose& end) override;
    int32_t AddMovingCollisionMesh(const hbkMeshPointer& mesh, float safetyDistance,
                                   const hbkMovePose& pose) override;
    void MoveCollisionMesh(int32_t handle, const hbkMovePose& end) override;
    void FlushMoves() override;
    void SetToolOrientation(const std::vector<hbkMovePose>& poses) override;
    void StopSimulation() override;
    void FinishSimulation() override;
    void GetCrashRecords(std::vector<hbkCrashRecord>& records) override;
    void SetChunkCollisionCheck(bool check) override;
    void GetChunkCollisions(std::vector<hbkChunkCollisionRecord>& records) override;
    void SetEngagementOutputPrecision(float precision, float second, float third) override;
    void GetCutInfo(float& volume, hbkEngagementSlices& hSlices, hbkEngagementSlices& rSlices) override;
    float GetCutDepth() override;
    float GetEngagementSliceWidth() override;
    void GetActiveTool(hbkToolPointer& tool) override;
    hbkMovePose GetActiveToolPose() override;
    bool CanSetStock(const hbkPoint3f& first, const hbkPoint3f& second) override;
    void SimulateMotion(const hbkMotionTable& motion, const hbkMotionOptions& options,
                        hbkMotionResult& result) override;

    // ---- Drawing ---------------------------------------------------------------------------
    bool Draw(CalvexUtil::hbkAbstractRendererBase* renderer) override;
    void UpdateDisplay() override;
    void SetVSync(bool on) override;
    void GetVSyncFailed(bool& failed) override;
    void SetProgressHandler(hbMotraxCalvexProgressHandler* handler) override;
    void SetDrawMode(int32_t mode) override;
    int32_t GetDrawMode() override;
    void SetShowTool(bool show) override;
    void SetTargetVisible(bool visible, int32_t targetId) override;
    void SetDrawFlag(bool drawStock) override;
    void SetReflectionPass(bool normalPass) override;
    void SetLabelSwitchA(bool on) override;
    void SetLabelSwitchB(bool on) override;
    void GetPrimarySectionPlane(hbkPoint3f& normal, float& shift, bool& enabled) override;
    void GetSecondarySectionPlane(hbkPoint3f& normal, float& shift, bool& enabled) override;
    void SetPrimarySectionPlane(const hbkPoint3f& normal, float shift, bool enabled) override;
    void SetSecondarySectionPlane(const hbkPoint3f& normal, float shift, bool enabled) override;
    void GetSectionRecord(float& red, float& green, float& blue, float& alpha, bool& fill, bool& halfspaces) override;
    void SetSectionRecord(float red, float green, float blue, float alpha, bool fill, bool halfspaces) override;
    misc::hbAutoPointer<hbkPolyLineTree> GetPolyLineTree(const hbkPoint3f& normal,
                                                         const std::vector<float>& shifts) override;
    void GetPolyLineTreeNode(const hbkPoint3f& normal, float shift, const hbkPolyLineGroup& group, hbkPoint3f& a,
                             float& t) override;

    // ---- Picking, zoom and chunks ----------------------------------------------------------
    void SetSelectionMode(int32_t mode) override;
    int32_t GetSelectionMode() override;
    void ClearSelection() override;
    void ZoomToFit() override;
    void SetZoomBox(const hbkPoint3f& min, const hbkPoint3f& max) override;
    bool PickPoint(int32_t x, int32_t y, hbkPoint3f& position) override;
    bool PickChunk(int32_t x, int32_t y, int32_t& chunkId) override;
    int32_t GetNumberOfChunks() override;
    bool GetChunkIds(std::vector<int32_t>& chunkIds) override;
    ChunkSet& GetChunkSet() override;
    void SplitOffChunk(const std::vector<int32_t>& chunkIds, hbMotraxCalvex* other) override;
    void MergeChunks(hbMotraxCalvex* other) override;
    void SetChunkDetectionHandler(const misc::hbAutoPointer<CalvexUtil::hbkChunkDetectionHandler>& handler) override;
    void ClearChunkDetectionHandler() override;

    // ---- Results and exports ---------------------------------------------------------------
    float GetInitialVolume() override;
    float GetCurrentVolume() override;
    int32_t GetDrawnTriangles() override;
    hbkMeshPointer SaveStockMeshSTL(const misc::hbString& path, float tolerance) override;
    misc::hbAutoPointer<std::vector<cadcam::hb2dPolyLine<float>>> GetRotationalProfile(float value) override;
    misc::hbAutoPointer<std::vector<cadcam::hb2dContour<float>>> GetInterpolatedRotationalProfile(
        float tolerance) override;
    void CompareWithStock(bool& equal, const misc::hbString& path, const hbkTestSettings& settings,
                          bool report) override;

    // ---- Settings ---------------------------------------------------------------------------
    void SetMeshQuality(int32_t quality, int32_t level) override;
    int32_t GetMeshQuality() override;
    void SetMeshExportQuality(int32_t quality) override;
    int32_t GetMeshExportQuality() override;
    void SetMemoryLoad(float load) override;
    float GetMemoryLoad() override;
    void SetParameterRecordA(const ParameterRecord& record) override;
    void SetParameterRecordB(const ParameterRecord& record) override;

    // ---- Refinement ------------------------------------------------------------------------
    void SetRefineNotifier(const misc::hbAutoPointer<CalvexUtil::RefineNotifier>& notifier) override;
    void Refine(const CalvexUtil::RefineLayout& layout) override;
    void StartRefine(const CalvexUtil::RefineLayout& layout, int32_t intervalMs) override;
    void StopRefine() override;
    void StartAutoRefine(int32_t intervalMs, const CalvexUtil::RefineLayout& layout) override;
    void StopAutoRefine() override;
    bool IsAutoRefineRunning() override;
    void UpdateAutoRefineLayout(const CalvexUtil::RefineLayout& layout) override;

    // ---- Recording and replay ----------------------------------------------------------------
    bool IsRecording() override;
    void StartRecording() override;
    void StopRecording() override;
    void OpenRecordPlayer(const misc::hbString& path) override;
    misc::hbString PlayNextRecord() override;

    // ---- Callback registration -----------------------------------------------------------------
    void AddResettable(CalvexUtil::hbkResettable* resettable) override;
    void RemoveResettable(CalvexUtil::hbkResettable* resettable) override;
    void AddMoveFinishedHandler(CalvexUtil::hbkMoveFinishedHandler* handler) override;
    void RemoveMoveFinishedHandler(CalvexUtil::hbkMoveFinishedHandler* handler) override;

    // ---- The engine's own files (hbkCalvexEngineFiles.cpp) ---------------------------------
    // The whole simulation as sections of an engine file, and back: settings, the active
    // tool (its shape; the program's tool object is not kept), targets, collision meshes,
    // results not fetched yet and the workpiece with every buffered move removed.
    // ReadSimulation changes nothing unless the whole file was read: every section of the
    // simulation and, with wholeFile, the end of the file (a record reads the sections of a
    // simulation and goes on with its calls). The stock read must fit the memory limit of the
    // settings read with it, the limit in force once they are this engine's.
    void WriteSimulation(hbkFileWriter& file);
    void ReadSimulation(hbkFileReader& file, bool wholeFile = true);
    // The workpiece of a stock file replaces the workpiece (buffered moves dropped); the rest
    // stays.
    void ReadWorkpiece(hbkFileReader& file);
    // The active tool's shape (hbkCalvexEngineFiles.cpp), and back.
    void EncodeActiveTool(hbkByteWriter& out) const;
    void DecodeActiveTool(hbkByteReader& in);

private:
    // The stored settings as one tuple of references (hbkCalvexEngineFiles.cpp).
    template <class Self>
    static auto SettingsFields(Self& engine);
    // Checks settings read from a file: what the setters would refuse is refused.
    void CheckReadSettings(const hbkByteReader& in) const;
    // Makes the tool's shape again after the tool behaviour changed: from the program's tool,
    // or from the shape's own profiles when the tool came from a file.
    void RemakeToolShape();

    // Replaces the workpiece by the solid over its box; the old one stays when building fails
    // or is aborted (false).
    // turned: the solid is a bar or tube about a world axis through the origin (its section).
    bool BuildStock(const hbkStockSolid& solid, const hbkVec3& boxMin, const hbkVec3& boxMax,
                    const std::optional<hbkCalvexStock::TurnedStock>& turned = std::nullopt);
    // The bytes a new workpiece may take under the memory load (hbkMemoryBudget::kNoLimit: all
    // the machine has free).
    std::size_t MemoryLimit() const;
    // The removing pieces of tool under the current tool behaviour (null: no tool).
    hbkCalvexStock::Pieces MakeToolPieces(const hbkToolPointer& tool) const;
    // Writes a line on the engine's log when tool is thinner than the stock represents.
    void WarnIfThin(const hbkRevolvedTool& tool) const;
    // Adds a move whose path curves or whose tool axis turns, cut into fixed-axis pieces
    // within the cutting tolerance (hbkCalvexEngineCurvedMoves.cpp); all pieces or none.
    // blended: the orientation is the blend of two (one rotation about a fixed axis), which the
    // bounds that stand for their pieces rely on.
    void AddCurvedMove(const std::function<hbkToolPose(double)>& poseAt, const hbkPathBounds& bounds,
                       const char* operation, bool blended = true);
    // A straight move whose tool axis turns (SimulateLinearMove, Simulate5AxisMove).
    void AddFiveAxisMove(const hbkMovePose& start, const hbkMovePose& end, const char* operation);
    // The cutting tolerance in mm: the one set, or a tenth of the stock's pitch when it is 0.
    double CuttingTolerance() const;
    // Makes the workpiece's flushes report to the progress handler (none without a handler, so
    // that a flush then removes its batches in one call).
    void AttachProgressHandler();
    // The workpiece's flush observer: tells the progress handler; false when it was aborted.
    bool ReportFlushProgress(std::size_t done, std::size_t total);
    // Calls OnMoveFinished of every registered handler, in the order they were added.
    void NotifyMoveFinished();
    // Notes the move's cut (NoteCut), sets the active tool pose to end, then notifies.
    void MoveFinishedAt(const hbkMovePose& start, const hbkMovePose& end);

    // Collision checking (hbkCalvexEngineCollisions.cpp).
    // Makes the tool's shape (all four parts) and its removing pieces under the tool
    // behaviour; on an error the previous ones stay.
    void MakeToolShape(const hbkToolPointer& tool);
    // Hands the fixed-axis pieces of one move to the workpiece with the collision checks the
    // tool behaviour asks for, and appends the move's crash record when a check fails. The
    // removal is remove() when given (a curved move's grouped pieces), else the pieces one by one.
    void AddCheckedMoves(const std::vector<hbkLinearMove>& moves, const char* operation,
                         const std::function<void()>& remove = nullptr);
    std::shared_ptr<const hbkRevolvedTool> m_toolShape;  // every part of the active tool
    std::vector<hbkCrashRecord> m_crashRecords;          // since the last GetCrashRecords

    // Chunk collisions (hbkCalvexEngineChunkCollisions.cpp): with the check on, the chunks
    // that the parts removing material (removing) or the others meet along moves, added to the
    // record of the current move number.
    void CheckChunkCollisions(const std::vector<hbkLinearMove>& moves, bool removing);
    std::vector<hbkChunkCollisionRecord> m_chunkCollisions;  // since the last GetChunkCollisions
    float m_chunkCollisionMove = 0;                          // the move number of the last record

    // Collision colouring (hbkCalvexEngineCollisionColoring.cpp): where collisions happened,
    // and the tint that Draw and UpdateDisplay give the stock there (null: not shown).
    void MarkCollision(const std::vector<hbkToolPiece>& pieces, const std::vector<hbkLinearMove>& moves,
                       hbkCalvexCollisionMarks::Kind kind);
    void MarkCollidingMove(const std::vector<hbkLinearMove>& moves);
    const hbkCalvexDrawnGroups::Tint* CollisionTint(hbkCalvexDrawnGroups::Tint& tint);
    hbkCalvexCollisionMarks m_collisionMarks;
    std::array<float, 4> m_collisionColor{};

    // Targets and deviation (hbkCalvexEngineDeviation.cpp).
    // Brings the deviations up to date with the workpiece's surface (flush: with every move
    // removed first; else the surface as last brought up to date); false without a workpiece
    // or targets.
    bool UpdateDeviation(bool flush, const char* operation);
    // The gouge and excess limits of a target id: the magnitudes of its thresholds.
    float GougeLimit(int32_t target);
    float ExcessLimit(int32_t target);
    std::vector<hbkDeviationRecord> DeviationRecords(bool gouges);
    // The tint of the draw mode (hbkCalvexEngineDrawModes.cpp) over collisions (given when the
    // collision colouring is shown); collisions in the modes that colour nothing.
    const hbkCalvexDrawnGroups::Tint* DrawTint(hbkCalvexDrawnGroups::Tint& tint,
                                               const hbkCalvexDrawnGroups::Tint* collisions);
    // A draw mode's colouring of the surface's vertices. vertex: the colour of vertex of
    // group id at position (false: the workpiece colour); group, when given: a group's one
    // colour (kOneColor with rgb, kWorkpieceColor, or kMixed); stamp: what the colours depend
    // on besides the groups the surface changed.
    enum GroupColoring { kMixed, kWorkpieceColor, kOneColor };
    struct ModeColoring {
        uint64_t stamp = 0;
        std::function<bool(int32_t id, std::size_t vertex, const float* position, std::array<float, 3>& rgb)> vertex;
        std::function<GroupColoring(int32_t id, std::array<float, 3>& rgb)> group;
    };
    // The colourings of the modes; false when the mode colours nothing now (no targets, no
    // workpiece, no texture).
    bool TargetColoring(ModeColoring& coloring);
    bool CutColoring(ModeColoring& coloring);
    bool PartColoring(ModeColoring& coloring);
    bool TextureColoring(ModeColoring& coloring);
    // For picking (GetPickedPointInfo): at a point of the stock's surface (mm), brought up to
    // date first, the deviation d (without the target offset), the nearest target's id (-1
    // without targets) and the move number and tool index of the cut that last moved the surface
    // vertex nearest to it (move -1: never cut); false without a workpiece or when no vertex
    // lies within two pitches. operation names the caller in errors.
    bool SurfacePointInfo(const hbkVec3& point, float& deviation, int32_t& target, int32_t& move, int32_t& tool,
                          const char* operation);
    // The colour of a vertex in draw modes 1, 10, 11, 13; false: the workpiece colour.
    bool TargetColor(int32_t id, std::size_t vertex, const float* position, std::array<float, 3>& rgb);
    // Colouring by what cut the surface (hbkCalvexEngineCutColoring.cpp): notes the cut of a
    // move from start to end; the colour of a cut in the draw mode (false: the workpiece colour).
    void NoteCut(const hbkMovePose& start, const hbkMovePose& end);
    bool CutColor(const hbkSurfaceDeviation::Cut& cut, std::array<float, 3>& rgb) const;
    hbkSurfaceDeviation::Cut m_lastCut;
    hbkSurfaceDeviation m_deviation;  // of the parts TargetParts gives
    // The texture images of draw modes 8 and 9 (hbkCalvexEngineTextures.cpp), read from
    // m_texture when it is set or when first drawn after a simulation file brought it.
    void ReadTextures(const char* operation);
    std::shared_ptr<const hbkCalvexTexture> m_cutTexture, m_uncutTexture;
    std::optional<hbkTextureDefinition> m_texturesRead;  // the definition they were read from
    uint64_t m_textureRevision = 0;                      // advances with every reading
    std::array<float, 4> m_vertexColor{};  // the colour DrawTint last gave

    // Chunks (hbkCalvexEngineChunks.cpp).
    class ChunkSetView final : public ChunkSet {
    public:
        explicit ChunkSetView(hbkCalvexEngine& engine) : m_engine(engine) {}
        float GetChunkVolume(int32_t chunkId) override;
        void SetChunkVisible(int32_t chunkId, bool visible) override;

    private:
        hbkCalvexEngine& m_engine;
    };
    // The chunks of the workpiece with every buffered move removed; null without a workpiece.
    // Counts and z labels come from the tracker (updated where the stock changed); allGrids
    // (volumes, splits) finds them whole, again only when the stock changed.
    const hbkChunkMap* Chunks(bool allGrids = false);
    // Tells the chunk-detection handler when the number of chunks differs from the one it was
    // last told (or, for a new workpiece, from the one it had at its first move).
    void DetectChunks();
    // Notes the chunk count of a workpiece not seen before (its first move).
    void NoteChunksOfNewWorkpiece();
    std::unique_ptr<hbkChunkMap> m_chunks;  // of all three grids
    hbkChunkTracker m_chunkTracker;
    uint64_t m_chunksSerial = 0;        // the workpiece the chunks belong to
    int32_t m_detectedChunks = 0;       // the count the handler knows
    uint64_t m_detectedSerial = 0;      // of this workpiece
    ChunkSetView m_chunkSet{*this};

    // Hidden chunks and chunk picking (hbkCalvexEngineChunkView.cpp). A hidden chunk is kept
    // as a node of the surface lattice inside its material, so that it stays hidden while
    // other chunks come and go and their ids change.
    struct HiddenChunk {
        int node[3] = {0, 0, 0};
    };
    void SetChunkHidden(int32_t chunkId, bool hidden);
    // hidden[id] for the chunks hidden now (empty when none); forgets the hidden chunks of an
    // earlier workpiece and those whose point has been cut away.
    std::vector<bool> HiddenChunkFlags();
    // What Draw and UpdateDisplay show of a surface group: the group itself (a null filter), or
    // without the hidden chunks' triangles and those whose centre lies outside the zoom box.
    std::function<const hbkSurfaceGroup&(int32_t, const hbkSurfaceGroup&)> DrawFilter(uint64_t& stamp);
    // Notes the GL matrices and viewport of the draw for PickChunk.
    void NoteDrawCamera();
    std::vector<HiddenChunk> m_hiddenChunks;
    uint64_t m_hiddenSerial = 0;           // the workpiece they belong to
    std::vector<float> m_drawFilterKey;    // the hidden ids, chunk count and zoom box of the last draw filter
    uint64_t m_drawFilterStamp = 0;        // advances when what the filter drops may change
    hbkSurfaceGroup m_filteredGroup;
    hbkDrawCamera m_drawCamera;

    // Picking and the zoom box (hbkCalvexEnginePicking.cpp). PickedHit: the stock's first hit
    // on the ray of pixel (x, y) in the camera of the last draw, every move removed.
    bool PickedHit(int32_t x, int32_t y, hbkStockRayHit& hit);
    void SetZoomBoxOfCorners(const hbkVec3& a, const hbkVec3& b);
    void ZoomAbout(const hbkVec3& centre);
    // Cuts away the chunk of crossing's segment (keep false) or every other chunk (keep true).
    void CutAwayChunks(const hbkStockCrossing& crossing, bool keep);
    std::optional<hbkVec3> m_zoomWindowCorner;  // the first corner of a zoom window

    hbkCalvexMoveLog m_moveLog;                 // what cut the workpiece (milling moves)

    // Turning and wire cutting (hbkCalvexEngineTurning.cpp). SetMoveTool: true when the tool is
    // a turning or wire tool and was taken. SimulateLinearMove: true when the move was taken
    // as a turning or wire move.
    bool SetTurningOrWireTool(const std::vector<hbkMoveTool>& tools);
    bool AddTurningOrWireMove(const hbkMovePose& start, const hbkMovePose& end, const char* operation);
    void AddTurningMove(const hbkMovePose& start, const hbkMovePose& end, const char* operation);
    // still: the path is in the frame of a stock that turns with it (a thread), so its pieces
    // cut as in milling mode whatever the spindle mode
    void AddTurningPath(const std::function<hbkToolPose(double)>& poseAt, const hbkPathBounds& bounds,
                        const char* operation, bool still = false);
    // The pieces of fixed orientation a path needs (AddTurningPath's rule): a tool point at most
    // reach from the reference point stays within tolerance of where the path puts it.
    static int FixedOrientationPieces(const hbkPathBounds& bounds, double reach, double tolerance,
                                      const char* operation);
    // a piece of a turning move: the tool's point from .. to with a fixed orientation; still:
    // the stock does not turn against it (milling mode or a thread's piece): the insert's prism
    // sweeps instead of its outline revolving
    struct TurningPiece {
        hbkVec3 from, to;
        hbkQuat orientation;
        bool still = false;
    };
    // the pieces of one move: all or none, collision-checked together
    void AddTurningPieces(const std::vector<TurningPiece>& pieces, const char* operation);
    void AppendTurningPiece(const TurningPiece& piece, hbkCalvexStock::Sweeps& sweeps, const char* operation) const;
    // Mill-turn (hbkCalvexEngineMillTurn.cpp): a milling tool's path while the stock turns
    // fully about the rotary axis (spindle mode 1).
    bool MillTurning() const;
    void AddMillTurnPath(const std::function<hbkToolPose(double)>& poseAt, const hbkPathBounds& bounds,
                         const char* operation);
    // A tool cut through its meshes (hbkCalvexEngineMeshTool.cpp): the removing bodies' sweeps
    // along a piece, and a part's body grown by distance along the pieces for the collision
    // checks.
    void AppendMeshPiece(const TurningPiece& piece, hbkCalvexStock::Sweeps& sweeps, const char* operation) const;
    void AppendGrownMesh(hbkToolPart part, double distance, const std::vector<TurningPiece>& pieces,
                         hbkCalvexStock::Sweeps& sweeps) const;
    // the sweeps of a body (tool frame) along a piece: the mesh sweep, or its mill-turn regions
    // while the spindle turns the stock
    void AppendMeshSweeps(const std::vector<hbkVec3>& body, const TurningPiece& piece,
                          hbkCalvexStock::Sweeps& sweeps) const;
    void AddWireMove(const hbkMovePose& start, const hbkMovePose& end, const char* operation);
    void AddWireCurvedMove(const std::function<hbkToolPose(double)>& poseAt, const hbkPathBounds& bounds,
                           const char* operation);
    // the chords of one wire move, each within tolerance: all or none, collision-checked together
    void AddWireChords(const std::vector<std::pair<hbkToolPose, hbkToolPose>>& chords, double tolerance,
                       const char* operation);
    void WireGuides(const hbkToolPose& pose, hbkVec3& lower, hbkVec3& upper, const char* operation) const;
    // the sweeps of a wire of radius along the chord (none without sweeps or a workpiece; the
    // guides are checked either way)
    void AppendWireSweeps(const hbkToolPose& start, const hbkToolPose& end, double tolerance, double radius,
                          hbkCalvexStock::Sweeps* sweeps, const char* operation) const;

    // Collision checks of turning and wire moves (hbkCalvexEngineTurningCollisions.cpp), as
    // AddCheckedMoves makes them for milling tools: grown(part, distance, sweeps) appends the
    // sweeps of the tool's part grown by distance along the move (none when the tool has no such
    // part); the move's removing sweeps reach the workpiece between the checks before and after.
    using GrownSweeps = std::function<void(hbkToolPart part, double distance, hbkCalvexStock::Sweeps& sweeps)>;
    // turning: the removing sweeps are a turning tool's insert on the turning stock
    // (hbkCalvexStock::AddSweepMove).
    void AddCheckedSweeps(hbkCalvexStock::Sweeps removing, const GrownSweeps& grown, bool turning = false);
    // A turning tool's body grown by distance along a piece: its convex pieces in the half-plane
    // of the rotary axis as turning sweeps, or, in milling mode, its prism as prism sweeps.
    void AppendGrownBody(const hbkToolBody& body, double distance, const TurningPiece& piece,
                         hbkCalvexStock::Sweeps& sweeps) const;
    void MarkSweepCollision(const hbkCalvexStock::Sweeps& sweeps, hbkCalvexCollisionMarks::Kind kind);

    // Progress of long work other than flushes (hbkCalvexEngineWorkProgress.cpp). An observer
    // telling the progress handler the operation (SetOperation and SetRange at its first call,
    // SetRange again when the range changes), then each position; false once IsAborted is
    // true. Null without a handler.
    hbkProgressObserver ProgressFor(int32_t operation);
    // Draw and UpdateDisplay: flushes and brings the surface up to date, told as Redraw; false
    // when that was aborted (the blocks not extracted stay for the next update).
    bool UpdateSurfaceForDraw();
    // Whether Draw and UpdateDisplay read the groups extracted from the rays (a colouring that
    // paints vertices, hidden chunks, a zoom box, refined regions) rather than a turned
    // section's revolved ones.
    bool DrawReadsExtractedGroups() const;
    // The loops of the workpiece's section in the half-plane of the rotary axis, points where
    // a loop runs straight on within straightness dropped (hbkCalvexEngineRotationalProfiles.cpp).
    std::vector<std::vector<hbkVec2>> RotationalSectionLoops(double straightness);
    // UpdateDisplay's display lists per GL context.
    std::unique_ptr<hbkCalvexDisplayLists> m_displayLists;

    int32_t m_debugFlag;

    // Document, stock, drawing.
    int32_t m_drawMode = 0;
    float m_precision = 1.0f;
    int32_t m_dataModel = 1;
    std::array<float, 4> m_workpieceColor = {0.7f, 0.7f, 0.7f, 1.0f};
    // The tool's pose at the end of the last move handed over (identity after a reset).
    hbkMovePose m_activeToolPose = hbkMovePose::Identity();
    hbkStockRequest m_stock;
    std::unique_ptr<hbkCalvexStock> m_workpiece;
    hbkCalvexDrawnGroups m_drawnGroups;
    std::optional<std::array<hbkPoint3f, 2>> m_zoomBox;
    bool m_vsync = true;
    hbMotraxCalvexProgressHandler* m_progressHandler = nullptr;
    bool m_showTool = true;
    bool m_drawStock = true;
    bool m_reflectionPass = true;
    bool m_labelSwitchA = true;
    bool m_labelSwitchB = true;
    bool m_allTargetsVisible = true;
    std::map<int32_t, bool> m_targetVisible;
    hbkSectionPlane m_primaryPlane{{0, 1, 0}, 0, false};
    hbkSectionPlane m_secondaryPlane{{0, 0, 1}, 0, false};
    std::array<float, 4> m_sectionColor = {0.5f, 0.5f, 0.5f, 1.0f};
    bool m_sectionFill = true;
    bool m_sectionHalfspaces = false;
    int32_t m_selectionMode = 0;

    // Targets, deviation and labels.
    hbkMeshPointer m_targetMesh;
    std::vector<CalvexUtil::hbNCTargetRecord> m_targets;
    bool m_tryPullDownOpenBorders = false;
    float m_targetOffset = 0;
    std::map<int32_t, float> m_gougeThresholds{{-1, 0.0f}};
    std::map<int32_t, float> m_excessThresholds{{-1, 0.0f}};
    hbkColorScale m_deviationScale;         // kind 1
    hbkColorScale m_offsetDeviationScale;   // kind 13
    std::array<hbkColorRGBA, 2> m_gougeLabelColors{};
    std::array<hbkColorRGBA, 2> m_excessLabelColors{};
    hbkLabelLayout m_labelLayout;
    hbkLabelTexts m_labelTexts;
    EdgeDisplayRecord m_edges;
    std::array<bool, 3> m_collisionColoring = {false, false, false};
    std::optional<hbkTextureDefinition> m_texture;

    // Tools and moves.
    std::vector<hbkMoveTool> m_moveTools;
    hbkCalvexStock::Pieces m_toolPieces;  // the removing pieces of the active tool
    hbkTurningOrWireTool m_turningOrWireTool; // the active tool when it turns or is a wire
    std::array<hbkColorRGB, 4> m_toolPartColors{};
    float m_toolPartAlpha = 1.0f;
    ToolBehaviourRecord m_toolBehaviour;
    bool m_rapidMove = false;
    std::array<float, 6> m_tolerances = {0, 0, 0, 0, 0, 0};  // A..F
    int32_t m_turningSpindleMode = 0;
    int32_t m_turningRotaryAxis = 2;
    hbkPoint3f m_wirePlanesNormal{0, 0, 1};
    float m_wirePlanesPosition1 = 0;
    float m_wirePlanesPosition2 = 0;
    float m_cutParameter = 0;
    int32_t m_moveFlag = 0;
    float m_moveNumber = 0;
    std::vector<hbkMovingCollisionMesh> m_collisionMeshes;
    std::vector<hbkMovePose> m_toolOrientation;
    bool m_chunkCollisionCheck = false;
    std::array<float, 3> m_engagementPrecision = {0, 0, 0};
    // Engagement (hbkCalvexEngineEngagement.cpp): the end of the last milling piece of the move
    // being added (NoteEngagementPiece), taken as the piece just simulated when the move is
    // finished; what the moves had removed at the last GetCutInfo, of which stock; what it measured.
    struct EngagementPiece {
        hbkVec3 tip, axis, direction;
        std::shared_ptr<const hbkRevolvedTool> tool;
    };
    void NoteEngagementPiece(const std::vector<hbkLinearMove>& moves);
    std::optional<EngagementPiece> m_addedPiece, m_simulatedPiece;
    uint64_t m_removedStock = 0;
    double m_removedBefore = 0;
    hbkToolEngagement m_engagement;

    // Settings and refinement.
    int32_t m_meshQuality = 0;
    int32_t m_meshQualityLevel = 0;
    int32_t m_meshExportQuality = 0;
    float m_memoryLoad = 0;
    ParameterRecord m_parameterRecordA;
    ParameterRecord m_parameterRecordB;
    misc::hbAutoPointer<CalvexUtil::RefineNotifier> m_refineNotifier;
    bool m_autoRefineRunning = false;
    int32_t m_autoRefineIntervalMs = 0;
    CalvexUtil::RefineLayout m_autoRefineLayout;
    // Refinement (hbkCalvexEngineRefine.cpp): the history of the workpiece for a finer copy
    // of a region (20007 when it cannot be simulated again; null without a workpiece); the
    // requests of a layout (checked; those of level 2 to 32 on the workpiece); the drawn
    // regions brought up to date
    // with the workpiece (finished ones taken, those a change reached dropped) and the filter
    // that cuts them out of the workpiece's groups, with the refined groups to push (under a
    // colouring shown, their triangles as it paints them, a vertex in every cell).
    std::shared_ptr<const hbkRefineSource> RefineSource(const char* operation);
    std::vector<hbkCalvexRefinement::Request> RefineRequests(const CalvexUtil::RefineLayout& layout,
                                                             const char* operation);
    // The layout's requests checked, a running refinement stopped (its error raised), the
    // source made and the requests not drawn yet in pending; false when there is nothing to
    // refine.
    bool PrepareRefinement(const CalvexUtil::RefineLayout& layout, const char* operation,
                           std::shared_ptr<const hbkRefineSource>& source,
                           std::vector<hbkCalvexRefinement::Request>& pending);
    void UpdateRefinedRegions();
    hbkCalvexDrawnGroups::Filter RefinedFilter(hbkCalvexDrawnGroups::Filter filter, uint64_t& stamp,
                                               std::vector<hbkCalvexDrawnGroups::Extra>& refined,
                                               const hbkCalvexDrawnGroups::Tint* shown);
    // What made vertex of refined group id (kRefinedGroupIds + the region's number) as the
    // colourings by what cut the surface read it: the cut the move log noted for the region's
    // move there (made for the whole region at the first call); null where no move made it.
    const hbkSurfaceDeviation::Cut* RefinedCut(int32_t id, std::size_t vertex);
    hbkCalvexRefinement m_refinement;
    hbkSurfaceGroup m_refineFiltered;
    misc::hbAutoPointer<CalvexUtil::hbkChunkDetectionHandler> m_chunkDetectionHandler;

    // Callbacks.
    std::vector<CalvexUtil::hbkResettable*> m_resettables;
    std::vector<CalvexUtil::hbkMoveFinishedHandler*> m_moveFinishedHandlers;

    // Curved moves turning about a ball's centre: the active tool's pieces with that ball
    // first (BallFirstPieces), made once per tool and centre.
    hbkCalvexStock::Pieces m_ballFirstPieces;
    hbkCalvexStock::Pieces m_ballFirstOf; // the pieces they were made from
    double m_ballFirstCentre = 0;
};

} // namespace calvex
