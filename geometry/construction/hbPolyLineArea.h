#pragma once
// The signed area of a closed polyline (shoelace formula), in squared length units: positive
// when the points run counterclockwise, negative when clockwise.
#include "geometry/planar/hb2dPolyLine.h"

namespace cadcam {

// 0.5 * sum over i = 1 .. n-1 of (x(i-1) y(i) - x(i) y(i-1)); the last point repeats the first,
// so the closing edge is included. A polyline of one point gives 0. An open polyline raises
// hbcadcamException 2192 ("Can't calculate area of unclosed polyline"), an empty one 2190
// (from IsClosed).
double GetPolyLineSignedArea(const hb2dPolyLine<double>& polyLine);

} // namespace cadcam
