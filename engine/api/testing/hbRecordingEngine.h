/*
 * Stands in for the engine in tests by noting the calls made on it and handing back what a test
 * queued beforehand. A test first queues results, outputs and throws, then lets the code under
 * test drive the object. Enter turns arguments into text through the FormatArgument overloads and
 * passes name and line on to Log, while the private Answer and FillOutputs each take one queued
 * entry. The plain operation name ties it all together as the key of the counters, both queues and
 * the throw table, so it must be spelled the same everywhere.
 */
#pragma once
// CalvexTesting::RecordingEngine: a test double of the whole hbMotraxCalvex interface.
//
// - Every call is logged as one line "Name(args)" (inputs only; out-arguments are not
//   printed). Numbers print in their shortest exact form, bools as true/false, texts quoted,
//   points as (x, y, z), poses as (x, y, z; w, x, y, z), pointers as ptr or null, lists as
//   [n] with their size, records as {}. SetCollisionColoring prints its three flags.
// - Count-only mode keeps no log lines, only the number of calls per operation (for long
//   runs); Count works in both modes.
// - Scripted answers are queued per operation and taken one per call; an operation whose
//   queue is empty answers the type's default (0, false, empty, the identity pose). An
//   operation with out-arguments takes a std::tuple of the out-arguments' types, in their
//   order (GetTargetBoundingBox: two std::array<float, 3>); one that returns a value and
//   fills out-arguments takes both: Answer for the result, AnswerOutputs for the outputs.
// - Scripted throws: ThrowOn(name, k, thrower) runs thrower inside the k-th call of name
//   (counted from construction, 1-based; 0 means every call), after the call was logged.
// - Draw runs the scripted drawer when one is set (it receives the renderer and answers),
//   else answers false.
// - Resettables and move-finished handlers are kept as the real engine keeps them:
//   ResetSimulation calls Reset on every resettable, and destroying the engine detaches every
//   object still registered.
// - GetColorScale and GetChunkSet return recording objects whose calls are logged as
//   "ColorScale.AddColor(...)" and "ChunkSet.SetChunkVisible(...)" in the same log.
// - The observer, when set, is called with every call's name after it was logged (before a
//   scripted throw): tests use it to act in the middle of a sequence.
#include <any>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/api/hbMotraxCalvex.h"

namespace CalvexTesting {

// The printed form of one argument (see above).
std::string FormatArgument(int32_t value);
// Needed beside the int32_t form: without it a bool would match the catch-all template below
// exactly and print as {}.
std::string FormatArgument(bool value);
// Kept apart from double because the shortest form depends on the type: 0.1f prints as 0.1, but
// widened to double first it would come out as 0.10000000149011612.
std::string FormatArgument(float value);
std::string FormatArgument(double value);
// The wide text ends up as UTF-8 in the log, so é takes the two bytes c3 a9.
std::string FormatArgument(const misc::hbString& value);
std::string FormatArgument(const hbkPoint3f& value);
std::string FormatArgument(const hbkMovePose& value);
std::string FormatArgument(const void* value);
// Catches typed pointers, which would otherwise prefer the catch-all to a conversion to const
// void*. The cast selects the plain const void* overload, since a non-template wins over a
// template on an equal match, so this does not call itself.
template <class T>
std::string FormatArgument(T* value) {
    return FormatArgument(static_cast<const void*>(value));
}
// Only the size is printed, so two lists of equal length but different contents give the same log
// line.
template <class T>
std::string FormatArgument(const std::vector<T>& value) {
    return "[" + std::to_string(value.size()) + "]";
}
template <class T>
std::string FormatArgument(const misc::hbAutoPointer<T>& value) {
    return value ? "ptr" : "null";
}
// Takes every type without a closer overload. An exact match here beats a conversion, so an enum,
// an unsigned integer or a class derived from a printable one also prints as {}. A new overload
// should be declared above RecordingEngine, or Enter may not find it and will silently fall back
// to this one.
template <class T>
std::string FormatArgument(const T&) {
    return "{}";
}

// The log, counters and queues are plain containers without a lock among the members, so a test
// that uses several threads has to serialise its calls itself.
class RecordingEngine : public hbMotraxCalvex {
public:
    using Thrower = std::function<void()>;
    using Drawer = std::function<bool(CalvexUtil::hbkAbstractRendererBase*)>;
    using Observer = std::function<void(const std::string& name)>;

