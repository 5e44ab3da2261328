/*
 * Turns a tool into four coloured part meshes and draws the chosen ones at the tool's pose. The
 * constructor keeps tool and pose, runs the builder once per part with one shared tolerance, then
 * sets the colours on the resulting handlers, which are where the colours are stored. Drawing
 * reads the current pose, converts its quaternion to an angle and axis, and applies both through
 * the matrix stack around the handler's Render. A changed pose therefore needs no new mesh.
 */
#include "overlays/hbkToolDrawData.h"

#include <cmath>
#include <exception>

#include "foundation/hbThrow.h"
#include "overlays/hbkOrientationInterpolation.h"
#include "toolmesh/hbToolMeshCreator.h"

namespace CalvexUtil {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// The modelview pushed for one part and popped on every way out.
class MatrixGuard : public hbGLFunctions {
public:
    MatrixGuard() { glPushMatrix(); }
    ~MatrixGuard() { glPopMatrix(); }
    MatrixGuard(const MatrixGuard&) = delete;
    MatrixGuard& operator=(const MatrixGuard&) = delete;
};

} // namespace

std::array<hbkColor, hbkToolPartCount> DefaultToolPartColors() {
    return {hbkColor(227.0f / 255.0f, 200.0f / 255.0f, 127.0f / 255.0f),
            hbkColor(111.0f / 255.0f, 111.0f / 255.0f, 111.0f / 255.0f),
            hbkColor(227.0f / 255.0f, 227.0f / 255.0f, 227.0f / 255.0f), hbkColor(0.0f, 0.2f, 0.6f)};
}

float ToolPartMeshTolerance() {
    const float sagitta = 1.0f - std::cos(0.04363323f);
    return sagitta * 10.0f * 0.5f;
}

hbkToolPartMesh BuildToolPartMesh(const cadcam::hbTool& tool, float tolerance, cadcam::hbToolMeshPartFlags part) {
    hbkToolPartMesh mesh;
    // An exception must not leave an OpenMP critical section (the lock would stay taken): the
    // creator's error is caught inside and raised again after the section.
    std::exception_ptr failure;
#pragma omp critical
    {
        try {
            cadcam::hbToolMeshCreator<float> creator(tolerance, 0.0f, part, 0.0f);
            tool.Accept(static_cast<cadcam::hbToolBranchVisitor&>(creator));
            creator.GetMesh(mesh, false);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
    return mesh;
}

hbkAxisAngle OrientationAxisAngle(const float orientation[4]) {
    const float w = orientation[0], x = orientation[1], y = orientation[2], z = orientation[3];
    const float length = std::sqrt(x * x + y * y + z * z);
    // Half the angle in radians becomes the full angle in degrees: w = x = 0.7071 has a half angle
    // of pi / 4 and gives 90 degrees about X.
    hbkAxisAngle result{GetHalfRotationAngle(length, w) * (180.0f / (kPi / 2.0f)), {0.0, 0.0, 1.0}};
    // Without a rotation there is no axis to normalise, and 0 / 0 would hand glRotated NaN; the
    // preset +z axis stays instead.
    if (length != 0.0f) {
        result.axis[0] = x / length;
        result.axis[1] = y / length;
        result.axis[2] = z / length;
    }
    return result;
}

ToolDrawData::ToolDrawData(const ToolPointer& newTool, const hbkMovePose& newPose,
                           const hbkToolPartMeshBuilder& builder, hbGLResourceManager* meshResources)
    : tool(newTool), pose(newPose) {
    if (!tool)
        misc::ThrowNullPointerAccess();
    // The meshes must come first, because SetPartColors writes through the handlers that this call
    // creates.
    BuildPartMeshes(builder, ToolPartMeshTolerance(), meshResources);
    SetPartColors(DefaultToolPartColors());
}

void ToolDrawData::BuildPartMeshes(const hbkToolPartMeshBuilder& builder, float tolerance,
                                   hbGLResourceManager* meshResources) {
    for (int part = 0; part < hbkToolPartCount; ++part) {
        hbkToolPartMesh mesh = builder(*tool, tolerance, hbkToolPartFlags[static_cast<std::size_t>(part)]);
        // The new handler is given a default hbkColor, so after a later rebuild the caller has to
        // set the part colours again. If the builder throws midway, the parts before it keep their
        // new handlers and the rest their old ones.
        meshes[static_cast<std::size_t>(part)].Reset(new hbkMeshHandler(mesh, hbkColor(), meshResources));
    }
}

void ToolDrawData::DrawParts(const std::array<bool, hbkToolPartCount>& parts) {
    for (int part = 0; part < hbkToolPartCount; ++part)
        if (parts[static_cast<std::size_t>(part)])
            DrawPart(static_cast<hbkToolPart>(part));
}

void ToolDrawData::DrawPart(hbkToolPart part) {
    hbkMeshHandler& handler = *meshes[static_cast<std::size_t>(part)];
    MatrixGuard matrix;
    // OpenGL applies the last transform to the vertices first, so the part turns about its own
    // origin and is then moved to the position. In the opposite order the rotation would swing the
    // position about the world origin.
    glTranslated(pose.position[0], pose.position[1], pose.position[2]);
    const hbkAxisAngle rotation = OrientationAxisAngle(pose.orientation);
    glRotated(rotation.angleDegrees, rotation.axis[0], rotation.axis[1], rotation.axis[2]);
    handler.Render();
}

std::array<hbkColor, hbkToolPartCount> ToolDrawData::GetPartColors() const {
    std::array<hbkColor, hbkToolPartCount> colors;
    for (std::size_t part = 0; part < colors.size(); ++part)
        colors[part] = meshes[part]->color;
    return colors;
}

void ToolDrawData::SetPartColors(const std::array<hbkColor, hbkToolPartCount>& colors) {
    for (std::size_t part = 0; part < colors.size(); ++part)
        meshes[part]->color = colors[part];
}

} // namespace CalvexUtil
