#pragma once
// The circle through three points of the plane, found in two ways.
//
// GetCircleCenter intersects the perpendicular bisectors of p1p2 and p1p3 as unbounded lines;
// collinear distinct points have parallel distinct bisectors and raise misc::hbException code
// 0 "GetCircleCenter trough tree points failed.". When p2 equals p3 both bisectors lie on one
// line and the midpoint of p1p2 is returned.
//
// CircumcircleOfTriangle uses barycentric weights of the triangle's corners; it reports
// collinear points (an exactly zero weight denominator) by returning false.
#include "geometry/hbTPoint2d.h"

namespace cadcam {

hbTPoint2d<double> GetCircleCenter(const hbTPoint2d<double>& p1, const hbTPoint2d<double>& p2,
                                   const hbTPoint2d<double>& p3);

// True with the centre and radius of the circle through p, q and r; false, both outputs
// unchanged, when the points are collinear.
bool CircumcircleOfTriangle(const hbTPoint2d<double>& p, const hbTPoint2d<double>& q, const hbTPoint2d<double>& r,
                            hbTPoint2d<double>& centre, double& radius);

} // namespace cadcam
