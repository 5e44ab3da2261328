#pragma once
// The arc from p1 through p2 to p3, and its tolerant variant that falls back to a line.
// Points are compared exactly where the text says "equal"; angles are degrees.
//
// CreateArcThroughThreePoints:
//  - p1 == p3: the full circle (start angle 0, sweep 360) on the diameter p1p2;
//  - p2 == p1 or p2 == p3 otherwise: misc::hbException code 0 "Impossible to create arc
//    through three points where some points coincide.";
//  - otherwise the arc about GetCircleCenter(p1, p2, p3) from p1 to p3, clockwise exactly when
//    (p1 - p3) x (p2 - p3) < 0, so that it passes p2. Collinear distinct points raise the
//    error of GetCircleCenter.
//
// CreateLineOrArcThroughThreePoints, with s the largest absolute coordinate of the three points
// and tau = (s^2 + 1) 1e-12:
//  - p1 == p3: none when p2 == p1 as well, else the full circle above;
//  - |(p3 - p1) x (p2 - p1)| <= tau (collinear): the line p1p3 when p2 lies between p1 and p3
//    (both dot products at least -tau), otherwise none;
//  - otherwise the arc above, replaced by the line p1p3 when its radius exceeds 1000 s.
#include "foundation/hbAutoPointer.h"
#include "geometry/planar/hb2dArc.h"

namespace cadcam {

misc::hbAutoPointer<hb2dArc<double>> CreateArcThroughThreePoints(const hbTPoint2d<double>& p1,
                                                                 const hbTPoint2d<double>& p2,
                                                                 const hbTPoint2d<double>& p3);

// A new line, a new arc, or an empty pointer (none).
misc::hbAutoPointer<hb2dGeometry<double>> CreateLineOrArcThroughThreePoints(const hbTPoint2d<double>& p1,
                                                                            const hbTPoint2d<double>& p2,
                                                                            const hbTPoint2d<double>& p3);

} // namespace cadcam
