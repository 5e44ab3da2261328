// Collision checks of turning and wire moves, with the same flags, tolerances, crash records
// and colouring marks as those of milling tools (hbkCalvexEngineCollisions.cpp):
//  - a rapid move (SetRapidMove) whose cutting part, grown by tolerance E, meets the material as
//    it was before the move: bit 0 (when the flute's collision check is on). The cutting part is
//    a turning tool's insert, or the wire itself.
//  - a turning tool's arbor and holder, where the tool gives them as extruded solids, each grown
//    by its collision tolerance (C, D; when its collision check is on) or the safety distance F
//    (when its safety-distance check is on), the larger when both are: bits 2 and 3 when the
//    part, swept along the move, meets the material the move leaves. They never remove
//    material. The tool model gives an extruded tool no non-cutting part and a wire no guides,
//    holder or arbor, so bit 1 never comes from these tools and a wire is checked in rapid
//    moves only.
//  - a tool cut through its meshes (hbkCalvexEngineMeshTool.cpp) the same way, with its
//    non-cutting part (tolerance B, bit 1) when that part does not remove material.
// Each part is taken as the insert is (hbkCalvexEngineTurning.cpp): with the stock turning, its
// outline in the half-plane of the rotary axis, revolved; in milling mode, its prism. A part is
// grown convex piece by convex piece: the piece's outline moved out by the distance in its
// plane, its corners rounded by tangent lines (GrownConvexPolygon: within 2 % of the distance
// beyond the exact grown outline); a prism is also lengthened at both caps. "Meets" is the
// core's RaySweepsMeetMaterial: an overlap longer than the stock's minimum length on some ray.
//
// Exact under buffering as for milling tools: a check against the material held with moves
// still buffered finds what the exact state has and maybe more; only when it finds something
// are the buffered moves removed and the check made again. A part whose region stays beyond the
// material's bounds about the rotary axis (a holder above the bar) costs a look at the bounds.
// While the stock keeps its section (every move turned about the axis), the section is asked
// first (hbkCalvexStock::SectionClears): a part whose revolved region stays farther than a
// margin from it, which covers every difference between the section and the rays, meets no
// ray's material, so the records are the rays' and the rays are left uncut (they are cut only
// for a reader). The section without its buffered moves is asked first, then with them taken.
// Chunk collisions are not checked for these moves.
#include <algorithm>
#include <cmath>

#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/hbkCollisionCheck.h"
#include "engine/hbkGrownPolygon.h"
#include "engine/hbkPrismSweep.h"
#include "engine/hbkTurningSweep.h"

