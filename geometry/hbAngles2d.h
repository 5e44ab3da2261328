#pragma once
// Angles of plane vectors, in degrees.
#include "geometry/hbTPoint2d.h"

namespace cadcam {

// atan2(y, x) in radians, with the floating-point environment (exception flags and traps)
// saved before and restored after the call.
double Atan2(double y, double x);
// The direction of v, counterclockwise from +x, in [0, 360).
double GetDirectionAngle2d(const hbTPoint2d<double>& v);
// The clockwise angle from a to b in [0, 360): a quarter turn counterclockwise gives 270.
double GetAngleBetweenVectors2d(const hbTPoint2d<double>& a, const hbTPoint2d<double>& b);

} // namespace cadcam
