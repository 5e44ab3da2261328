#pragma once
// Planar operations on tool profiles and insert contours that the solid definitions need.
//
// Coordinates are those of a half-profile: x = radius, y = height along the tool axis. The
// results are new contours of new members; the given contours and their members are never
// changed.
//  - ScaledContour: every member scaled by a factor about the origin (lines, arcs, points,
//    polylines and nested contours alike; arcs keep their angles and direction).
//  - IsCounterClockwise: the signed area enclosed by the contour is at least 0 (arcs exactly,
//    not as chords; gaps between members and between the last end and the first start are
//    bridged by straight segments).
//  - OrientedCounterClockwise: the contour, or a reversed copy (members and their order) when
//    it runs clockwise.
//  - ReversedContour: a copy running the other way (members and their order reversed).
//  - RightOfAxis: the pieces of the members that lie right of the tool axis (x > 0), in order:
//    a line or arc that crosses the axis more than 1e-6 from its ends is cut there; every
//    piece (or uncut member) is kept when its middle lies at x > 0. A line lying on the axis
//    (both ends within 1e-12) is kept whole. Polylines are taken segment by segment, nested contours member by member;
//    a point member raises misc::hbException "Unable to split a point".
#include "geometry/planar/hb2dContour.h"

namespace cadcam {

hb2dContour<double> ScaledContour(const hb2dContour<double>& contour, double factor);
bool IsCounterClockwise(const hb2dContour<double>& contour);
hb2dContour<double> OrientedCounterClockwise(const hb2dContour<double>& contour);
hb2dContour<double> ReversedContour(const hb2dContour<double>& contour);
hb2dContour<double> RightOfAxis(const hb2dContour<double>& contour);

} // namespace cadcam
