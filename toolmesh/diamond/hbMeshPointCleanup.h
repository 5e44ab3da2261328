#pragma once
// Two clean-up passes over a finished triangle mesh (T = float or double), in place:
//
// cadcam::WeldMeshPoints<T>(mesh, maxSquaredDistance): the points are walked in index order;
// point i joins the unique point j found before it with |p_i - u_j|^2 <= maxSquaredDistance
// (of several such j the last one), else it becomes a unique point itself. Triangle indices
// are mapped to the unique points, triangles with two equal indices are removed (the others
// keep their order), and points that no remaining triangle uses are dropped, the others kept
// in index order and renumbered. With 0 only points with identical coordinates join.
// Normals are kept as they are. Cost: quadratic in the number of points.
//
// cadcam::RemoveUnusedMeshPoints<T>(mesh): the points that no triangle uses are dropped. The
// kept points are numbered in the order in which the triangles (and their corners) first use
// them, and get a new point vector of their own. A mesh whose points are all used stays as it
// is, also the order of its points.
//
// Errors: a vertex index past the points raises the range error (misc::hbIdxRangeException)
// and leaves the mesh unchanged.
#include "mesh/hbTMesh.h"

namespace cadcam {

template <hbCoordinate T>
void WeldMeshPoints(hbTMesh<T>& mesh, T maxSquaredDistance);

template <hbCoordinate T>
void RemoveUnusedMeshPoints(hbTMesh<T>& mesh);

extern template void WeldMeshPoints(hbTMesh<float>& mesh, float maxSquaredDistance);
extern template void WeldMeshPoints(hbTMesh<double>& mesh, double maxSquaredDistance);
extern template void RemoveUnusedMeshPoints(hbTMesh<float>& mesh);
extern template void RemoveUnusedMeshPoints(hbTMesh<double>& mesh);

} // namespace cadcam
