#pragma once
// cadcam::WeldSTLPoints: joins the coincident corners of the triangles read from an STL file.
//
// On entry corner c of triangle t is point 3t + c (as the reader writes them). Two points are
// coincident when they differ by less than the tolerance on every axis (strictly less,
// differences taken in double), the test by which the reader drops triangles with coincident
// corners. The corners are taken in file order (triangle by triangle, corner by corner); each
// joins the earliest point kept so far that is coincident with it, else it is kept. On exit the
// points are the kept ones in order of first occurrence and the triangles index them; the
// triangles themselves, their order and their normals do not change. Kept points are pairwise
// not coincident. A tolerance of 0 or less joins equal points only.
//
// Cost: expected O(n) for n corners: a table of exact duplicates answers most corners with one
// probe, the others query a tolerant spatial hash (hbTolerantPointGrid). Memory: about 8 bytes
// per corner besides the output.
#include <vector>

#include "mesh/hbContainerMeshDefines.h"

namespace cadcam {

template <hbCoordinate T>
void WeldSTLPoints(std::vector<hbTPoint3d<T>>& points,
                   std::vector<typename hbContainerMeshDefines<T>::Triangle>& triangles, T tolerance);

extern template void WeldSTLPoints(std::vector<hbTPoint3d<float>>&,
                                   std::vector<hbContainerMeshDefines<float>::Triangle>&, float);
extern template void WeldSTLPoints(std::vector<hbTPoint3d<double>>&,
                                   std::vector<hbContainerMeshDefines<double>::Triangle>&, double);

} // namespace cadcam
