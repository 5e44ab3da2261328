#include "overlays/hbkCutInterpolator.h"

#include "overlays/hbkOrientationInterpolation.h"

namespace CalvexUtil {

hbkLinearCutInterpolator::hbkLinearCutInterpolator(const hbkMovePose& start, const hbkMovePose& end) {
    startPose = start;
    endPose = end;
    length = cadcam::Distance(start.position, end.position);
}

hbkMovePose hbkLinearCutInterpolator::Interpolate(float t) const {
    if (t == 0.0f) {
        return startPose;
    }
    if (t == 1.0f) {
        return endPose;
    }
    const hbkVector3& a = startPose.position;
    const hbkVector3& b = endPose.position;
    return {{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)},
            SlerpOrientation(startPose.orientation, endPose.orientation, t)};
}

} // namespace CalvexUtil
