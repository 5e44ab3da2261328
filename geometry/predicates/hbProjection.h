#pragma once
// Projection of a point onto the line through a segment AB.
//
// The parameter t of a point on the line is that of A + t (B - A): 0 at A, 1 at B; it is not
// clamped to the segment. A zero-length segment (A == B exactly) projects everything onto A
// with t = 0.
#include "geometry/hbTPoint2d.h"

namespace cadcam {

// ((P - A) . (B - A)) / |B - A|^2, or 0 when A == B.
double GetProjectionParameter(const hbTPoint2d<double>& a, const hbTPoint2d<double>& b, const hbTPoint2d<double>& p);
// The foot of the perpendicular from P on the line AB: A + t (B - A), t as above.
hbTPoint2d<double> ProjectPointOnLine(const hbTPoint2d<double>& a, const hbTPoint2d<double>& b,
                                      const hbTPoint2d<double>& p);

} // namespace cadcam
