// The mesh handlers of the file interpreter: target parts, fixed collision meshes and the
// collision mesh that collision-mesh moves carry. Every file is resolved against the folder of
// the process-definition file and read as a float mesh in millimetres, normals from the
// corners, not welded; a mesh is stored only once it has been read whole.
#include "mesh/stl/hbSTLParserException.h"
#include "nc/hbNCFileInterpreter.h"

namespace CalvexUtil {

void hbNCFileInterpreter::HandleFileTarget(const hbFileTargetDefInstruction& instruction) {
    const misc::hbString path = ResolveFileName(instruction.GetFileName());
    hbNCMeshPointer mesh;
    try {
        LoadMeshFromFile(mesh, path, false);
    } catch (const cadcam::hbSTLParserException& e) {
        if (e.GetCode() != cadcam::hbSTLFileNotFoundCode)
            throw;
        throw misc::hbException(0, L"Error! Target file \"" + path.GetText() + L"\" not found", &e);
    }
    hbNCTargetRecord target;
    target.mesh = mesh;
    target.gougeThreshold =
        instruction.GetGougeThresholdGiven() ? instruction.GetGougeThreshold() : defaultGougeThreshold;
    target.excessThreshold =
        instruction.GetExcessThresholdGiven() ? instruction.GetExcessThreshold() : defaultExcessThreshold;
    target.red = instruction.GetRed();
    target.green = instruction.GetGreen();
    target.blue = instruction.GetBlue();
    target.alpha = instruction.GetAlpha();
    targets.push_back(target);
    CountHandled();
}

void hbNCFileInterpreter::HandleFileCollision(const hbFileCollisionDefInstruction& instruction) {
    hbNCMeshPointer mesh;
    LoadMeshFromFile(mesh, ResolveFileName(instruction.GetFileName()), false);
    collisionMeshes.push_back(mesh);
    CountHandled();
}

void hbNCFileInterpreter::HandleAddCollisionMesh(const hbAddCollisionMeshInstruction& instruction) {
    const misc::hbString path = misc::hbFileName(ResolveFileName(instruction.GetFileName())).GetFullPath();
    hbNCMeshPointer mesh;
    LoadMeshFromFile(mesh, path, false);
    addedCollisionMesh = mesh;
    CountHandled();
}

} // namespace CalvexUtil
