#pragma once
// hbkQuaternion: a float quaternion stored w, x, y, z (w first). A unit quaternion
// (cos(t/2), sin(t/2) axis) is the right-handed rotation by t about the unit axis; it rotates a
// vector v as q v q*. A product q1 * q2 applied to vectors rotates by q2 first. Angles passed
// in are degrees. A new quaternion is the identity (1, 0, 0, 0).
#include "geometry/hbkMatrix4.h"
#include "geometry/hbkVectorFunctions.h"

class hbkQuaternion {
public:
    float w = 1;
    float x = 0;
    float y = 0;
    float z = 0;

    hbkQuaternion() = default;
    hbkQuaternion(float pw, float px, float py, float pz) : w(pw), x(px), y(py), z(pz) {}

    // Rotation by angle degrees about axis (normalised here). An axis of length <= 1e-5 gives
    // the identity when |cos(angle/2)| >= 0.5, else the half turn about X (0, 1, 0, 0).
    static hbkQuaternion FromAxisAngle(float angle, const hbkVector3& axis);
    // The orientation of a tool: the roll by roll degrees about +Z, then the tilt that turns
    // +Z into the unit direction d (about Z x d); normalised.
    static hbkQuaternion FromDirectionAndAngle(const hbkVector3& direction, float roll);
    // The rotation turning the unit vector a into the unit vector b along the shorter arc;
    // for opposite vectors the half turn about GetPerpendicularVector(a).
    static hbkQuaternion FromTwoVectors(const hbkVector3& a, const hbkVector3& b);

    // The Hamilton product this * other.
    hbkQuaternion operator*(const hbkQuaternion& other) const;
    // The product divided by its length (callers pass unit quaternions; a zero product
    // divides by zero).
    hbkQuaternion MultiplyNormalized(const hbkQuaternion& other) const;

    float Length() const;
    // Divides by the length when it exceeds tolerance; otherwise becomes the identity.
    void Normalize(float tolerance);

    // v rotated by this unit quaternion, u = (x, y, z):
    //  RotateVector: 2 (u . v) u + (w^2 - u . u) v + 2 w (u x v);
    //  TransformVector: v + 2 w t + 2 (u x t) with t = u x v.
    hbkVector3 RotateVector(const hbkVector3& v) const;
    hbkVector3 TransformVector(const hbkVector3& v) const;

    // The rotation matrix (row-major, column vectors, no translation).
    hbkMatrix4 ToMatrix4() const;

    // (1 - t) q0 + t q1, then Normalize(1e-6).
    static hbkQuaternion NLerp(const hbkQuaternion& q0, const hbkQuaternion& q1, float t);
    // Spherical interpolation along the shorter arc (towards -q1 when q0 . q1 <= 0); angles
    // of at most 1e-6 fall back to NLerp. The result is not normalised.
    static hbkQuaternion Slerp(const hbkQuaternion& q0, const hbkQuaternion& q1, float t);
    // The rotation about the same axis by t times the angle; a vector part with squared
    // length <= 1e-6 (or NaN) gives the identity.
    hbkQuaternion Power(float t) const;

    bool operator==(const hbkQuaternion&) const = default;
};
