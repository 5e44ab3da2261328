#pragma once
// Float 3D vector operations of the engine-math functions: a checked square root, normalisation
// with a tolerance, a perpendicular unit vector and ray-plane intersection. Vectors are
// cadcam::hbTPoint3d<float>.
#include "geometry/hbTPoint3d.h"

using hbkVector3 = cadcam::hbTPoint3d<float>;

// sqrtf(v) for v >= 0. Any other argument (only a NaN can reach it from a sum of squares)
// raises misc::hbException, code 0, "v >= 0".
float hbkSqrt(float v);

// L = |v|. When L > tolerance, v becomes v / L and L is returned; otherwise v becomes
// (1/sqrt(3), 1/sqrt(3), 1/sqrt(3)) and 0 is returned.
float NormalizeVector(hbkVector3& v, float tolerance);

// A unit vector perpendicular to v: v crossed with the unit axis of v's smallest component
// (ties go to x, then y), normalised; a (near) zero v gives that axis's fallback (1, 0, 0),
// (0, 1, 0) or (0, 0, 1).
hbkVector3 GetPerpendicularVector(const hbkVector3& v);

// A ray origin + t * direction; t receives the parameter of an intersection.
struct hbkRay {
    hbkVector3 origin;
    hbkVector3 direction;
    float t = 0;
};

// The points X with normal . X = offset.
struct hbkPlane {
    hbkVector3 normal;
    float offset = 0;
};

// With den = n . direction and num = n . origin - offset: when den < -1e-6 (one-sided: the
// ray must run against the normal) or |den| > 1e-6 (two-sided), ray.t = -(num / den) and the
// result is true. Otherwise a ray whose origin lies in the plane (|num| <= 1e-6) gives
// ray.t = 0 and true; any other ray gives false and leaves ray.t.
bool IntersectRayPlane(hbkRay& ray, const hbkPlane& plane, bool oneSided);

// The two-sided intersection of the ray with the plane through planePoint with planeNormal;
// t receives the ray parameter (0 when there is no intersection). True only for an
// intersection at t >= 0.
bool RayHitsPlane(const hbkVector3& origin, const hbkVector3& direction, const hbkVector3& planePoint,
                  const hbkVector3& planeNormal, float& t);
