#pragma once
// cadcam::GetIntersections: every common point of two planar geometries, with its parameter on
// each (firstParameter on first, secondParameter on second). Lines, arcs and contours (whose
// members are lines, arcs and contours) in any combination.
//
// The pair of kinds is dispatched by two visits: an IntersectionVisitor holding second is
// accepted by first; its visit makes a visitor of first's kind holding first, which second
// accepts and which runs the pair routine; the parameters are then exchanged so that they
// refer to first and second. The routine that runs, with its argument order (the order of the
// records and the computed points depend on it), is:
//
//   first \ second | line                      | arc                      | contour
//   line           | IntersectLineLine(s, f)   | IntersectLineArc(f, s)   | IntersectLineContour(f, s)
//   arc            | IntersectLineArc(s, f)    | IntersectArcArc(s, f)    | IntersectArcContour(f, s)
//   contour        | IntersectLineContour(s, f)| IntersectArcContour(s, f)| IntersectContourContour(s, f)
//
// Errors: a polyline, a closed contour or a point (as either geometry or as a member of a
// contour) raises misc::hbException code 0 "Not implemented"; an empty contour raises
// hbcadcamException 2190; the pair routines' errors pass through. A query keeps no state; it
// calls only const operations of the geometries (which may fill their caches).
#include "geometry/intersection/hbIntersectionPoint.h"
#include "geometry/planar/hb2dGeometry.h"

namespace cadcam {

hbIntersectionList GetIntersections(const hb2dGeometry<double>& first, const hb2dGeometry<double>& second);

} // namespace cadcam
