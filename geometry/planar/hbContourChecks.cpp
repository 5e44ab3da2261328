/*
 * Judges a contour by the end points of its members alone; the course of an arc between them plays
 * no part.
 */
#include "geometry/planar/hbContourChecks.h"

namespace cadcam {

bool IsDescendingRightHalfPlaneContour(const hb2dContour<double>& contour) {
    for (const auto& member : contour) {
        const hbTPoint2d<double>& start = member->GetStartPoint();
        const hbTPoint2d<double>& end = member->GetEndPoint();
        // The negated conjunction makes a NaN coordinate fail as well.
        if (!(start.x >= 0 && end.x >= 0 && end.y - hbLengthTolerance <= start.y)) {
            return false;
        }
    }
    return true;
}

} // namespace cadcam
