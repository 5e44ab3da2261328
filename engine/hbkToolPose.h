#pragma once
// calvex::hbkToolPose: a tool pose along a move (position of the tool's reference point in mm,
// orientation as a unit quaternion), and the orientation blend that the moves use.
//
// Quaternions are (w, x, y, z), w first, and rotate v as q v q*; the tool frame's +z (the tool
// axis, tip towards holder) in world coordinates is Rotate(q, +z). The blend between two
// orientations is the one the tool-path display draws with, so that what is cut is what is
// drawn: t <= 1e-6 gives q0 and t >= 0.999999 gives q1 exactly; otherwise the shorter way (q1
// negated when the dot product d of the two is negative); for d >= kSlerpThreshold (rotations
// of less than about 20 degrees) the normalised linear blend, else the spherical blend. The
// display computes in float with a fast sine, the engine in double: the poses agree within
// float rounding.
#include <algorithm>
#include <cmath>

#include "engine/hbkVec3.h"

namespace calvex {

struct hbkQuat {
    double w = 1, x = 0, y = 0, z = 0;
};

inline double Dot(const hbkQuat& a, const hbkQuat& b) { return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z; }

// q v q* for a unit q.
inline hbkVec3 Rotate(const hbkQuat& q, const hbkVec3& v) {
    const hbkVec3 u{q.x, q.y, q.z};
    return (2.0 * Dot(u, v)) * u + (q.w * q.w - Dot(u, u)) * v + (2.0 * q.w) * Cross(u, v);
}

// The tool axis of orientation q (unit): q applied to +z.
inline hbkVec3 ToolAxis(const hbkQuat& q) {
    return {2 * (q.x * q.z + q.w * q.y), 2 * (q.y * q.z - q.w * q.x), 1 - 2 * (q.x * q.x + q.y * q.y)};
}

// The rotation by angle (radians) about the unit axis n, right-handed.
inline hbkQuat AxisAngle(const hbkVec3& n, double angle) {
    const double s = std::sin(angle / 2);
    return {std::cos(angle / 2), s * n.x, s * n.y, s * n.z};
}

// a b: b applied first.
inline hbkQuat operator*(const hbkQuat& a, const hbkQuat& b) {
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x, a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

inline constexpr double kSlerpThreshold = 0.98481;

// The rotation angle (radians, [0, pi]) that turns unit q0 into unit q1 the shorter way.
inline double RotationAngle(const hbkQuat& q0, const hbkQuat& q1) {
    return 2.0 * std::acos(std::clamp(std::fabs(Dot(q0, q1)), 0.0, 1.0));
}

// The blend above, for unit q0 and q1.
inline hbkQuat BlendOrientation(const hbkQuat& q0, const hbkQuat& q1In, double t) {
    if (t <= 1e-6) {
        return q0;
    }
    if (t >= 0.999999) {
        return q1In;
    }
    hbkQuat q1 = q1In;
    double d = Dot(q0, q1);
    if (d < 0) {
        q1 = {-q1.w, -q1.x, -q1.y, -q1.z};
        d = -d;
    }
    double w0 = 1 - t, w1 = t;
    if (d < kSlerpThreshold) {
        const double theta = std::acos(std::min(d, 1.0));
        w0 = std::sin((1 - t) * theta) / std::sin(theta);
        w1 = std::sin(t * theta) / std::sin(theta);
    }
    hbkQuat q{w0 * q0.w + w1 * q1.w, w0 * q0.x + w1 * q1.x, w0 * q0.y + w1 * q1.y, w0 * q0.z + w1 * q1.z};
    const double length = std::sqrt(Dot(q, q));
    return {q.w / length, q.x / length, q.y / length, q.z / length};
}

struct hbkToolPose {
    hbkVec3 position;
    hbkQuat orientation;
};

} // namespace calvex
