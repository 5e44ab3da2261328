#pragma once
// calvex::RevolvedStockProfile: the core's revolved-profile outline for a profile stock that the
// program hands over with hbMotraxCalvex::SetContourStock.
//
// The program's profile lies in a plane through the stock's axis: a point's first coordinate u
// runs along the axis, its second v away from it. The stock is the profile revolved about the
// axis, so the core's profile plane (x = radius, y = height along the axis) takes x = |v| and
// y = u. The profile comes in single precision, with arcs given by centre, radius, start angle
// and sweep; their ends are recomputed in double from those four values.
//
// Accepted: a closed chain of lines and arcs on one side of the axis (v >= 0 throughout or
// v <= 0 throughout) that neither crosses nor touches itself. Consecutive elements join when
// the end of one lies within kProfileJoinTolerance of the start of the next (typed arc ends are
// rounded, and single precision keeps about seven digits); the joint is closed exactly: a line
// takes its neighbour's end point, two arcs are joined by the short line between their ends.
// Everything else raises the engine's error 20002 naming the element and the fault: no
// elements, an element that is neither a line nor an arc, a non-finite value, a line or an arc
// of zero length, an arc of zero radius, elements that do not join, a profile that is not
// closed, crosses the axis, crosses or touches itself (the two elements are named; arcs are
// compared as chains of chords within 1e-4 mm of them), or encloses no area.
#include "engine/hbkProfile2d.h"
#include "geometry/planar/hb2dContour.h"

namespace calvex {

// Ends of consecutive profile elements closer than this (mm) are the same point.
inline constexpr double kProfileJoinTolerance = 1e-3;

// operation names the caller in errors ("hbMotraxCalvex::SetContourStock").
hbkProfile RevolvedStockProfile(const cadcam::hb2dContour<float>& contour, const char* operation);

} // namespace calvex
