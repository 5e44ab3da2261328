/*
 * Builds the mesh of a generic tool one part at a time. The visit picks lists by flag, AddParts
 * checks the pointers of each entry, and AddPartMesh meshes, places and appends the part. Part
 * meshes stay in double until AppendPart takes them, whatever T is.
 */
#include "toolmesh/hbGenericToolMeshCreator.h"

#include <utility>

#include "foundation/hbThrow.h"

namespace cadcam {

namespace {

// Reverses the corner order of every triangle and turns its normal round.
void ReverseTriangles(hbTMesh<double>& mesh) {
    // Corners (4, 7, 9) become (4, 9, 7); the stored normal is negated too, or it would contradict
    // the new winding.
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
    : hbToolPartsMeshCreator<T>(tool, tolerance, profileTolerance, partFlags, std::move(extraData)) {}

template <hbCoordinate T>
hbGenericToolMeshCreator<T>::~hbGenericToolMeshCreator() = default;

template <hbCoordinate T>
void hbGenericToolMeshCreator<T>::Visit(const hbGenericTool& visited) {
    const hbToolMeshPartFlags flags = this->partFlags;
    if (flags & hbToolMeshArbor)
        AddParts(visited.GetArbors());
    if (flags & hbToolMeshHolder)
        AddParts(visited.GetHolders());
    if (flags & hbToolMeshCuttingPart)
        AddParts(visited.GetCuttingParts());
    if (flags & hbToolMeshNonCuttingPart)
        AddParts(visited.GetNonCuttingParts());
}

template <hbCoordinate T>
void hbGenericToolMeshCreator<T>::AddParts(const hbGenericTool::PlacedParts& parts) {
    for (const auto& [part, placement] : parts) {
        // Checked entry by entry, so parts ahead of a null one are already appended when this
        // throws.
        if (part.IsNull() || placement.IsNull())
            misc::ThrowNullPointerAccess();
        AddPartMesh(*part, *placement);
    }
}

template <hbCoordinate T>
void hbGenericToolMeshCreator<T>::AddPartMesh(const hbToolPartDefinition<double>& part,
                                              const hbMatrix4x4<double>& placement) {
    hbToolPartMesh partMesh = this->MeshPart(part);
    partMesh.mesh.Transform(placement);
    // Mirroring x alone gives determinant -1 and needs the reversal; mirroring x and y gives +1, a
    // plain half turn, and keeps the corner order.
    if (GetDeterminant4x4(placement) < 0)
        ReverseTriangles(partMesh.mesh);
    this->AppendPart(partMesh, part);
}

// The template bodies are in this source file, so any further T needs its own line here to link.
template class hbGenericToolMeshCreator<float>;
template class hbGenericToolMeshCreator<double>;

} // namespace cadcam