    RecordingEngine();
    // Defined out of line, like the constructor, because the two sub-object classes are only
    // declared here and unique_ptr needs the complete type to delete them.
    ~RecordingEngine() override;
    // Registered objects keep a pointer to their engine, so its address must not change. Deleting
    // the copy also leaves the class without a move.
    RecordingEngine(const RecordingEngine&) = delete;
    RecordingEngine& operator=(const RecordingEngine&) = delete;

    // Refers to the live log: a later logged call can invalidate iterators and element references,
    // so copy the vector to keep a snapshot.
    const std::vector<std::string>& GetCalls() const { return m_calls; }
    // The log lines whose operation is one of names, in order.
    std::vector<std::string> GetCalls(const std::vector<std::string>& names) const;
    // Drops the lines only. Counts go on, so after three SetMoveNumber calls and a clear, Count
    // still gives 3 and the next call is number 4 for ThrowOn.
    void ClearCalls() { m_calls.clear(); }
    // Can be switched in the middle of a run; lines already logged stay.
    void SetCountOnly(bool countOnly) { m_countOnly = countOnly; }
    // Calls of the operation since construction.
    int Count(const std::string& name) const;

    // T is deduced from the argument and must be exactly the operation's return type, as the
    // stored value is later taken out without conversion. GetPrecision needs 0.25f; a plain 0.25
    // is stored as a double and fails with std::bad_any_cast when the call takes it, not here. The
    // type must also be copyable for std::any. A misspelled name raises no error, its entry just
    // stays queued.
    template <class T>
    void Answer(const std::string& name, T value) {
        m_answers[name].push_back(std::any(std::move(value)));
    }
    // One call here queues the outputs of one engine call as a single tuple, so outputs cannot be
    // scripted one at a time. The exact-type rule of Answer holds for each element.
    template <class... T>
    void AnswerOutputs(const std::string& name, T... values) {
        m_outputs[name].push_back(std::any(std::tuple<T...>(std::move(values)...)));
    }
    // Several throwers can be registered for one name, each with its own call number. The number
    // refers to the running count, so calls made before this registration are included.
    void ThrowOn(const std::string& name, int callNumber, Thrower thrower);
    // An empty function removes the drawer again, which brings back the false answer.
    void SetDrawer(Drawer drawer) { m_drawer = std::move(drawer); }
    // An observer that calls the engine is itself notified of that call, so it needs its own guard
    // against endless recursion.
    void SetObserver(Observer observer) { m_observer = std::move(observer); }

    const std::vector<CalvexUtil::hbkResettable*>& GetResettables() const { return m_resettables; }
    const std::vector<CalvexUtil::hbkMoveFinishedHandler*>& GetMoveFinishedHandlers() const {
        return m_moveFinishedHandlers;
    }

