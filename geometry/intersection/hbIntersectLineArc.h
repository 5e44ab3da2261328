#pragma once
// The common points of a straight segment and an arc (firstParameter on the line,
// secondParameter on the arc). Lengths are in model units.
//
// The roots t in [0, 1] of |S + t (E - S) - M|^2 = r^2 (M the centre, r the radius; the
// quadratic solver with no error bounds), first x1 then x2, each kept when its point lies on
// the arc's sweep (projection parameter in [0, 1]). A discriminant of exactly 0 is a double
// root and gives the touching point twice. When no root gives a record, the foot F of the
// perpendicular from the centre onto the line is recorded once if its distances to the segment
// and to the arc are both within 2^-52 * max(|F.x|, |F.y|, |M.x|, |M.y|): a touch whose
// discriminant came out slightly negative. A zero-length arc raises "Impossible to evaluate
// zero-length geometry." from the projection.
#include "geometry/intersection/hbIntersectionPoint.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dLine.h"

namespace cadcam {

hbIntersectionList IntersectLineArc(const hb2dLine<double>& line, const hb2dArc<double>& arc);

} // namespace cadcam
