#pragma once
// Lathe tools of the LATHETOOL statement: the parametric inserts (CYLINDER, DIAMOND, DRILL,
// TRAPEZ) and the GENERIC form, all assembled by BuildLatheTool into an extruded turning tool,
// or into a generic tool when an arbor is given. The builders keep no state.
//
// Planar coordinates are those of the insert plane in millimetres; every solid and tool is
// built in millimetres (unit system 1). A flat part (cutting part, holder or arbor given as a
// contour) becomes an extruded solid: its contour is closed (a gap above about 1e-6 gets a
// closing line), polygonized with the chord tolerance 1e-4 times the diagonal of its box (1e-4
// for an empty box), extruded along the extrusion vector from the start position, with the
// section direction (0, 1, 0). A part given as a mesh is a mesh solid sharing that mesh.
//
// The builders catch nothing: the errors of the insert outlines, the solids, the tool and the
// STL reader reach the caller, and no tool is returned.
#include "foundation/hbAutoPointer.h"
#include "foundation/hbString.h"
#include "geometry/hbTPoint3d.h"
#include "geometry/planar/hb2dContour.h"
#include "mesh/hbTMesh.h"
#include "nc/instructions/hbLatheToolDefInstructions.h"
#include "tools/base/hbTool.h"

namespace CalvexUtil {

// Assembles a lathe tool from its parts; for each of cutting part, holder and arbor a contour
// and a mesh, either pointer may be empty (an empty contour pointer counts as a contour without
// members) and a mesh wins over the contour.
//
// - Cutting part: the mesh, else the closed contour (when it has members and a box); then the
//   depth extrusionVector.z is replaced by 0.1 times the smaller side of that contour's box
//   (its height unless the width is smaller). No contour and no mesh give an extruded solid
//   without contours.
// - Holder: the mesh; else, for a cutting contour, the closed holder contour when it has a
//   length above 0 (start position 0), or else a default rectangle over the upper right of the
//   cutting contour's box B (W, h its width and height): x from B.minX + W/2 to B.maxX, y from
//   B.maxY - 0.85 h to B.maxY + 0.5 h (start position 0.15 z); without a cutting contour the
//   fixed rectangle x 0.25 to 1, y 0.15 to 1.5 (start position 0.15 z). The holder is
//   extruded twice as deep as the cutting part: (x, y, 2 z).
// - Arbor, only when given by a mesh or a contour with members: the mesh, else the closed
//   contour, after which extrusionVector.z is replaced again, by 0.1 times the smaller side of
//   the arbor contour's box.
//
// Without an arbor the result is a cadcam::hbGenericExtrudedTool of the cutting part and the
// holder; with one, that tool with the arbor converted into a cadcam::hbGenericTool.
misc::hbAutoPointer<cadcam::hbTool> BuildLatheTool(const misc::hbAutoPointer<cadcam::hb2dContour<double>>& cuttingContour,
                                                   const misc::hbAutoPointer<cadcam::hbTMesh<double>>& cuttingMesh,
                                                   const misc::hbAutoPointer<cadcam::hb2dContour<double>>& holderContour,
                                                   const misc::hbAutoPointer<cadcam::hbTMesh<double>>& holderMesh,
                                                   const misc::hbAutoPointer<cadcam::hb2dContour<double>>& arborContour,
                                                   const misc::hbAutoPointer<cadcam::hbTMesh<double>>& arborMesh,
                                                   cadcam::hbTPoint3d<double>& extrusionVector);

// The parametric forms: the insert outline of the instruction's values as the cutting contour,
// the default holder, no arbor, the instruction's extrusion vector (its z is never used, see
// BuildLatheTool). The insert outlines raise their parameter errors.
misc::hbAutoPointer<cadcam::hbTool> BuildCylinderLatheTool(const hbCylinderLatheToolDefInstruction& instruction);
misc::hbAutoPointer<cadcam::hbTool> BuildDiamondLatheTool(const hbDiamondLatheToolDefInstruction& instruction);
misc::hbAutoPointer<cadcam::hbTool> BuildDrillLatheTool(const hbDrillLatheToolDefInstruction& instruction);
misc::hbAutoPointer<cadcam::hbTool> BuildTrapezLatheTool(const hbTrapezLatheToolDefInstruction& instruction);

// The GENERIC form: each of cutting part, holder and arbor is either a mesh read from its STL
// file (a relative file name taken in folder, an absolute one as written) or the
// contour of its profile elements; an omitted holder or arbor arrives as an empty inline part.
// The extrusion vector is the instruction's (always 0: no statement sets it). Errors of the
// profile elements and of the STL reader reach the caller.
misc::hbAutoPointer<cadcam::hbTool> BuildGenericLatheTool(const hbGenericLatheToolDefInstruction& instruction,
                                                          const misc::hbString& folder);

} // namespace CalvexUtil
