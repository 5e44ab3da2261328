/*
 * Blends two tool orientations by weighting their components. SlerpOrientation settles the ends
 * and the sign, then passes close orientations to NlerpOrientation and weights the others by
 * sines; both build their result with Blend.
 */
#include "overlays/hbkOrientationInterpolation.h"

#include <cmath>

#include "geometry/hbMathKernels.h"
#include "overlays/hbkAngleConstants.h"

namespace CalvexUtil {

namespace {

hbkQuaternion Blend(const hbkQuaternion& q0, float w0, const hbkQuaternion& q1, float w1) {
    return {w0 * q0.w + w1 * q1.w, w0 * q0.x + w1 * q1.x, w0 * q0.y + w1 * q1.y, w0 * q0.z + w1 * q1.z};
}

} // namespace

// Makes no sign choice of its own: SlerpOrientation has already negated q1 where needed, while a
// direct caller gets the blend of the signs it passes.
hbkQuaternion NlerpOrientation(const hbkQuaternion& q0, const hbkQuaternion& q1, float t) {
    if (q0 == q1) {
        return q0;
    }
    hbkQuaternion q = Blend(q0, 1.0f - t, q1, t);
    float length = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    if (length == 0.0f) {
        // Only opposite quaternions at t = 0.5 cancel; a step aside leaves a direction.
        t -= 1e-5f;
        q = Blend(q0, 1.0f - t, q1, t);
        length = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    }
    return {q.w / length, q.x / length, q.y / length, q.z / length};
}

hbkQuaternion SlerpOrientation(const hbkQuaternion& q0, const hbkQuaternion& q1In, float t, float threshold) {
    if (t <= 1e-6f) {
        return q0;
    }
    if (t >= 0.999999f) {
        return q1In;
    }
    hbkQuaternion q1 = q1In;
    float d = q0.w * q1.w + q0.x * q1.x + q0.y * q1.y + q0.z * q1.z;
    // q and -q are the same rotation, so negating q1 changes only the path taken, not the
    // orientation reached.
    if (d < 0.0f) {
        q1 = {-q1.w, -q1.x, -q1.y, -q1.z};
        d = -d;
    }
    if (d >= threshold) {
        return NlerpOrientation(q0, q1, t);
    }
    // With the default threshold theta is above about 10 degrees here, which keeps the divisor
    // sinTheta well away from zero.
    const float theta = ClampedAcosF(d, 1e-10f);
    const float sinTheta = FastSinF(theta);
    return Blend(q0, FastSinF((1.0f - t) * theta) / sinTheta, q1, FastSinF(t * theta) / sinTheta);
}

float GetHalfRotationAngle(float y, float x) {
    const float halfPi = static_cast<float>(1.5707963267948966);
    // The x test comes first, so y = 0 with x = 0 gives -pi/2.
    if (std::fabs(x) <= 1e-12f) {
        return y > 0.0f ? halfPi : -halfPi;
    }
    if (std::fabs(y) <= 1e-12f) {
        return x > 0.0f ? 0.0f : hbkPiF;
    }
    return std::atan2(y, x);
}

} // namespace CalvexUtil
