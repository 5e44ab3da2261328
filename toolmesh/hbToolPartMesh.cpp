/*
 * Meshes one part by letting its solid accept a short-lived creator, whose visit for that kind of
 * solid builds the mesh.
 */
#include "toolmesh/hbToolPartMesh.h"

#include "foundation/hbThrow.h"
#include "toolmesh/hbToolPartMeshCreator.h"

namespace cadcam {

hbToolPartMesh MeshToolPart(const hbToolPartDefinition<double>& part, double profileTolerance, double tolerance,
                            const hbToolMeshExtraDataPointer& extraData) {
    const auto& solid = part.GetSolidDefinition();
    if (solid.IsNull())
        misc::ThrowNullPointerAccess();
    hbToolPartMeshCreator<double> creator(profileTolerance, tolerance, extraData);
    static_cast<const hbSolidDefinition<double>&>(*solid).Accept(creator);
    // Copies the mesh out, because the creator holding it ends with this call.
    return {creator.GetMesh(), creator.IsGenerated()};
}

} // namespace cadcam