    // ---- hbMotraxCalvex ----
    void OnDocumentOpened() override;
    void ResetSimulation() override;
    void SetPrecision(float precision) override;
    float GetPrecision() override;
    void SetDataModel(int32_t dataModel) override;
    int32_t GetDataModel() override;
    void SetWorkpieceColor(float red, float green, float blue, float alpha) override;
    void GetWorkpieceColor(float& red, float& green, float& blue, float& alpha) override;
    void SetBoxStock(const hbkPoint3f& min, const hbkPoint3f& max, const hbkPoint3f& additiveCorner1, const hbkPoint3f& additiveCorner2) override;
    void SetCylinderStock(float size1, float size2, const hbkPoint3f& basePoint, const hbkPoint3f& axis, const hbkPoint3f& additiveCorner1, const hbkPoint3f& additiveCorner2) override;
    void SetContourStock(const cadcam::hb2dContour<float>& profile, int32_t axisIndex, const hbkPoint3f& additiveCorner1, const hbkPoint3f& additiveCorner2) override;
    void SetMeshStock(const hbkMeshPointer& mesh, float noValue, const hbkPoint3f& additiveCorner1, const hbkPoint3f& additiveCorner2) override;
    void CombineWithMesh(const hbkMeshPointer& mesh, int32_t mode) override;
    void SubtractMesh(const hbkMeshPointer& mesh, int32_t mode) override;
    bool HasWorkpiece() override;
    void GetStockBoundingBox(hbkPoint3f& min, hbkPoint3f& max) override;
    void GetTargetBoundingBox(float* lower, float* upper) override;
    // Both points are const, so they are inputs and cannot carry scripted outputs, unlike those of
    // the two operations above.
    void GetBoundingBox(const hbkPoint3f& lower, const hbkPoint3f& upper) override;
    void LoadSimulation(const misc::hbString& path) override;
    void LoadWorkpiece(const misc::hbString& path) override;
    void SaveSimulation(const misc::hbString& path) override;
    void SaveSimulationExtra(const misc::hbString& path) override;
    void InvalidateWorkpiece() override;
    bool CanSimulate() override;
    void SetTargetMesh(const hbkMeshPointer& mesh, bool tryPullDownOpenBorders) override;
    void SetTargetMeshes(const std::vector<CalvexUtil::hbNCTargetRecord>& targets, bool tryPullDownOpenBorders) override;
    int32_t HasTarget() override;
    // Result and part come from separate queues: scripting the part alone fills it but still
    // answers false.
    bool GetTargetPart(hbkMeshPointer& part, int32_t index) override;
    void SetTargetOffset(float offset) override;
    float GetTargetOffset() override;
    void SetGougeThreshold(float threshold, int32_t targetId) override;
    void SetExcessThreshold(float threshold, int32_t targetId) override;
    float GetGougeThreshold(int32_t targetId) override;
    float GetExcessThreshold(int32_t targetId) override;
    // One object serves every kind, and its own log lines do not name the kind; only the
    // GetColorScale(kind) line before them does. The reference is valid as long as the engine
    // lives.
    ColorScale& GetColorScale(int32_t kind) override;
    void GetDeviationRange(int32_t kind, float& min, float& max) override;
    void SetGougeLabelColors(const hbkColorRGBA& text, const hbkColorRGBA& background) override;
    void SetExcessLabelColors(const hbkColorRGBA& text, const hbkColorRGBA& background) override;
    void SetLabelLayout(const hbkLabelLayout& layout) override;
    void SetLabelTexts(const hbkLabelTexts& texts) override;
    void SetShowColorEdges(const EdgeDisplayRecord& edges) override;
    void GetEdgeParameters(EdgeDisplayRecord& edges) override;
    // The pointer must address three readable bools, because the values are printed and not the
    // ptr that other pointers give.
    void SetCollisionColoring(const bool* flags) override;
    void SetTextureDefinition(const hbkTextureDefinition& texture) override;
    std::vector<hbkDeviationRecord> GetGougeRecords() override;
    std::vector<hbkDeviationRecord> GetExcessRecords() override;
    // Only info is an output, although it stands between two inputs, so its scripted tuple has a
    // single element.
    bool GetPickedPointInfo(const hbkPoint3f& picked, hbkPickedPointInfo& info, float distanceLimit) override;
    void SetMoveTool(const std::vector<hbkMoveTool>& tools) override;
    void SetToolPartColors(const hbkColorRGB& flute, const hbkColorRGB& shaft, const hbkColorRGB& arbor, const hbkColorRGB& holder, float alpha) override;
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
    void SimulateArcMove(const hbkMovePose& start, const hbkMovePose& end, const hbkPoint3f& centre, const hbkPoint3f& axis) override;
    void SimulateArcSweepMove(const hbkMovePose& start, float sweep, const hbkPoint3f& centre, const hbkPoint3f& axis, float heightChange, float radiusChange) override;
    void SimulateThreadMove(const hbkMovePose& start, const hbkMovePose& end, float pitch, float offset, bool withoutSpindleAngles) override;
    void Simulate5AxisMove(const hbkMovePose& start, const hbkMovePose& end) override;
    int32_t AddMovingCollisionMesh(const hbkMeshPointer& mesh, float safetyDistance, const hbkMovePose& pose) override;
    void MoveCollisionMesh(int32_t handle, const hbkMovePose& end) override;
    void FlushMoves() override;
    void SetToolOrientation(const std::vector<hbkMovePose>& poses) override;
    void StopSimulation() override;
    void FinishSimulation() override;
    void GetCrashRecords(std::vector<hbkCrashRecord>& records) override;
    void SetChunkCollisionCheck(bool check) override;
    void GetChunkCollisions(std::vector<hbkChunkCollisionRecord>& records) override;
    void SetEngagementOutputPrecision(float precision, float second, float third) override;
    // All three outputs travel in one tuple: a float followed by two hbkEngagementSlices.
    void GetCutInfo(float& volume, hbkEngagementSlices& hSlices, hbkEngagementSlices& rSlices) override;
    float GetCutDepth() override;
    float GetEngagementSliceWidth() override;
    void GetActiveTool(hbkToolPointer& tool) override;
    hbkMovePose GetActiveToolPose() override;
    bool CanSetStock(const hbkPoint3f& first, const hbkPoint3f& second) override;
    void SimulateMotion(const hbkMotionTable& motion, const hbkMotionOptions& options, hbkMotionResult& result) override;
    bool Draw(CalvexUtil::hbkAbstractRendererBase* renderer) override;
    void UpdateDisplay() override;
    void SetVSync(bool on) override;
    // The flag comes back through the argument, so it is scripted with AnswerOutputs; a value
    // queued with Answer would not be taken.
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
    misc::hbAutoPointer<hbkPolyLineTree> GetPolyLineTree(const hbkPoint3f& normal, const std::vector<float>& shifts) override;
    void GetPolyLineTreeNode(const hbkPoint3f& normal, float shift, const hbkPolyLineGroup& group, hbkPoint3f& a, float& t) override;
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
    float GetInitialVolume() override;
    float GetCurrentVolume() override;
    int32_t GetDrawnTriangles() override;
    hbkMeshPointer SaveStockMeshSTL(const misc::hbString& path, float tolerance) override;
    misc::hbAutoPointer<std::vector<cadcam::hb2dPolyLine<float>>> GetRotationalProfile(float value) override;
    misc::hbAutoPointer<std::vector<cadcam::hb2dContour<float>>> GetInterpolatedRotationalProfile(float tolerance) override;
    void CompareWithStock(bool& equal, const misc::hbString& path, const hbkTestSettings& settings, bool report) override;
    void SetMeshQuality(int32_t quality, int32_t level) override;
    int32_t GetMeshQuality() override;
    void SetMeshExportQuality(int32_t quality) override;
    int32_t GetMeshExportQuality() override;
    void SetMemoryLoad(float load) override;
    float GetMemoryLoad() override;
    void SetParameterRecordA(const ParameterRecord& record) override;
    void SetParameterRecordB(const ParameterRecord& record) override;
    void SetRefineNotifier(const misc::hbAutoPointer<CalvexUtil::RefineNotifier>& notifier) override;
    void Refine(const CalvexUtil::RefineLayout& layout) override;
    void StartRefine(const CalvexUtil::RefineLayout& layout, int32_t intervalMs) override;
    void StopRefine() override;
    void StartAutoRefine(int32_t intervalMs, const CalvexUtil::RefineLayout& layout) override;
    void StopAutoRefine() override;
    bool IsAutoRefineRunning() override;
    void UpdateAutoRefineLayout(const CalvexUtil::RefineLayout& layout) override;
    bool IsRecording() override;
    void StartRecording() override;
    void StopRecording() override;
    void OpenRecordPlayer(const misc::hbString& path) override;
    misc::hbString PlayNextRecord() override;
    // Keeps the bare pointer without owning it. The object must be removed before it dies if the
    // engine outlives it, or ResetSimulation would call Reset on a destroyed object.
    void AddResettable(CalvexUtil::hbkResettable* resettable) override;
    void RemoveResettable(CalvexUtil::hbkResettable* resettable) override;
    void AddMoveFinishedHandler(CalvexUtil::hbkMoveFinishedHandler* handler) override;
    void RemoveMoveFinishedHandler(CalvexUtil::hbkMoveFinishedHandler* handler) override;

