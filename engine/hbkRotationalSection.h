#pragma once
// calvex::RotationalSection: the section of a closed surface mesh by the half-plane through a
// coordinate axis, as the loops of a turned part's profile.
//
// The axis is the x, y or z axis through the origin (axis 0, 1, 2). The half-plane holds the
// axis and the direction e_(axis+2) (z for x, x for y, y for z); a point of it is (u, v), u along
// the axis and v >= 0 away from it, as the program's profiles of turned stocks are given.
//
// How: the mesh is cut by the plane x_(axis+1) = 0. A vertex lies on the positive side when its
// coordinate is greater than 0, else on the other (a vertex on the plane counts as negative, so
// that no triangle touches the plane without crossing it); each triangle with vertices on both
// sides gives one segment between the crossings of its two crossed edges, computed from the
// edge's vertices in one order, so that the two triangles of an edge find the same point. With
// the mesh closed and outward the segments join into closed loops with the material on their
// left. The loops are then cut at v = 0: the parts with v > 0 are kept, joined along the axis
// where the material reaches it.
//
// Result: closed loops (the first point not repeated at the end), material on the left: outer
// loops counter-clockwise in (u, v), holes clockwise. Points where a loop runs straight on
// within straightness (mm) are dropped. Raises hbkEngineRefusal when the mesh is not closed
// (an edge without its twin) or the loops cannot be joined along the axis.
#include <vector>

#include "engine/hbkVec3.h"
#include "mesh/hbTMesh.h"

namespace calvex {

using hbkLoop2 = std::vector<hbkVec2>;

std::vector<hbkLoop2> RotationalSection(const cadcam::hbTMesh<float>& mesh, int axis, double straightness);

// The signed area of a closed loop (positive counter-clockwise).
double LoopArea(const hbkLoop2& loop);

// The loop with the points dropped that lie within tolerance of the line between the points
// kept before and after them (Douglas-Peucker, starting from the two points farthest apart).
hbkLoop2 SimplifiedLoop(const hbkLoop2& loop, double tolerance);

} // namespace calvex
