// Tools and linear moves: SetMoveTool turns the tool into the core's pieces (again when
// AddMaterial changes which parts remove material), each
// SimulateLinearMove adds a move of fixed orientation to the workpiece's buffer (one that turns
// the tool axis goes to the five-axis moves of hbkCalvexEngineCurvedMoves.cpp), and FlushMoves
// (like every observer of the stock) removes what is buffered.
#include <cmath>
#include <string>

#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/calvex/hbkCalvexLog.h"
#include "engine/calvex/hbkCalvexToolShape.h"
#include "engine/hbkNumberText.h"

namespace calvex {

namespace {

// Orientations whose tool axes differ by less than this (the sine of the angle between them)
// count as one fixed orientation.
constexpr double kSameAxis = 1e-6;

// The unit tool axis of a pose: the quaternion (w, x, y, z) applied to +z.
hbkVec3 ToolAxis(const hbkMovePose& pose, const char* operation) {
    const double w = pose.orientation[0], x = pose.orientation[1], y = pose.orientation[2], z = pose.orientation[3];
    const double norm = w * w + x * x + y * y + z * z;
    if (!(std::isfinite(norm) && norm > 0))
        CheckValue(false, operation, "the pose " + PoseText(pose) + " has no orientation (a zero or non-finite quaternion)");
    const hbkVec3 axis{2 * (x * z + w * y) / norm, 2 * (y * z - w * x) / norm, 1 - 2 * (x * x + y * y) / norm};
    return axis * (1.0 / Length(axis));
}

hbkVec3 Position(const hbkMovePose& pose) { return {pose.position[0], pose.position[1], pose.position[2]}; }

} // namespace

void hbkCalvexEngine::SetMoveTool(const std::vector<hbkMoveTool>& tools) {
    const char* operation = "hbMotraxCalvex::SetMoveTool";
    CheckValue(tools.size() <= 1, operation,
               "the list holds " + std::to_string(tools.size()) + " tools; the engine takes one");
    if (tools.empty()) {
        m_moveTools.clear();
        m_toolPieces.reset();
        m_toolShape.reset();
        m_turningOrWireTool = {};
        return;
    }
    CheckNotNull(tools.front().tool.get(), operation, "the tool");
    if (SetTurningOrWireTool(tools)) {
        m_toolShape.reset();  // its moves are not collision-checked
        return;
    }
    MakeToolShape(tools.front().tool);
    m_moveTools = tools;
    m_turningOrWireTool = {};
    WarnIfThin(*m_toolShape);
}

// The stock represents a tool's cut within a pitch of its width only from a radius of one
// pitch on (hbkTriDexelStock::SmallestToolRadius); a thinner tool's cut is only sampled.
void hbkCalvexEngine::WarnIfThin(const hbkRevolvedTool& tool) const {
    const double smallest = m_workpiece ? m_workpiece->SmallestToolRadius() : m_precision;
    const double radius = RemovingRadius(tool);
    if (radius > 0 && radius < smallest)
        WriteEngineLog("the tool's radius of " + NumberText(radius) + " mm is below the stock's pitch of " +
                       NumberText(smallest) + " mm; its cut is only sampled and may be far off");
}

hbkCalvexStock::Pieces hbkCalvexEngine::MakeToolPieces(const hbkToolPointer& tool) const {
    return std::make_shared<const std::vector<hbkToolPiece>>(
        MakeRevolvedTool(*tool, m_toolBehaviour).RemovingPieces());
}

void hbkCalvexEngine::GetActiveTool(hbkToolPointer& tool) {
    tool = m_moveTools.empty() ? hbkToolPointer() : m_moveTools.front().tool;
}

void hbkCalvexEngine::SimulateLinearMove(const hbkMovePose& start, const hbkMovePose& end) {
    const char* operation = "hbMotraxCalvex::SimulateLinearMove";
    if (AddTurningOrWireMove(start, end, operation)) {
        MoveFinishedAt(start, end);
        return;
    }
    const hbkVec3 axis = ToolAxis(start, operation);
    const hbkVec3 endAxis = ToolAxis(end, operation);
    const hbkVec3 turn{axis.y * endAxis.z - axis.z * endAxis.y, axis.z * endAxis.x - axis.x * endAxis.z,
                       axis.x * endAxis.y - axis.y * endAxis.x};
    if (Length(turn) > kSameAxis || Dot(axis, endAxis) < 0) {
        AddFiveAxisMove(start, end, operation);
        MoveFinishedAt(start, end);
        return;
    }
    if (m_workpiece) {
        CheckValue(m_toolPieces != nullptr, operation, "no tool was set with SetMoveTool before the move");
        AddCheckedMoves({{Position(start), Position(end), axis}}, operation);
    }
    MoveFinishedAt(start, end);
}

// An accepted move leaves the tool at its end: the move-finished handlers (the tool display
// among them) read that pose.
void hbkCalvexEngine::MoveFinishedAt(const hbkMovePose& start, const hbkMovePose& end) {
    NoteCut(start, end);
    m_simulatedPiece = std::move(m_addedPiece);
    m_addedPiece.reset();
    m_activeToolPose = end;
    NotifyMoveFinished();
}

hbkMovePose hbkCalvexEngine::GetActiveToolPose() { return m_activeToolPose; }

void hbkCalvexEngine::FlushMoves() {
    if (m_workpiece)
        m_workpiece->Flush();
    DetectChunks();
}

} // namespace calvex
