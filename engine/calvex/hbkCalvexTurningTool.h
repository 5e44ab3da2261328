#pragma once
// calvex::MakeTurningOrWireTool: the removing shape of a turning or wire tool the program hands
// over with hbMotraxCalvex::SetMoveTool.
//
// - Turning tools (the generic extruded tool, and every typed turning tool through its
//   conversion to one, cadcam::ConvertToGenericExtruded): the closed outline polygons of the
//   cutting part's extruded solid (its insert), converted to millimetres and placed in the tool
//   frame by the solid's section direction, as the tool meshes place them: (0, 1, 0) puts the
//   outline's (u, v) at (u, 0, v) with the depth along y, (1, 0, 0) at (0, u, v), (0, 0, 1) at
//   (u, v, 0). A turning move revolves the insert's outline (see hbkCalvexEngineTurning.cpp);
//   with the spindle in milling mode the insert is the prism of the extruded solid: the
//   outline's convex pieces (hbkConvexDecomposition.h) at the section's start position along the
//   depth, extruded by the solid's extrusion vector (its (x, y) shift the far cap's outline in
//   (u, v), its z is the depth), as the tool meshes build it. The holder does not cut. The
//   arbor and the holder, where their solids are extruded, are placed the same way for the
//   collision checks (hbkCalvexEngineTurningCollisions.cpp); a part whose outline cannot be cut
//   into convex pieces is left unchecked with a line on the engine's log.
// - Wire tools (hbWireTool with its wire flag): the wire's radius in millimetres. A laser beam
//   (the flag clear) is kind none: it cuts as a milling tool. The tool model gives a wire no
//   guides, holder or arbor.
#include <memory>
#include <string>
#include <vector>

#include "engine/calvex/hbkCalvexMeshTool.h"
#include "engine/hbkVec3.h"
#include "tools/base/hbTool.h"

namespace calvex {

// An extruded solid of a turning tool in the tool frame (mm).
struct hbkToolBody {
    std::vector<std::vector<hbkVec3>> outlines; // the outline polygons in the plane through the tool's point
    hbkVec3 depthDirection;                     // the tool-frame normal of the outline plane
    std::vector<std::vector<hbkVec3>> pieces;   // the outlines' convex pieces at the near cap
    hbkVec3 extrusion;                          // near cap to far cap
    std::string piecesError;                    // why an outline has no convex pieces
};

struct hbkTurningOrWireTool {
    enum class Kind { none, turning, wire, mesh };
    Kind kind = Kind::none;
    hbkToolBody insert;        // turning: the cutting part
    hbkToolBody arbor, holder; // turning: without outlines unless the part is an extruded solid
    double wireRadius = 0;     // wire: mm
    hbkMeshTool mesh;          // mesh: a tool that does not revolve (hbkCalvexMeshTool.h)
};

// Kind mesh for a sawing, speed-shape, optic-diamond or generic tool (MakeMeshTool), kind none
// for every other tool (a laser beam too). Raises 20002 for a turning tool
// without an outline or a wire without a diameter; the conversion's errors pass on.
hbkTurningOrWireTool MakeTurningOrWireTool(const cadcam::hbTool& tool);

} // namespace calvex
