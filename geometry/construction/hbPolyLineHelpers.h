#pragma once
// Two polyline helpers of the construction code. Lengths are in model units, angles degrees.
//
// ThinPolyLine(P, x) returns a new polyline that keeps the first point of P and every later
// point at least x away from the last point kept, and always ends with P's last point: when
// that point is closer than x to the last point kept, the last point kept (unless it is the
// first point) gives way to it. A point within squared distance 1e-24 of the last point kept
// is never appended, so a polyline whose last point repeats its first point (a closed one)
// loses the repeat when everything lies within x of the first point. Polylines of at most two
// points are copied unchanged.
//
// RotatePolyLine(P, angle) turns every point counterclockwise about the origin, in place,
// with the fast cosine and sine kernels; |angle| <= 1e-12 changes nothing. The polyline's box
// is not touched (it is rebuilt when read).
//
// To step a segment iterator of a polyline, std::next(iterator) returns an advanced copy whose
// segment is rebuilt on the next read.
#include "geometry/planar/hb2dPolyLine.h"

namespace cadcam {

hb2dPolyLine<double> ThinPolyLine(const hb2dPolyLine<double>& polyLine, double minimumDistance);

void RotatePolyLine(hb2dPolyLine<double>& polyLine, double angle);

} // namespace cadcam
