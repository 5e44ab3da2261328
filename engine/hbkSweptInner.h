#pragma once
// A stretch of a ray that a tool piece's swept solid surely holds: the ray's interval inside the
// piece at one pose of the move, shrunk by a margin far beyond the rounding of either that
// interval or the swept interval (hbkSweptSolidSpan.h). The solid is convex and holds every
// pose, so the swept interval holds this stretch, and so does the one SweptPieceHit computes.
// A test that only needs to know whether the swept solid meets some of the ray's material
// (hbkGroupedRemoval.cpp, the bound test) can settle it from this stretch without a sweep.
//
// Everything in the tool frame of the start pose, as in hbkSweptSolidSpan.h. Only cylinders and
// balls or sphere zones answer (one quadratic); other pieces give no stretch.
#include <algorithm>
#include <cmath>

#include "engine/hbkSweptSolidSpan.h"
#include "engine/hbkToolPiece.h"
#include "engine/hbkVec3.h"

namespace calvex {

// mm: the ends of a stretch are moved this far inwards. The swept interval's ends are found to
// some 1e-9 mm (the solver's tolerances) and this stretch's to less.
inline constexpr double kInnerMargin = 1e-4;

// The move's pose whose interval is taken (its middle).
inline constexpr double kInnerPose = 0.5;

// What SweptInnerStretch divides by, made once for a ray direction u (the same for every ray of
// a grid in one move's frame): the quadric's leading term for cylinders (q2 = 0) and for balls
// and sphere zones (q2 = 1), their inverses and that of u.z. The stretch's ends then cost a
// multiplication each; they differ from quotients by an ulp or so, far inside kInnerMargin.
struct hbkInnerDivisors {
    double a[2] = {0, 0}, inverseA[2] = {0, 0};
    double inverseUz = 0;
};

inline hbkInnerDivisors InnerDivisorsOf(const hbkVec3& u) {
    hbkInnerDivisors v;
    v.a[0] = u.x * u.x + u.y * u.y;
    v.a[1] = u.x * u.x + u.y * u.y + u.z * u.z;
    for (int q = 0; q < 2; ++q) {
        v.inverseA[q] = v.a[q] > 0.0 ? 1.0 / v.a[q] : 0.0;
    }
    v.inverseUz = u.z != 0.0 ? 1.0 / u.z : 0.0;
    return v;
}

// Sets [lo, hi] (ray parameters) to a stretch of the ray that the swept solid holds; false when
// none is known (the pose's interval is shorter than the margins, or the piece is not one that
// answers). v: InnerDivisorsOf(ray.u).
inline bool SweptInnerStretch(const hbkToolPiece& p, const hbkSweepRay& ray, const hbkInnerDivisors& v, double& lo,
                              double& hi) {
    if (p.kind != hbkToolPiece::Kind::quadric || !(p.q2 == 0.0 || p.q2 == 1.0)) {
        return false;
    }
    const hbkVec3 o = ray.o - kInnerPose * ray.d;
    const hbkVec3& u = ray.u;
    // the quadric along the ray: a s^2 + 2 b s + c <= 0, a >= 0 for q2 of 0 or 1
    const int q = p.q2 == 1.0 ? 1 : 0;
    const double a = v.a[q];
    const double b = o.x * u.x + o.y * u.y + p.q2 * o.z * u.z + 0.5 * p.q1 * u.z;
    const double c = o.x * o.x + o.y * o.y + p.q2 * o.z * o.z + p.q1 * o.z + p.q0;
    double sLo = -HUGE_VAL, sHi = HUGE_VAL;
    if (a > 0.0) {
        const double disc = b * b - a * c;
        if (!(disc > 0.0)) {
            return false;
        }
        const double w = std::sqrt(disc);
        sLo = (-b - w) * v.inverseA[q];
        sHi = (-b + w) * v.inverseA[q];
    } else if (!(c < 0.0) || b != 0.0) {
        return false;
    }
    // the piece's heights
    if (u.z != 0.0) {
        const double z0 = (p.h0 - o.z) * v.inverseUz, z1 = (p.h1 - o.z) * v.inverseUz;
        sLo = std::max(sLo, std::min(z0, z1));
        sHi = std::min(sHi, std::max(z0, z1));
    } else if (!(o.z > p.h0 && o.z < p.h1)) {
        return false;
    }
    lo = sLo + kInnerMargin;
    hi = sHi - kInnerMargin;
    return lo < hi && std::isfinite(lo) && std::isfinite(hi);
}

// The same for a single ray.
inline bool SweptInnerStretch(const hbkToolPiece& p, const hbkSweepRay& ray, double& lo, double& hi) {
    return SweptInnerStretch(p, ray, InnerDivisorsOf(ray.u), lo, hi);
}

} // namespace calvex
