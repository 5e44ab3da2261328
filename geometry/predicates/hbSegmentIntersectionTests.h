#pragma once
// Exact tests whether two closed segments, or a segment and a line, have a common point.
//
// The answers come from the signs of cross products of the given coordinates, without a
// tolerance: crossing, touching at an end point and collinear overlap count as meeting;
// parallel segments on different lines and collinear segments with a gap do not.
#include "geometry/hbTPoint2d.h"

namespace cadcam::hbIsIntersect {

// The boxes spanned by A0A1 and by B0B1 overlap, borders included.
bool IsSegmentBoxesOverlap(const hbTPoint2d<double>& a0, const hbTPoint2d<double>& a1, const hbTPoint2d<double>& b0,
                           const hbTPoint2d<double>& b1);

// Segment S0S1 crosses or touches the infinite line through L0 and L1 (its ends lie on
// opposite sides or on the line). A segment parallel to the line meets it only when it lies
// exactly on it.
bool IsSegmentCrossingLine(const hbTPoint2d<double>& l0, const hbTPoint2d<double>& l1, const hbTPoint2d<double>& s0,
                           const hbTPoint2d<double>& s1);

// The closed segments A0A1 and B0B1 have a common point: the box test, then each segment
// against the other's line.
bool IsIntersectSegments(const hbTPoint2d<double>& a0, const hbTPoint2d<double>& a1, const hbTPoint2d<double>& b0,
                         const hbTPoint2d<double>& b1);

} // namespace cadcam::hbIsIntersect
