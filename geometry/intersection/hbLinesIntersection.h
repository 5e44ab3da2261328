#pragma once
// The meeting point of two straight lines taken as unbounded (their carrier lines), with the
// parameter of that point on each: t on the line through P and Q (0 at P, 1 at Q), u on the
// line through R and S. The parameters are not limited to [0, 1].
//
// Parallel lines are decided exactly: the cross product of the directions must be exactly 0.
// Two lines on one carrier meet "everywhere"; the answer is then t = u = 0.
#include "geometry/hbTPoint2d.h"
#include "geometry/planar/hb2dGeometry.h"

namespace cadcam::hbIsIntersect {

// True with P + t (Q - P) = R + u (S - R) when the lines cross; true with t = u = 0 when they
// lie on one line; false, t and u unchanged, when they are parallel and distinct.
bool GetLinesIntersectionParameters(const hbTPoint2d<double>& P, const hbTPoint2d<double>& Q,
                                    const hbTPoint2d<double>& R, const hbTPoint2d<double>& S, double& t, double& u);

// The meeting point of the carrier lines of two geometries given by their start and end
// points (lines), written to out; two lines on one carrier give the first one's start point.
// False, out unchanged, for parallel distinct lines.
bool GetLinesIntersectionPoint(const hb2dGeometry<double>& line1, const hb2dGeometry<double>& line2,
                               hbTPoint2d<double>& out);

} // namespace cadcam::hbIsIntersect
