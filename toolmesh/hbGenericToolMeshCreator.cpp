#include "toolmesh/hbGenericToolMeshCreator.h"

#include <utility>

#include "foundation/hbThrow.h"
#include "mesh/hbCopyMesh.h"
#include "toolmesh/hbToolPartMesh.h"

namespace cadcam {

namespace {

// Reverses the corner order of every triangle and turns its normal round.
void ReverseTriangles(hbTMesh<double>& mesh) {
    for (auto& triangle : mesh.GetTriangles()) {
        std::swap(triangle.vertexIndices[1], triangle.vertexIndices[2]);
        triangle.normal = hbTPoint3d<double>(-triangle.normal.x, -triangle.normal.y, -triangle.normal.z);
    }
}

} // namespace

template <hbCoordinate T>
hbGenericToolMeshCreator<T>::hbGenericToolMeshCreator(const hbTool& tool, const T& tolerance,
                                                      const T& profileTolerance, hbToolMeshPartFlags partFlags,
                                                      hbToolMeshExtraDataPointer extraData)
    : profileTolerance(profileTolerance),
      tolerance(tolerance),
      tool(tool),
      partFlags(partFlags),
      extraData(std::move(extraData)) {}

template <hbCoordinate T>
hbGenericToolMeshCreator<T>::~hbGenericToolMeshCreator() = default;

template <hbCoordinate T>
typename hbGenericToolMeshCreator<T>::MeshPointer& hbGenericToolMeshCreator<T>::GetMesh(MeshPointer& out, bool) {
    result = MeshPointer(new hbTMesh<T>(tool.GetUnitSystem()));
    tool.Accept(static_cast<hbToolVisitor&>(*this));
    out = result;
    return out;
}

template <hbCoordinate T>
void hbGenericToolMeshCreator<T>::Visit(const hbGenericTool& visited) {
    if (partFlags & hbToolMeshArbor)
        AddParts(visited.GetArbors());
    if (partFlags & hbToolMeshHolder)
        AddParts(visited.GetHolders());
    if (partFlags & hbToolMeshCuttingPart)
        AddParts(visited.GetCuttingParts());
    if (partFlags & hbToolMeshNonCuttingPart)
        AddParts(visited.GetNonCuttingParts());
}

template <hbCoordinate T>
void hbGenericToolMeshCreator<T>::AddParts(const hbGenericTool::PlacedParts& parts) {
    for (const auto& [part, placement] : parts) {
        if (part.IsNull() || placement.IsNull())
            misc::ThrowNullPointerAccess();
        AddPartMesh(*part, *placement);
    }
}

template <hbCoordinate T>
void hbGenericToolMeshCreator<T>::AddPartMesh(const hbToolPartDefinition<double>& part,
                                              const hbMatrix4x4<double>& placement) {
    hbToolPartMesh partMesh = MeshToolPart(part, static_cast<double>(profileTolerance),
                                           static_cast<double>(tolerance), extraData);
    hbTMesh<double>& placed = partMesh.mesh;
    placed.Transform(placement);
    if (GetDeterminant4x4(placement) < 0)
        ReverseTriangles(placed);
    if (placed.GetTriangleCount() > 0) {
        hbTMesh<T> converted(part.GetSolidDefinition()->GetUnitSystem());
        CopyMesh(placed, converted);
        result->Append(converted);
    }
    this->partMeshGenerated = partMesh.generated;
}

template class hbGenericToolMeshCreator<float>;
template class hbGenericToolMeshCreator<double>;

} // namespace cadcam
