#pragma once
// The common points of two straight segments, with their parameters (firstParameter on the
// first line, secondParameter on the second). Lengths are in model units.
//
// Nothing unless the closed segments meet (the exact segment test).
//  - Collinear overlapping segments (cross product of the directions exactly 0): each of S1,
//    E1, S2, E2, in this order, that projects into both segments gives a record, so up to
//    four records, repeated where end points coincide. A zero-length line lying on the other
//    line raises "Impossible to evaluate zero-length geometry." from the projection.
//  - Otherwise at most one record. The crossing parameter is computed on each segment; when
//    the two resulting points lie more than 1e-12 apart, the one that lies on the other
//    segment (within 1e-12) is taken, and when both or neither do, RefineSegmentsIntersection
//    computes the crossing again in windows around the first estimates.
#include "geometry/intersection/hbIntersectionPoint.h"
#include "geometry/planar/hb2dLine.h"

namespace cadcam {

hbIntersectionList IntersectLineLine(const hb2dLine<double>& line1, const hb2dLine<double>& line2);

// The crossing of the segments S1E1 and S2E2 computed again when the first estimates P1 (at
// t1 on the first segment) and P2 (at t2 on the second) disagree. A segment of at most 1 % of
// the other's length stays whole, while the other is cut to the window [t - 0.01, t + 0.01]
// (clamped to [0, 1]) around its estimate; comparable segments stay whole unless the
// estimates lie more than 1e-6 apart, and then both are cut. The record holds the point found
// on the windows and its projection parameters on both segments (not clamped).
hbIsIntersect::IntersectionPoint<double> RefineSegmentsIntersection(
    const hbTPoint2d<double>& S1, const hbTPoint2d<double>& E1, const hbTPoint2d<double>& S2,
    const hbTPoint2d<double>& E2, const hbTPoint2d<double>& P1, const hbTPoint2d<double>& P2, double t1, double t2);

} // namespace cadcam
