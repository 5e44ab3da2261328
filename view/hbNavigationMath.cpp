/*
 * Builds the camera's orthonormal frame and derives rotations from it, keeping no state between
 * calls. A frame from GetCameraFrame feeds GetAlignmentStep, whose quaternion has the form
 * TurnCameraAbout applies to the eye, centre and up vector.
 */
#include "view/hbNavigationMath.h"

#include <cmath>

namespace hbNavigationMath {

namespace {

constexpr float kShortest = 1e-6f;
constexpr float kHalfPi = 1.57079632679489662f;
// The alignment roll's step: a twentieth of a right angle (4.5 degrees).
constexpr float kAlignmentStep = kHalfPi / 20.0f;

} // namespace

Point NormalizedOrZero(const Point& v) {
    const float length = cadcam::Length(v);
    // Written as a negated comparison so that a NaN length also yields zero.
    if (!(length > kShortest))
        return Point();
    return v / length;
}

CameraFrame GetCameraFrame(const Point& eye, const Point& centre, const Point& up) {
    CameraFrame frame;
    frame.f = NormalizedOrZero(centre - eye);
    frame.r = NormalizedOrZero(cadcam::Cross(frame.f, up));
    frame.v = NormalizedOrZero(cadcam::Cross(frame.r, frame.f));
    return frame;
}

hbkQuaternion AxisRotation(float angle, const Point& axis) {
    const float s = std::sin(angle * 0.5f);
    return {std::cos(angle * 0.5f), axis.x * s, axis.y * s, axis.z * s};
}

TurnedCamera TurnCameraAbout(const hbkQuaternion& q, const Point& pivot, const Point& eye, const Point& centre,
                             const Point& v) {
    // q(p - pivot) + pivot equals q(p) + t, so t is computed once; the up vector is a direction
    // and takes no t.
    const Point t = pivot - q.TransformVector(pivot);
    return {q.TransformVector(eye) + t, q.TransformVector(centre) + t, q.TransformVector(v)};
}

AlignmentStep GetAlignmentStep(const CameraFrame& frame, const Point& axis) {
    const Point w = NormalizedOrZero(cadcam::Cross(frame.f, axis));
    Point a = cadcam::Cross(frame.r, w);
    // For unit r and w this length is the sine of the angle between them.
    float s = cadcam::Length(a);
    if (s > kShortest)
        a /= s;
    else {
        s = 0;
        a = Point();
    }
    // Rounding can lift s just above 1, where asin would return NaN.
    const float phi = s >= 1.0f ? kHalfPi : std::asin(s);
    AlignmentStep step;
    if (phi > kAlignmentStep) {
        step.rotation = AxisRotation(kAlignmentStep, a);
        step.last = false;
    } else {
        step.rotation = hbkQuaternion::FromTwoVectors(frame.r, w);
        step.last = true;
    }
    return step;
}

} // namespace hbNavigationMath
