#pragma once
// Three slabs of the tool frame that hold a tool piece's solid swept along a straight move of
// fixed orientation: a box turned with the move, much tighter than the world-axis box
// (hbkSweptBox.h) for a tilted tool. The removal tests a ray's material against the box's
// stretch of the ray before it solves the sweep there (hbkGroupedRemoval.cpp).
//
// Directions: the tool axis z, e1 along the move's part across the axis, e2 across both (x and
// y when the move runs along the axis). A piece lies within its radius of the axis and between
// its heights; moved by t d, t in [0, 1], its projections grow by t times the move's.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/hbkDoublePair.h"
#include "engine/hbkToolPiece.h"
#include "engine/hbkVec3.h"

namespace calvex {

// The horizontal directions of a move's slabs (tool frame; the third is z).
struct hbkSlabFrame {
    double e1x = 1, e1y = 0, e2x = 0, e2y = 1;
};

inline hbkSlabFrame SlabFrameOf(const hbkVec3& d) {
    hbkSlabFrame f;
    const double h = std::hypot(d.x, d.y);
    if (h > 0.0) {
        f.e1x = d.x / h;
        f.e1y = d.y / h;
        f.e2x = -f.e1y;
        f.e2y = f.e1x;
    }
    return f;
}

// Projections of the swept solid on e1, e2, z (mm); bounded false when the piece is unbounded
// (then no ray is culled by it).
struct hbkPieceSlabs {
    double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    bool bounded = false;
};

// Grown by this much (mm) on every side against rounding.
inline constexpr double kSlabTolerance = 1e-6;

inline hbkPieceSlabs SweptPieceSlabs(const hbkToolPiece& p, const hbkVec3& d, const hbkSlabFrame& f) {
    hbkPieceSlabs s;
    double zLo = p.h0, zHi = p.h1, r2 = 0.0;
    if (p.kind == hbkToolPiece::Kind::torus) {
        const double r = std::max(0.0, p.c + p.R);
        r2 = r * r;
    } else if (p.q2 == 1.0) { // ball or sphere zone: centre -q1 / 2
        const double c = -0.5 * p.q1;
        const double R2 = std::max(0.0, c * c - p.q0);
        const double R = std::sqrt(R2);
        zLo = std::max(zLo, c - R);
        zHi = std::min(zHi, c + R);
        r2 = R2;
    } else {
        // x^2 + y^2 <= -(q2 z^2 + q1 z + q0): largest at an end, or at the vertex when q2 > 0
        auto at = [&](double h) { return -(p.q2 * h * h + p.q1 * h + p.q0); };
        r2 = std::max(at(zLo), at(zHi));
        if (p.q2 > 0.0) {
            const double v = -p.q1 / (2.0 * p.q2);
            if (v > zLo && v < zHi) {
                r2 = std::max(r2, at(v));
            }
        }
    }
    if (!std::isfinite(zLo) || !std::isfinite(zHi) || !std::isfinite(r2) || !(zLo <= zHi)) {
        return s;
    }
    const double r = std::sqrt(std::max(0.0, r2)) * (1.0 + 1e-12);
    const double m1 = f.e1x * d.x + f.e1y * d.y;
    const double m2 = f.e2x * d.x + f.e2y * d.y;
    const double moves[3] = {m1, m2, d.z};
    const double lo[3] = {-r, -r, zLo};
    const double hi[3] = {r, r, zHi};
    for (int a = 0; a < 3; ++a) {
        s.lo[a] = lo[a] + std::min(0.0, moves[a]) - kSlabTolerance;
        s.hi[a] = hi[a] + std::max(0.0, moves[a]) + kSlabTolerance;
    }
    s.bounded = std::isfinite(s.lo[0] + s.hi[0] + s.lo[1] + s.hi[1] + s.lo[2] + s.hi[2]);
    return s;
}

// A ray's direction against a move's slabs: its slope on each direction and the inverse;
// oblique when no slope is zero (the ray crosses every slab's planes).
struct hbkSlabSlopes {
    double slope[3] = {0, 0, 0}, inverse[3] = {0, 0, 0};
    bool oblique = false;
};

inline hbkSlabSlopes SlabSlopesOf(const hbkSlabFrame& f, const hbkVec3& u) {
    hbkSlabSlopes s;
    s.slope[0] = f.e1x * u.x + f.e1y * u.y;
    s.slope[1] = f.e2x * u.x + f.e2y * u.y;
    s.slope[2] = u.z;
    for (int a = 0; a < 3; ++a) {
        s.inverse[a] = s.slope[a] != 0.0 ? 1.0 / s.slope[a] : 0.0;
    }
    s.oblique = s.slope[0] != 0.0 && s.slope[1] != 0.0 && s.slope[2] != 0.0;
    return s;
}

// The stretch [sLo, sHi] of the ray o + s u inside the slabs; false when it misses them.
// Inlined: the removal asks it for each ray and piece before a sweep.
[[gnu::always_inline]] inline bool SlabStretch(const hbkPieceSlabs& p, const hbkSlabFrame& f, const hbkSlabSlopes& k,
                                               const hbkVec3& o, double& sLo, double& sHi) {
    double a = -std::numeric_limits<double>::infinity();
    double b = std::numeric_limits<double>::infinity();
    if (k.oblique) {
        // every slab crossed: z alone, e1 and e2 as a pair, each lane with the operations of the
        // slab-by-slab walk below and the stretch narrowed in its order (z, e1, e2), so the
        // same bits without its tests of the slopes
        const double z0 = (p.lo[2] - o.z) * k.inverse[2];
        const double z1 = (p.hi[2] - o.z) * k.inverse[2];
        const hbkDoublePair proj = hbkDoublePair::Of(f.e1x, f.e2x) * hbkDoublePair::Both(o.x) +
                                   hbkDoublePair::Of(f.e1y, f.e2y) * hbkDoublePair::Both(o.y);
        const hbkDoublePair inverse = hbkDoublePair::Of(k.inverse[0], k.inverse[1]);
        const hbkDoublePair s0 = (hbkDoublePair::Of(p.lo[0], p.lo[1]) - proj) * inverse;
        const hbkDoublePair s1 = (hbkDoublePair::Of(p.hi[0], p.hi[1]) - proj) * inverse;
        const hbkDoublePair nearer = MinOf(s0, s1); // std::min(s0, s1)
        const hbkDoublePair farther = MaxOf(s0, s1); // std::max(s0, s1)
        a = std::max(a, std::min(z0, z1));
        b = std::min(b, std::max(z0, z1));
        a = std::max(a, Lane0(nearer));
        b = std::min(b, Lane0(farther));
        a = std::max(a, Lane1(nearer));
        b = std::min(b, Lane1(farther));
        sLo = a;
        sHi = b;
        return a <= b;
    }
    // inlined as well: a call per slab costs about what its test does
    auto slab = [&](int i, double proj) __attribute__((always_inline)) {
        if (k.slope[i] == 0.0) {
            return !(proj < p.lo[i] || proj > p.hi[i]);
        }
        const double s0 = (p.lo[i] - proj) * k.inverse[i];
        const double s1 = (p.hi[i] - proj) * k.inverse[i];
        a = std::max(a, std::min(s0, s1));
        b = std::min(b, std::max(s0, s1));
        return true;
    };
    if (!slab(2, o.z) || !slab(0, f.e1x * o.x + f.e1y * o.y) || !slab(1, f.e2x * o.x + f.e2y * o.y)) {
        return false;
    }
    sLo = a;
    sHi = b;
    return a <= b;
}

} // namespace calvex
