/*
 * Builds, combines, applies and interpolates rotations held as four floats. The angle-based
 * builders work with the half angle, whose cosine is w and whose sine scales the axis, and take a
 * fixed rotation when the axis is too short to divide by. Slerp, ToMatrix4 and the two vector
 * rotations do not normalise first, so a length error in their input carries into the result.
 */
#include "geometry/hbkQuaternion.h"

#include <cmath>

#include "geometry/hbMathKernels.h"

namespace {

const float halfPi = static_cast<float>(1.5707963267948966);
const hbkQuaternion halfTurnAboutX(0.0f, 1.0f, 0.0f, 0.0f);

// Arc cosine of a dot product: 0 from 1 up, pi at -1 and below and for NaN.
float DotAngle(float d) {
    // Rounding can push the dot product of two unit quaternions slightly above 1, where acosf
    // would return NaN.
    if (d >= 1.0f) {
        return 0.0f;
    }
    if (d > -1.0f) {
        return acosf(d);
    }
    return 3.1415927f;
}

// The identity or the half turn about X, by the cosine of the half angle, for an axis too
// short to use.
hbkQuaternion DegenerateAxisRotation(float cosine) {
    // The 0.5 limit is a rotation of 120 degrees: a 90 degree turn (cosine 0.707) becomes the
    // identity, a 180 degree turn (cosine 0) the half turn.
    return std::fabs(cosine) >= 0.5f ? hbkQuaternion() : halfTurnAboutX;
}

} // namespace

hbkQuaternion hbkQuaternion::FromAxisAngle(float angle, const hbkVector3& axis) {
    // Halves the angle and converts it to radians in one factor: 90 degrees gives pi/4.
    const float half = halfPi / 180.0f * angle;
    const hbSinCosF sc = FastSinCosF(half);
    const float length = hbkSqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    if (length > 1e-5f) {
        const float f = sc.sine / length;
        return {sc.cosine, axis.x * f, axis.y * f, axis.z * f};
    }
    return DegenerateAxisRotation(sc.cosine);
}

hbkQuaternion hbkQuaternion::FromDirectionAndAngle(const hbkVector3& d, float roll) {
    hbkQuaternion tilt;
    if (d.x == 0.0f && d.y == 0.0f) {
        tilt = d.z >= 0.0f ? hbkQuaternion() : halfTurnAboutX;
    } else {
        // The tilt from +Z goes to degrees and back to half radians, as in FromAxisAngle. For d =
        // (1, 0, 0) it is 90 degrees, and the tilt is about (0.707, 0, 0.707, 0), a quarter turn
        // about +Y.
        const float tiltDegrees = ClampedAcosF(d.z, 1e-10f) * (90.0f / halfPi);
        const float half = halfPi / 180.0f * tiltDegrees;
        const hbSinCosF sc = FastSinCosF(half);
        const float f = hbkSqrt(d.x * d.x + d.y * d.y);
        if (f <= 1e-5f) {
            tilt = DegenerateAxisRotation(sc.cosine);
        } else {
            tilt = {sc.cosine, -d.y * sc.sine / f, d.x * sc.sine / f, 0.0f};
        }
    }
    return tilt.MultiplyNormalized(FromAxisAngle(roll, {0.0f, 0.0f, 1.0f}));
}

hbkQuaternion hbkQuaternion::FromTwoVectors(const hbkVector3& a, const hbkVector3& b) {
    // The normalised sum bisects a and b, so a . h and a x h already hold the cosine and sine of
    // the half angle and no trigonometry is needed. X to Y gives h = (0.707, 0.707, 0) and the
    // result (0.707, 0, 0, 0.707). On a 0 return h holds a placeholder direction and must not be
    // used.
    hbkVector3 h = a + b;
    if (NormalizeVector(h, 1e-6f) != 0.0f) {
        const hbkVector3 axis = Cross(a, h);
        return {Dot(a, h), axis.x, axis.y, axis.z};
    }
    const hbkVector3 p = GetPerpendicularVector(a);
    return {0.0f, p.x, p.y, p.z};
}

