// Turning and wire cutting: the moves of turning tools on a stock that turns about the rotary
// axis, and of wire tools between the guide planes (engine/hbkTurningSweep.h,
// engine/hbkWireSweep.h).
//
// Spindle modes (SetTurningSpindleMode): 0 milling, 1 turning, 2 automatic (turning exactly
// when the tool is a turning tool). With the stock turning, a turning tool's move removes the
// solid of revolution of what its insert outline sweeps in the half-plane of the rotary axis
// (the x, y or z axis through the origin, SetTurningRotaryAxis). The outline is taken in the
// plane through the axis that holds the insert plane's in-plane direction across the axis:
// each outline point P + R l (pose position P, rotation R, tool-frame point l) is measured
// along the axis (a) and along e_r = n x e_axis (r), n = R d the insert plane's normal; the
// insert's offset along n (a tool above or below centre height) is not taken into account. An
// insert plane square to the axis has no half-plane (20002). With the spindle in milling mode
// the stock stands still and a turning tool's insert, the prism of its extruded solid, sweeps
// along the move (engine/hbkPrismSweep.h).
// A move whose tool turns (its orientation blends from start to end, as for milling tools), an
// arc, arc sweep or five-axis move of a turning tool is cut into pieces of fixed orientation
// within the cutting tolerance (AddTurningPath). A milling tool with the spindle in turning
// mode cuts as in milling when its axis and path lie on the rotary axis (a drill on centre:
// the same solid); otherwise as mill-turn (hbkCalvexEngineMillTurn.cpp).
//
// A wire move: the wire is the line through the pose's position along its tool axis; its guide
// points are where that line meets the guide planes normal . x = position1 and position2
// (normal made unit, SetWirePlanes). Both guide points run straight from the start to the end
// pose's; the wire sweeps within the cutting tolerance (exact while its direction is kept).
// Any spindle mode.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/hbkNumberText.h"
#include "engine/hbkOrientedMove.h"
#include "engine/hbkPrismSweep.h"
#include "engine/hbkTurningSweep.h"
#include "engine/hbkWireSweep.h"
#include "foundation/hbException.h"

