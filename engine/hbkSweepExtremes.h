#pragma once
// The pieces shared by the swept-piece solvers (quadric and torus pieces): their tolerances,
// the running extremes of the ray parameter over the candidate contacts, and the normal of a
// rim circle swept along the move. Everything is in the tool frame of the start pose.
#include <cmath>

#include "engine/hbkSweepStrip.h"
#include "engine/hbkSweptSolidSpan.h"
#include "engine/hbkVec3.h"

namespace calvex::sweep {

inline constexpr double kTolH = 1e-9; // mm along the tool axis

// The smallest and the largest ray parameter among the candidates seen.
struct Extremes {
    hbkSweepEnd lo, hi;
    bool any = false;

    void Consider(double s, double t, hbkContact kind) {
        if (!any) {
            lo = hi = {s, t, kind};
            any = true;
            return;
        }
        if (s < lo.s) {
            lo = {s, t, kind};
        }
        if (s > hi.s) {
            hi = {s, t, kind};
        }
    }

    // True, with hit set, when the extremes span an interval of positive length.
    bool Finish(hbkSweepHit& hit) const {
        if (!any || !(hi.s > lo.s)) {
            return false;
        }
        hit.lo = lo;
        hit.hi = hi;
        return true;
    }
};

// The normal of the swept solid where the ray leaves or enters it through a rim circle of
// the piece while the tool is moving (0 < t < 1): the rim swept along d is a ruled surface
// whose normal is (rim tangent) x d, oriented into the outward normal cone of the rim given by
// the side and cap normals. Returns false when that surface degenerates (d along the rim
// tangent).
inline bool RimSweepNormal(const hbkVec3& p, const hbkVec3& d, const hbkVec3& sideNormal, const hbkVec3& capNormal,
                           hbkVec3& n) {
    const hbkVec3 tangent{-p.y, p.x, 0.0};
    hbkVec3 m = Cross(tangent, d);
    const double l = Length(m);
    if (!(l > 1e-12 * Length(tangent) * Length(d))) {
        return false;
    }
    m = (1.0 / l) * m;
    if (Dot(m, sideNormal + capNormal) < 0) {
        m = -m;
    }
    n = m;
    return true;
}

// The outward normal of the swept solid where the ray meets it at a rim circle of the piece
// (top: the rim of the upper cap), at point p relative to the touching pose t; side is the
// normal of the piece's curved face there. Where the moving rim sweeps no surface (at the
// move's ends, or when it slides along itself), the face the ray crosses more squarely.
inline hbkVec3 RimNormal(bool top, double t, const hbkVec3& p, const hbkSweepRay& r, const hbkVec3& side) {
    const hbkVec3 cap{0, 0, top ? 1.0 : -1.0};
    hbkVec3 n;
    if (t > kTolT && t < 1.0 - kTolT && RimSweepNormal(p, r.d, side, cap, n)) {
        return n;
    }
    return std::fabs(Dot(side, r.u)) >= std::fabs(Dot(cap, r.u)) ? side : cap;
}

} // namespace calvex::sweep
