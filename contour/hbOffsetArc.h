#pragma once
// intersect::OffsetArc: moves an arc sideways by a signed distance, in place.
//
// The distance d is measured to the left of the arc's direction of travel (lengths in model
// units): a counterclockwise arc (positive sweep as seen along its direction) gets the radius
// R = r - d, a clockwise one (or one of sweep 0) R = r + d. The arc keeps its centre, its
// angular span and its direction of travel.
//  - R <= 1e-12, which includes a move through the centre (R < 0): the arc becomes the arc of
//    radius 0 at its centre, with its start angle and sweep as seen along its direction and
//    both end points at the centre.
//  - Otherwise the start point, the middle of the arc and the end point are each moved along
//    the ray from the centre to distance R, and the arc becomes the arc through the three
//    moved points (cadcam::CreateArcThroughThreePoints; a new, not reversed arc whose centre
//    is computed from the points and may differ from the old one in the last bits).
// Errors: a point of the arc at its centre (radius 0) raises hbcadcamException 2189 "Can't
// normalize null vector."; an arc of sweep 0, whose three points coincide, raises
// misc::hbException code 0 "Impossible to create arc through three points where some points
// coincide."; other errors of the three-point arc pass through. On an error the arc is
// unchanged.
#include "geometry/planar/hb2dArc.h"

namespace intersect {

void OffsetArc(cadcam::hb2dArc<double>& arc, double distance);

} // namespace intersect
