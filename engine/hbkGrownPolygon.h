#pragma once
// calvex::GrownConvexPolygon: a convex polygon of the plane grown by a distance, for collision
// checks of tool parts grown by their tolerance.
//
// Contract (lengths in mm): the result is a convex polygon, counter-clockwise, that holds every
// point within t of the polygon and lies within t / cos(11.25 degrees) (1.02 t) of it: the
// edges moved out by t, and the round corner at each vertex replaced by its tangent lines at
// most 22.5 degrees apart (the arc's circumscribed polygon). Repeated points are passed over; t
// <= 0 gives the polygon itself, counter-clockwise. Cost: linear in the vertices.
#include <vector>

#include "engine/hbkVec3.h"

namespace calvex {

// polygon: convex, either orientation, at least three distinct points.
std::vector<hbkVec2> GrownConvexPolygon(const std::vector<hbkVec2>& polygon, double t);

} // namespace calvex
