// Moving collision meshes (hbMotraxCalvex::AddMovingCollisionMesh, MoveCollisionMesh): bodies
// such as clamps or fixtures on a moving axis that must keep their safety distance from the
// stock.
//
// AddMovingCollisionMesh takes a mesh (in its unit system, converted to mm; corners at the
// same point joined, as STL meshes share none), its safety distance and its pose, and returns
// its handle (0, 1, ... in the order added). An empty mesh, or one that is not closed (with a
// line on the engine's log), is kept but never collides. A pose or distance that is not
// finite is refused with error 20002 and nothing is added. MoveCollisionMesh(handle, end) moves the mesh from its pose to end;
// when the mesh, grown by its safety distance, meets the material of the stock anywhere along
// that move (the core's MovedMeshMeetsMaterial: poses no more than half a pitch apart, the
// material as every buffered move has left it), a crash record with flag bit 4 is appended
// with the last SetMoveNumber and tool number -1. The mesh never removes material.
// ResetSimulation drops the meshes (the program adds them again at set-up).
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/calvex/hbkCalvexLog.h"
#include "engine/calvex/hbkCalvexMessages.h"
#include "engine/hbkMeshCollision.h"
#include "engine/hbkMeshSolid.h"
#include "foundation/hbException.h"
#include "foundation/hbMeasures.h"

namespace calvex {

namespace {

// The pose with a unit orientation; refuses what is not finite or a zero orientation.
hbkMeshPose PoseOf(const hbkMovePose& pose, const char* operation) {
    hbkMeshPose out;
    out.position = {pose.position[0], pose.position[1], pose.position[2]};
    const double w = pose.orientation[0], x = pose.orientation[1], y = pose.orientation[2], z = pose.orientation[3];
    const double length = std::sqrt(w * w + x * x + y * y + z * z);
    CheckValue(std::isfinite(out.position.x) && std::isfinite(out.position.y) && std::isfinite(out.position.z) &&
                   std::isfinite(length) && length > 0,
               operation, "the pose's position or orientation is not finite, or the orientation is zero");
    out.orientation = {w / length, x / length, y / length, z / length};
    return out;
}

} // namespace

int32_t hbkCalvexEngine::AddMovingCollisionMesh(const hbkMeshPointer& mesh, float safetyDistance,
                                                const hbkMovePose& pose) {
    const char* operation = "hbMotraxCalvex::AddMovingCollisionMesh";
    CheckNotNull(mesh.IsNull() ? nullptr : &mesh, operation, "the mesh");
    CheckValue(std::isfinite(safetyDistance), operation, "the safety distance is not a finite number");
    PoseOf(pose, operation);
    hbkMovingCollisionMesh moving{mesh, safetyDistance, pose, {}, {}};
    const double factor = measures::GetScaleFactor(mesh->GetUnitSystem(), measures::metric);
    // STL meshes come without shared vertices: corners at the same point are made one vertex
    std::map<std::array<float, 3>, uint32_t> welded;
    std::vector<uint32_t> vertexOf;
    for (const auto& p : mesh->GetPoints()) {
        const auto [at, added] = welded.try_emplace({p.x, p.y, p.z}, static_cast<uint32_t>(moving.vertices.size()));
        if (added)
            moving.vertices.push_back({double(p.x) * factor, double(p.y) * factor, double(p.z) * factor});
        vertexOf.push_back(at->second);
    }
    for (const auto& triangle : mesh->GetTriangles())
        for (std::size_t corner = 0; corner < 3; ++corner) {
            const uint32_t index = triangle.GetVertexIndex(corner);
            moving.indices.push_back(index < vertexOf.size() ? vertexOf[index] : index);
        }
    try {
        hbkMeshSolid(moving.vertices, moving.indices);  // closed, indices in range, finite
    } catch (const misc::hbException& error) {
        // the set-up goes on; this mesh is not checked
        WriteEngineLog("collision mesh " + std::to_string(m_collisionMeshes.size()) +
                       " is not checked for collisions: " + error.GetFullMessage().ToNarrow());
        moving.vertices.clear();
        moving.indices.clear();
    }
    m_collisionMeshes.push_back(std::move(moving));
    return static_cast<int32_t>(m_collisionMeshes.size()) - 1;
}

void hbkCalvexEngine::MoveCollisionMesh(int32_t handle, const hbkMovePose& end) {
    const char* operation = "hbMotraxCalvex::MoveCollisionMesh";
    if (handle < 0 || static_cast<std::size_t>(handle) >= m_collisionMeshes.size())
        ThrowCalvexError(kErrorUnknownHandle, "hbMotraxCalvex::MoveCollisionMesh: collision mesh handle " +
                                                  std::to_string(handle) + " (the engine holds " +
                                                  std::to_string(m_collisionMeshes.size()) + ")");
    hbkMovingCollisionMesh& mesh = m_collisionMeshes[static_cast<std::size_t>(handle)];
    const hbkMeshPose to = PoseOf(end, operation);
    if (m_workpiece) {
        m_workpiece->Flush();
        if (MovedMeshMeetsMaterial(m_workpiece->Core(), mesh.vertices, mesh.indices, PoseOf(mesh.pose, operation),
                                   to, mesh.safetyDistance)) {
            hbkCrashRecord record;
            record.flags = hbkCrashRecord::kCollisionMesh;
            record.moveNumber = m_moveNumber;
            record.toolNumber = -1;
            m_crashRecords.push_back(record);
        }
    }
    mesh.pose = end;
}

} // namespace calvex
