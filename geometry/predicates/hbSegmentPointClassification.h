#pragma once
// Where a point lies against a directed segment A -> B.
//
// Left and Right are taken looking from A to B (Left: the cross product (B - A) x (P - A) is
// positive). A point within tolerance (absolute, in length units) of the segment's line is
// placed along it: Behind (before A), Origin (at A), Between, Destination (at B), Beyond
// (past B). Origin, Between and Destination together mean that the point lies on the closed
// segment; a segment shorter than the tolerance classifies a point at A as Between.
#include <cstdint>

#include "geometry/hbTPoint2d.h"

namespace cadcam {

enum class hbPointClassification : int32_t {
    Left = 0,
    Right = 1,
    Beyond = 2,
    Behind = 3,
    Between = 4,
    Origin = 5,
    Destination = 6,
};

// v = B - A, w = P - A, cross = v x w: the collinear classification when |cross| <= |v| tol,
// else Left for a positive cross product and Right otherwise.
hbPointClassification ClassifyPointAgainstSegment(const hbTPoint2d<double>& a, const hbTPoint2d<double>& b,
                                                  const hbTPoint2d<double>& p, double tolerance);

// For a point already known to lie on the line (v = B - A, w = P - A): at A when |w| <= tol,
// at B when ||w| - |v|| <= tol (distances from A only, so a point behind A at the segment's
// length is also at B; both: Between), Behind when w points against v in a coordinate by
// more than tol (w.x v.x < -tol or w.y v.y < -tol), Beyond when |w| > |v| + tol, else Between.
hbPointClassification ClassifyCollinearPoint(const hbTPoint2d<double>& v, const hbTPoint2d<double>& w,
                                             double tolerance);

} // namespace cadcam
