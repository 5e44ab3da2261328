/*
 * Implements the straight move: the constructor stores both poses and their distance, and
 * Interpolate blends position and orientation separately from them.
 */
#include "overlays/hbkCutInterpolator.h"

#include "overlays/hbkOrientationInterpolation.h"

namespace CalvexUtil {

hbkLinearCutInterpolator::hbkLinearCutInterpolator(const hbkMovePose& start, const hbkMovePose& end) {
    startPose = start;
    endPose = end;
    length = cadcam::Distance(GetPosition(start), GetPosition(end));
}

hbkMovePose hbkLinearCutInterpolator::Interpolate(float t) const {
    if (t == 0.0f) {
        return startPose;
    }
    // Returned directly because a + 1 * (b - a) can differ from b by float rounding.
    if (t == 1.0f) {
        return endPose;
    }
    const float* a = startPose.position;
    const float* b = endPose.position;
    return MakeMovePose({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])},
                        SlerpOrientation(GetOrientation(startPose), GetOrientation(endPose), t));
}

} // namespace CalvexUtil