hbkQuaternion hbkQuaternion::operator*(const hbkQuaternion& o) const {
    return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

hbkQuaternion hbkQuaternion::MultiplyNormalized(const hbkQuaternion& other) const {
    const hbkQuaternion product = *this * other;
    const float length = product.Length();
    return {product.w / length, product.x / length, product.y / length, product.z / length};
}

float hbkQuaternion::Length() const { return hbkSqrt(w * w + x * x + y * y + z * z); }

void hbkQuaternion::Normalize(float tolerance) {
    const float length = Length();
    if (length > tolerance) {
        w /= length;
        x /= length;
        y /= length;
        z /= length;
    } else {
        *this = hbkQuaternion();
    }
}

hbkVector3 hbkQuaternion::RotateVector(const hbkVector3& v) const {
    const hbkVector3 u(x, y, z);
    // Scales v by the squared length of the quaternion: (2, 0, 0, 0) gives 4v here, but v in
    // TransformVector. The two agree only for unit quaternions.
    return 2.0f * Dot(u, v) * u + (w * w - Dot(u, u)) * v + 2.0f * w * Cross(u, v);
}

hbkVector3 hbkQuaternion::TransformVector(const hbkVector3& v) const {
    const hbkVector3 u(x, y, z);
    const hbkVector3 t = Cross(u, v);
    return v + 2.0f * w * t + 2.0f * Cross(u, t);
}

hbkMatrix4 hbkQuaternion::ToMatrix4() const {
    // Starts as the identity, which leaves row 3 and column 3 correct without being written.
    hbkMatrix4 m;
    m.m[0][0] = 1 - 2 * (y * y + z * z);
    m.m[0][1] = 2 * (x * y - w * z);
    m.m[0][2] = 2 * (x * z + w * y);
    m.m[1][0] = 2 * (x * y + w * z);
    m.m[1][1] = 1 - 2 * (x * x + z * z);
    m.m[1][2] = 2 * (y * z - w * x);
    m.m[2][0] = 2 * (x * z - w * y);
    m.m[2][1] = 2 * (y * z + w * x);
    m.m[2][2] = 1 - 2 * (x * x + y * y);
    return m;
}

hbkQuaternion hbkQuaternion::NLerp(const hbkQuaternion& q0, const hbkQuaternion& q1, float t) {
    const float s = 1.0f - t;
    hbkQuaternion result(s * q0.w + t * q1.w, s * q0.x + t * q1.x, s * q0.y + t * q1.y, s * q0.z + t * q1.z);
    // A straight blend falls short of unit length: two orthogonal unit quaternions at t = 0.5 give
    // 0.707.
    result.Normalize(1e-6f);
    return result;
}

hbkQuaternion hbkQuaternion::Slerp(const hbkQuaternion& q0, const hbkQuaternion& q1, float t) {
    const float d = q0.w * q1.w + q0.x * q1.x + q0.y * q1.y + q0.z * q1.z;
    const float theta = d > 0.0f ? DotAngle(d) : DotAngle(-d);
    // Keeps the divisions by sin(theta) below away from zero.
    if (std::fabs(theta) <= 1e-6f) {
        return NLerp(q0, q1, t);
    }
    const float sinTheta = std::sin(theta);
    // At theta = pi/2 and t = 0.5 both weights have size 0.707; t = 0 gives weights 1 and 0.
    float w1 = std::sin(t * theta) / sinTheta;
    if (d <= 0.0f) {
        w1 = -w1;
    }
    const float w0 = std::sin(theta - t * theta) / sinTheta;
    return {w0 * q0.w + w1 * q1.w, w0 * q0.x + w1 * q1.x, w0 * q0.y + w1 * q1.y, w0 * q0.z + w1 * q1.z};
}

hbkQuaternion hbkQuaternion::Power(float t) const {
    const float squared = x * x + y * y + z * z;
    if (!(squared > 1e-6f)) {
        return hbkQuaternion();
    }
    const float s = hbkSqrt(squared);
    // Here a is half the rotation angle, and dividing by s makes the axis unit length. Squaring
    // the quarter turn (0.707, 0, 0, 0.707) gives a = pi/4, cosine 0 and sine 1, so the half turn
    // (0, 0, 0, 1).
    const float a = std::atan2(s, w);
    const float f = std::sin(a * t);
    return {std::cos(a * t), x * f / s, y * f / s, z * f / s};
}
