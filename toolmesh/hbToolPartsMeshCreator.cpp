/*
 * Builds a tool's mesh in T from part meshes computed in double. GetMesh sends the creator through
 * the tool's Accept, and the shared result gathers what AppendPart converts.
 */
#include "toolmesh/hbToolPartsMeshCreator.h"

#include <utility>

#include "mesh/hbCopyMesh.h"

namespace cadcam {

template <hbCoordinate T>
hbToolPartsMeshCreator<T>::hbToolPartsMeshCreator(const hbTool& tool, const T& tolerance, const T& profileTolerance,
                                                  hbToolMeshPartFlags partFlags, hbToolMeshExtraDataPointer extraData)
    : profileTolerance(profileTolerance),
      tolerance(tolerance),
      tool(tool),
      partFlags(partFlags),
      extraData(std::move(extraData)) {}

template <hbCoordinate T>
hbToolPartsMeshCreator<T>::~hbToolPartsMeshCreator() = default;

template <hbCoordinate T>
typename hbToolPartsMeshCreator<T>::MeshPointer& hbToolPartsMeshCreator<T>::GetMesh(MeshPointer& out, bool) {
    // Each call starts with an empty mesh, so a repeated GetMesh does not pile its parts onto the
    // earlier ones.
    result = MeshPointer(new hbTMesh<T>(tool.GetUnitSystem()));
    tool.Accept(static_cast<hbToolVisitor&>(*this));
    out = result;
    return out;
}

template <hbCoordinate T>
hbToolPartMesh hbToolPartsMeshCreator<T>::MeshPart(const hbToolPartDefinition<double>& part) const {
    return MeshToolPart(part, static_cast<double>(profileTolerance), static_cast<double>(tolerance), extraData);
}

template <hbCoordinate T>
void hbToolPartsMeshCreator<T>::AppendPart(const hbToolPartMesh& partMesh, const hbToolPartDefinition<double>& part) {
    if (partMesh.mesh.GetTriangleCount() > 0) {
        // Carries the part's own units, not the result's, so Append can notice a mismatch.
        hbTMesh<T> converted(part.GetSolidDefinition()->GetUnitSystem());
        CopyMesh(partMesh.mesh, converted);
        result->Append(converted);
    }
    this->partMeshGenerated = partMesh.generated;
}

// The member bodies are visible only in this file; a further T needs its own line here and in the
// header.
template class hbToolPartsMeshCreator<float>;
template class hbToolPartsMeshCreator<double>;

} // namespace cadcam
