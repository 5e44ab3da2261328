#pragma once
// cadcam::hbGeometrySplitPoint: a place where the contour offsetter cuts one offset geometry.
//
// parameter lies in [0, 1] along the geometry (0 at its start point, 1 at its end point, as
// hbGeometryEvaluator counts them); point is the point there: the geometry's own end point at
// 0 and 1, the common point found by the intersection of two offset geometries otherwise, so
// that the pieces of both meet at the same coordinates. It is the record the geometry
// splitting collects for the same purpose.
#include "geometry/splitting/hbSplitGeometries.h"

namespace cadcam {

using hbGeometrySplitPoint = hbSplitGeometries::ParameterPoint;

} // namespace cadcam
