#pragma once
// cadcam::CopyMesh<T>: copies a double mesh into a mesh of precision T (float or double), the
// step with which the tool mesh creators hand out their double part meshes.
//
// The target is cleared first, takes the source's units (a relabel: the target is empty then),
// and receives the source's points in order and its triangles in order, vertex indices
// unchanged; coordinates and normals are converted to T (rounded to nearest for float). The
// target's tolerance stays as it is. Storage is released and reserved for exactly the source's
// counts.
// Errors: a source without a point or triangle vector raises "Accessing HB_NULL pointer" after
// the target has been cleared; so does a target without its vectors, before anything changes.
#include "mesh/hbTMesh.h"

namespace cadcam {

template <hbCoordinate T>
void CopyMesh(const hbTMesh<double>& source, hbTMesh<T>& target);

extern template void CopyMesh<float>(const hbTMesh<double>& source, hbTMesh<float>& target);
extern template void CopyMesh<double>(const hbTMesh<double>& source, hbTMesh<double>& target);

} // namespace cadcam
