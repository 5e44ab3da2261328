// Mill-turn: a milling tool off the rotary axis while the spindle turns the stock (spindle mode
// 1). The stock turns fully during the move, so it loses every point whose circle about the
// rotary axis meets the tool somewhere along the move: the revolution of the region the moving
// tool reaches in the half-plane of the axis (engine/hbkMillTurnRegion.h), removed by the
// turning removal (engine/hbkTurningSweep.h).
//
// A straight move with its orientation kept is one chord, exact but for the regions' half
// tolerance. A move whose path curves or whose tool turns is cut into chords of fixed
// orientation (the rule of the turning tools' pieces, hbkCalvexEngineTurning.cpp) within the
// other half.
//
// Collisions as for the other tools (AddCheckedSweeps): the cutting part grown for a rapid
// move, the non-cutting part (when it does not remove material), the arbor and the holder
// grown by their distances, each as the regions of its grown convex pieces.
#include <memory>
#include <vector>

#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/hbkFixedAxisSplit.h"
#include "engine/hbkMillTurnRegion.h"
#include "engine/hbkTurningSweep.h"

namespace calvex {

namespace {

// The sweeps of pieces along each chord. A chord along the rotary axis moves the standing
// tool's regions along it, which the turning sweep does exactly (and at a fraction of the cost of
// the moving tool's regions).
void AppendRegionSweeps(const std::vector<hbkToolPiece>& pieces, const std::vector<hbkToolPose>& chordStarts,
                        const std::vector<hbkVec3>& chordMoves, int axis, double tolerance,
                        hbkCalvexStock::Sweeps& sweeps) {
    for (std::size_t k = 0; k < chordStarts.size(); ++k) {
        const hbkVec3& move = chordMoves[k];
        hbkVec3 across = move;
        across[axis] = 0;
        const bool alongAxis = across.x == 0 && across.y == 0 && across.z == 0;
        const hbkVec2 shift{alongAxis ? move[axis] : 0.0, 0};
        for (const std::vector<hbkVec2>& region :
             MillTurnRegions(pieces, chordStarts[k], alongAxis ? hbkVec3{} : move, axis, tolerance))
            sweeps.push_back(std::make_shared<hbkTurningSweep>(axis, region, shift));
    }
}

} // namespace

bool hbkCalvexEngine::MillTurning() const {
    return m_turningSpindleMode == 1 && m_turningOrWireTool.kind == hbkTurningOrWireTool::Kind::none &&
           !m_moveTools.empty();
}

void hbkCalvexEngine::AddMillTurnPath(const std::function<hbkToolPose(double)>& poseAt, const hbkPathBounds& bounds,
                                      const char* operation) {
    CheckValue(m_toolPieces != nullptr, operation, "no tool was set with SetMoveTool before the move");
    // chords within half the tolerance, the regions within the other half
    const double half = CuttingTolerance() / 2;
    const int count = FixedOrientationPieces(bounds, ToolExtent(*m_toolPieces), half, operation);
    std::vector<hbkToolPose> starts;
    std::vector<hbkVec3> moves;
    for (int k = 0; k < count; ++k) {
        const hbkVec3 from = poseAt(double(k) / count).position;
        starts.push_back({from, poseAt((k + 0.5) / count).orientation});
        moves.push_back(poseAt(double(k + 1) / count).position - from);
    }
    const int axis = m_turningRotaryAxis;
    hbkCalvexStock::Sweeps sweeps;
    if (m_workpiece)
        NamingOperation(operation, [&] { AppendRegionSweeps(*m_toolPieces, starts, moves, axis, half, sweeps); });
    AddCheckedSweeps(std::move(sweeps), [&](hbkToolPart part, double distance, hbkCalvexStock::Sweeps& grown) {
        if (!m_toolShape)
            return;
        const hbkRevolvedTool& tool = *m_toolShape;
        const auto index = static_cast<hbkRevolvedTool::Part>(part);
        if (part != hbkToolPart::Flute && tool.RemovesMaterial(index))
            return;  // cuts: in the removing pieces
        std::vector<hbkToolPiece> pieces;
        for (const hbkToolPiece& piece : tool.PartPieces(index))
            pieces.push_back(GrownToolPiece(piece, distance));
        NamingOperation(operation, [&] { AppendRegionSweeps(pieces, starts, moves, axis, half, grown); });
    });
}

} // namespace calvex
