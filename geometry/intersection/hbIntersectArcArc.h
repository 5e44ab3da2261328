#pragma once
// The common points of two arcs (firstParameter on the first arc, secondParameter on the
// second). Lengths are in model units.
//
// The two circles are intersected with tol = 1e-12 * max(max(|C1.x|, |C1.y|) + r1,
// max(|C2.x|, |C2.y|) + r2): circles farther apart than r1 + r2 + tol, or one inside the other
// by more than tol, give nothing. Concentric circles (centres within tol) give nothing either,
// identical ones included: arcs on one circle yield no records even where they overlap; the
// callers that must know of such overlaps (the overlap finder of the contour offsetting, the
// splitting at mutual intersections) find them from the arcs' end points. When h^2 <= 1e-12
// (the circles touch, or nearly) the one point is computed twice. Each point, the one left of
// the centre line C1 -> C2 first, is kept when its projection parameter lies in [0, 1] on
// both arcs, so touching circles give the point twice when it lies on both arcs.
#include "geometry/intersection/hbIntersectionPoint.h"
#include "geometry/planar/hb2dArc.h"

namespace cadcam {

hbIntersectionList IntersectArcArc(const hb2dArc<double>& arc1, const hb2dArc<double>& arc2);

} // namespace cadcam
