/*
 * Supplies the checked root, normalisation, perpendicular and ray-plane arithmetic, using
 * tolerances so that near-zero lengths and near-parallel rays take set fallbacks instead of
 * dividing by tiny numbers. RayHitsPlane wraps IntersectRayPlane and rejects hits behind the
 * origin.
 */
#include "geometry/hbkVectorFunctions.h"

#include <cmath>

#include "foundation/hbException.h"
#include "geometry/hbMathKernels.h"

float hbkSqrt(float v) {
    // The negated test also catches NaN, for which every ordered comparison is false.
    if (!(v >= 0.0f)) {
        throw misc::hbException(0, L"v >= 0");
    }
    return sqrtf(v);
}

float NormalizeVector(hbkVector3& v, float tolerance) {
    const float length = sqrtf(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length > tolerance) {
        v.x /= length;
        v.y /= length;
        v.z /= length;
        return length;
    }
    const float third = 1.0f / sqrtf(3.0f);
    v = {third, third, third};
    return 0.0f;
}

hbkVector3 GetPerpendicularVector(const hbkVector3& v) {
    const float xx = v.x * v.x;
    const float yy = v.y * v.y;
    const float zz = v.z * v.z;
    // Dropping the smallest component keeps the two larger squares, at least two thirds of the
    // squared length, so the divisor is tiny only when v is. A zero vector ties and ends in this
    // branch.
    if (xx <= yy && xx <= zz) {
        if (yy + zz > 1e-6f) {
            const float k = InverseSqrt(yy + zz);
            return {0.0f, k * v.z, -k * v.y};
        }
        return {1.0f, 0.0f, 0.0f};
    }
    if (yy <= xx && yy <= zz) {
        if (xx + zz > 1e-6f) {
            const float k = InverseSqrt(xx + zz);
            return {-k * v.z, 0.0f, k * v.x};
        }
        return {0.0f, 1.0f, 0.0f};
    }
    if (xx + yy > 1e-6f) {
        // For v = (3, 4, 0), e is 5 and the result (0.8, -0.6, 0).
        const float e = hbkSqrt(xx + yy);
        return {v.y / e, -v.x / e, 0.0f};
    }
    return {0.0f, 0.0f, 1.0f};
}

bool IntersectRayPlane(hbkRay& ray, const hbkPlane& plane, bool oneSided) {
    const float den = Dot(plane.normal, ray.direction);
    const float num = Dot(plane.normal, ray.origin) - plane.offset;
    if (oneSided ? den < -1e-6f : std::fabs(den) > 1e-6f) {
        // With a unit normal, an origin 5 above the plane and den = -1 give t = 5. A negative t
        // also counts as an intersection here.
        ray.t = -(num / den);
        return true;
    }
    if (std::fabs(num) <= 1e-6f) {
        ray.t = 0.0f;
        return true;
    }
    return false;
}

bool RayHitsPlane(const hbkVector3& origin, const hbkVector3& direction, const hbkVector3& planePoint,
                  const hbkVector3& planeNormal, float& t) {
    hbkRay ray{origin, direction, 0.0f};
    const hbkPlane plane{planeNormal, Dot(planeNormal, planePoint)};
    const bool intersects = IntersectRayPlane(ray, plane, false);
    t = ray.t;
    return intersects && t >= 0.0f;
}
