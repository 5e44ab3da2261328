#pragma once
// Interpolation between two tool orientations (unit quaternions, w first) at a parameter t
// from 0 (q0) to 1 (q1), and the half rotation angle of a quaternion. Float throughout.
#include "geometry/hbkQuaternion.h"

namespace CalvexUtil {

// The dot-product threshold above which orientations are blended linearly: a dot product of
// 0.98481 is a rotation of about 20 degrees between the two orientations.
inline constexpr float hbkSlerpThreshold = 0.98481f;

// Normalised linear interpolation: q0 itself when q0 and q1 are equal component by component;
// else ((1 - t) q0 + t q1) / its length, repeated at t - 1e-5 should that length be exactly 0.
hbkQuaternion NlerpOrientation(const hbkQuaternion& q0, const hbkQuaternion& q1, float t);

// t <= 1e-6 gives q0 and t >= 0.999999 gives q1, exactly. Otherwise the shorter way: q1 is
// negated when the four-component dot product d is negative. With d >= threshold the result
// is NlerpOrientation; else, with theta = acos(d), (sin((1 - t) theta) q0 + sin(t theta) q1) /
// sin(theta) using the fast float sine (not renormalised).
hbkQuaternion SlerpOrientation(const hbkQuaternion& q0, const hbkQuaternion& q1, float t,
                               float threshold = hbkSlerpThreshold);

// Half the rotation angle of a quaternion, in radians, from the length y of its vector part and
// its scalar part x: |x| <= 1e-12 gives pi/2 for y > 0, else -pi/2; else |y| <= 1e-12 gives 0
// for x > 0, else pi; else atan2(y, x).
float GetHalfRotationAngle(float y, float x);

} // namespace CalvexUtil
