#pragma once
// calvex::MakeMeshTool: the bodies of a tool that does not revolve (a sawing tool, a
// speed-shape or optic-diamond tool, a generic tool), as closed triangle meshes in the tool
// frame (mm), from the tool mesh dispatcher (cadcam::hbToolMeshCreator) part by part: the
// cutting part, the non-cutting part, the arbor and the holder. The tool then cuts through
// hbkMeshSweep (engine/hbkMeshSweep.h) as a turning tool's insert cuts in milling mode: fixed
// poses along the move (hbkCalvexEngineTurning.cpp).
//
// Arcs are meshed within 1 micrometre (the dispatcher's chord tolerance) and the bodies pulled
// inside by 1e-6 mm (its profile tolerance, which the sawing creator needs above zero).
// A body left open by its creator is closed: each loop of edges used by one triangle only (a
// speed-shape tool's top, an optic-diamond part's face in its split plane) gets a fan of
// triangles about the loop's mean point. Points are matched by their coordinates.
// A speed-shape tool's creator gives the same cutting body for every part: it has that body
// alone. An arbor or holder the dispatcher cannot mesh (a holder without a solid, say) is left
// out of the collision checks with a line on the engine's log; the cutting part's errors pass on.
#include <vector>

#include "engine/hbkVec3.h"
#include "tools/base/hbTool.h"

namespace calvex {

struct hbkMeshTool {
    // Each body as its triangles' corners, three per triangle, facing out.
    std::vector<hbkVec3> cutting, nonCutting, arbor, holder;
    // The farthest corner of the cutting and non-cutting parts from the reference point.
    double Reach() const;
};

// True when tool is cut through its meshes (any tool but a revolved or wire tool: the caller
// has taken the turning tools before); mesh then holds its bodies.
bool MakeMeshTool(const cadcam::hbTool& tool, hbkMeshTool& mesh);

// The corners of body pushed out by distance (mm) along their normals (the mean of the normals
// of the faces at a corner): each face moves out by about distance where the body is convex,
// by more at its edges; concave corners grow beyond it. The collision checks grow a part so.
std::vector<hbkVec3> GrownMesh(const std::vector<hbkVec3>& body, double distance);

} // namespace calvex
