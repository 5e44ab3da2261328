#pragma once
// cadcam::MergePoints: the point part of merging two meshes.
//
// Each point of `other`, in order, is shared with the first point of `own` (lowest index) that
// lies within t of it on every axis (ArePointsWithinTolerance) and is not yet shared with an
// earlier point of `other`; a point of `own` is shared at most once, and neither list is welded
// within itself. The result holds every point of `own` and the unshared points of `other`,
// interleaved by exact lexicographic order (hbPointLexicalLess; own first on ties) with each
// list keeping its own order: when both inputs are in lexicographic order, as WeldFrom leaves
// them, so is the result. The result does not depend on the order of the inputs beyond that.
// Points with a NaN or infinite coordinate are never shared.
//
// Cost: expected O(n + m) for the spatial hash when the points of `own` lie more than t apart
// (as after welding), plus the linear interleave.
#include <cstdint>
#include <vector>

#include "geometry/hbTPoint3d.h"

namespace cadcam {

template <hbCoordinate T>
struct hbMergedPoints {
    std::vector<hbTPoint3d<T>> points;
    std::vector<uint32_t> ownRemap;    // per point of own, its index in points
    std::vector<uint32_t> otherRemap;  // per point of other, its index in points
};

template <hbCoordinate T>
hbMergedPoints<T> MergePoints(const std::vector<hbTPoint3d<T>>& own, const std::vector<hbTPoint3d<T>>& other,
                              T tolerance);

extern template hbMergedPoints<float> MergePoints(const std::vector<hbTPoint3d<float>>&,
                                                  const std::vector<hbTPoint3d<float>>&, float);
extern template hbMergedPoints<double> MergePoints(const std::vector<hbTPoint3d<double>>&,
                                                   const std::vector<hbTPoint3d<double>>&, double);

} // namespace cadcam
