#pragma once
// The location of a point against an axis-aligned box.
#include <cstdint>

#include "geometry/hb2dBoundingBox.h"
#include "geometry/predicates/hbPointLocation.h"

namespace cadcam {

// hbLocationOutside when the point lies more than tolerance outside the box on some axis,
// hbLocationInside when it lies more than tolerance inside every side, else
// hbLocationOnBoundary. tolerance is absolute, in length units; at tolerance 0 a point on a
// side is on the boundary. Exact comparisons; an empty box has every point outside.
int32_t GetPointLocationInBox(const hbTPoint2d<double>& point, const hb2dBoundingBox<double>& box, double tolerance);

} // namespace cadcam
