#pragma once
// CalvexUtil::ToolDrawData: the drawable state of one engine's tool: the engine's tool object,
// its pose, and four triangle meshes with their colours, one per tool part.
//
// Parts are always listed in the order flute (the cutting part), shaft (the non-cutting part),
// arbor, holder; as tool-mesh build flags they are 1, 2, 4, 8. Meshes are built once, when the
// record is made; the pose changes from move to move and only moves the display lists.
//
// The pose is the engine's: the tool tip position (millimetres) and the orientation quaternion
// (w, x, y, z), which turns the tool's own +z axis into the tool axis. A part is drawn
// translated to the position, then rotated by the quaternion's full angle about its axis
// ((0, 0, 1) when the vector part is exactly zero).
#include <array>
#include <functional>

#include "approximation/hbToolPartSelection.h"
#include "engine/api/hbkMovePose.h"
#include "foundation/hbAutoPointer.h"
#include "render/hbGLFunctions.h"
#include "render/hbkColor.h"
#include "render/hbkMeshHandler.h"
#include "tools/base/hbTool.h"

namespace CalvexUtil {

class hbGLResourceManager;

enum hbkToolPart : int { hbkFlutePart = 0, hbkShaftPart = 1, hbkArborPart = 2, hbkHolderPart = 3 };
inline constexpr int hbkToolPartCount = 4;

// The build flag of each part, in part order: 1, 2, 4, 8.
inline constexpr std::array<cadcam::hbToolMeshPartFlags, hbkToolPartCount> hbkToolPartFlags = {
    cadcam::hbToolMeshCuttingPart, cadcam::hbToolMeshNonCuttingPart, cadcam::hbToolMeshArbor,
    cadcam::hbToolMeshHolder};

// The colours a new record's meshes get, in part order: (227, 200, 127), (111, 111, 111),
// (227, 227, 227), (0, 51, 153), all opaque.
std::array<hbkColor, hbkToolPartCount> DefaultToolPartColors();

// The mesh tolerance of every tool part, in model units: (1 - cos(0.04363323)) x 10 x 0.5 in
// float, about 0.0047589: the sagitta of a 5-degree chord on a radius of 5, whatever the size
// of the tool.
float ToolPartMeshTolerance();

using hbkToolPartMesh = misc::hbAutoPointer<cadcam::hbTMesh<float>>;
// Builds the mesh of one part (flag 1, 2, 4 or 8) of tool with the tolerance. Errors leave it.
using hbkToolPartMeshBuilder =
    std::function<hbkToolPartMesh(const cadcam::hbTool& tool, float tolerance, cadcam::hbToolMeshPartFlags part)>;

// The program's builder: cadcam::hbToolMeshCreator<float> with the tolerance, profile
// tolerance 0, the part's flag and extra length 0, accepted by the tool; its mesh, not
// reversed. It runs inside the process's one unnamed OpenMP critical section, the lock that
// the view updater's parallel reductions also take, so that no two builds, and no build and a
// reduction, overlap.
hbkToolPartMesh BuildToolPartMesh(const cadcam::hbTool& tool, float tolerance, cadcam::hbToolMeshPartFlags part);

class ToolDrawData : public hbGLFunctions {
public:
    using ToolPointer = misc::hbAutoPointer<cadcam::hbTool>;
    using MeshHandlerPointer = misc::hbAutoPointer<hbkMeshHandler>;

    // Stores the tool and the pose, builds the four part meshes (BuildPartMeshes with
    // ToolPartMeshTolerance) through builder, their display lists to be made in meshResources
    // (not owned, must outlive the record), and gives them the default colours. An empty tool
    // raises the null-access error; the builder's errors leave the constructor.
    ToolDrawData(const ToolPointer& tool, const hbkMovePose& pose, const hbkToolPartMeshBuilder& builder,
                 hbGLResourceManager* meshResources);
    ToolDrawData(const ToolDrawData&) = delete;
    ToolDrawData& operator=(const ToolDrawData&) = delete;

    // One mesh handler per part flag, in part order, from whatever mesh the builder returns;
    // each replaces the part's handler held before.
    void BuildPartMeshes(const hbkToolPartMeshBuilder& builder, float tolerance, hbGLResourceManager* meshResources);
    // DrawPart for every part whose flag is set, in part order.
    void DrawParts(const std::array<bool, hbkToolPartCount>& parts);
    // glPushMatrix, glTranslated to the position, glRotated by the orientation, the part's
    // handler's Render, glPopMatrix (also when Render throws). A GL context must be selected.
    void DrawPart(hbkToolPart part);

    std::array<hbkColor, hbkToolPartCount> GetPartColors() const;
    void SetPartColors(const std::array<hbkColor, hbkToolPartCount>& colors);

    // Declared in this order so that the handlers go first (holder first), then the tool.
    ToolPointer tool;
    hbkMovePose pose;
    std::array<MeshHandlerPointer, hbkToolPartCount> meshes;
};

// glRotated's arguments for an orientation (w, x, y, z): the full rotation angle in degrees and
// the unit axis, (0, 0, 1) when the vector part is exactly zero.
struct hbkAxisAngle {
    double angleDegrees;
    double axis[3];
};
hbkAxisAngle OrientationAxisAngle(const float orientation[4]);

} // namespace CalvexUtil