namespace calvex {

namespace {

using Kind = hbkTurningOrWireTool::Kind;

struct Pose {
    hbkVec3 position;
    double w, x, y, z; // unit quaternion
};

Pose ReadPose(const hbkMovePose& pose, const char* operation) {
    bool finite = true;
    for (float v : pose.position)
        finite = finite && std::isfinite(v);
    for (float v : pose.orientation)
        finite = finite && std::isfinite(v);
    const double norm = std::sqrt(double(pose.orientation[0]) * pose.orientation[0] +
                                  double(pose.orientation[1]) * pose.orientation[1] +
                                  double(pose.orientation[2]) * pose.orientation[2] +
                                  double(pose.orientation[3]) * pose.orientation[3]);
    if (!finite || !(norm > 0))
        CheckValue(false, operation, "a pose is not finite or has a zero quaternion");
    return {{pose.position[0], pose.position[1], pose.position[2]},
            pose.orientation[0] / norm,
            pose.orientation[1] / norm,
            pose.orientation[2] / norm,
            pose.orientation[3] / norm};
}

hbkVec3 Rotate(const Pose& q, const hbkVec3& v) {
    const hbkVec3 u{q.x, q.y, q.z};
    const hbkVec3 t = 2.0 * Cross(u, v);
    return v + q.w * t + Cross(u, t);
}

bool SameRotation(const Pose& a, const Pose& b) {
    const double dot = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
    return std::abs(dot) > 1 - 1e-12;
}

} // namespace

bool hbkCalvexEngine::SetTurningOrWireTool(const std::vector<hbkMoveTool>& tools) {
    hbkTurningOrWireTool tool = MakeTurningOrWireTool(*tools.front().tool);
    if (tool.kind == Kind::none)
        return false;
    m_turningOrWireTool = std::move(tool);
    m_toolPieces.reset();
    m_moveTools = tools;
    return true;
}

bool hbkCalvexEngine::AddTurningOrWireMove(const hbkMovePose& start, const hbkMovePose& end, const char* operation) {
    switch (m_turningOrWireTool.kind) {
    case Kind::wire:
        AddWireMove(start, end, operation);
        return true;
    case Kind::turning:
        AddTurningMove(start, end, operation);
        return true;
    case Kind::mesh:
        AddTurningMove(start, end, operation);
        return true;
    case Kind::none:
        break;
    }
    if (m_turningSpindleMode != 1 || m_moveTools.empty())
        return false;
    // a milling tool on the turning stock: the same cut only on the rotary axis
    const Pose a = ReadPose(start, operation), b = ReadPose(end, operation);
    const int k = m_turningRotaryAxis;
    hbkVec3 axis;
    axis[k] = 1;
    const bool onAxis = Length(Cross(Rotate(a, {0, 0, 1}), axis)) < 1e-9 &&
                        Length(Cross(Rotate(b, {0, 0, 1}), axis)) < 1e-9 &&
                        std::hypot(a.position[(k + 1) % 3], a.position[(k + 2) % 3]) < 1e-9 &&
                        std::hypot(b.position[(k + 1) % 3], b.position[(k + 2) % 3]) < 1e-9;
    if (onAxis)
        return false;
    const hbkOrientedMove move{{a.position, {a.w, a.x, a.y, a.z}}, {b.position, {b.w, b.x, b.y, b.z}}};
    AddMillTurnPath([&move](double t) { return move.At(t); }, move.Bounds(), operation);
    return true;
}

void hbkCalvexEngine::AddTurningMove(const hbkMovePose& start, const hbkMovePose& end, const char* operation) {
    const Pose a = ReadPose(start, operation), b = ReadPose(end, operation);
    if (SameRotation(a, b)) {
        AddTurningPieces({{a.position, b.position, {a.w, a.x, a.y, a.z}}}, operation);
        return;
    }
    // the tool turns: the reference point runs straight, the orientation blends
    const hbkOrientedMove move{{a.position, {a.w, a.x, a.y, a.z}}, {b.position, {b.w, b.x, b.y, b.z}}};
    AddTurningPath([&move](double t) { return move.At(t); }, move.Bounds(), operation);
}

void hbkCalvexEngine::AddTurningPath(const std::function<hbkToolPose(double)>& poseAt, const hbkPathBounds& bounds,
                                     const char* operation, bool still) {
    // Pieces of fixed orientation: piece k of n runs the reference point along the chord from
    // t = k / n to (k + 1) / n with the orientation at its middle parameter. A point of the
    // insert at distance at most E from the reference point then lies within E A / (2 n) (A
    // the move's turn) plus the chord's sag (C + E) S^2 / (8 n^2) (path curvature radius at
    // most C + E over the sweep S) of where the move puts it; n is the smallest count within
    // the cutting tolerance.
    const hbkToolBody& insert = m_turningOrWireTool.insert;
    double reach = m_turningOrWireTool.mesh.Reach();
    for (const std::vector<hbkVec3>& outline : insert.outlines)
        for (const hbkVec3& l : outline)
            reach = std::max(reach, Length(l));
    for (const std::vector<hbkVec3>& piece : insert.pieces)
        for (const hbkVec3& l : piece)
            reach = std::max({reach, Length(l), Length(l + insert.extrusion)});
    const int count = FixedOrientationPieces(bounds, reach, CuttingTolerance(), operation);
    std::vector<TurningPiece> pieces;
    pieces.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
        pieces.push_back({poseAt(double(k) / count).position, poseAt(double(k + 1) / count).position,
                          poseAt((k + 0.5) / count).orientation, still});
    AddTurningPieces(pieces, operation);
}

void hbkCalvexEngine::AddTurningPieces(const std::vector<TurningPiece>& pieces, const char* operation) {
    hbkCalvexStock::Sweeps sweeps;
    for (const TurningPiece& piece : pieces)
        AppendTurningPiece(piece, sweeps, operation);
    // the insert's turning sweeps (not a prism of a still stock, not a mesh tool's regions)
    bool turning = m_turningOrWireTool.kind == Kind::turning && m_turningSpindleMode != 0;
    for (const TurningPiece& piece : pieces)
        turning = turning && !piece.still;
    AddCheckedSweeps(std::move(sweeps), [&](hbkToolPart part, double distance, hbkCalvexStock::Sweeps& grown) {
        if (m_turningOrWireTool.kind == Kind::mesh)
            return AppendGrownMesh(part, distance, pieces, grown);
        const hbkToolBody* body = part == hbkToolPart::Flute    ? &m_turningOrWireTool.insert
                                  : part == hbkToolPart::Arbor  ? &m_turningOrWireTool.arbor
                                  : part == hbkToolPart::Holder ? &m_turningOrWireTool.holder
                                                                : nullptr;
        if (body)
            for (const TurningPiece& piece : pieces)
                AppendGrownBody(*body, distance, piece, grown);
    }, turning);
}

int hbkCalvexEngine::FixedOrientationPieces(const hbkPathBounds& bounds, double reach, double tolerance,
                                            const char* operation) {
    const double curve = (bounds.radius + reach) * bounds.sweep * bounds.sweep / 8;
    const double turn = reach * bounds.turn / 2;
    const double n = std::ceil((turn + std::sqrt(turn * turn + 4 * tolerance * curve)) / (2 * tolerance));
    if (!(n <= 1e6))
        CheckValue(false, operation, "the move would need more than a million pieces at the cutting tolerance");
    return std::max(1, static_cast<int>(n));
}

void hbkCalvexEngine::AppendTurningPiece(const TurningPiece& piece, hbkCalvexStock::Sweeps& sweeps,
                                         const char* operation) const {
    const hbkVec3 &from = piece.from, &to = piece.to;
    const hbkQuat& orientation = piece.orientation;
    if (m_turningOrWireTool.kind == Kind::mesh)
        return AppendMeshPiece(piece, sweeps, operation);
    const Pose a{from, orientation.w, orientation.x, orientation.y, orientation.z};
    const hbkToolBody& insert = m_turningOrWireTool.insert;
    if (m_turningSpindleMode == 0 || piece.still) {
        // the stock stands still: the insert's prism sweeps along the move
        if (!m_workpiece || m_toolBehaviour.Part(hbkToolPart::Flute).removesMaterial == 0)
            return;
        CheckValue(insert.piecesError.empty(), operation, "the turning tool's insert outline: " + insert.piecesError);
        std::vector<std::vector<hbkVec3>> pieces;
        for (const std::vector<hbkVec3>& piece : insert.pieces) {
            std::vector<hbkVec3> placed;
            placed.reserve(piece.size());
            for (const hbkVec3& l : piece)
                placed.push_back(a.position + Rotate(a, l));
            pieces.push_back(std::move(placed));
        }
        NamingOperation(operation, [&] {
            sweeps.push_back(std::make_shared<hbkPrismSweep>(pieces, Rotate(a, insert.extrusion), to - from));
        });
        return;
    }
    const int k = m_turningRotaryAxis;
    hbkVec3 axis;
    axis[k] = 1;
    const hbkVec3 normal = Rotate(a, insert.depthDirection);
    const hbkVec3 across = Cross(normal, axis);
    if (!(Length(across) > 1e-6))
        CheckValue(false, operation, "the turning tool's insert plane lies square to the rotary axis " +
                                         std::to_string(k) + "; its outline has no half-plane of the axis");
    const hbkVec3 radial = Normalized(across);
    if (!m_workpiece || m_toolBehaviour.Part(hbkToolPart::Flute).removesMaterial == 0)
        return;
    const hbkVec3 d = to - from;
    const hbkVec2 move{Dot(d, axis), Dot(d, radial)};
    NamingOperation(operation, [&] {
        for (const std::vector<hbkVec3>& outline : insert.outlines) {
            std::vector<hbkVec2> plane;
            plane.reserve(outline.size());
            for (const hbkVec3& l : outline) {
                const hbkVec3 w = a.position + Rotate(a, l);
                plane.push_back({Dot(w, axis), Dot(w, radial)});
            }
            sweeps.push_back(std::make_shared<hbkTurningSweep>(k, plane, move));
        }
    });
}

void hbkCalvexEngine::AddWireMove(const hbkMovePose& start, const hbkMovePose& end, const char* operation) {
    const Pose a = ReadPose(start, operation), b = ReadPose(end, operation);
    AddWireChords({{{a.position, {a.w, a.x, a.y, a.z}}, {b.position, {b.w, b.x, b.y, b.z}}}}, CuttingTolerance(),
                  operation);
}

void hbkCalvexEngine::AddWireCurvedMove(const std::function<hbkToolPose(double)>& poseAt,
                                        const hbkPathBounds& bounds, const char* operation) {
    // Chords of the pose path: each guide point runs on a path whose curvature radius is at
    // most C + E (E the farthest guide point from the pose's point) and turns with the axis by
    // at most E A; the chords keep within half the tolerance, their sweeps within the other half.
    const double tolerance = CuttingTolerance();
    double reach = 0;
    for (double t : {0.0, 0.5, 1.0}) {
        const hbkToolPose p = poseAt(t);
        hbkVec3 lower, upper;
        WireGuides(p, lower, upper, operation);
        reach = std::max({reach, Length(lower - p.position), Length(upper - p.position)});
    }
    const double half = tolerance / 2;
    const double curve = (bounds.radius + reach) * bounds.sweep * bounds.sweep / 8;
    const double turn = reach * bounds.turn / 2;
    // the smallest n with curve / n^2 + turn / n <= half
    const double n = std::ceil((turn + std::sqrt(turn * turn + 4 * half * curve)) / (2 * half));
    if (!(n <= 1e6))
        CheckValue(false, operation, "the move would need more than a million chords at the cutting tolerance");
    const int count = std::max(1, static_cast<int>(n));
    std::vector<std::pair<hbkToolPose, hbkToolPose>> chords;
    chords.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
        chords.emplace_back(poseAt(double(k) / count), poseAt(double(k + 1) / count));
    AddWireChords(chords, half, operation);
}

void hbkCalvexEngine::AddWireChords(const std::vector<std::pair<hbkToolPose, hbkToolPose>>& chords, double tolerance,
                                    const char* operation) {
    const bool removes = m_toolBehaviour.Part(hbkToolPart::Flute).removesMaterial != 0;
    hbkCalvexStock::Sweeps sweeps;
    for (const auto& [start, end] : chords)
        AppendWireSweeps(start, end, tolerance, m_turningOrWireTool.wireRadius, removes ? &sweeps : nullptr,
                         operation);
    // the wire is the tool's only part: grown by the distance for a rapid move's check
    AddCheckedSweeps(std::move(sweeps), [&](hbkToolPart part, double distance, hbkCalvexStock::Sweeps& grown) {
        if (part == hbkToolPart::Flute)
            for (const auto& [start, end] : chords)
                AppendWireSweeps(start, end, tolerance, m_turningOrWireTool.wireRadius + distance, &grown, operation);
    });
}

void hbkCalvexEngine::WireGuides(const hbkToolPose& pose, hbkVec3& lower, hbkVec3& upper, const char* operation) const {
    const hbkVec3 n{m_wirePlanesNormal.x, m_wirePlanesNormal.y, m_wirePlanesNormal.z};
    const double p1 = m_wirePlanesPosition1, p2 = m_wirePlanesPosition2;
    if (!(Length(n) > 0) || !(p1 != p2))
        CheckValue(false, operation, "the wire's guide planes (normal and positions of SetWirePlanes) are not set: "
                                     "the normal has no length or both planes lie at " + NumberText(p1));
    const hbkVec3 unit = Normalized(n);
    const double q1 = p1 / Length(n), q2 = p2 / Length(n);
    const Pose q{pose.position, pose.orientation.w, pose.orientation.x, pose.orientation.y, pose.orientation.z};
    const hbkVec3 dir = Rotate(q, {0, 0, 1});
    const double rate = Dot(unit, dir);
    if (!(std::abs(rate) > 1e-9))
        CheckValue(false, operation, "the wire runs parallel to its guide planes");
    lower = q.position + ((q1 - Dot(unit, q.position)) / rate) * dir;
    upper = q.position + ((q2 - Dot(unit, q.position)) / rate) * dir;
}

void hbkCalvexEngine::AppendWireSweeps(const hbkToolPose& start, const hbkToolPose& end, double tolerance,
                                       double radius, hbkCalvexStock::Sweeps* sweeps, const char* operation) const {
    hbkWireMove move;
    WireGuides(start, move.lowerStart, move.upperStart, operation);
    WireGuides(end, move.lowerEnd, move.upperEnd, operation);
    if (!m_workpiece || !sweeps)
        return;
    const hbkVec3 n{m_wirePlanesNormal.x, m_wirePlanesNormal.y, m_wirePlanesNormal.z};
    std::vector<hbkWireSweep> pieces;
    NamingOperation(operation, [&] {
        SplitWireMove(Normalized(n), m_wirePlanesPosition1 / Length(n), m_wirePlanesPosition2 / Length(n), radius,
                      move, tolerance, pieces);
    });
    for (hbkWireSweep& piece : pieces)
        sweeps->push_back(std::make_shared<hbkWireSweep>(piece));
}

} // namespace calvex
