// Moves whose path curves or whose tool axis turns: five-axis linear moves, arcs, arc sweeps,
// thread moves and the console's motions. Each is cut into straight pieces of fixed tool axis
// that stay within the cutting tolerance of the move (engine/hbkFixedAxisSplit.h), and the
// pieces join the workpiece's buffer as one group that the stock removes as one move
// (engine/hbkMoveGroup.h). The poses are those the tool-path
// display draws for the same move, so what is cut is what is drawn.
#include <cmath>
#include <string>
#include <vector>

#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/calvex/hbkCalvexMessages.h"
#include "engine/hbkArcMove.h"
#include "engine/hbkNumberText.h"
#include "engine/hbkOrientedMove.h"
#include "engine/hbkThreadMove.h"
#include "foundation/hbException.h"

namespace calvex {

namespace {

bool IsFinite(const hbkPoint3f& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

hbkVec3 Vec(const hbkPoint3f& v) { return {v.x, v.y, v.z}; }

// Checks build their messages only for a failure (moves come in by the ten thousand).
// The pose with its quaternion made unit; a non-finite pose or a zero quaternion is refused.
hbkToolPose ToolPose(const hbkMovePose& pose, const char* operation) {
    bool finite = true;
    for (float v : pose.position)
        finite = finite && std::isfinite(v);
    for (float v : pose.orientation)
        finite = finite && std::isfinite(v);
    if (!(finite))
        CheckValue(false, operation, "the pose " + PoseText(pose) + " is not finite");
    const hbkQuat q{pose.orientation[0], pose.orientation[1], pose.orientation[2], pose.orientation[3]};
    const double norm = std::sqrt(Dot(q, q));
    if (!(norm > 0))
        CheckValue(false, operation, "the pose " + PoseText(pose) + " has no orientation (a zero quaternion)");
    return {{pose.position[0], pose.position[1], pose.position[2]},
            {q.w / norm, q.x / norm, q.y / norm, q.z / norm}};
}

void CheckAxis(const hbkPoint3f& axis, const char* operation) {
    if (!(IsFinite(axis) && static_cast<double>(axis.x) * axis.x + static_cast<double>(axis.y) * axis.y +
                                    static_cast<double>(axis.z) * axis.z >
                                1e-12))
        CheckValue(false, operation, "the axis " + PointText(axis) + " has no direction (zero length or not finite)");
}

} // namespace

void hbkCalvexEngine::SetCutParameter(float tolerance) {
    CheckValue(std::isfinite(tolerance) && tolerance >= 0, "hbMotraxCalvex::SetCutParameter",
               "the cutting tolerance " + NumberText(tolerance) + " mm is negative or not finite");
    m_cutParameter = tolerance;
}

double hbkCalvexEngine::CuttingTolerance() const {
    if (m_cutParameter > 0)
        return m_cutParameter;
    return (m_workpiece ? m_workpiece->Pitch() : static_cast<double>(m_precision)) / 10.0;
}

void hbkCalvexEngine::AddCurvedMove(const std::function<hbkToolPose(double)>& poseAt, const hbkPathBounds& bounds,
                                    const char* operation, bool blended) {
    if (m_turningOrWireTool.kind == hbkTurningOrWireTool::Kind::wire)
        return AddWireCurvedMove(poseAt, bounds, operation);
    if (m_turningOrWireTool.kind == hbkTurningOrWireTool::Kind::turning ||
        m_turningOrWireTool.kind == hbkTurningOrWireTool::Kind::mesh)
        return AddTurningPath(poseAt, bounds, operation);
    // a milling tool on the turning stock (a thread's helix already follows the stock's turn)
    if (blended && MillTurning())
        return AddMillTurnPath(poseAt, bounds, operation);
    if (!m_workpiece)
        return;  // no material to remove
    CheckValue(m_toolPieces != nullptr, operation, "no tool was set with SetMoveTool before the move");
    // only the tool that can reach the stock's box counts, turning about the best pivot
    const hbkPieceCut cut = NamingOperation(operation, [&] {
        hbkPieceCut c = CutWithinBox(*m_toolPieces, bounds, poseAt(0.0), poseAt(0.5), poseAt(1.0),
                                     m_workpiece->BoxMin(), m_workpiece->BoxMax(), CuttingTolerance());
        // A bound may stand for its run on rays it keeps within the tolerance: it bounds the
        // axis's path by the rotation between its ends, which holds where the orientation is
        // one blend (a thread's also turns about the spindle: left out).
        c.rayTolerance = blended ? CuttingTolerance() : 0.0;
        return c;
    });
    // the collision checks see the fixed-axis pieces; the removal takes them as one group, and
    // about a ball's centre the ball needs fewer pieces
    std::vector<hbkLinearMove> pieces;
    pieces.reserve(static_cast<std::size_t>(cut.count));
    AppendFixedAxisPieces(poseAt, cut.count, cut.pivot, pieces);
    AddCheckedMoves(pieces, operation, [&] {
        hbkCalvexStock::Pieces tool = m_toolPieces;
        if (cut.pivot != 0.0) {
            if (m_ballFirstOf != m_toolPieces || m_ballFirstCentre != cut.pivot) {
                m_ballFirstPieces = std::make_shared<const std::vector<hbkToolPiece>>(
                    NamingOperation(operation, [&] { return BallFirstPieces(*m_toolPieces, cut.pivot); }));
                m_ballFirstOf = m_toolPieces;
                m_ballFirstCentre = cut.pivot;
            }
            tool = m_ballFirstPieces;
        }
        m_workpiece->AddMoveGroup(tool, GroupedPieces(poseAt, cut, static_cast<uint32_t>(tool->size()), pieces),
                                  operation);
    });
}

void hbkCalvexEngine::AddFiveAxisMove(const hbkMovePose& start, const hbkMovePose& end, const char* operation) {
    const hbkOrientedMove move{ToolPose(start, operation), ToolPose(end, operation)};
    AddCurvedMove([&](double t) { return move.At(t); }, move.Bounds(), operation);
}

void hbkCalvexEngine::Simulate5AxisMove(const hbkMovePose& start, const hbkMovePose& end) {
    SimulateLinearMove(start, end);
}

void hbkCalvexEngine::SimulateArcMove(const hbkMovePose& start, const hbkMovePose& end, const hbkPoint3f& centre,
                                      const hbkPoint3f& axis) {
    const char* operation = "hbMotraxCalvex::SimulateArcMove";
    const hbkToolPose from = ToolPose(start, operation), to = ToolPose(end, operation);
    if (!(IsFinite(centre)))
        CheckValue(false, operation, "the centre " + PointText(centre) + " is not finite");
    CheckAxis(axis, operation);
    const hbkArcMove arc = NamingOperation(operation, [&] { return hbkArcMove::Arc(from, to, Vec(centre), Vec(axis)); });
    AddCurvedMove([&](double t) { return arc.At(t); }, arc.Bounds(), operation);
    MoveFinishedAt(start, end);
}

void hbkCalvexEngine::SimulateArcSweepMove(const hbkMovePose& start, float sweep, const hbkPoint3f& centre,
                                           const hbkPoint3f& axis, float heightChange, float radiusChange) {
    const char* operation = "hbMotraxCalvex::SimulateArcSweepMove";
    const hbkToolPose from = ToolPose(start, operation);
    if (!(IsFinite(centre)))
        CheckValue(false, operation, "the centre " + PointText(centre) + " is not finite");
    CheckAxis(axis, operation);
    if (!(std::isfinite(sweep) && std::isfinite(heightChange) && std::isfinite(radiusChange)))
        CheckValue(false, operation,
                   "the sweep " + NumberText(sweep) + ", height change " + NumberText(heightChange) +
                       " or radius change " + NumberText(radiusChange) + " is not finite");
    const hbkArcMove arc = NamingOperation(
        operation, [&] { return hbkArcMove::Sweep(from, sweep, Vec(centre), Vec(axis), heightChange, radiusChange); });
    AddCurvedMove([&](double t) { return arc.At(t); }, arc.Bounds(), operation);
    // the sweep keeps the start's orientation; its end position follows from the arc
    hbkMovePose end = start;
    const hbkVec3 last = arc.At(1.0).position;
    end.position[0] = float(last.x), end.position[1] = float(last.y), end.position[2] = float(last.z);
    MoveFinishedAt(start, end);
}

void hbkCalvexEngine::SimulateThreadMove(const hbkMovePose& start, const hbkMovePose& end, float pitch, float offset,
                                         bool withoutSpindleAngles) {
    const char* operation = "hbMotraxCalvex::SimulateThreadMove";
    if (!withoutSpindleAngles)
        ThrowNotAvailable("hbMotraxCalvex::SimulateThreadMove: a thread move with spindle angles given");
    const hbkToolPose from = ToolPose(start, operation), to = ToolPose(end, operation);
    if (!(std::isfinite(pitch) && pitch != 0))
        CheckValue(false, operation, "the pitch " + NumberText(pitch) + " mm is zero or not finite");
    if (!(std::isfinite(offset)))
        CheckValue(false, operation, "the offset " + NumberText(offset) + " mm is not finite");
    // A turning tool's thread turns the stock about its rotary axis in step with the feed: in
    // the stock's frame the insert runs along a helix, cut as fixed poses whose prisms sweep
    // the chords (no solid of revolution), in either spindle mode.
    const bool turning = m_turningOrWireTool.kind == hbkTurningOrWireTool::Kind::turning;
    const hbkThreadMove thread = NamingOperation(
        operation, [&] { return hbkThreadMove(from, to, pitch, offset, turning ? m_turningRotaryAxis : 0); });
    if (turning)
        AddTurningPath([&](double t) { return thread.At(t); }, thread.Bounds(), operation, true);
    else
        AddCurvedMove([&](double t) { return thread.At(t); }, thread.Bounds(), operation, false);
    MoveFinishedAt(start, end);
}

void hbkCalvexEngine::SimulateMotion(const hbkMotionTable& motion, const hbkMotionOptions&,
                                     hbkMotionResult& result) {
    // Each group's poses are run through in key order as five-axis moves of the active tool.
    // All poses are checked before any move is added.
    const char* operation = "hbMotraxCalvex::SimulateMotion";
    for (const auto& [key, poses] : motion)
        for (const hbkMovePose& pose : poses)
            ToolPose(pose, operation);
    uint32_t count = 0;
    for (const auto& [key, poses] : motion) {
        for (std::size_t i = 1; i < poses.size(); ++i) {
            SimulateLinearMove(poses[i - 1], poses[i]);
            ++count;
        }
    }
    result.count = count;
}

} // namespace calvex
