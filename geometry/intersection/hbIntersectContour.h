#pragma once
// The common points of a geometry G (a line, an arc or a contour) and a contour K
// (firstParameter on G, secondParameter on K as a fraction of K's length).
//
// Each member m of K, in order, is intersected with G (GetIntersections), and its records are
// mapped to K's parameter (length before m + m's length * parameter on m) / K's length. A
// record at the start of m (member parameter within 1e-12 of 0) is dropped when the list's
// last record already holds the same contour parameter within 1e-12: the joint was found as
// the end of the previous member. When no record of m lies at its start and m is not the
// first member of an open contour, m's start point is recorded if it lies within squared
// distance 1e-24 of G (a joint that the member routines missed by rounding), with its
// parameters on G and on K. So records come member by member, and on a closed contour the
// closing vertex, when G passes through it, is recorded twice, at 0 and at 1.
//
// Errors: an empty contour (either argument) raises hbcadcamException 2190; a polyline, a
// point or a closed contour among the members raises "Not implemented"; an empty member
// pointer raises the shared pointer's null-access error.
#include "geometry/intersection/hbIntersectionPoint.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dLine.h"

namespace cadcam {

hbIntersectionList IntersectLineContour(const hb2dLine<double>& line, const hb2dContour<double>& contour);
hbIntersectionList IntersectArcContour(const hb2dArc<double>& arc, const hb2dContour<double>& contour);
hbIntersectionList IntersectContourContour(const hb2dContour<double>& first, const hb2dContour<double>& contour);

} // namespace cadcam
