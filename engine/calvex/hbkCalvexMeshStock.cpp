// Mesh stocks and meshes combined with the stock: SetMeshStock builds the workpiece from a
// closed triangle mesh (the core's hbkMeshSolid), CombineWithMesh unites a mesh with it and
// SubtractMesh takes one away, both after the moves handed over before them. The memory load
// bounds what a new workpiece may take.
//
// A mesh is converted to millimetres from its own units. It must be closed (every edge used
// as often in one direction as in the other; the core names an unbalanced edge otherwise) and
// have triangles. The workpiece's grid box is fixed when it is built (the mesh's box for a mesh
// stock), so a mesh united with the stock must lie inside that box: material outside it could
// not be represented, and the engine refuses such a mesh rather than clip it. Errors leave the
// workpiece as it was (for CombineWithMesh and SubtractMesh: with the buffered moves removed).
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/api/hbMotraxCalvexProgressHandler.h"
#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/hbkMemoryBudget.h"
#include "engine/hbkMeshSolid.h"
#include "engine/hbkNumberText.h"

namespace calvex {

namespace {

struct MeshInMillimetres {
    hbkMeshSolid solid;
    hbkVec3 min, max;
};

MeshInMillimetres Convert(const hbkMeshPointer& mesh, const char* operation) {
    CheckNotNull(mesh.IsNull() ? nullptr : mesh.get(), operation, "the mesh");
    const auto& points = mesh->GetPoints();
    const auto& triangles = mesh->GetTriangles();
    CheckValue(!triangles.empty(), operation, "the mesh has no triangles");
    const double factor = measures::GetScaleFactor(mesh->GetUnitSystem(), measures::metric);
    std::vector<hbkVec3> vertices;
    vertices.reserve(points.size());
    for (const auto& p : points)
        vertices.push_back({double(p.x) * factor, double(p.y) * factor, double(p.z) * factor});
    std::vector<uint32_t> indices;
    indices.reserve(triangles.size() * 3);
    hbkVec3 min{HUGE_VAL, HUGE_VAL, HUGE_VAL}, max{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const auto& triangle : triangles)
        for (std::size_t corner = 0; corner < 3; ++corner) {
            const uint32_t index = triangle.GetVertexIndex(corner);
            indices.push_back(index);
            if (index < vertices.size())
                for (int k = 0; k < 3; ++k) {
                    min[k] = std::min(min[k], vertices[index][k]);
                    max[k] = std::max(max[k], vertices[index][k]);
                }
        }
    // The core checks indices, finite coordinates and closedness.
    hbkMeshSolid solid(std::move(vertices), std::move(indices));
    return {std::move(solid), min, max};
}

} // namespace

std::size_t hbkCalvexEngine::MemoryLimit() const {
    // The load is a percentage of the memory the machine has free; 0 sets no bound of its own.
    if (m_memoryLoad <= 0 || m_memoryLoad >= 100)
        return hbkMemoryBudget::kNoLimit;
    const std::size_t available = MachineAvailableMemory();
    if (available == hbkMemoryBudget::kNoLimit)
        return available;
    return std::size_t(double(available) * (m_memoryLoad / 100.0));
}

void hbkCalvexEngine::SetMeshStock(const hbkMeshPointer& mesh, float noValue, const hbkPoint3f& additiveCorner1,
                                   const hbkPoint3f& additiveCorner2) {
    const char* operation = "hbMotraxCalvex::SetMeshStock";
    const MeshInMillimetres converted = Convert(mesh, operation);
    CheckValue(converted.min.x < converted.max.x && converted.min.y < converted.max.y &&
                   converted.min.z < converted.max.z,
               operation, "the mesh's box " + PointText(converted.min) + " to " + PointText(converted.max) + " is flat");
    if (!BuildStock(converted.solid, converted.min, converted.max))
        return;
    hbkStockRequest stock;
    stock.kind = hbkStockRequest::Kind::Mesh;
    stock.mesh = mesh;
    stock.meshNoValue = noValue;
    stock.additiveCorner1 = additiveCorner1;
    stock.additiveCorner2 = additiveCorner2;
    m_stock = std::move(stock);
}

void hbkCalvexEngine::CombineWithMesh(const hbkMeshPointer& mesh, int32_t mode) {
    const char* operation = "hbMotraxCalvex::CombineWithMesh";
    CheckValue(mode == 0, operation, "the mode " + std::to_string(mode) + " is not 0");
    const MeshInMillimetres converted = Convert(mesh, operation);
    CheckValue(m_workpiece != nullptr, operation, "there is no stock to combine the mesh with");
    // Within a thousandth of a pitch the mesh is inside (coordinates come as floats).
    const double slack = m_workpiece->Pitch() * 1e-3;
    for (int k = 0; k < 3; ++k)
        CheckValue(converted.min[k] >= m_workpiece->BoxMin()[k] - slack &&
                       converted.max[k] <= m_workpiece->BoxMax()[k] + slack,
                   operation,
                   "the mesh's box " + PointText(converted.min) + " to " + PointText(converted.max) +
                       " reaches outside the stock's box " + PointText(m_workpiece->BoxMin()) + " to " +
                       PointText(m_workpiece->BoxMax()));
    m_workpiece->Unite(converted.solid, ProgressFor(hbMotraxCalvexProgressHandler::CreateWorkpieceMesh));
}

void hbkCalvexEngine::SubtractMesh(const hbkMeshPointer& mesh, int32_t mode) {
    const char* operation = "hbMotraxCalvex::SubtractMesh";
    CheckValue(mode == 0, operation, "the mode " + std::to_string(mode) + " is not 0");
    const MeshInMillimetres converted = Convert(mesh, operation);
    if (m_workpiece)
        m_workpiece->Subtract(converted.solid, ProgressFor(hbMotraxCalvexProgressHandler::CreateWorkpieceMesh));
}

} // namespace calvex
