// The plain settings of the engine: stored as given (after their range check) and returned by
// their getters.
#include <cmath>
#include <string>

#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/calvex/hbkCalvexMessages.h"
#include "engine/hbkNumberText.h"

namespace calvex {

namespace {

// Both overloads feed the error texts: a float goes through NumberText, an int32_t through
// std::to_string, so CheckRange and the setters can write Text(value) for either type.
std::string Text(float value) { return NumberText(value); }
std::string Text(int32_t value) { return std::to_string(value); }

// Both ends belong to the range. With lowest 1 and highest 3, a value of 4 gives "the data model 4
// is not in 1 to 3". The setters call this before they assign, so a refused value leaves the
// setting as it was.
void CheckRange(int32_t value, int32_t lowest, int32_t highest, const char* operation, const char* what) {
    CheckValue(value >= lowest && value <= highest, operation,
               std::string(what) + " " + Text(value) + " is not in " + Text(lowest) + " to " + Text(highest));
}

} // namespace

// Scales the normal to length 1: (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8). It stands
// outside the unnamed namespace because the section outline operations call it too.
hbkPoint3f UnitNormal(const hbkPoint3f& normal, const char* operation) {
    // The squares are summed in float, which limits the usable sizes: a component of 1e20
    // overflows to infinity and one of 1e-23 underflows to 0.
    const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
    // Catches the zero vector, which would divide by 0 below, as well as NaN and infinite
    // components and lengths that overflowed.
    CheckValue(std::isfinite(length) && length > 0, operation,
               "the plane normal (" + Text(normal.x) + ", " + Text(normal.y) + ", " + Text(normal.z) +
                   ") has no direction");
    // Only the normal is scaled; callers keep their shift as given, so it counts as a distance
    // along the unit normal. Normal (0, 0, 2) with shift 10 means the plane z = 10, not z = 5.
    return {normal.x / length, normal.y / length, normal.z / length};
}

void hbkCalvexEngine::SetPrecision(float precision) {
    // The test for finite is needed beside > 0, since positive infinity would pass the comparison
    // alone.
    CheckValue(std::isfinite(precision) && precision > 0, "hbMotraxCalvex::SetPrecision",
               "the precision " + Text(precision) + " is not a positive number");
    m_precision = precision;
}
float hbkCalvexEngine::GetPrecision() { return m_precision; }

void hbkCalvexEngine::SetDataModel(int32_t dataModel) {
    CheckRange(dataModel, 1, 3, "hbMotraxCalvex::SetDataModel", "the data model");
    m_dataModel = dataModel;
}
int32_t hbkCalvexEngine::GetDataModel() { return m_dataModel; }

// The four components are stored without a range check, in the order red, green, blue, alpha that
// GetWorkpieceColor reads back.
void hbkCalvexEngine::SetWorkpieceColor(float red, float green, float blue, float alpha) {
    m_workpieceColor = {red, green, blue, alpha};
}
void hbkCalvexEngine::GetWorkpieceColor(float& red, float& green, float& blue, float& alpha) {
    red = m_workpieceColor[0];
    green = m_workpieceColor[1];
    blue = m_workpieceColor[2];
    alpha = m_workpieceColor[3];
}

void hbkCalvexEngine::SetDrawMode(int32_t mode) {
    CheckRange(mode, 0, 14, "hbMotraxCalvex::SetDrawMode", "the draw mode");
    m_drawMode = mode;
}
int32_t hbkCalvexEngine::GetDrawMode() { return m_drawMode; }

void hbkCalvexEngine::SetVSync(bool on) { m_vsync = on; }
// This engine does not present frames itself, so switching vertical synchronisation never fails.
void hbkCalvexEngine::GetVSyncFailed(bool& failed) { failed = false; }

void hbkCalvexEngine::SetShowTool(bool show) { m_showTool = show; }
// Id -1 sets a flag of its own and leaves the entries of single targets untouched. Any id from 0
// up creates or overwrites its entry, without a check that such a target exists.
void hbkCalvexEngine::SetTargetVisible(bool visible, int32_t targetId) {
    CheckValue(targetId >= -1, "hbMotraxCalvex::SetTargetVisible", "the target id " + Text(targetId) + " is below -1");
    if (targetId == -1)
        m_allTargetsVisible = visible;
    else
        m_targetVisible[targetId] = visible;
}
void hbkCalvexEngine::SetDrawFlag(bool drawStock) { m_drawStock = drawStock; }
void hbkCalvexEngine::SetReflectionPass(bool normalPass) { m_reflectionPass = normalPass; }
void hbkCalvexEngine::SetLabelSwitchA(bool on) { m_labelSwitchA = on; }
void hbkCalvexEngine::SetLabelSwitchB(bool on) { m_labelSwitchB = on; }

// After a set, the normal returned is the unit normal, which can differ in length from the one the
// program passed in.
void hbkCalvexEngine::GetPrimarySectionPlane(hbkPoint3f& normal, float& shift, bool& enabled) {
    normal = m_primaryPlane.normal;
    shift = m_primaryPlane.shift;
    enabled = m_primaryPlane.enabled;
}
void hbkCalvexEngine::GetSecondarySectionPlane(hbkPoint3f& normal, float& shift, bool& enabled) {
    normal = m_secondaryPlane.normal;
    shift = m_secondaryPlane.shift;
    enabled = m_secondaryPlane.enabled;
}
// UnitNormal runs before the assignment, so a normal without direction leaves the old plane whole.
// The normal is checked even when enabled is false; the shift is stored unchecked.
void hbkCalvexEngine::SetPrimarySectionPlane(const hbkPoint3f& normal, float shift, bool enabled) {
    m_primaryPlane = {UnitNormal(normal, "hbMotraxCalvex::SetPrimarySectionPlane"), shift, enabled};
}
void hbkCalvexEngine::SetSecondarySectionPlane(const hbkPoint3f& normal, float shift, bool enabled) {
    m_secondaryPlane = {UnitNormal(normal, "hbMotraxCalvex::SetSecondarySectionPlane"), shift, enabled};
}
void hbkCalvexEngine::GetSectionRecord(float& red, float& green, float& blue, float& alpha, bool& fill,
                                       bool& halfspaces) {
    red = m_sectionColor[0];
    green = m_sectionColor[1];
    blue = m_sectionColor[2];
    alpha = m_sectionColor[3];
    fill = m_sectionFill;
    halfspaces = m_sectionHalfspaces;
}
void hbkCalvexEngine::SetSectionRecord(float red, float green, float blue, float alpha, bool fill, bool halfspaces) {
    m_sectionColor = {red, green, blue, alpha};
    m_sectionFill = fill;
    m_sectionHalfspaces = halfspaces;
}

void hbkCalvexEngine::SetSelectionMode(int32_t mode) {
    CheckRange(mode, 0, 6, "hbMotraxCalvex::SetSelectionMode", "the selection mode");
    m_selectionMode = mode;
}
int32_t hbkCalvexEngine::GetSelectionMode() { return m_selectionMode; }

// The six tolerances A to F share one array at indices 0 to 5; each getter must use the index of
// its setter. Values are taken unchecked.
void hbkCalvexEngine::SetToleranceA(float tolerance) { m_tolerances[0] = tolerance; }
void hbkCalvexEngine::SetToleranceB(float tolerance) { m_tolerances[1] = tolerance; }
void hbkCalvexEngine::SetToleranceC(float tolerance) { m_tolerances[2] = tolerance; }
void hbkCalvexEngine::SetToleranceD(float tolerance) { m_tolerances[3] = tolerance; }
void hbkCalvexEngine::SetToleranceE(float tolerance) { m_tolerances[4] = tolerance; }
void hbkCalvexEngine::SetToleranceF(float tolerance) { m_tolerances[5] = tolerance; }
float hbkCalvexEngine::GetToleranceA() { return m_tolerances[0]; }
float hbkCalvexEngine::GetToleranceB() { return m_tolerances[1]; }
float hbkCalvexEngine::GetToleranceC() { return m_tolerances[2]; }
float hbkCalvexEngine::GetToleranceD() { return m_tolerances[3]; }
float hbkCalvexEngine::GetToleranceE() { return m_tolerances[4]; }
float hbkCalvexEngine::GetToleranceF() { return m_tolerances[5]; }

void hbkCalvexEngine::SetTurningSpindleMode(int32_t mode) {
    CheckRange(mode, 0, 2, "hbMotraxCalvex::SetTurningSpindleMode", "the spindle mode");
    m_turningSpindleMode = mode;
}
int32_t hbkCalvexEngine::GetTurningSpindleMode() { return m_turningSpindleMode; }

// Only the quality is range checked; the level is stored as given, and GetMeshQuality returns the
// quality alone.
void hbkCalvexEngine::SetMeshQuality(int32_t quality, int32_t level) {
    CheckRange(quality, 1, 5, "hbMotraxCalvex::SetMeshQuality", "the mesh quality");
    m_meshQuality = quality;
    m_meshQualityLevel = level;
}
int32_t hbkCalvexEngine::GetMeshQuality() { return m_meshQuality; }
void hbkCalvexEngine::SetMeshExportQuality(int32_t quality) {
    CheckRange(quality, 1, 5, "hbMotraxCalvex::SetMeshExportQuality", "the mesh export quality");
    m_meshExportQuality = quality;
}
int32_t hbkCalvexEngine::GetMeshExportQuality() { return m_meshExportQuality; }
// A percentage, with 0 and 100 both accepted.
void hbkCalvexEngine::SetMemoryLoad(float load) {
    CheckValue(std::isfinite(load) && load >= 0 && load <= 100, "hbMotraxCalvex::SetMemoryLoad",
               "the memory load " + NumberText(load) + " % is not a number from 0 to 100");
    m_memoryLoad = load;
}
float hbkCalvexEngine::GetMemoryLoad() { return m_memoryLoad; }
void hbkCalvexEngine::SetParameterRecordA(const ParameterRecord& record) { m_parameterRecordA = record; }
void hbkCalvexEngine::SetParameterRecordB(const ParameterRecord& record) { m_parameterRecordB = record; }

void hbkCalvexEngine::SetTargetOffset(float offset) { m_targetOffset = offset; }
float hbkCalvexEngine::GetTargetOffset() { return m_targetOffset; }

// The threshold under id -1 serves the targets that have none of their own. With 0.1 set for -1
// and 0.05 for 2, target 2 reads 0.05 and target 3 reads 0.1; setting -1 again later does not
// change target 2.
void hbkCalvexEngine::SetGougeThreshold(float threshold, int32_t targetId) {
    CheckValue(targetId >= -1, "hbMotraxCalvex::SetGougeThreshold",
               "the target id " + Text(targetId) + " is below -1");
    m_gougeThresholds[targetId] = threshold;
}
void hbkCalvexEngine::SetExcessThreshold(float threshold, int32_t targetId) {
    CheckValue(targetId >= -1, "hbMotraxCalvex::SetExcessThreshold",
               "the target id " + Text(targetId) + " is below -1");
    m_excessThresholds[targetId] = threshold;
}
float hbkCalvexEngine::GetGougeThreshold(int32_t targetId) {
    auto it = m_gougeThresholds.find(targetId);
    // The lookup relies on an entry for -1 being in the map: at() inserts nothing and throws
    // std::out_of_range when the key is absent.
    return it != m_gougeThresholds.end() ? it->second : m_gougeThresholds.at(-1);
}
float hbkCalvexEngine::GetExcessThreshold(int32_t targetId) {
    auto it = m_excessThresholds.find(targetId);
    return it != m_excessThresholds.end() ? it->second : m_excessThresholds.at(-1);
}

// Hands out a reference to the engine's own scale, so what the caller changes through it changes
// the engine directly. The reference must not outlive the engine.
hbMotraxCalvex::ColorScale& hbkCalvexEngine::GetColorScale(int32_t kind) {
    if (kind == 1)
        return m_deviationScale;
    if (kind == 13)
        return m_offsetDeviationScale;
    ThrowCalvexError(kErrorValueOutOfRange,
                     "hbMotraxCalvex::GetColorScale: the colour scale kind " + Text(kind) + " is neither 1 nor 13");
}

void hbkCalvexEngine::SetShowColorEdges(const EdgeDisplayRecord& edges) { m_edges = edges; }
void hbkCalvexEngine::GetEdgeParameters(EdgeDisplayRecord& edges) { edges = m_edges; }

// The address must lead to three readable bools. They are copied, so the caller's array is not
// needed after the call.
void hbkCalvexEngine::SetCollisionColoring(const bool* flags) {
    CheckNotNull(flags, "hbMotraxCalvex::SetCollisionColoring", "the address of the three flags");
    m_collisionColoring = {flags[0], flags[1], flags[2]};
}

void hbkCalvexEngine::SetRapidMove(bool rapid) { m_rapidMove = rapid; }
void hbkCalvexEngine::SetMoveFlag(int32_t flag) { m_moveFlag = flag; }
void hbkCalvexEngine::SetMoveNumber(float moveNumber) { m_moveNumber = moveNumber; }
void hbkCalvexEngine::SetChunkCollisionCheck(bool check) { m_chunkCollisionCheck = check; }

// The integer argument is ignored here and in AddMaterial: there is one record, whatever number is
// passed.
void hbkCalvexEngine::GetAddMaterial(ToolBehaviourRecord& record, int32_t) { record = m_toolBehaviour; }
void hbkCalvexEngine::AddMaterial(const ToolBehaviourRecord& record, int32_t) {
    const int32_t mode = record.toleranceAppliesTo;
    CheckValue(mode == 1 || mode == 2, "hbMotraxCalvex::AddMaterial",
               "the tolerance mode " + Text(mode) + " is neither 1 (tool tip) nor 2 (full tool)");
    // Kept for two uses: to find which parts changed, and to restore the record if remaking the
    // tool fails.
    const ToolBehaviourRecord previous = m_toolBehaviour;
    // Stored before the remake, because RemakeToolShape takes no record as an argument.
    m_toolBehaviour = record;
    // The moves that follow cut with the parts that now remove material. The program writes
    // the record before every move: the pieces are made again only when that changes.
    const auto removes = [](const ToolBehaviourRecord& r, hbkToolPart part) {
        // Compared as zero or not zero, so a change from 1 to 2 does not count as a change.
        return r.Part(part).removesMaterial != 0;
    };
    // One part that starts or stops removing material is enough. A record that differs only in its
    // tolerance mode is stored without a remake.
    bool changed = false;
    for (hbkToolPart part : {hbkToolPart::Flute, hbkToolPart::Shaft, hbkToolPart::Arbor, hbkToolPart::Holder})
        changed = changed || removes(previous, part) != removes(record, part);
    // (a turning or wire tool reads the record at each move)
    if (changed && !m_moveTools.empty() && m_turningOrWireTool.kind == hbkTurningOrWireTool::Kind::none) {
        try {
            RemakeToolShape();
        } catch (...) {
            // Without this step a repeated call with the same record would find no difference from
            // the stored one and skip the remake that failed. The exception then goes on to the
            // caller.
            m_toolBehaviour = previous;
            throw;
        }
    }
}

} // namespace calvex
