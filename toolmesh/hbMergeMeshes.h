#pragma once
// cadcam::MergeMeshes: joins double meshes into a target mesh, welding the points they share.
//
// Each input is united with the target in range order by the mesh library's Merge: a point of
// the input that lies within the target's tolerance (1e-12 for the default double meshes) of
// a target point on every axis becomes that point, whatever the order of the points in either
// mesh. Triangles follow in order: the target's own, then those of each input. Merge shares points one to one and
// so collapses no triangle itself, but a triangle that arrives with a repeated vertex index
// (WeldFrom can join two corners of one triangle) is dropped. Inputs without points are
// skipped, their triangles included. The target's box is marked dirty.
//
// Errors, all checked before the target changes, so a failed merge leaves it as it was: an
// empty input pointer raises the null-pointer error; an input in other units misc::hbException
// 3512 "Could not merge two meshes with different units type"; an input whose tolerance differs
// from the target's by more than 1e-12, 3515 "Could not merge two meshes with different point
// coordinates precision"; a vertex index past an input's points the range error.
#include <vector>

#include "foundation/hbAutoPointer.h"
#include "mesh/hbTMesh.h"

namespace cadcam {

using hbMeshPointers = std::vector<misc::hbAutoPointer<hbTMesh<double>>>;

void MergeMeshes(hbTMesh<double>& target, hbMeshPointers::const_iterator first, hbMeshPointers::const_iterator last);

} // namespace cadcam
