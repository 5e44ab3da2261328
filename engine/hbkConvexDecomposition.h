#pragma once
// calvex::ConvexDecomposition: a simple polygon of the plane as convex polygons whose union it is.
//
// The polygon is cut into triangles by ear clipping, then neighbouring pieces are joined across
// their shared diagonal wherever the join stays convex (at most four times the fewest convex
// pieces). A convex polygon comes back as itself. Pieces are counter-clockwise; points on a
// straight run of the outline may stay in a piece. Triangles without area are left out (they
// hold no point that the others do not).
#include <vector>

#include "engine/hbkVec3.h"

namespace calvex {

// outline: at least three points, either orientation, the first point not repeated, no edge
// crossing another. Throws misc::hbException for fewer than three points, points that are not
// finite, an outline without area or one that cannot be cut into triangles (it crosses itself).
std::vector<std::vector<hbkVec2>> ConvexDecomposition(const std::vector<hbkVec2>& outline);

} // namespace calvex
