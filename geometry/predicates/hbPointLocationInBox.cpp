/*
 * Classifies a point against a box by ruling out outside first, then strictly inside, and leaving
 * the rest as boundary.
 */
#include "geometry/predicates/hbPointLocationInBox.h"

namespace cadcam {

int32_t GetPointLocationInBox(const hbTPoint2d<double>& point, const hb2dBoundingBox<double>& box, double tolerance) {
    const double x = point.x;
    const double y = point.y;
    // One axis is enough to be outside. For x sides 0 and 10 with tolerance 1, x = -2 is outside,
    // while x = 0.5 fails the inside test and is on the boundary.
    if (box.min.x - tolerance > x || x - tolerance > box.max.x || box.min.y - tolerance > y ||
        y - tolerance > box.max.y) {
        return hbLocationOutside;
    }
    if (x - tolerance > box.min.x && box.max.x - tolerance > x && y - tolerance > box.min.y &&
        box.max.y - tolerance > y) {
        return hbLocationInside;
    }
    return hbLocationOnBoundary;
}

} // namespace cadcam
