#pragma once
// WMAdapter::ConvexHull3: the convex hull of a 3D point set as a triangle soup, by Wild Magic's
// incremental hull on 64-bit integer queries (the points rescaled by the library to a grid of
// 2^20 steps along their largest extent). T is float or double.
//
// Output: corners is cleared, then receives three points per hull triangle, copies of the input
// points, no shared vertices, no normals. The triangles are the library's index triples sorted
// by TriangleIndicesLess, each written in its triple's order; the library orients them
// counter-clockwise seen from outside, so (c1 - c0) x (c2 - c0) points outwards.
//
// A set without volume gives an empty output: fewer than four points, or all points equal,
// collinear or coplanar within the relative tolerance max(epsilon, 1e-12) for double,
// max(epsilon, 1e-6) for float (the library's dimension test: a distance below that fraction
// of the largest extent of the box counts as none; the library's own test never reports a lower
// dimension at epsilon 0). A hull in which the library repeats an index within a triangle
// (a set that is flat on its integer grid) is likewise given as empty; no triangle with
// repeated corners is ever written.
//
// Errors: a coordinate that is not a finite number raises misc::hbException code 0
// "WMAdapter::ConvexHull3: Point <i> has a coordinate that is not a finite number." before
// anything is computed (i counting from 0). Cost: incremental, quadratic in the number of
// points at worst.
#include <array>
#include <cstdint>
#include <vector>

#include "geometry/hbTPoint3d.h"

namespace WMAdapter {

// Three vertex indices of a hull triangle.
using hbTriangleIndices = std::array<int32_t, 3>;

// Strict lexicographic order: first index, then second, then third.
bool TriangleIndicesLess(const hbTriangleIndices& a, const hbTriangleIndices& b);

template <cadcam::hbCoordinate T>
void ConvexHull3(const std::vector<cadcam::hbTPoint3d<T>>& points, std::vector<cadcam::hbTPoint3d<T>>& corners,
                 T epsilon);

extern template void ConvexHull3<float>(const std::vector<cadcam::hbTPoint3d<float>>&,
                                        std::vector<cadcam::hbTPoint3d<float>>&, float);
extern template void ConvexHull3<double>(const std::vector<cadcam::hbTPoint3d<double>>&,
                                         std::vector<cadcam::hbTPoint3d<double>>&, double);

} // namespace WMAdapter
