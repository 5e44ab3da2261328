// Moves of a tool cut through its meshes (a sawing, speed-shape, optic-diamond or generic tool,
// hbkCalvexMeshTool.h). Each piece of a move (hbkCalvexEngineTurning.cpp: one for a move that
// keeps its orientation, pieces of fixed orientation within the cutting tolerance otherwise)
// places the bodies at its start pose and sweeps them along its chord (engine/hbkMeshSweep.h):
// the cutting part when the flute removes material, the non-cutting part when the shaft does.
// The collision checks (hbkCalvexEngineTurningCollisions.cpp) sweep the non-cutting part,
// arbor and holder grown by their distances (GrownMesh), and the cutting part grown by the
// rapid moves' tolerance.
//
// While the spindle turns the stock (spindle mode 1, a piece that is not still) the stock loses
// every point whose circle about the rotary axis meets the swept body: the regions of the body's
// sweep in the half-plane of the axis (engine/hbkMillTurnMeshRegion.h), within half the cutting
// tolerance, removed by the turning removal.
#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/hbkEngineError.h"
#include "engine/hbkMeshSweep.h"
#include "engine/hbkMillTurnMeshRegion.h"
#include "engine/hbkToolPose.h"
#include "engine/hbkTurningSweep.h"

namespace calvex {

namespace {

std::vector<hbkMeshSweep::Triangle> Placed(const std::vector<hbkVec3>& body, const hbkVec3& position,
                                           const hbkQuat& orientation) {
    std::vector<hbkMeshSweep::Triangle> placed;
    placed.reserve(body.size() / 3);
    for (std::size_t t = 0; t + 2 < body.size(); t += 3)
        placed.push_back({position + Rotate(orientation, body[t]), position + Rotate(orientation, body[t + 1]),
                          position + Rotate(orientation, body[t + 2])});
    return placed;
}

} // namespace

void hbkCalvexEngine::AppendMeshSweeps(const std::vector<hbkVec3>& body, const TurningPiece& piece,
                                       hbkCalvexStock::Sweeps& sweeps) const {
    const std::vector<hbkMeshSweep::Triangle> placed = Placed(body, piece.from, piece.orientation);
    const hbkVec3 move = piece.to - piece.from;
    if (m_turningSpindleMode == 1 && !piece.still) {
        const int axis = m_turningRotaryAxis;
        for (const std::vector<hbkVec2>& region : MillTurnMeshRegions(placed, move, axis, CuttingTolerance() / 2))
            sweeps.push_back(std::make_shared<hbkTurningSweep>(axis, region, hbkVec2{}));
        return;
    }
    sweeps.push_back(std::make_shared<hbkMeshSweep>(placed, move));
}

void hbkCalvexEngine::AppendMeshPiece(const TurningPiece& piece, hbkCalvexStock::Sweeps& sweeps,
                                      const char* operation) const {
    if (!m_workpiece)
        return;
    const hbkMeshTool& mesh = m_turningOrWireTool.mesh;
    const std::pair<const std::vector<hbkVec3>*, hbkToolPart> parts[] = {{&mesh.cutting, hbkToolPart::Flute},
                                                                         {&mesh.nonCutting, hbkToolPart::Shaft}};
    for (const auto& [body, part] : parts)
        if (!body->empty() && m_toolBehaviour.Part(part).removesMaterial != 0)
            NamingOperation(operation, [&] { AppendMeshSweeps(*body, piece, sweeps); });
}

void hbkCalvexEngine::AppendGrownMesh(hbkToolPart part, double distance, const std::vector<TurningPiece>& pieces,
                                      hbkCalvexStock::Sweeps& sweeps) const {
    const hbkMeshTool& mesh = m_turningOrWireTool.mesh;
    const std::vector<hbkVec3>* body = nullptr;
    switch (part) {
    case hbkToolPart::Flute:
        body = &mesh.cutting;
        break;
    case hbkToolPart::Shaft:
        // a non-cutting part that removes material has nothing left to meet
        if (m_toolBehaviour.Part(part).removesMaterial == 0)
            body = &mesh.nonCutting;
        break;
    case hbkToolPart::Arbor:
        body = &mesh.arbor;
        break;
    case hbkToolPart::Holder:
        body = &mesh.holder;
        break;
    }
    if (!body || body->empty() || !(distance >= 0))
        return;
    const std::vector<hbkVec3> grown = GrownMesh(*body, distance);
    for (const TurningPiece& piece : pieces) {
        try {
            AppendMeshSweeps(grown, piece, sweeps);
        } catch (const hbkEngineRefusal&) {
            // a body without area holds nothing to meet
        }
    }
}

} // namespace calvex
