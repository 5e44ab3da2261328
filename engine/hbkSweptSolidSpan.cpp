#include "engine/hbkSweptSolidSpan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/hbkDoublePair.h"
#include "engine/hbkQuadratic.h"
#include "engine/hbkSweepExtremes.h"
#include "engine/hbkSweptTorusSpan.h"

namespace calvex {

namespace {

using Contact = hbkContact;
using Candidate = hbkSweepEnd;
using sweep::Extremes;
using sweep::InStrip;
using sweep::kTolH;
using sweep::RimNormal;
using sweep::StripNumerator;

// F(s, t) = ss s^2 + 2 st s t + tt t^2 + 2 s_ s + 2 t_ t + c: the quadric of the piece along
// the plane of points o + s u - t d.
struct PlaneQuadric {
    double ss, st, tt, s_, t_, c;

    double Eval(double s, double t) const {
        return ss * s * s + 2.0 * st * s * t + tt * t * t + 2.0 * s_ * s + 2.0 * t_ * t + c;
    }
};

double MetricDot(const hbkVec3& a, const hbkVec3& b, double q2) {
    return a.x * b.x + a.y * b.y + q2 * a.z * b.z;
}

// Outward normal direction of the quadric face at p, not normalised.
hbkVec3 QuadricGradient(const hbkToolPiece& pc, const hbkVec3& p, bool nearTop) {
    const hbkVec3 g{p.x, p.y, pc.q2 * p.z + 0.5 * pc.q1};
    if (g.x != 0.0 || g.y != 0.0 || g.z != 0.0) {
        return g;
    }
    return {0, 0, nearTop ? 1.0 : -1.0}; // the apex of a cone
}

hbkVec3 QuadricNormal(const hbkToolPiece& pc, const hbkVec3& p, bool nearTop) {
    return Normalized(QuadricGradient(pc, p, nearTop));
}

// Outward normal direction of the swept solid at a contact; unit length except on the curved
// face, where it is the face's gradient.
hbkVec3 ContactDirection(const hbkToolPiece& pc, const hbkSweepRay& r, const Candidate& c) {
    const hbkVec3 p = r.o + c.s * r.u - c.t * r.d;
    switch (c.kind) {
    case Contact::capLow:
        return {0, 0, -1};
    case Contact::capHigh:
        return {0, 0, 1};
    case Contact::rimLow:
    case Contact::rimHigh: {
        const bool top = c.kind == Contact::rimHigh;
        return RimNormal(top, c.t, p, r, QuadricNormal(pc, p, top));
    }
    case Contact::surface:
    default:
        return QuadricGradient(pc, p, p.z > 0.5 * (pc.h0 + pc.h1));
    }
}

// The general case: extremes of s over {F <= 0, h0 <= h <= h1, 0 <= t <= 1} in the (s, t)
// plane. That region is convex and compact, so each extreme lies at a tangent point of
// F = 0 (dF/dt = 0), at a crossing of F = 0 with one of the four lines t = 0, t = 1,
// h = h0, h = h1, or at a corner of two lines.
bool QuadricHitGeneral(const hbkToolPiece& pc, const hbkSweepRay& r, hbkSweepHit& hit) {
    const hbkVec3& o = r.o;
    const hbkVec3& u = r.u;
    const hbkVec3& d = r.d;
    const double q2 = pc.q2;
    // Complete the square in z: F = <p~, p~> + q0s with p~ = p + (0, 0, shift), <a, b> =
    // ax bx + ay by + q2 az bz (a cylinder has q1 = 0 and needs no shift).
    const double shift = q2 != 0.0 ? pc.q1 / (2.0 * q2) : 0.0;
    const double q0s = q2 != 0.0 ? pc.q0 - pc.q1 * shift * 0.5 : pc.q0;
    const hbkVec3 os{o.x, o.y, o.z + shift};
    PlaneQuadric F{MetricDot(u, u, q2),  -MetricDot(u, d, q2),      MetricDot(d, d, q2),
                   MetricDot(os, u, q2), -MetricDot(os, d, q2),     MetricDot(os, os, q2) + q0s};
    const bool slabbed = std::isfinite(pc.h0);
    if (slabbed && u.z == 0.0 && d.z == 0.0 && (o.z < pc.h0 - kTolH || o.z > pc.h1 + kTolH)) {
        return false;
    }
    auto inSlab = [&](double s, double t) {
        if (!slabbed) {
            return true;
        }
        const double h = o.z + s * u.z - t * d.z;
        return h >= pc.h0 - kTolH && h <= pc.h1 + kTolH;
    };
    const double tolF = 1e-9 * (1.0 + pc.rMax);

    Extremes ex;
    double roots[2];
    if (F.tt != 0.0) {
        // Tangent points: dF/dt = 0 gives t(s); F(s, t(s)) Ftt is the quadratic below, its
        // coefficients written with cross products (w = u x d, v = o~ x d) so that they
        // stay exact when u is nearly parallel to d.
        const hbkVec3 w = Cross(u, d);
        const hbkVec3 v = Cross(os, d);
        auto crossDot = [q2](const hbkVec3& a, const hbkVec3& b) {
            return q2 * (a.x * b.x + a.y * b.y) + a.z * b.z;
        };
        const int n = SolveQuadratic(crossDot(w, w), crossDot(v, w), crossDot(v, v) + q0s * F.tt, roots);
        for (int i = 0; i < n; ++i) {
            const double s = roots[i];
            const double t = -(F.st * s + F.t_) / F.tt;
            if (InStrip(t) && inSlab(s, t)) {
                ex.Consider(s, t, Contact::surface);
            }
        }
    }
    // The centre of the conic F = 0, where its gradient vanishes, when it belongs to the
    // region. It matters where the plane passes through the apex of a cone (the ray meets the
    // line the apex moves along): F = 0 is then two lines crossing there, the region a wedge
    // whose tip is an extreme, and the tangent and cap candidates above and below are double
    // roots that rounding turns into none. Any other point of the region is a harmless
    // candidate.
    {
        const double det = F.ss * F.tt - F.st * F.st;
        if (det != 0.0) {
            const double s = (F.st * F.t_ - F.s_ * F.tt) / det;
            const double t = (F.st * F.s_ - F.t_ * F.ss) / det;
            if (std::isfinite(s) && InStrip(t) && inSlab(s, t) && F.Eval(s, t) <= tolF) {
                ex.Consider(s, std::clamp(t, 0.0, 1.0), Contact::surface);
            }
        }
    }
    for (double t : {0.0, 1.0}) {
        const int n = SolveQuadratic(F.ss, F.s_ + F.st * t, F.c + 2.0 * F.t_ * t + F.tt * t * t, roots);
        for (int i = 0; i < n; ++i) {
            if (inSlab(roots[i], t)) {
                ex.Consider(roots[i], t, Contact::surface);
            }
        }
    }
    if (slabbed) {
        for (int side = 0; side < 2; ++side) {
            const double hx = side == 0 ? pc.h0 : pc.h1;
            const Contact rim = side == 0 ? Contact::rimLow : Contact::rimHigh;
            const Contact cap = side == 0 ? Contact::capLow : Contact::capHigh;
            if (u.z != 0.0) {
                // s = alpha + beta t along the cap plane
                const double alpha = (hx - o.z) / u.z;
                const double beta = d.z / u.z;
                const double A = F.ss * beta * beta + 2.0 * F.st * beta + F.tt;
                const double B = F.ss * alpha * beta + F.st * alpha + F.s_ * beta + F.t_;
                const double C = F.ss * alpha * alpha + 2.0 * F.s_ * alpha + F.c;
                const int n = SolveQuadratic(A, B, C, roots);
                for (int i = 0; i < n; ++i) {
                    if (InStrip(roots[i])) {
                        ex.Consider(alpha + beta * roots[i], roots[i], rim);
                    }
                }
                for (double t : {0.0, 1.0}) {
                    const double s = alpha + beta * t;
                    if (F.Eval(s, t) <= tolF) {
                        ex.Consider(s, t, cap);
                    }
                }
            } else if (d.z != 0.0) {
                const double t = (o.z - hx) / d.z;
                if (!InStrip(t)) {
                    continue;
                }
                const int n = SolveQuadratic(F.ss, F.st * t + F.s_, F.tt * t * t + 2.0 * F.t_ * t + F.c, roots);
                for (int i = 0; i < n; ++i) {
                    ex.Consider(roots[i], t, rim);
                }
            }
        }
    }
    return ex.Finish(hit);
}

// Cylinder, ray along the tool axis (u = +-z exactly): the ray is inside the moved cylinder
// for the moves t whose axis passes within R of the ray, and there over the whole height.
bool CylinderHitAxial(const hbkToolPiece& pc, const hbkSweepRay& r, const hbkSweepTerms& k, hbkSweepHit& hit) {
    const hbkVec3& o = r.o;
    const hbkVec3& d = r.d;
    const double a = k.ddXY;
    const double b = -(o.x * d.x + o.y * d.y);
    const double c = o.x * o.x + o.y * o.y + pc.q0; // q0 = -R^2
    double tA = 0.0, tB = 1.0;
    if (a == 0.0) {
        if (c > 0.0) {
            return false;
        }
    } else {
        double roots[2];
        if (SolveQuadratic(a, b, c, roots) < 2) {
            return false;
        }
        tA = std::max(0.0, roots[0]);
        tB = std::min(1.0, roots[1]);
        if (tA > tB) {
            return false;
        }
    }
    const double tLow = d.z >= 0.0 ? tA : tB;      // lowest tool position over the moves met
    const double tHigh = d.z >= 0.0 ? tB : tA;     // highest
    const double low = pc.h0 - o.z + tLow * d.z;   // sigma s at the bottom contact
    const double high = pc.h1 - o.z + tHigh * d.z; // sigma s at the top contact
    if (!(high > low)) {
        return false;
    }
    // on the cap face, or on the swept rim where the moving axis leaves the ray's reach
    auto kind = [&](double t, bool top) {
        const bool rim = d.z != 0.0 && t > 0.0 && t < 1.0;
        return top ? (rim ? Contact::rimHigh : Contact::capHigh) : (rim ? Contact::rimLow : Contact::capLow);
    };
    if (r.u.z > 0.0) {
        hit.lo = {low, tLow, kind(tLow, false)};
        hit.hi = {high, tHigh, kind(tHigh, true)};
    } else {
        hit.lo = {-high, tHigh, kind(tHigh, true)};
        hit.hi = {-low, tLow, kind(tLow, false)};
    }
    return true;
}

// Cylinder, ray across the tool axis (u.z = 0): the ray stays at one height of the tool
// frame; it sees the moved cylinder's cross-section discs for the moves t whose slab
// contains that height, a stadium in the plane: the hull of the chords of its two end discs
// and of the band between them.
bool CylinderHitRadial(const hbkToolPiece& pc, const hbkSweepRay& r, const hbkSweepTerms& k, hbkSweepHit& hit) {
    const hbkVec3& o = r.o;
    const hbkVec3& u = r.u;
    const hbkVec3& d = r.d;
    double tA = 0.0, tB = 1.0;
    bool capA = false, capB = false; // tA / tB set by a cap plane, not by the move's ends
    if (d.z != 0.0) {
        double t0 = (o.z - pc.h1) / d.z;
        double t1 = (o.z - pc.h0) / d.z;
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        if (t0 > 0.0) {
            tA = t0;
            capA = true;
        }
        if (t1 < 1.0) {
            tB = t1;
            capB = true;
        }
        if (tA > tB) {
            return false;
        }
    } else if (o.z < pc.h0 - kTolH || o.z > pc.h1 + kTolH) {
        return false;
    }
    const double R2 = -pc.q0;
    const Contact kindA = capA ? (d.z > 0 ? Contact::rimHigh : Contact::rimLow) : Contact::surface;
    const Contact kindB = capB ? (d.z > 0 ? Contact::rimLow : Contact::rimHigh) : Contact::surface;
    Extremes ex;
    for (int e = 0; e < 2; ++e) { // chords of the end discs (|u| = 1 in the plane)
        const double t = e == 0 ? tA : tB;
        const double qx = o.x - t * d.x;
        const double qy = o.y - t * d.y;
        const double b = u.x * qx + u.y * qy;
        const double disc = b * b - (qx * qx + qy * qy - R2);
        if (disc >= 0.0) {
            const double w = std::sqrt(disc);
            ex.Consider(-b - w, t, e == 0 ? kindA : kindB);
            ex.Consider(-b + w, t, e == 0 ? kindA : kindB);
        }
    }
    const double dd = k.ddXY;
    const double cu = k.wZ; // |d| times the sine between the ray and d
    if (dd > 0.0 && cu != 0.0) {
        // band: |cross(d, q(s) - t d)| <= R |d| fixes s to [sA, sB]; the touching pose t is
        // the projection of the point on the axis path
        const double co = o.x * d.y - o.y * d.x;
        const double reach = std::sqrt(R2 * dd);
        double sA = (-reach - co) / cu;
        double sB = (reach - co) / cu;
        if (sA > sB) {
            std::swap(sA, sB);
        }
        const double ou = o.x * d.x + o.y * d.y;
        const double uu = k.udXY;
        for (double sv : {sA, sB}) {
            const double t = (ou + sv * uu) / dd;
            if (t > tA && t < tB) {
                ex.Consider(sv, t, Contact::surface);
            }
        }
    }
    return ex.Finish(hit);
}

// SolveQuadratic's roots of two quadratics a x^2 + 2 b[e] x + c[e] = 0 with one lead a != 0, made
// as a pair: each lane with the operations of SolveQuadratic alone (the same bits), so that the
// two square roots and each division are one instruction. count[e] roots (0 or 2) in roots[e],
// ascending.
struct QuadraticPair {
    int count[2];
    double roots[2][2];
};

QuadraticPair SolveQuadraticPair(double a, const double b[2], const double c[2]) {
    const hbkDoublePair bb = hbkDoublePair::Of(b[0], b[1]), cc = hbkDoublePair::Of(c[0], c[1]);
    const hbkDoublePair disc = bb * bb - hbkDoublePair::Both(a) * cc;
    const hbkDoublePair q = -(bb + CopySign(Sqrt(disc), bb)); // used only where disc >= 0
    alignas(16) double discs[2], qs[2], r0s[2], r1s[2];
    disc.Store(discs);
    q.Store(qs);
    (q / hbkDoublePair::Both(a)).Store(r0s); // used only where q is not 0
    (cc / q).Store(r1s);
    QuadraticPair out;
    for (int e = 0; e < 2; ++e) {
        out.count[e] = discs[e] < 0.0 ? 0 : 2;
        if (qs[e] == 0.0) {
            out.roots[e][0] = out.roots[e][1] = 0.0;
            continue;
        }
        out.roots[e][0] = r0s[e] > r1s[e] ? r1s[e] : r0s[e];
        out.roots[e][1] = r0s[e] > r1s[e] ? r0s[e] : r1s[e];
    }
    return out;
}

// SolveQuadratic's roots of a t^2 + 2 b t + c = 0 (a != 0, disc = b b - a c and q as there: the
// same bits, in the same order) less those that surely fail InStrip, settled on their
// numerators (strip: a's bounds) where that spares the division: the roots q / a and c / q, the
// latter as (-c) / (-q) for a negative q (the same quotient). The caller still tests the roots
// returned.
int StripRootsOf(double a, double c, double disc, double q, const StripNumerator& strip, double roots[2]) {
    if (disc < 0.0) {
        return 0;
    }
    if (q == 0.0) {
        roots[0] = roots[1] = 0.0;
        return 2;
    }
    const bool keep0 = !strip.Outside(q);
    const bool keep1 = !StripNumerator(std::fabs(q)).Outside(q < 0.0 ? -c : c);
    if (keep0 && keep1) {
        return StoreAscending(q / a, c / q, roots);
    }
    if (keep0 || keep1) {
        roots[0] = keep0 ? q / a : c / q;
        return 1;
    }
    return 0;
}

// Cylinder, any ray (the tilted rays of a five-axis move's pieces): the candidates of
// QuadricHitGeneral for a piece with q2 = q1 = 0, where F(s, t) = |(o + s u - t d)_xy|^2 - R^2
// has no z terms. Its tangent points (dF/dt = 0 on F = 0) lie where the ray's point is R from
// the axis line swept along d: |w s + v| = R |d_xy| with w, v the z components of u x d and
// o x d, two roots of a linear equation instead of a quadratic.
bool CylinderHitTilted(const hbkToolPiece& pc, const hbkSweepRay& r, const hbkSweepTerms& k, hbkSweepHit& hit) {
    const hbkVec3& o = r.o;
    const hbkVec3& u = r.u;
    const hbkVec3& d = r.d;
    const double R2 = -pc.q0;
    const PlaneQuadric F{k.uuXY, -k.udXY, k.ddXY, o.x * u.x + o.y * u.y, -(o.x * d.x + o.y * d.y),
                         o.x * o.x + o.y * o.y - R2};
    const double tolF = 1e-9 * (1.0 + pc.rMax);
    auto inSlab = [&](double s, double t) {
        const double h = o.z + s * u.z - t * d.z;
        return h >= pc.h0 - kTolH && h <= pc.h1 + kTolH;
    };
    // At the start pose (t = 0) the terms in t of the height and of F are zeros: left out, they
    // change at most the sign of a zero result (for finite coefficients; where a product
    // overflows, no candidate passes either way), and the heights and F are only compared with
    // non-zero bounds. The quadratic's middle coefficient keeps its term: the sign of a zero
    // there picks the roots' forms.
    auto inSlab0 = [&](double s) {
        const double h = o.z + s * u.z;
        return h >= pc.h0 - kTolH && h <= pc.h1 + kTolH;
    };
    auto eval0 = [&](double s) { return F.ss * s * s + 2.0 * F.s_ * s + F.c; };
    Extremes ex;
    double roots[2];
    if (F.tt != 0.0) {
        const double w = k.wZ;
        if (w != 0.0) {
            const double v = o.x * d.y - o.y * d.x;
            const double reach = std::sqrt(R2 * F.tt);
            // the two touching points' s with one division instruction; the touching pose of a
            // short piece mostly lies far outside the move: passed over on its numerator, without
            // the division (F.tt is ddXY)
            alignas(16) double touch[2];
            ((hbkDoublePair::Of(-reach, reach) - hbkDoublePair::Both(v)) / hbkDoublePair::Both(w)).Store(touch);
            const StripNumerator& strip = k.ddXYStrip;
            for (const double s : touch) {
                const double x = -(F.st * s + F.t_);
                if (strip.Outside(x)) {
                    continue;
                }
                const double t = x / F.tt;
                if (InStrip(t) && inSlab(s, t)) {
                    ex.Consider(s, t, Contact::surface);
                }
            }
        }
    }
    // the end poses' sides: the constant term at t = 0 is F.c + 2 t_ 0 + tt 0 0, which is F.c + 0
    // (tt >= 0); both quadratics solved as a pair where their lead is not 0
    const double bEnd[2] = {F.s_ + F.st * 0.0, F.s_ + F.st};
    const double cEnd[2] = {F.c + 0.0, F.c + 2.0 * F.t_ + F.tt};
    if (F.ss != 0.0) {
        const QuadraticPair ends = SolveQuadraticPair(F.ss, bEnd, cEnd);
        for (int i = 0; i < ends.count[0]; ++i) {
            if (inSlab0(ends.roots[0][i])) {
                ex.Consider(ends.roots[0][i], 0.0, Contact::surface);
            }
        }
        for (int i = 0; i < ends.count[1]; ++i) {
            if (inSlab(ends.roots[1][i], 1.0)) {
                ex.Consider(ends.roots[1][i], 1.0, Contact::surface);
            }
        }
    } else {
        int n = SolveQuadratic(F.ss, bEnd[0], cEnd[0], roots);
        for (int i = 0; i < n; ++i) {
            if (inSlab0(roots[i])) {
                ex.Consider(roots[i], 0.0, Contact::surface);
            }
        }
        n = SolveQuadratic(F.ss, bEnd[1], cEnd[1], roots);
        for (int i = 0; i < n; ++i) {
            if (inSlab(roots[i], 1.0)) {
                ex.Consider(roots[i], 1.0, Contact::surface);
            }
        }
    }
    // the cap planes: s = alpha + beta t along each; the two planes' alpha, coefficients and
    // square roots of their quadratics in t made as pairs (each lane as alone)
    const double beta = k.beta;
    const double A = k.capA;
    const StripNumerator& capStrip = k.capStrip;
    alignas(16) double alphas[2], Bs[2], Cs[2], discs[2], qs[2];
    {
        const hbkDoublePair alpha =
            (hbkDoublePair::Of(pc.h0, pc.h1) - hbkDoublePair::Both(o.z)) / hbkDoublePair::Both(u.z);
        const hbkDoublePair ss = hbkDoublePair::Both(F.ss), st = hbkDoublePair::Both(F.st);
        const hbkDoublePair s_ = hbkDoublePair::Both(F.s_), b = hbkDoublePair::Both(beta);
        const hbkDoublePair B = ss * alpha * b + st * alpha + s_ * b + hbkDoublePair::Both(F.t_);
        const hbkDoublePair C = ss * alpha * alpha + hbkDoublePair::Both(2.0) * s_ * alpha + hbkDoublePair::Both(F.c);
        const hbkDoublePair disc = B * B - hbkDoublePair::Both(A) * C;
        alpha.Store(alphas);
        B.Store(Bs);
        C.Store(Cs);
        disc.Store(discs);
        (-(B + CopySign(Sqrt(disc), B))).Store(qs); // used only where disc >= 0
    }
    for (int side = 0; side < 2; ++side) {
        const Contact rim = side == 0 ? Contact::rimLow : Contact::rimHigh;
        const Contact cap = side == 0 ? Contact::capLow : Contact::capHigh;
        const double alpha = alphas[side];
        const int n = A == 0.0 ? SolveQuadratic(A, Bs[side], Cs[side], roots)
                               : StripRootsOf(A, Cs[side], discs[side], qs[side], capStrip, roots);
        for (int i = 0; i < n; ++i) {
            if (InStrip(roots[i])) {
                ex.Consider(alpha + beta * roots[i], roots[i], rim);
            }
        }
        const double s0 = alpha + beta * 0.0;
        if (eval0(s0) <= tolF) {
            ex.Consider(s0, 0.0, cap);
        }
        const double s1 = alpha + beta;
        if (F.Eval(s1, 1.0) <= tolF) {
            ex.Consider(s1, 1.0, cap);
        }
    }
    return ex.Finish(hit);
}

// Whole ball (no slab), any ray: the swept ball is the capsule about the centre's path, the
// union of the two end balls and of the cylinder about the path between them. That union is
// convex, so the ray's interval runs from the lowest to the highest of its ends on the three
// (a cylinder end whose touching pose t lies outside the move is inside an end ball). These
// are the candidates of QuadricHitGeneral for such a piece, without its plane quadric: the end
// balls' roots, then the cylinder's, taken in that order as Extremes takes them (each root
// replaces an end only if it lies strictly beyond it), all on the curved face.
//
// Most rays of a grid have u . u exactly 1 (a unit direction turned into the tool frame): the
// end balls' roots then skip a multiplication and a division (unit). The cylinder's roots
// mostly touch it at poses far outside the move (a short piece of a five-axis move, its path
// much shorter than the ball's radius): such a root is passed over on its pose's numerator
// against bounds, without the division whose quotient InStrip would reject.
template <bool unit>
bool BallHitSweptOf(const hbkToolPiece& pc, const hbkSweepRay& r, const hbkSweepTerms& k, hbkSweepHit& hit) {
    const double R2 = pc.R * pc.R;
    const hbkVec3 oc{r.o.x, r.o.y, r.o.z - pc.ch}; // ray point from the start pose's centre
    const hbkVec3& u = r.u;
    const hbkVec3& d = r.d;
    const double uu = k.uu;
    const double ou = Dot(oc, u);
    const double du = k.ud;
    const double oo = Dot(oc, oc);
    const double od = Dot(oc, d);
    const double dd = k.dd;
    double loS = 0, loT = 0, hiS = 0, hiT = 0;
    bool any = false;
    auto consider = [&](double s, double t) {
        if (!any) {
            loS = hiS = s;
            loT = hiT = t;
            any = true;
            return;
        }
        if (s < loS) {
            loS = s;
            loT = t;
        }
        if (s > hiS) {
            hiS = s;
            hiT = t;
        }
    };
    // end balls: |oc + s u - t d|^2 = R^2 at t = 0 and t = 1. Their roots are made as a pair,
    // each lane with the operations of SolveUnitLead (unit) or SolveQuadratic alone, so the
    // same bits: the two square roots and divisions are one instruction each.
    double roots[2];
    const double bEnd[2] = {ou, ou - du};
    const double cEnd[2] = {oo - R2, oo - 2.0 * od + dd - R2};
    if (!unit && uu == 0.0) {
        for (int e = 0; e < 2; ++e) {
            const int n = SolveQuadratic(uu, bEnd[e], cEnd[e], roots);
            for (int i = 0; i < n; ++i) {
                consider(roots[i], e);
            }
        }
    } else {
        const hbkDoublePair b = hbkDoublePair::Of(bEnd[0], bEnd[1]), c = hbkDoublePair::Of(cEnd[0], cEnd[1]);
        const hbkDoublePair disc = unit ? b * b - c : b * b - hbkDoublePair::Both(uu) * c;
        const hbkDoublePair q = -(b + CopySign(Sqrt(disc), b)); // used only where disc >= 0
        alignas(16) double discEnd[2], qEnd[2], r0End[2], r1End[2];
        disc.Store(discEnd);
        q.Store(qEnd);
        (unit ? q : q / hbkDoublePair::Both(uu)).Store(r0End); // used only where q is not 0
        (c / q).Store(r1End);
        for (int e = 0; e < 2; ++e) {
            if (discEnd[e] < 0.0) {
                continue;
            }
            if (qEnd[e] == 0.0) {
                consider(0.0, e);
                consider(0.0, e);
                continue;
            }
            const double r0 = r0End[e], r1 = r1End[e];
            consider(r0 > r1 ? r1 : r0, e);
            consider(r0 > r1 ? r0 : r1, e);
        }
    }
    if (dd != 0.0) {
        // the cylinder about the path: |(oc + s u) x d|^2 = R^2 |d|^2, with cross products so
        // that the coefficients stay exact when u is nearly parallel to d
        const hbkVec3& w = k.w;
        const hbkVec3 v = Cross(oc, d);
        const int n = SolveQuadratic(k.ww, Dot(v, w), Dot(v, v) - R2 * dd, roots);
        // a pose whose numerator puts t = x / dd surely outside the move is passed over
        const StripNumerator& strip = k.ddStrip;
        for (int i = 0; i < n; ++i) {
            const double x = od + roots[i] * du;
            if (strip.Outside(x)) {
                continue;
            }
            const double t = x / dd;
            if (InStrip(t)) {
                consider(roots[i], t);
            }
        }
    }
    if (!any || !(hiS > loS)) {
        return false;
    }
    hit.lo = {loS, loT, Contact::surface};
    hit.hi = {hiS, hiT, Contact::surface};
    return true;
}

bool BallHitSwept(const hbkToolPiece& pc, const hbkSweepRay& r, const hbkSweepTerms& k, hbkSweepHit& hit) {
    return k.uu == 1.0 ? BallHitSweptOf<true>(pc, r, k, hit) : BallHitSweptOf<false>(pc, r, k, hit);
}

// The terms of the cylinders' paths (products in the tool's cross-section), set in k.
void CylinderTerms(const hbkVec3& u, const hbkVec3& d, hbkSweepTerms& k) {
    k.axial = u.x == 0.0 && u.y == 0.0;
    k.radial = u.z == 0.0;
    k.uuXY = u.x * u.x + u.y * u.y;
    k.udXY = u.x * d.x + u.y * d.y;
    k.ddXY = d.x * d.x + d.y * d.y;
    k.wZ = u.x * d.y - u.y * d.x;
    k.ddXYStrip = StripNumerator(k.ddXY);
    if (!k.axial && !k.radial) { // the tilted rays' cap planes
        k.beta = d.z / u.z;
        // F.ss beta^2 + 2 F.st beta + F.tt with F.st = -(u . d)_xy (CylinderHitTilted)
        const double st = -k.udXY;
        k.capA = k.uuXY * k.beta * k.beta + 2.0 * st * k.beta + k.ddXY;
        k.capStrip = StripNumerator(k.capA);
    }
}

// The ball's terms (whole vectors), set in k.
void BallTerms(const hbkVec3& u, const hbkVec3& d, hbkSweepTerms& k) {
    k.uu = Dot(u, u);
    k.ud = Dot(d, u);
    k.dd = Dot(d, d);
    k.w = Cross(u, d);
    k.ww = Dot(k.w, k.w);
    k.ddStrip = StripNumerator(k.dd);
}

bool IsWholeBall(const hbkToolPiece& piece) {
    return piece.IsBall() && !std::isfinite(piece.h0) && !std::isfinite(piece.h1);
}

// The dispatch of SweptPieceHit, its terms made by terms() where a closed form asks for them.
template <class Terms>
bool PieceHit(const hbkToolPiece& piece, const hbkSweepRay& ray, Terms&& terms, hbkSweepHit& hit) {
    if (piece.kind == hbkToolPiece::Kind::torus) {
        return SweptTorusHit(piece, ray, hit);
    }
    if (IsWholeBall(piece)) {
        return BallHitSwept(piece, ray, terms(false), hit);
    }
    if (piece.IsCylinder()) {
        const hbkSweepTerms& k = terms(true);
        if (k.axial) {
            return CylinderHitAxial(piece, ray, k, hit);
        }
        if (k.radial) {
            return CylinderHitRadial(piece, ray, k, hit);
        }
        if (std::isfinite(piece.h0) && std::isfinite(piece.h1)) {
            return CylinderHitTilted(piece, ray, k, hit);
        }
    }
    return QuadricHitGeneral(piece, ray, hit);
}

} // namespace

hbkSweepTerms SweepTermsOf(const hbkVec3& u, const hbkVec3& d) {
    hbkSweepTerms k;
    CylinderTerms(u, d, k);
    BallTerms(u, d, k);
    return k;
}

bool SweptPieceHit(const hbkToolPiece& piece, const hbkSweepRay& ray, hbkSweepHit& hit) {
    // only the terms the piece's closed form reads
    hbkSweepTerms k;
    return PieceHit(piece, ray, [&](bool cylinder) -> const hbkSweepTerms& {
        if (cylinder) {
            CylinderTerms(ray.u, ray.d, k);
        } else {
            BallTerms(ray.u, ray.d, k);
        }
        return k;
    }, hit);
}

bool SweptPieceHit(const hbkToolPiece& piece, const hbkSweepRay& ray, const hbkSweepTerms& terms, hbkSweepHit& hit) {
    return PieceHit(piece, ray, [&](bool) -> const hbkSweepTerms& { return terms; }, hit);
}

hbkVec3 SweptPieceNormalDirection(const hbkToolPiece& piece, const hbkSweepRay& ray, const hbkSweepEnd& end) {
    if (piece.kind == hbkToolPiece::Kind::torus) {
        return SweptTorusNormal(piece, ray, end);
    }
    return ContactDirection(piece, ray, end);
}

hbkVec3 SweptPieceNormal(const hbkToolPiece& piece, const hbkSweepRay& ray, const hbkSweepEnd& end) {
    return Normalized(SweptPieceNormalDirection(piece, ray, end));
}

namespace {

// The span of a hit, with the normals at its ends; false when there is no hit.
bool SpanOf(bool found, const hbkSweepHit& hit, const hbkToolPiece& piece, const hbkSweepRay& ray,
            hbkSweepSpan& span) {
    if (!found) {
        return false;
    }
    span.sLo = hit.lo.s;
    span.sHi = hit.hi.s;
    span.nLo = SweptPieceNormal(piece, ray, hit.lo);
    span.nHi = SweptPieceNormal(piece, ray, hit.hi);
    return true;
}

} // namespace

bool SweptPieceSpan(const hbkToolPiece& piece, const hbkSweepRay& ray, hbkSweepSpan& span) {
    hbkSweepHit hit;
    return SpanOf(SweptPieceHit(piece, ray, hit), hit, piece, ray, span);
}

bool SweptPieceSpanGeneral(const hbkToolPiece& piece, const hbkSweepRay& ray, hbkSweepSpan& span) {
    hbkSweepHit hit;
    const bool found = piece.kind == hbkToolPiece::Kind::torus ? SweptTorusHitGeneral(piece, ray, hit)
                                                               : QuadricHitGeneral(piece, ray, hit);
    return SpanOf(found, hit, piece, ray, span);
}

} // namespace calvex
