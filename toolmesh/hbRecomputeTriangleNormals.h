#pragma once
// cadcam::RecomputeTriangleNormals<T>: every triangle's normal made the unit right-hand normal
// of its corners, (p2 - p1) x (p3 - p1) / |(p2 - p1) x (p3 - p1)|, computed in T (float or
// double), in triangle order.
//
// A triangle whose cross product is exactly (0, 0, 0) (coinciding or collinear corners) raises
// hbcadcamException 2189 "Can't normalize null vector."; the triangles before it keep their new
// normals. An empty mesh pointer, or a mesh without its point or triangle vector, raises
// "Accessing HB_NULL pointer"; a vertex index past the points raises the range error.
#include "foundation/hbAutoPointer.h"
#include "mesh/hbTMesh.h"

namespace cadcam {

template <hbCoordinate T>
void RecomputeTriangleNormals(const misc::hbAutoPointer<hbTMesh<T>>& mesh);

extern template void RecomputeTriangleNormals<float>(const misc::hbAutoPointer<hbTMesh<float>>& mesh);
extern template void RecomputeTriangleNormals<double>(const misc::hbAutoPointer<hbTMesh<double>>& mesh);

} // namespace cadcam
