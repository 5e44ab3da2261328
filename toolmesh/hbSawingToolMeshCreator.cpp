/*
 * Meshes a chain saw by building the blade once, while the constructor visits the tool, and
 * meshing the holder anew in each GetMesh call. GetMesh reads the finished blade both to place the
 * holder and to append the blade itself.
 */
#include "toolmesh/hbSawingToolMeshCreator.h"

#include <utility>

#include "foundation/hbException.h"
#include "geometry/hbMatrix4x4.h"
#include "mesh/hbCopyMesh.h"
#include "toolmesh/hbToolPartMesh.h"

namespace cadcam {

template <hbCoordinate T>
hbSawingToolMeshCreator<T>::hbSawingToolMeshCreator(const hbTool& tool, const T& tolerance,
                                                    const T& profileTolerance, hbToolMeshPartFlags partFlags,
                                                    T extraLength, hbToolMeshExtraDataPointer extraData)
    : profileTolerance(profileTolerance),
      tolerance(tolerance),
      tool(tool),
      bladeMesh(new hbTMesh<T>(tool.GetUnitSystem())),
      partFlags(partFlags),
      parts(ToPartSelection(partFlags)),
      units(tool.GetUnitSystem()),
      extraData(std::move(extraData)),
      extraLength(extraLength) {
    // Comes after the members are set, because building the blade relies on them; a refused tool
    // throws from here.
    tool.Accept(static_cast<hbToolVisitor&>(*this));
}

template <hbCoordinate T>
hbSawingToolMeshCreator<T>::~hbSawingToolMeshCreator() = default;

template <hbCoordinate T>
void hbSawingToolMeshCreator<T>::Visit(const hbChainSawTool& saw) {
    BuildBladeMesh(saw);
}

template <hbCoordinate T>
void hbSawingToolMeshCreator<T>::Default() {
    throw misc::hbException(0, L"hbSawingToolMeshCreator: Not implemented!");
}

template <hbCoordinate T>
typename hbSawingToolMeshCreator<T>::MeshPointer& hbSawingToolMeshCreator<T>::GetMesh(MeshPointer& out, bool) {
    MeshPointer mesh(new hbTMesh<T>(units));
    if (parts.holder) {
        const hbToolPartMesh holder = MeshToolPart(tool.GetHolder(), static_cast<double>(profileTolerance),
                                                   static_cast<double>(tolerance), extraData);
        // A holder without triangles is skipped and leaves partMeshGenerated unchanged.
        if (holder.mesh.GetTriangleCount() > 0) {
            hbTMesh<T> placed(units);
            CopyMesh(holder.mesh, placed);
            // The blade's box is needed even when the blade is not selected, so the holder sits at
            // the same height either way. A blade from z = 0.5 to z = 299.5 lifts it by 299.
            const hb3dBoundingBox<T>& box = bladeMesh->GetBoundingBox();
            box.CheckInitialized();
            placed.Transform(MakeTranslation4x4<T>(hbTPoint3d<T>(0, 0, box.max.z - box.min.z)));
            mesh->Append(placed);
            this->partMeshGenerated = holder.generated;
        }
    }
    if (parts.cuttingPart)
        mesh->Append(*bladeMesh);
    out = mesh;
    return out;
}

template class hbSawingToolMeshCreator<float>;
template class hbSawingToolMeshCreator<double>;

} // namespace cadcam
