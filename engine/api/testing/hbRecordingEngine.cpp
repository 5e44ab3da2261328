/*
 * A stand-alone engine for tests: it keeps a log of the calls made to it and gives back scripted
 * results instead of simulating a stock. Nearly every operation has the same path: Enter takes its
 * name and input arguments, then FillOutputs and Answer supply the output parameters and the
 * return value under that same name. Log counts the call, stores its line, tells the observer and
 * only then runs the throwers set with ThrowOn, so a call that throws is still on record. Setters
 * store nothing that a getter reads back. Real state is kept for the registered resettables and
 * move-finished handlers, which the destructor detaches so that they do not call a freed engine.
 */
#include "engine/api/testing/hbRecordingEngine.h"

#include <charconv>
#include <cstdio>

#include "engine/api/hbkMoveFinishedHandler.h"
#include "engine/api/hbkResettable.h"
#include "foundation/hbTextConversion.h"
#include "nc/hbNCProcessDefinition.h"

namespace CalvexTesting {

namespace {

// Gives the shortest text that reads back as exactly the same value of type T. Keeping float and
// double apart matters: 0.1f gives 0.1, while the same value widened to double would give
// 0.10000000149011612. The shorter of plain and exponent notation wins, plain on a tie: 10000
// stays 10000, but 100000 becomes 1e+05. Expected texts in tests must follow this.
template <class T>
std::string Shortest(T value) {
    // The shortest form of a double needs at most 24 characters, so the conversion cannot run out
    // of room and its error code need not be read.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // to_chars writes no terminating zero, so the end of the text has to come from result.ptr.
    return std::string(buffer, result.ptr);
}

} // namespace

std::string FormatArgument(int32_t value) { return std::to_string(value); }
// Without an overload of its own a bool would be promoted to an integer and appear as 1 or 0.
std::string FormatArgument(bool value) { return value ? "true" : "false"; }
std::string FormatArgument(float value) { return Shortest(value); }
std::string FormatArgument(double value) { return Shortest(value); }
// The quotes make an empty text visible in a line. Quote marks inside the text are written as they
// are.
std::string FormatArgument(const misc::hbString& value) { return "\"" + misc::WideToNarrow(value.GetText()) + "\""; }
// Gives for example (1, 2.5, 0). A negative zero keeps its sign and is written -0, so it differs
// in text from 0 although the two compare equal as numbers.
std::string FormatArgument(const hbkPoint3f& value) {
    return "(" + Shortest(value.x) + ", " + Shortest(value.y) + ", " + Shortest(value.z) + ")";
}
// The semicolon parts the three position values from the four orientation values, as in (0, 0, 10;
// 0, 0, 0, 1).
std::string FormatArgument(const hbkMovePose& value) {
    return "(" + Shortest(value.position[0]) + ", " + Shortest(value.position[1]) + ", " +
           Shortest(value.position[2]) + "; " + Shortest(value.orientation[0]) + ", " +
           Shortest(value.orientation[1]) + ", " + Shortest(value.orientation[2]) + ", " +
           Shortest(value.orientation[3]) + ")";
}
// Writes no address, since that would change from run to run and spoil a comparison of texts.
// Object pointers of other types land here too, because C++ prefers the conversion to a void
// pointer over the one to bool.
std::string FormatArgument(const void* value) { return value ? "ptr" : "null"; }

// Sends its calls to the engine's Enter under names with the prefix ColorScale, so they stand in
// one sequence with the engine's own calls. It does not know for which kind it was fetched; only
// the GetColorScale call before it tells that.
class RecordingEngine::RecordingColorScale final : public hbMotraxCalvex::ColorScale {
public:
    explicit RecordingColorScale(RecordingEngine& engine) : m_engine(engine) {}
    void Clear() override { m_engine.Enter("ColorScale.Clear"); }
    void AddColor(float value, float red, float green, float blue) override {
        m_engine.Enter("ColorScale.AddColor", value, red, green, blue);
    }

private:
    RecordingEngine& m_engine;
};

// The counterpart for chunks: calls go to the engine under names with the prefix ChunkSet, and
// volumes are scripted on the engine under that full name. Hiding a chunk here has no effect on
// later answers.
class RecordingEngine::RecordingChunkSet final : public hbMotraxCalvex::ChunkSet {
public:
    explicit RecordingChunkSet(RecordingEngine& engine) : m_engine(engine) {}
    float GetChunkVolume(int32_t chunkId) override {
        m_engine.Enter("ChunkSet.GetChunkVolume", chunkId);
        // Answer gets the name without the chunk id, so the id can be checked in the log but does
        // not select the volume.
        return m_engine.Answer<float>("ChunkSet.GetChunkVolume");
    }
    void SetChunkVisible(int32_t chunkId, bool visible) override {
        m_engine.Enter("ChunkSet.SetChunkVisible", chunkId, visible);
    }

private:
    RecordingEngine& m_engine;
};

// Both helpers receive the engine while it is still being constructed. Their constructors may only
// store the reference; a call to Enter from there could use engine members that do not exist yet.
RecordingEngine::RecordingEngine()
    : m_colorScale(std::make_unique<RecordingColorScale>(*this)),
      m_chunkSet(std::make_unique<RecordingChunkSet>(*this)) {}

// Detaches the resettables first and then the handlers, each list from its newest entry to its
// oldest. The members are still alive while this body runs, so the Remove operations that Detach
// calls work and go through Enter as usual.
RecordingEngine::~RecordingEngine() {
    // Detach may call RemoveResettable and RemoveMoveFinishedHandler, which edit the lists.
    while (!m_resettables.empty()) {
        CalvexUtil::hbkResettable* resettable = m_resettables.back();
        // The entry leaves the list before Detach runs, so the loop gets shorter even if Detach
        // throws. With A and B registered, B is popped, its Detach calls RemoveResettable, which
        // finds no B and changes nothing, and A follows.
        m_resettables.pop_back();
        // A destructor must not let an exception out, as that would end the program. One can arise
        // here, for instance from a thrower set for RemoveResettable, so it is reported and the
        // remaining objects are still detached.
        try {
            resettable->Detach();
        } catch (...) {
            std::fputs("RecordingEngine: detaching a resettable failed\n", stderr);
        }
    }
    // Emptiness is tested anew on each round, because detaching an object may remove further
    // handlers from this list.
    while (!m_moveFinishedHandlers.empty()) {
        CalvexUtil::hbkMoveFinishedHandler* handler = m_moveFinishedHandlers.back();
        // Popped before Detach for the same reason as above: an entry left in place by a throwing
        // Detach would keep the loop running for ever.
        m_moveFinishedHandlers.pop_back();
        try {
            handler->Detach();
        } catch (...) {
            std::fputs("RecordingEngine: detaching a move-finished handler failed\n", stderr);
        }
    }
}

// Returns the stored lines whose operation name is one of the given names, in the order of the
// calls and not of the names. Names must match in full, prefix included, as in ColorScale.Clear.
// An empty list selects nothing, and calls logged while m_countOnly was set are absent.
std::vector<std::string> RecordingEngine::GetCalls(const std::vector<std::string>& names) const {
    std::vector<std::string> selected;
    for (const std::string& call : m_calls) {
        // The name ends at the first bracket; later ones belong to arguments such as points. From
        // SetDrawMode(3) this takes SetDrawMode. A line without a bracket is taken whole, since
        // substr accepts npos as its length.
        const std::string name = call.substr(0, call.find('('));
        for (const std::string& wanted : names) {
            if (name == wanted) {
                selected.push_back(call);
                // Stops at the first match so that a name given twice does not select the same
                // call twice.
                break;
            }
        }
    }
    return selected;
}

// Also counts calls that threw and calls whose lines were not stored. It looks the name up with
// find, so asking for an operation that was never called gives 0 and adds no entry.
int RecordingEngine::Count(const std::string& name) const {
    auto found = m_counts.find(name);
    return found == m_counts.end() ? 0 : found->second;
}

// callNumber is compared with the running count of the operation, which starts at 1, and not with
// the calls made after ThrowOn; 0 stands for every call. If Draw has been counted twice already,
// the next Draw is number 3.
void RecordingEngine::ThrowOn(const std::string& name, int callNumber, Thrower thrower) {
    m_throws.emplace(name, std::make_pair(callNumber, std::move(thrower)));
}

// The order of the steps matters: count and line come first, so that the observer and a test that
// catches the exception both find the call recorded. An exception leaves through Enter, so the
// rest of the operation does not run and no list, output or answer is touched.
void RecordingEngine::Log(const std::string& name, std::string line) {
    // A new name starts at 0 in the map, so its first call is number 1. The number is kept in a
    // local because the observer may call the engine again and raise the count.
    const int number = ++m_counts[name];
    if (!m_countOnly)
        m_calls.push_back(std::move(line));
    // Runs before the throwers are looked up, so a ThrowOn made by the observer for this name can
    // already hit the current call. If the observer itself throws, the throwers are not run.
    if (m_observer)
        m_observer(name);
    auto range = m_throws.equal_range(name);
    for (auto it = range.first; it != range.second; ++it) {
        // With one entry for 0 and one for 2, the first call runs one thrower; the second call
        // runs both, unless the first of them throws and ends the loop.
        if (it->second.first == 0 || it->second.first == number) {
            // Called through a copy, so the callable stays alive while it runs even if its entry
            // in m_throws is changed. A thrower that returns normally lets the loop go on to the
            // next entry.
            Thrower thrower = it->second.second;
            thrower();
        }
    }
}

// ---- Operations with behaviour of their own ----

void RecordingEngine::ResetSimulation() {
    Enter("ResetSimulation");
    // Works on a copy because Reset may register or unregister objects, which would invalidate an
    // iteration over the member list. Objects added meanwhile wait for the next reset. Objects
    // removed meanwhile are still called, so a Reset must not free another registered object. An
    // exception from one Reset skips those after it.
    const std::vector<CalvexUtil::hbkResettable*> resettables = m_resettables;
    for (CalvexUtil::hbkResettable* resettable : resettables)
        resettable->Reset();
}

// Both pointers must point to at least three floats; neither is tested for null.
void RecordingEngine::GetTargetBoundingBox(float* lower, float* upper) {
    Enter("GetTargetBoundingBox");
    // The outputs are collected in arrays because the raw pointers carry no length. The arrays
    // start at zero, so elements that FillOutputs leaves alone reach the caller as 0 and replace
    // what was there before.
    std::array<float, 3> low{}, high{};
    FillOutputs("GetTargetBoundingBox", low, high);
    for (int i = 0; i < 3; ++i) {
        lower[i] = low[i];
        upper[i] = high[i];
    }
}

// The same object is returned for every kind, and kind is not checked against a range. The
// reference is good only while the engine lives.
hbMotraxCalvex::ColorScale& RecordingEngine::GetColorScale(int32_t kind) {
    Enter("GetColorScale", kind);
    return *m_colorScale;
}

hbMotraxCalvex::ChunkSet& RecordingEngine::GetChunkSet() {
    Enter("GetChunkSet");
    return *m_chunkSet;
}

// Null is a valid argument with a line of its own. Otherwise flags must point to at least three
// values, which are logged one by one, because the pointer itself would show only as ptr.
void RecordingEngine::SetCollisionColoring(const bool* flags) {
    if (!flags) {
        // The cast selects the formatting for pointers, so the argument is written as null.
        Enter("SetCollisionColoring", static_cast<const void*>(nullptr));
        return;
    }
    Enter("SetCollisionColoring", flags[0], flags[1], flags[2]);
}

// Hands the renderer, null included, to the drawer set by the test and returns its result; without
// a drawer nothing is drawn and the result is false. What the drawer or the renderer throws leaves
// Draw, as the renderer contract allows.
bool RecordingEngine::Draw(CalvexUtil::hbkAbstractRendererBase* renderer) {
    Enter("Draw", renderer);
    return m_drawer ? m_drawer(renderer) : false;
}

// Called from the constructor of hbkResettable, when the derived part does not exist yet, so the
// pointer may be stored but none of its virtual functions called. Enter comes first: if it throws,
// that constructor fails and the list holds no pointer to the failed object.
void RecordingEngine::AddResettable(CalvexUtil::hbkResettable* resettable) {
    Enter("AddResettable", resettable);
    m_resettables.push_back(resettable);
}

void RecordingEngine::RemoveResettable(CalvexUtil::hbkResettable* resettable) {
    Enter("RemoveResettable", resettable);
    // Removes every entry equal to the pointer and does nothing if there is none. The destructor
    // relies on this, as it pops an entry before Detach asks for its removal.
    std::erase(m_resettables, resettable);
}

// The handler must not be null, because the destructor calls Detach through each stored pointer.
// The move operations below do not notify these handlers.
void RecordingEngine::AddMoveFinishedHandler(CalvexUtil::hbkMoveFinishedHandler* handler) {
    Enter("AddMoveFinishedHandler", handler);
    m_moveFinishedHandlers.push_back(handler);
}

void RecordingEngine::RemoveMoveFinishedHandler(CalvexUtil::hbkMoveFinishedHandler* handler) {
    Enter("RemoveMoveFinishedHandler", handler);
    std::erase(m_moveFinishedHandlers, handler);
}

// ---- Logged operations with scripted answers ----

void RecordingEngine::OnDocumentOpened() {
    Enter("OnDocumentOpened");
}

void RecordingEngine::SetPrecision(float precision) {
    Enter("SetPrecision", precision);
}

// Not linked to SetPrecision: the result is the answer scripted under this name, whatever was set
// before. The other pairs of setters and getters below behave alike.
float RecordingEngine::GetPrecision() {
    Enter("GetPrecision");
    return Answer<float>("GetPrecision");
}

void RecordingEngine::SetDataModel(int32_t dataModel) {
    Enter("SetDataModel", dataModel);
}

int32_t RecordingEngine::GetDataModel() {
    Enter("GetDataModel");
    return Answer<int32_t>("GetDataModel");
}

void RecordingEngine::SetWorkpieceColor(float red, float green, float blue, float alpha) {
    Enter("SetWorkpieceColor", red, green, blue, alpha);
}

void RecordingEngine::GetWorkpieceColor(float& red, float& green, float& blue, float& alpha) {
    // Output parameters are left out of the Enter call, because a caller may pass them
    // uninitialised and their values would mean nothing in the log.
    Enter("GetWorkpieceColor");
    FillOutputs("GetWorkpieceColor", red, green, blue, alpha);
}

void RecordingEngine::SetBoxStock(const hbkPoint3f& min, const hbkPoint3f& max, const hbkPoint3f& additiveCorner1, const hbkPoint3f& additiveCorner2) {
    Enter("SetBoxStock", min, max, additiveCorner1, additiveCorner2);
}

void RecordingEngine::SetCylinderStock(float size1, float size2, const hbkPoint3f& basePoint, const hbkPoint3f& axis, const hbkPoint3f& additiveCorner1, const hbkPoint3f& additiveCorner2) {
    Enter("SetCylinderStock", size1, size2, basePoint, axis, additiveCorner1, additiveCorner2);
}

void RecordingEngine::SetContourStock(const cadcam::hb2dContour<float>& profile, int32_t axisIndex, const hbkPoint3f& additiveCorner1, const hbkPoint3f& additiveCorner2) {
    Enter("SetContourStock", profile, axisIndex, additiveCorner1, additiveCorner2);
}

void RecordingEngine::SetMeshStock(const hbkMeshPointer& mesh, float noValue, const hbkPoint3f& additiveCorner1, const hbkPoint3f& additiveCorner2) {
    Enter("SetMeshStock", mesh, noValue, additiveCorner1, additiveCorner2);
}

void RecordingEngine::CombineWithMesh(const hbkMeshPointer& mesh, int32_t mode) {
    Enter("CombineWithMesh", mesh, mode);
}

void RecordingEngine::SubtractMesh(const hbkMeshPointer& mesh, int32_t mode) {
    Enter("SubtractMesh", mesh, mode);
}

bool RecordingEngine::HasWorkpiece() {
    Enter("HasWorkpiece");
    return Answer<bool>("HasWorkpiece");
}

void RecordingEngine::GetStockBoundingBox(hbkPoint3f& min, hbkPoint3f& max) {
    Enter("GetStockBoundingBox");
    FillOutputs("GetStockBoundingBox", min, max);
}

// Unlike the other bounding box operations it returns nothing: both corners are inputs and are
// only logged.
void RecordingEngine::GetBoundingBox(const hbkPoint3f& lower, const hbkPoint3f& upper) {
    Enter("GetBoundingBox", lower, upper);
}

// Opens no file, and neither do the other load and save operations; the path only has to be right
// as text, and a test needs no file on disk.
void RecordingEngine::LoadSimulation(const misc::hbString& path) {
    Enter("LoadSimulation", path);
}

void RecordingEngine::LoadWorkpiece(const misc::hbString& path) {
    Enter("LoadWorkpiece", path);
}

void RecordingEngine::SaveSimulation(const misc::hbString& path) {
    Enter("SaveSimulation", path);
}

void RecordingEngine::SaveSimulationExtra(const misc::hbString& path) {
    Enter("SaveSimulationExtra", path);
}

void RecordingEngine::InvalidateWorkpiece() {
    Enter("InvalidateWorkpiece");
}

bool RecordingEngine::CanSimulate() {
    Enter("CanSimulate");
    return Answer<bool>("CanSimulate");
}

void RecordingEngine::SetTargetMesh(const hbkMeshPointer& mesh, bool tryPullDownOpenBorders) {
    Enter("SetTargetMesh", mesh, tryPullDownOpenBorders);
}

void RecordingEngine::SetTargetMeshes(const std::vector<CalvexUtil::hbNCTargetRecord>& targets, bool tryPullDownOpenBorders) {
    Enter("SetTargetMeshes", targets, tryPullDownOpenBorders);
}

// The result is an int32_t and not a bool, so it has to be scripted and compared as a number.
int32_t RecordingEngine::HasTarget() {
    Enter("HasTarget");
    return Answer<int32_t>("HasTarget");
}

// The mesh and the return value are scripted separately. The output is filled before the answer is
// fetched and regardless of it, so a false result does not mean that part was left alone.
bool RecordingEngine::GetTargetPart(hbkMeshPointer& part, int32_t index) {
    Enter("GetTargetPart", index);
    FillOutputs("GetTargetPart", part);
    return Answer<bool>("GetTargetPart");
}

void RecordingEngine::SetTargetOffset(float offset) {
    Enter("SetTargetOffset", offset);
}

float RecordingEngine::GetTargetOffset() {
    Enter("GetTargetOffset");
    return Answer<float>("GetTargetOffset");
}

void RecordingEngine::SetGougeThreshold(float threshold, int32_t targetId) {
    Enter("SetGougeThreshold", threshold, targetId);
}

void RecordingEngine::SetExcessThreshold(float threshold, int32_t targetId) {
    Enter("SetExcessThreshold", threshold, targetId);
}

// The target id is logged but not passed to Answer, so thresholds of different targets come from
// the same script. The same holds for the excess threshold.
float RecordingEngine::GetGougeThreshold(int32_t targetId) {
    Enter("GetGougeThreshold", targetId);
    return Answer<float>("GetGougeThreshold");
}

float RecordingEngine::GetExcessThreshold(int32_t targetId) {
    Enter("GetExcessThreshold", targetId);
    return Answer<float>("GetExcessThreshold");
}

void RecordingEngine::GetDeviationRange(int32_t kind, float& min, float& max) {
    Enter("GetDeviationRange", kind);
    FillOutputs("GetDeviationRange", min, max);
}

void RecordingEngine::SetGougeLabelColors(const hbkColorRGBA& text, const hbkColorRGBA& background) {
    Enter("SetGougeLabelColors", text, background);
}

void RecordingEngine::SetExcessLabelColors(const hbkColorRGBA& text, const hbkColorRGBA& background) {
    Enter("SetExcessLabelColors", text, background);
}

void RecordingEngine::SetLabelLayout(const hbkLabelLayout& layout) {
    Enter("SetLabelLayout", layout);
}

void RecordingEngine::SetLabelTexts(const hbkLabelTexts& texts) {
    Enter("SetLabelTexts", texts);
}

void RecordingEngine::SetShowColorEdges(const EdgeDisplayRecord& edges) {
    Enter("SetShowColorEdges", edges);
}

void RecordingEngine::GetEdgeParameters(EdgeDisplayRecord& edges) {
    Enter("GetEdgeParameters");
    FillOutputs("GetEdgeParameters", edges);
}

void RecordingEngine::SetTextureDefinition(const hbkTextureDefinition& texture) {
    Enter("SetTextureDefinition", texture);
}

std::vector<hbkDeviationRecord> RecordingEngine::GetGougeRecords() {
    Enter("GetGougeRecords");
    return Answer<std::vector<hbkDeviationRecord>>("GetGougeRecords");
}

std::vector<hbkDeviationRecord> RecordingEngine::GetExcessRecords() {
    Enter("GetExcessRecords");
    return Answer<std::vector<hbkDeviationRecord>>("GetExcessRecords");
}

bool RecordingEngine::GetPickedPointInfo(const hbkPoint3f& picked, hbkPickedPointInfo& info, float distanceLimit) {
    // info stands between the two inputs in the signature but is an output, so the logged
    // arguments are picked and distanceLimit only.
    Enter("GetPickedPointInfo", picked, distanceLimit);
    FillOutputs("GetPickedPointInfo", info);
    return Answer<bool>("GetPickedPointInfo");
}

void RecordingEngine::SetMoveTool(const std::vector<hbkMoveTool>& tools) {
    Enter("SetMoveTool", tools);
}

void RecordingEngine::SetToolPartColors(const hbkColorRGB& flute, const hbkColorRGB& shaft, const hbkColorRGB& arbor, const hbkColorRGB& holder, float alpha) {
    Enter("SetToolPartColors", flute, shaft, arbor, holder, alpha);
}

// The record is an output here although callers prepare it before reading; what it holds on entry
// is not logged. The counterpart AddMaterial logs the whole record that the caller writes back.
void RecordingEngine::GetAddMaterial(ToolBehaviourRecord& record, int32_t tool) {
    Enter("GetAddMaterial", tool);
    FillOutputs("GetAddMaterial", record);
}

void RecordingEngine::AddMaterial(const ToolBehaviourRecord& record, int32_t tool) {
    Enter("AddMaterial", record, tool);
}

void RecordingEngine::SetRapidMove(bool rapid) {
    Enter("SetRapidMove", rapid);
}

void RecordingEngine::SetToleranceA(float tolerance) {
    Enter("SetToleranceA", tolerance);
}

void RecordingEngine::SetToleranceB(float tolerance) {
    Enter("SetToleranceB", tolerance);
}

void RecordingEngine::SetToleranceC(float tolerance) {
    Enter("SetToleranceC", tolerance);
}

void RecordingEngine::SetToleranceD(float tolerance) {
    Enter("SetToleranceD", tolerance);
}

void RecordingEngine::SetToleranceE(float tolerance) {
    Enter("SetToleranceE", tolerance);
}

void RecordingEngine::SetToleranceF(float tolerance) {
    Enter("SetToleranceF", tolerance);
}

float RecordingEngine::GetToleranceA() {
    Enter("GetToleranceA");
    return Answer<float>("GetToleranceA");
}

float RecordingEngine::GetToleranceB() {
    Enter("GetToleranceB");
    return Answer<float>("GetToleranceB");
}

float RecordingEngine::GetToleranceC() {
    Enter("GetToleranceC");
    return Answer<float>("GetToleranceC");
}

float RecordingEngine::GetToleranceD() {
    Enter("GetToleranceD");
    return Answer<float>("GetToleranceD");
}

float RecordingEngine::GetToleranceE() {
    Enter("GetToleranceE");
    return Answer<float>("GetToleranceE");
}

float RecordingEngine::GetToleranceF() {
    Enter("GetToleranceF");
    return Answer<float>("GetToleranceF");
}

void RecordingEngine::SetTurningSpindleMode(int32_t mode) {
    Enter("SetTurningSpindleMode", mode);
}

int32_t RecordingEngine::GetTurningSpindleMode() {
    Enter("GetTurningSpindleMode");
    return Answer<int32_t>("GetTurningSpindleMode");
}

void RecordingEngine::SetTurningRotaryAxis(int32_t axis) {
    Enter("SetTurningRotaryAxis", axis);
}

void RecordingEngine::SetWirePlanes(const hbkPoint3f& normal, float position1, float position2) {
    Enter("SetWirePlanes", normal, position1, position2);
}

void RecordingEngine::SetCutParameter(float tolerance) {
    Enter("SetCutParameter", tolerance);
}

void RecordingEngine::SetMoveFlag(int32_t flag) {
    Enter("SetMoveFlag", flag);
}

// The number arrives as a float, which holds whole numbers exactly only up to 16777216; beyond
// that, neighbouring move numbers can become equal.
void RecordingEngine::SetMoveNumber(float moveNumber) {
    Enter("SetMoveNumber", moveNumber);
}

// Neither this nor the other move operations change a stock or remember a pose. The start of a
// move is not compared with the end of the one before, so a test has to check that moves join up.
void RecordingEngine::SimulateLinearMove(const hbkMovePose& start, const hbkMovePose& end) {
    Enter("SimulateLinearMove", start, end);
}

void RecordingEngine::SimulateArcMove(const hbkMovePose& start, const hbkMovePose& end, const hbkPoint3f& centre, const hbkPoint3f& axis) {
    Enter("SimulateArcMove", start, end, centre, axis);
}

void RecordingEngine::SimulateArcSweepMove(const hbkMovePose& start, float sweep, const hbkPoint3f& centre, const hbkPoint3f& axis, float heightChange, float radiusChange) {
    Enter("SimulateArcSweepMove", start, sweep, centre, axis, heightChange, radiusChange);
}

void RecordingEngine::SimulateThreadMove(const hbkMovePose& start, const hbkMovePose& end, float pitch, float offset, bool withoutSpindleAngles) {
    Enter("SimulateThreadMove", start, end, pitch, offset, withoutSpindleAngles);
}

void RecordingEngine::Simulate5AxisMove(const hbkMovePose& start, const hbkMovePose& end) {
    Enter("Simulate5AxisMove", start, end);
}

int32_t RecordingEngine::AddMovingCollisionMesh(const hbkMeshPointer& mesh, float safetyDistance, const hbkMovePose& pose) {
    Enter("AddMovingCollisionMesh", mesh, safetyDistance, pose);
    return Answer<int32_t>("AddMovingCollisionMesh");
}

// The handle is not checked against those returned by AddMovingCollisionMesh; a wrong one shows
// only in the logged argument.
void RecordingEngine::MoveCollisionMesh(int32_t handle, const hbkMovePose& end) {
    Enter("MoveCollisionMesh", handle, end);
}

void RecordingEngine::FlushMoves() {
    Enter("FlushMoves");
}

void RecordingEngine::SetToolOrientation(const std::vector<hbkMovePose>& poses) {
    Enter("SetToolOrientation", poses);
}

void RecordingEngine::StopSimulation() {
    Enter("StopSimulation");
}

void RecordingEngine::FinishSimulation() {
    Enter("FinishSimulation");
}

void RecordingEngine::GetCrashRecords(std::vector<hbkCrashRecord>& records) {
    Enter("GetCrashRecords");
    // The caller's vector is passed on as it is, without being cleared here first.
    FillOutputs("GetCrashRecords", records);
}

void RecordingEngine::SetChunkCollisionCheck(bool check) {
    Enter("SetChunkCollisionCheck", check);
}

void RecordingEngine::GetChunkCollisions(std::vector<hbkChunkCollisionRecord>& records) {
    Enter("GetChunkCollisions");
    FillOutputs("GetChunkCollisions", records);
}

void RecordingEngine::SetEngagementOutputPrecision(float precision, float second, float third) {
    Enter("SetEngagementOutputPrecision", precision, second, third);
}

void RecordingEngine::GetCutInfo(float& volume, hbkEngagementSlices& hSlices, hbkEngagementSlices& rSlices) {
    Enter("GetCutInfo");
    FillOutputs("GetCutInfo", volume, hSlices, rSlices);
}

float RecordingEngine::GetCutDepth() {
    Enter("GetCutDepth");
    return Answer<float>("GetCutDepth");
}

float RecordingEngine::GetEngagementSliceWidth() {
    Enter("GetEngagementSliceWidth");
    return Answer<float>("GetEngagementSliceWidth");
}

void RecordingEngine::GetActiveTool(hbkToolPointer& tool) {
    Enter("GetActiveTool");
    FillOutputs("GetActiveTool", tool);
}

hbkMovePose RecordingEngine::GetActiveToolPose() {
    Enter("GetActiveToolPose");
    return Answer<hbkMovePose>("GetActiveToolPose");
}

bool RecordingEngine::CanSetStock(const hbkPoint3f& first, const hbkPoint3f& second) {
    Enter("CanSetStock", first, second);
    return Answer<bool>("CanSetStock");
}

void RecordingEngine::SimulateMotion(const hbkMotionTable& motion, const hbkMotionOptions& options, hbkMotionResult& result) {
    Enter("SimulateMotion", motion, options);
    FillOutputs("SimulateMotion", result);
}

void RecordingEngine::UpdateDisplay() {
    Enter("UpdateDisplay");
}

void RecordingEngine::SetVSync(bool on) {
    Enter("SetVSync", on);
}

void RecordingEngine::GetVSyncFailed(bool& failed) {
    Enter("GetVSyncFailed");
    FillOutputs("GetVSyncFailed", failed);
}

// The handler is logged but not kept, so no progress is reported to it during later operations.
void RecordingEngine::SetProgressHandler(hbMotraxCalvexProgressHandler* handler) {
    Enter("SetProgressHandler", handler);
}

void RecordingEngine::SetDrawMode(int32_t mode) {
    // The fake library built with HB_FAKE_THROWING_DRAW sets a thrower for this name with call
    // number 0, so there each call leaves with exception 4711 from this line.
    Enter("SetDrawMode", mode);
}

int32_t RecordingEngine::GetDrawMode() {
    Enter("GetDrawMode");
    return Answer<int32_t>("GetDrawMode");
}

void RecordingEngine::SetShowTool(bool show) {
    Enter("SetShowTool", show);
}

void RecordingEngine::SetTargetVisible(bool visible, int32_t targetId) {
    Enter("SetTargetVisible", visible, targetId);
}

void RecordingEngine::SetDrawFlag(bool drawStock) {
    Enter("SetDrawFlag", drawStock);
}

void RecordingEngine::SetReflectionPass(bool normalPass) {
    Enter("SetReflectionPass", normalPass);
}

void RecordingEngine::SetLabelSwitchA(bool on) {
    Enter("SetLabelSwitchA", on);
}

void RecordingEngine::SetLabelSwitchB(bool on) {
    Enter("SetLabelSwitchB", on);
}

void RecordingEngine::GetPrimarySectionPlane(hbkPoint3f& normal, float& shift, bool& enabled) {
    Enter("GetPrimarySectionPlane");
    FillOutputs("GetPrimarySectionPlane", normal, shift, enabled);
}

void RecordingEngine::GetSecondarySectionPlane(hbkPoint3f& normal, float& shift, bool& enabled) {
    Enter("GetSecondarySectionPlane");
    FillOutputs("GetSecondarySectionPlane", normal, shift, enabled);
}

// Does not change what GetPrimarySectionPlane delivers. Code that sets a plane and reads it back
// gets the scripted plane, so the script has to be changed along with it.
void RecordingEngine::SetPrimarySectionPlane(const hbkPoint3f& normal, float shift, bool enabled) {
    Enter("SetPrimarySectionPlane", normal, shift, enabled);
}

void RecordingEngine::SetSecondarySectionPlane(const hbkPoint3f& normal, float shift, bool enabled) {
    Enter("SetSecondarySectionPlane", normal, shift, enabled);
}

void RecordingEngine::GetSectionRecord(float& red, float& green, float& blue, float& alpha, bool& fill, bool& halfspaces) {
    Enter("GetSectionRecord");
    FillOutputs("GetSectionRecord", red, green, blue, alpha, fill, halfspaces);
}

void RecordingEngine::SetSectionRecord(float red, float green, float blue, float alpha, bool fill, bool halfspaces) {
    Enter("SetSectionRecord", red, green, blue, alpha, fill, halfspaces);
}

// One call carries the whole list of shifts and is logged once; the tree is scripted for the call
// and not worked out from normal or shifts.
misc::hbAutoPointer<hbkPolyLineTree> RecordingEngine::GetPolyLineTree(const hbkPoint3f& normal, const std::vector<float>& shifts) {
    Enter("GetPolyLineTree", normal, shifts);
    return Answer<misc::hbAutoPointer<hbkPolyLineTree>>("GetPolyLineTree");
}

void RecordingEngine::GetPolyLineTreeNode(const hbkPoint3f& normal, float shift, const hbkPolyLineGroup& group, hbkPoint3f& a, float& t) {
    Enter("GetPolyLineTreeNode", normal, shift, group);
    FillOutputs("GetPolyLineTreeNode", a, t);
}

void RecordingEngine::SetSelectionMode(int32_t mode) {
    Enter("SetSelectionMode", mode);
}

int32_t RecordingEngine::GetSelectionMode() {
    Enter("GetSelectionMode");
    return Answer<int32_t>("GetSelectionMode");
}

void RecordingEngine::ClearSelection() {
    Enter("ClearSelection");
}

void RecordingEngine::ZoomToFit() {
    Enter("ZoomToFit");
}

void RecordingEngine::SetZoomBox(const hbkPoint3f& min, const hbkPoint3f& max) {
    Enter("SetZoomBox", min, max);
}

bool RecordingEngine::PickPoint(int32_t x, int32_t y, hbkPoint3f& position) {
    Enter("PickPoint", x, y);
    FillOutputs("PickPoint", position);
    return Answer<bool>("PickPoint");
}

// A test of a missed pick has to script the false result itself; coordinates are logged without
// any check against a window size.
bool RecordingEngine::PickChunk(int32_t x, int32_t y, int32_t& chunkId) {
    Enter("PickChunk", x, y);
    FillOutputs("PickChunk", chunkId);
    return Answer<bool>("PickChunk");
}

int32_t RecordingEngine::GetNumberOfChunks() {
    Enter("GetNumberOfChunks");
    return Answer<int32_t>("GetNumberOfChunks");
}

bool RecordingEngine::GetChunkIds(std::vector<int32_t>& chunkIds) {
    Enter("GetChunkIds");
    FillOutputs("GetChunkIds", chunkIds);
    return Answer<bool>("GetChunkIds");
}

// The other engine is only an argument in the log. Nothing is called on it, so if it is a
// recording engine too, its own log shows no trace of the split. MergeChunks works in the same
// way.
void RecordingEngine::SplitOffChunk(const std::vector<int32_t>& chunkIds, hbMotraxCalvex* other) {
    Enter("SplitOffChunk", chunkIds, other);
}

void RecordingEngine::MergeChunks(hbMotraxCalvex* other) {
    Enter("MergeChunks", other);
}

// The pointer is logged and not stored, so the engine does not keep the handler alive and
// ClearChunkDetectionHandler has nothing to release.
void RecordingEngine::SetChunkDetectionHandler(const misc::hbAutoPointer<CalvexUtil::hbkChunkDetectionHandler>& handler) {
    Enter("SetChunkDetectionHandler", handler);
}

void RecordingEngine::ClearChunkDetectionHandler() {
    Enter("ClearChunkDetectionHandler");
}

float RecordingEngine::GetInitialVolume() {
    Enter("GetInitialVolume");
    return Answer<float>("GetInitialVolume");
}

float RecordingEngine::GetCurrentVolume() {
    Enter("GetCurrentVolume");
    return Answer<float>("GetCurrentVolume");
}

int32_t RecordingEngine::GetDrawnTriangles() {
    Enter("GetDrawnTriangles");
    return Answer<int32_t>("GetDrawnTriangles");
}

// Writes no STL file; code that goes on to read the file at path needs one supplied by the test.
hbkMeshPointer RecordingEngine::SaveStockMeshSTL(const misc::hbString& path, float tolerance) {
    Enter("SaveStockMeshSTL", path, tolerance);
    return Answer<hbkMeshPointer>("SaveStockMeshSTL");
}

misc::hbAutoPointer<std::vector<cadcam::hb2dPolyLine<float>>> RecordingEngine::GetRotationalProfile(float value) {
    Enter("GetRotationalProfile", value);
    return Answer<misc::hbAutoPointer<std::vector<cadcam::hb2dPolyLine<float>>>>("GetRotationalProfile");
}

misc::hbAutoPointer<std::vector<cadcam::hb2dContour<float>>> RecordingEngine::GetInterpolatedRotationalProfile(float tolerance) {
    Enter("GetInterpolatedRotationalProfile", tolerance);
    return Answer<misc::hbAutoPointer<std::vector<cadcam::hb2dContour<float>>>>("GetInterpolatedRotationalProfile");
}

void RecordingEngine::CompareWithStock(bool& equal, const misc::hbString& path, const hbkTestSettings& settings, bool report) {
    // equal is the first parameter but an output, so the logged arguments begin with path.
    Enter("CompareWithStock", path, settings, report);
    FillOutputs("CompareWithStock", equal);
}

void RecordingEngine::SetMeshQuality(int32_t quality, int32_t level) {
    Enter("SetMeshQuality", quality, level);
}

int32_t RecordingEngine::GetMeshQuality() {
    Enter("GetMeshQuality");
    return Answer<int32_t>("GetMeshQuality");
}

void RecordingEngine::SetMeshExportQuality(int32_t quality) {
    Enter("SetMeshExportQuality", quality);
}

int32_t RecordingEngine::GetMeshExportQuality() {
    Enter("GetMeshExportQuality");
    return Answer<int32_t>("GetMeshExportQuality");
}

void RecordingEngine::SetMemoryLoad(float load) {
    Enter("SetMemoryLoad", load);
}

float RecordingEngine::GetMemoryLoad() {
    Enter("GetMemoryLoad");
    return Answer<float>("GetMemoryLoad");
}

void RecordingEngine::SetParameterRecordA(const ParameterRecord& record) {
    Enter("SetParameterRecordA", record);
}

void RecordingEngine::SetParameterRecordB(const ParameterRecord& record) {
    Enter("SetParameterRecordB", record);
}

void RecordingEngine::SetRefineNotifier(const misc::hbAutoPointer<CalvexUtil::RefineNotifier>& notifier) {
    Enter("SetRefineNotifier", notifier);
}

void RecordingEngine::Refine(const CalvexUtil::RefineLayout& layout) {
    Enter("Refine", layout);
}

// Layout and interval stand in the opposite order to StartAutoRefine, and each logged line follows
// its own signature. No timer or thread is started by either.
void RecordingEngine::StartRefine(const CalvexUtil::RefineLayout& layout, int32_t intervalMs) {
    Enter("StartRefine", layout, intervalMs);
}

void RecordingEngine::StopRefine() {
    Enter("StopRefine");
}

void RecordingEngine::StartAutoRefine(int32_t intervalMs, const CalvexUtil::RefineLayout& layout) {
    Enter("StartAutoRefine", intervalMs, layout);
}

void RecordingEngine::StopAutoRefine() {
    Enter("StopAutoRefine");
}

// Does not follow StartAutoRefine and StopAutoRefine; a test that depends on the running state has
// to script it. IsRecording has the same relation to StartRecording and StopRecording.
bool RecordingEngine::IsAutoRefineRunning() {
    Enter("IsAutoRefineRunning");
    return Answer<bool>("IsAutoRefineRunning");
}

void RecordingEngine::UpdateAutoRefineLayout(const CalvexUtil::RefineLayout& layout) {
    Enter("UpdateAutoRefineLayout", layout);
}

bool RecordingEngine::IsRecording() {
    Enter("IsRecording");
    return Answer<bool>("IsRecording");
}

void RecordingEngine::StartRecording() {
    Enter("StartRecording");
}

void RecordingEngine::StopRecording() {
    Enter("StopRecording");
}

void RecordingEngine::OpenRecordPlayer(const misc::hbString& path) {
    Enter("OpenRecordPlayer", path);
}

// The text comes from the script and not from the file named in OpenRecordPlayer, and no check is
// made that a player was opened before.
misc::hbString RecordingEngine::PlayNextRecord() {
    Enter("PlayNextRecord");
    return Answer<misc::hbString>("PlayNextRecord");
}

} // namespace CalvexTesting
