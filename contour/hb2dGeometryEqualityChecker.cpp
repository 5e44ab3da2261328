/*
 * Compares each visited arc or line with the stored reference by exact equality, every visit
 * overwriting the previous result.
 */
#include "contour/hb2dGeometryEqualityChecker.h"

namespace intersect {

void hb2dGeometryEqualityChecker<const cadcam::hb2dArc<double>>::Visit(const cadcam::hb2dArc<double>& other) {
    result = other.GetCentre().x == arc.GetCentre().x && other.GetCentre().y == arc.GetCentre().y &&
             other.GetRadius() == arc.GetRadius();
}

void hb2dGeometryEqualityChecker<const cadcam::hb2dLine<double>>::Visit(const cadcam::hb2dLine<double>& other) {
    const auto& s = line.GetStart();
    const auto& e = line.GetEnd();
    // A line from (0, 0) to (1, 0) equals its reverse, but not a longer line through both points.
    result = (other.GetStart() == s && other.GetEnd() == e) || (other.GetStart() == e && other.GetEnd() == s);
}

} // namespace intersect
