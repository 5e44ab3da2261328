/*
 * Computes a helical or spiral move: the constructor fixes the length once, and Interpolate
 * derives each pose from the stored start, centre and axis. Interpolate uses neither that length
 * nor the radius choice behind it, but measures its own distance from the axis.
 */
#include "overlays/hbkArcSweepCutInterpolator.h"

#include <cmath>

#include "foundation/hbException.h"
#include "overlays/hbkAngleConstants.h"
#include "overlays/hbkUnitVector.h"

namespace CalvexUtil {

hbkArcSweepCutInterpolator::hbkArcSweepCutInterpolator(const hbkMovePose& start, float sweep,
                                                       const cadcam::hbTPoint3d<float>& centrePoint,
                                                       const cadcam::hbTPoint3d<float>& axisVector, float dh,
                                                       float dr, bool radiusFromAxis)
    : centre(centrePoint), sweepAngle(sweep), heightChange(dh), radiusChange(dr), axis(axisVector) {
    startPose = start;
    const hbkVector3 u = UnitVector(axis);
    const hbkVector3 d = GetPosition(start) - centre;
    const float radiusTerm = radiusFromAxis ? cadcam::Length(Cross(u, d)) + dr : cadcam::Length(d) + dr / 2.0f;
    const float arcLength = hbkTwoPiF * radiusTerm * sweep / 360.0f;
    if (arcLength == 0.0f) {
        length = std::fabs(dh);
    } else {
        const float g = dh / arcLength;
        // Signed hypotenuse of arc and height: arc 3 with height 4 gives 5, arc -3 gives -5.
        length = std::sqrt(g * g + 1.0f) * arcLength;
    }
}

hbkMovePose hbkArcSweepCutInterpolator::Interpolate(float t) const {
    if (t == 0.0f) {
        return startPose;
    }
    const float turned = t * sweepAngle;
    // Rounding down also brings negative turns into range: t 0.5 of sweep -90 is -45, the floor is
    // -1, so a becomes 315.
    float a = turned - std::floor(turned / 360.0f) * 360.0f;
    if (a == 0.0f) {
        a = 360.0f;
    }
    const hbkVector3 n = axis / cadcam::Length(axis);
    const hbkVector3 d = GetPosition(startPose) - centre;
    const float h = Dot(n, d);
    const hbkVector3 v = d - h * n;
    const float r = cadcam::Length(v);
    // Must precede the division by r below. Since t == 0 has already returned, such a start fails
    // only at other parameters.
    if (r == 0.0f) {
        throw misc::hbException(0, L"Arc sweep cut center and start point must be different.");
    }
    const hbkVector3 radial = v * ((r + t * radiusChange) / r);
    const hbkVector3 position =
        centre + hbkQuaternion::FromAxisAngle(a, n).RotateVector(radial) + n * (h + t * heightChange);
    return MakeMovePose(position, GetOrientation(startPose));
}

} // namespace CalvexUtil
