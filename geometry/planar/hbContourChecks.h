#pragma once
// Checks of a whole planar contour.
#include "geometry/planar/hb2dContour.h"

namespace cadcam {

// True when every member starts and ends at x >= 0 and its end lies at most 1e-12 above its
// start (end.y - 1e-12 <= start.y); false at the first member that fails; true when empty.
// The half-profiles of revolved tools (x = radius, y = height) must pass.
bool IsDescendingRightHalfPlaneContour(const hb2dContour<double>& contour);

} // namespace cadcam