    // Logs a call of an operation of the engine's sub-objects (ColorScale, ChunkSet).
    template <class... A>
    void Enter(const std::string& name, const A&... args) {
        // Stays empty in count-only mode, which saves the formatting work on long runs. Log is
        // still called, so the call is counted there too.
        std::string line;
        if (!m_countOnly) {
            line = name + "(";
            // The comma fold runs left to right and puts a separator before each argument except
            // the first: arguments -0.5 and 1 give "-0.5", then ", 1". With no arguments the fold
            // does nothing and the line ends as "Name()".
            bool first = true;
            ((line += (first ? "" : ", ") + FormatArgument(args), first = false), ...);
            line += ")";
        }
        Log(name, std::move(line));
    }

private:
    class RecordingColorScale;
    class RecordingChunkSet;

    // Gets the bare name beside the line because counts, throws and the observer work by name,
    // while only the stored line carries arguments.
    void Log(const std::string& name, std::string line);

    // Takes the oldest queued result of name. A queue emptied earlier stays in the map, so both a
    // missing and an empty queue have to lead to the default R(). With 0.25f and 0.5f queued,
    // three calls give 0.25, 0.5 and 0.
    template <class R>
    R Answer(const std::string& name) {
        auto found = m_answers.find(name);
        if (found == m_answers.end() || found->second.empty())
            return R();
        // Moved out before the pop destroys the element. The entry is gone even if the cast below
        // then throws for a wrong type.
        std::any answer = std::move(found->second.front());
        found->second.pop_front();
        return std::any_cast<R>(std::move(answer));
    }
    // T is deduced from the caller's variables, so their types and order must equal those given to
    // AnswerOutputs. With nothing queued the variables keep their values; there is no default as
    // there is for results.
    template <class... T>
    void FillOutputs(const std::string& name, T&... outputs) {
        auto found = m_outputs.find(name);
        if (found == m_outputs.end() || found->second.empty())
            return;
        std::any answer = std::move(found->second.front());
        found->second.pop_front();
        // The cast is checked before anything is assigned, so a wrong type leaves all outputs
        // untouched.
        std::tie(outputs...) = std::any_cast<std::tuple<T...>>(std::move(answer));
    }

    std::vector<std::string> m_calls;
    std::map<std::string, int> m_counts;
    bool m_countOnly = false;
    std::map<std::string, std::deque<std::any>> m_answers;
    // Separate from m_answers because an operation such as PickPoint uses both under the same
    // name.
    std::map<std::string, std::deque<std::any>> m_outputs;
    // Pairs a call number with its thrower; a multimap, as one name may have several.
    std::multimap<std::string, std::pair<int, Thrower>> m_throws;
    Drawer m_drawer;
    Observer m_observer;
    // Not owned. These are the objects to reset on ResetSimulation and to detach on destruction.
    std::vector<CalvexUtil::hbkResettable*> m_resettables;
    std::vector<CalvexUtil::hbkMoveFinishedHandler*> m_moveFinishedHandlers;
    std::unique_ptr<RecordingColorScale> m_colorScale;
    std::unique_ptr<RecordingChunkSet> m_chunkSet;
};

} // namespace CalvexTesting
