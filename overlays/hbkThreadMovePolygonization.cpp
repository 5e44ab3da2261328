/*
 * Breaks a thread move into path points by two nested subdivisions. PolygonizeMove measures the
 * tilt between the two orientations and walks it in tilt steps, and AppendSpindleSteps divides the
 * way to each of these targets again by spindle angle. The output vector links them: each call
 * steps from its last point, so targets must come in the order of travel. Points are made by
 * MakePoint, which converts radians to degrees, and go through AppendPathPoint, which drops
 * repeats.
 */
#include "overlays/hbkThreadMovePolygonization.h"

#include <cmath>

#include "foundation/hbException.h"
#include "foundation/hbNumberText.h"
#include "overlays/hbkOrientationInterpolation.h"
#include "overlays/hbkStepCount.h"

namespace CalvexUtil {

namespace {

void CheckAngle(float angle, const wchar_t* which) {
    if (!std::isfinite(angle)) {
        throw misc::hbException(0, misc::hbString(L"CalvexUtil::PolygonizeMove: the ") + which +
                                       L" spindle angle must be a finite number of radians, not " +
                                       misc::ToString(angle, 0));
    }
}

hbkSpindlePathPoint MakePoint(const hbkVector3& position, const hbkQuaternion& orientation, float angle) {
    hbkSpindlePathPoint point;
    point.spindleAngle = angle * hbkDegreesPerRadian;
    SetSpindlePathPose(point, MakeMovePose(position, orientation));
    return point;
}

} // namespace

void AppendSpindleSteps(const hbkPolygonizationLimits& limits, const hbkVector3& position,
                        const hbkQuaternion& orientation, float angle, std::vector<hbkSpindlePathPoint>& output) {
    if (output.empty()) {
        throw misc::hbException(0, L"CalvexUtil::AppendSpindleSteps: there is no point to step from");
    }
    // A copy: appending may move the vector's points.
    const hbkSpindlePathPoint from = output.back();
    const hbkVector3 fromPosition = GetPosition(from.machinePose);
    const hbkQuaternion fromOrientation = GetOrientation(from.machinePose);
    const float beta = limits.GetMaxSpindleStep();
    const float a0 = GetSpindleAngleRadians(from);
    const float change = angle - a0;
    // A zero change ends here, so the division by change below never meets zero.
    if (beta > std::fabs(change)) {
        AppendPathPoint(MakePoint(position, orientation, angle), output);
        return;
    }
    // Called for its errors alone, the count being unused. It throws before a point is appended
    // when the steps are too many for i to stay exact as a float, or when the angle is NaN and the
    // loop would never end.
    StepCount(std::fabs(change), beta, beta * hbkDegreesPerRadian, L"CalvexUtil::AppendSpindleSteps");
    const hbkVector3 dp = position - fromPosition;
    float current = a0;
    int32_t i = 0;
    for (;;) {
        float s;
        if (beta >= std::fabs(angle - current)) {
            current = angle;
            s = 1.0f;
        } else {
            const float sign = angle - current >= 0.0f ? 1.0f : -1.0f;
            ++i;
            // Computed from a0 each time, so rounding does not pile up. From 0 to 200 degrees with
            // a limit of 90 the points lie at 90, 180 and 200, with s = 0.45, 0.9 and 1.
            current = a0 + static_cast<float>(i) * sign * beta;
            s = static_cast<float>(i) * sign * beta / change;
        }
        const hbkQuaternion q = SlerpOrientation(fromOrientation, orientation, s);
        AppendPathPoint(MakePoint(fromPosition + s * dp, q, current), output);
        if (s == 1.0f) {
            return;
        }
    }
}

void PolygonizeMove(const hbkPolygonizationLimits& limits, const hbkVector3& p0, const hbkQuaternion& q0, float a0,
                    const hbkVector3& p1, const hbkQuaternion& q1In, float a1,
                    std::vector<hbkSpindlePathPoint>& output) {
    // Both checks come before the clear, so a refused angle leaves the caller's output as it was.
    CheckAngle(a0, L"start");
    CheckAngle(a1, L"end");
    output.clear();
    AppendPathPoint(MakePoint(p0, q0, a0), output);
    const hbkSpindlePathPoint start = output.back();
    const hbkVector3 startPosition = GetPosition(start.machinePose);
    const hbkQuaternion startOrientation = GetOrientation(start.machinePose);

    hbkQuaternion q1 = q1In;
    const hbkQuaternion& qs = startOrientation;
    // q and -q are the same rotation; with a non-negative dot product the turn between the two is
    // at most 180 degrees.
    if (q1.w * qs.w + q1.x * qs.x + q1.y * qs.y + q1.z * qs.z < 0.0f) {
        q1 = {-q1.w, -q1.x, -q1.y, -q1.z};
    }
    const hbkQuaternion qr = q1.MultiplyNormalized({q0.w, -q0.x, -q0.y, -q0.z});
    const float vectorLength = std::sqrt(qr.x * qr.x + qr.y * qr.y + qr.z * qr.z);
    // The factor turns half an angle in radians into the full angle in degrees: pi / 4 gives 90.
    const float theta = GetHalfRotationAngle(vectorLength, qr.w) * (180.0f / static_cast<float>(1.5707963267948966));
    const float alpha = limits.GetMaxOrientationStep();
    if (alpha + 0.001f > std::fabs(theta) || a1 == a0) {
        AppendSpindleSteps(limits, p1, q1, a1, output);
        return;
    }
    StepCount(std::fabs(theta), alpha, alpha, L"CalvexUtil::PolygonizeMove");
    const hbkVector3 axis(qr.x / vectorLength, qr.y / vectorLength, qr.z / vectorLength);
    const float f = std::fabs(alpha / theta);
    const hbkVector3 dp = p1 - startPosition;
    const float startAngle = GetSpindleAngleRadians(start);
    const float da = a1 - startAngle;
    // With a limit of 5 and a tilt of 12 degrees, f is about 0.417: the targets are tilted by 5
    // and 10 degrees, then s = 1.25 overshoots and the end itself is the last target. With a tilt
    // of 10, s reaches 1 at j = 2 and the walk stops there.
    for (int32_t j = 1;; ++j) {
        const float s = static_cast<float>(j) * f;
        if (s > 1.0f) {
            AppendSpindleSteps(limits, p1, q1, a1, output);
            return;
        }
        const hbkQuaternion q = hbkQuaternion::FromAxisAngle(s * theta, axis) * startOrientation;
        AppendSpindleSteps(limits, startPosition + s * dp, q, startAngle + s * da, output);
        if (!(s < 1.0f)) {
            return;
        }
    }
}

} // namespace CalvexUtil