namespace calvex {

namespace {

struct PartCheck {
    hbkToolPart part;
    int tolerance;  // index into the tolerances A..F
    uint32_t bit;
};

constexpr PartCheck kPartChecks[] = {
    {hbkToolPart::Shaft, 1, hbkCrashRecord::kNonCuttingEdge},
    {hbkToolPart::Arbor, 2, hbkCrashRecord::kArbor},
    {hbkToolPart::Holder, 3, hbkCrashRecord::kHolder},
};

std::vector<const hbkRaySweep*> Pointers(const hbkCalvexStock::Sweeps& sweeps) {
    std::vector<const hbkRaySweep*> out;
    out.reserve(sweeps.size());
    for (const auto& sweep : sweeps)
        out.push_back(sweep.get());
    return out;
}

// Two unit vectors across the unit vector d.
void Across(const hbkVec3& d, hbkVec3& e1, hbkVec3& e2) {
    const hbkVec3 other = std::abs(d.x) < 0.9 ? hbkVec3{1, 0, 0} : hbkVec3{0, 1, 0};
    e1 = Normalized(Cross(d, other));
    e2 = Cross(d, e1);
}

} // namespace

void hbkCalvexEngine::AddCheckedSweeps(hbkCalvexStock::Sweeps removing, const GrownSweeps& grown, bool turning) {
    NoteChunksOfNewWorkpiece();
    if (!m_workpiece)
        return;
    // the grown part against the material held now; against the exact state only when that
    // finds something. While the stock keeps its section, the section answers first, as the
    // rays would and no ray is read: against the material before the buffered moves, then
    // after them; only a part still near it reads the rays.
    const auto meets = [&](const hbkCalvexStock::Sweeps& sweeps) {
        if (m_workpiece->SectionClears(sweeps, true) || m_workpiece->SectionClears(sweeps, false))
            return false;
        const std::vector<const hbkRaySweep*> solids = Pointers(sweeps);
        if (!RaySweepsMeetMaterial(m_workpiece->Core(), solids.data(), solids.size()))
            return false;
        if (m_workpiece->HasPendingMoves())
            m_workpiece->Flush();
        if (!RaySweepsMeetMaterial(m_workpiece->Core(), solids.data(), solids.size()))
            return false;
        MarkSweepCollision(sweeps, hbkCalvexCollisionMarks::kCollidingPart);
        return true;
    };
    uint32_t flags = 0;
    if (m_rapidMove && m_toolBehaviour.Part(hbkToolPart::Flute).collisionCheck != 0) {
        hbkCalvexStock::Sweeps cutting;
        grown(hbkToolPart::Flute, std::max(0.0f, m_tolerances[4]), cutting);
        if (!cutting.empty() && meets(cutting))
            flags |= hbkCrashRecord::kRapidEdge;
    }
    if (!removing.empty())
        m_workpiece->AddSweepMove(std::move(removing), turning);
    // the distance each part is grown by, or none when it is not checked
    const auto distanceOf = [&](const PartCheck& check, bool anyPart) {
        const hbkToolPartBehaviour& behaviour = m_toolBehaviour.Part(check.part);
        double distance = behaviour.collisionCheck || anyPart
                              ? std::max(0.0f, m_tolerances[static_cast<std::size_t>(check.tolerance)])
                              : -1.0;
        if (behaviour.safetyDistanceCheck)
            distance = std::max(distance, static_cast<double>(m_tolerances[5]));
        return distance;
    };
    for (const PartCheck& check : kPartChecks) {
        const double distance = distanceOf(check, false);
        if (distance < 0)
            continue;
        hbkCalvexStock::Sweeps part;
        grown(check.part, distance, part);
        if (!part.empty() && meets(part))
            flags |= check.bit;
    }
    if (flags == 0)
        return;
    // what every part that does not remove material overlaps after the colliding move
    m_workpiece->Flush();
    for (const PartCheck& check : kPartChecks) {
        hbkCalvexStock::Sweeps part;
        grown(check.part, distanceOf(check, true), part);
        MarkSweepCollision(part, hbkCalvexCollisionMarks::kAnyPart);
    }
    hbkCrashRecord record;
    record.flags = flags;
    record.moveNumber = m_moveNumber;
    record.toolNumber = m_moveTools.empty() ? -1 : m_moveTools.front().index;
    m_crashRecords.push_back(record);
}

void hbkCalvexEngine::AppendGrownBody(const hbkToolBody& body, double distance, const TurningPiece& piece,
                                      hbkCalvexStock::Sweeps& sweeps) const {
    if (body.pieces.empty() || !(distance >= 0))
        return;
    const hbkQuat& q = piece.orientation;
    const hbkVec3 d = piece.to - piece.from;
    // A piece that comes out without area (seen edge on) holds nothing to meet: passed over.
    const auto add = [&](auto&& make) {
        try {
            sweeps.push_back(make());
        } catch (const hbkEngineRefusal&) {
        }
    };
    if (m_turningSpindleMode == 0 || piece.still) {
        // the prism: each convex piece grown in its plane, the extrusion lengthened at both caps.
        // A point within t of the prism lies t / |E.n| (in extrusions) beyond a cap at most, and
        // within t (1 + |E across n| / |E.n|) of the piece across: a ball's component along n
        // is taken up along E, which moves it across by that much.
        const hbkVec3 n = Normalized(body.depthDirection);
        const double along = Dot(body.extrusion, n);
        if (!(std::abs(along) > 1e-12))
            return;
        const double slant = Length(body.extrusion - along * n) / std::abs(along);
        const double s = distance / std::abs(along);
        hbkVec3 e1, e2;
        Across(n, e1, e2);
        std::vector<std::vector<hbkVec3>> placed;
        for (const std::vector<hbkVec3>& outline : body.pieces) {
            const double depth = Dot(outline.front(), n);
            std::vector<hbkVec2> flat;
            for (const hbkVec3& l : outline)
                flat.push_back({Dot(l, e1), Dot(l, e2)});
            std::vector<hbkVec3> world;
            for (const hbkVec2& g : GrownConvexPolygon(flat, distance * (1 + slant))) {
                const hbkVec3 l = g.x * e1 + g.y * e2 + depth * n - s * body.extrusion;
                world.push_back(piece.from + Rotate(q, l));
            }
            placed.push_back(std::move(world));
        }
        add([&] { return std::make_shared<hbkPrismSweep>(placed, Rotate(q, (1 + 2 * s) * body.extrusion), d); });
        return;
    }
    const int k = m_turningRotaryAxis;
    hbkVec3 axis;
    axis[k] = 1;
    const hbkVec3 across = Cross(Rotate(q, body.depthDirection), axis);
    if (!(Length(across) > 1e-6))
        return;
    const hbkVec3 radial = Normalized(across);
    const hbkVec2 move{Dot(d, axis), Dot(d, radial)};
    for (const std::vector<hbkVec3>& outline : body.pieces) {
        std::vector<hbkVec2> plane;
        for (const hbkVec3& l : outline) {
            const hbkVec3 w = piece.from + Rotate(q, l);
            plane.push_back({Dot(w, axis), Dot(w, radial)});
        }
        add([&] { return std::make_shared<hbkTurningSweep>(k, GrownConvexPolygon(plane, distance), move); });
    }
}

void hbkCalvexEngine::MarkSweepCollision(const hbkCalvexStock::Sweeps& sweeps, hbkCalvexCollisionMarks::Kind kind) {
    if (!m_workpiece || sweeps.empty())
        return;
    const hbkTriDexelStock& core = m_workpiece->Core();
    m_collisionMarks.SetStock(m_workpiece->Serial(), core.Grid(2).Origin(), core.Pitch());
    const std::vector<const hbkRaySweep*> solids = Pointers(sweeps);
    RaySweepsMarkMaterial(core, solids.data(), solids.size(), [&](int i, int j, double lo, double hi) {
        m_collisionMarks.Add(i, j, lo, hi, kind);
    });
}

} // namespace calvex
