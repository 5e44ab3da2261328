/*
 * Computes poses along a circular move. The constructor fixes the arc's frame, sweep and length
 * once, and Interpolate then reads them for each parameter.
 */
#include "overlays/hbkArcCutInterpolator.h"

#include <cmath>

#include "foundation/hbException.h"
#include "overlays/hbkOrientationInterpolation.h"

namespace CalvexUtil {

hbkArcCutInterpolator::hbkArcCutInterpolator(const hbkMovePose& start, const hbkMovePose& end,
                                             const cadcam::hbTPoint3d<float>& centrePoint,
                                             cadcam::hbTPoint3d<float> normal)
    : centre(centrePoint) {
    startPose = start;
    endPose = end;
    const float squared = cadcam::SquaredLength(normal);
    // Negated so that a NaN length is refused as well.
    if (!(squared > 1e-12f)) {
        throw misc::hbException(
            0, L"CirclePlaneNormal must not be zero in hbkSelectiveArcCutInterpolator::hbkSelectiveArcCutInterpolator()!");
    }
    // Dividing by the negative length normalises and flips the normal in one step, as Make
    // expects.
    normal /= -std::sqrt(squared);
    arc = hbkArcPlaneFrame::Make(GetPosition(start), GetPosition(end), centre, normal);
    // A sweep of 0 would make the divisor of q zero.
    if (arc.sweep == 0.0f) {
        length = 0.0f;
    } else {
        const float rm = (arc.startRadius + arc.endRadius) / 2.0f;
        const float h = end.position[2] - start.position[2];
        const float q = h / (arc.sweep * rm);
        // Sweep 2, mean radius 5 and height 7.5 give q = 0.75 and length 10 * 1.25 = 12.5.
        length = arc.sweep * rm * std::sqrt(1.0f + q * q);
    }
}

hbkMovePose hbkArcCutInterpolator::Interpolate(float t) const {
    // The ends skip the trigonometry, so no rounding shifts them.
    if (t == 0.0f) {
        return startPose;
    }
    if (t == 1.0f) {
        return endPose;
    }
    const float r = arc.startRadius + t * (arc.endRadius - arc.startRadius);
    const float z = arc.localStart.z + t * (arc.localEnd.z - arc.localStart.z);
    const hbkVector3 local = arc.LocalPoint(t * arc.sweep, r, z);
    return MakeMovePose(arc.frame.RotateVector(local) + centre,
                        SlerpOrientation(GetOrientation(startPose), GetOrientation(endPose), t));
}

float hbkArcCutInterpolator::GetSweepAngle() const { return arc.sweep * 360.0f / hbkTwoPiF; }

} // namespace CalvexUtil
