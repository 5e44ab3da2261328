#pragma once
// Planar operations on tool profiles and insert contours that the solid definitions need.
//
// Coordinates are those of a half-profile: x = radius, y = height along the tool axis. The
// results are new contours of new members; the given contours and their members are never
// changed.
//  - UniformScaling: the matrix that scales about the origin (unit changes of profiles and
//    contours go through TransformContour with it).
//  - IsCounterClockwise: the signed area of the contour's polygon (chord tolerance 0.01 as a
//    float) is at least 0. The polygon must be closed: the contour must end exactly where it
//    starts (hbcadcamException 2192 otherwise); gaps between members are bridged.
//  - OrientedCounterClockwise: the contour, or a reversed copy (members and their order) when
//    it runs clockwise.
//  - ReversedContour: a copy running the other way (members and their order reversed).
//  - RightOfAxis: the pieces of the members that lie right of the tool axis (x > 0), in order:
//    a line or arc that crosses the axis more than 1e-6 from its ends is cut there; every
//    piece (or uncut member) is kept when its middle lies at x > 0. A line lying on the axis
//    (both ends within 1e-12) is kept whole. Polylines are taken segment by segment, nested
//    contours member by member; a point member raises misc::hbException "Unable to split a
//    point".
#include "geometry/hbMatrix3x3.h"
#include "geometry/planar/hb2dContour.h"

namespace cadcam {

// diag(factor, factor, 1): scaling about the origin, for TransformContour.
hbMatrix3x3<double> UniformScaling(double factor);

bool IsCounterClockwise(const hb2dContour<double>& contour);
hb2dContour<double> OrientedCounterClockwise(const hb2dContour<double>& contour);
hb2dContour<double> ReversedContour(const hb2dContour<double>& contour);
hb2dContour<double> RightOfAxis(const hb2dContour<double>& contour);

} // namespace cadcam
