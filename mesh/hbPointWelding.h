#pragma once
// cadcam::WeldPoints: joins the points of a triangle soup that lie within a tolerance of each
// other, for WeldFrom.
//
// The points are taken in exact lexicographic order (hbPointLexicalLess, then input position).
// Each point joins the most recently made representative that lies within t of it on every
// axis (ArePointsWithinTolerance); when there is none it becomes a representative itself. So a
// point is joined when it lies within t of its cluster's representative, not merely of another
// member: of (0, 0, 0), (0.6t, 0, 0), (1.2t, 0, 0) the second joins the first and the third
// starts a cluster of its own. Representatives are pairwise more than t apart on some axis.
// Points with a NaN or infinite coordinate, and every point when t is negative or NaN, stay
// alone.
//
// Result: the representatives in lexicographic order and, per input point, the index of its
// representative. Cost: O(n log n) for the sort plus expected O(n) for the spatial hash.
#include <cstdint>
#include <vector>

#include "geometry/hbTPoint3d.h"

namespace cadcam {

template <hbCoordinate T>
struct hbWeldedPoints {
    std::vector<hbTPoint3d<T>> points;  // the representatives
    std::vector<uint32_t> remap;        // per input point, its representative's index
};

template <hbCoordinate T>
hbWeldedPoints<T> WeldPoints(const std::vector<hbTPoint3d<T>>& points, T tolerance);

extern template hbWeldedPoints<float> WeldPoints(const std::vector<hbTPoint3d<float>>&, float);
extern template hbWeldedPoints<double> WeldPoints(const std::vector<hbTPoint3d<double>>&, double);

} // namespace cadcam
