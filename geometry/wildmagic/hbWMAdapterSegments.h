#pragma once
// WMAdapter: the door to Wild Magic 5 (Debian's libwildmagic-dev). This file holds the segment
// services: a planar line as a Wild Magic segment, and the intersection of two segments.
//
// A Wild Magic segment is a centre, a unit direction and an extent (half the length); a
// segment of length at most 1e-8 gets the zero direction and extent 0. Two segments are
// parallel when the cross product of their unit directions is at most 1e-8 in magnitude, and
// on one carrier line when, besides, the unit vector from the first centre to the second has a
// cross product of at most 1e-8 with the second direction (equal centres count as on one line).
#include <vector>

#include <Wm5Segment2.h>

#include "geometry/hbTPoint2d.h"
#include "geometry/planar/hb2dLine.h"

namespace WMAdapter {

// The segment from the line's start point to its end point.
void ToSegment2(Wm5::Segment2<double>& segment, const cadcam::hb2dLine<double>& line);

// Three outcomes, whatever the library version reports for collinear segments:
//  - the lines are not parallel and meet within both segments: appends the meeting point,
//    true;
//  - the lines are parallel and on one carrier line (overlapping, touching or apart): appends
//    the first line's start point, then its end point, false;
//  - otherwise: appends nothing, false.
// Nothing is raised. Cost O(1).
bool IntersectLineSegments(const cadcam::hb2dLine<double>& first, const cadcam::hb2dLine<double>& second,
                           std::vector<cadcam::hbTPoint2d<double>>& points);

} // namespace WMAdapter
