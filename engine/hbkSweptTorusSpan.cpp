#include "engine/hbkSweptTorusSpan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/hbkPolynomialRoots.h"
#include "engine/hbkQuadratic.h"
#include "engine/hbkSweepExtremes.h"

namespace calvex {

namespace {

using Contact = hbkContact;
using Candidate = hbkSweepEnd;
using sweep::Extremes;
using sweep::InStrip;
using sweep::kTolH;
using sweep::RimNormal;

bool InSlab(const hbkToolPiece& pc, double h) { return h >= pc.h0 - kTolH && h <= pc.h1 + kTolH; }

// Radius of the band at height h (h inside [ch - R, ch + R]).
double BandRadius(const hbkToolPiece& pc, double h) {
    const double e = h - pc.ch;
    return pc.c + std::sqrt(std::max(0.0, pc.R * pc.R - e * e));
}

hbkVec3 TorusNormal(const hbkToolPiece& pc, const hbkVec3& p) {
    const double rho = std::hypot(p.x, p.y);
    hbkVec3 g{0.0, 0.0, p.z - pc.ch};
    if (rho > 0) {
        const double k = (rho - pc.c) / rho;
        g.x = p.x * k;
        g.y = p.y * k;
    }
    const double l = Length(g);
    return l > 0 ? (1.0 / l) * g : hbkVec3{0, 0, -1};
}

hbkVec3 ContactNormal(const hbkToolPiece& pc, const hbkSweepRay& r, const Candidate& c) {
    const hbkVec3 p = r.o + c.s * r.u - c.t * r.d;
    switch (c.kind) {
    case Contact::capLow:
        return {0, 0, -1};
    case Contact::capHigh:
        return {0, 0, 1};
    case Contact::rimLow:
    case Contact::rimHigh:
        return RimNormal(c.kind == Contact::rimHigh, c.t, p, r, TorusNormal(pc, p));
    case Contact::surface:
    default:
        return TorusNormal(pc, p);
    }
}

// Whether p (on the torus surface) lies on the band's own face r = c + sqrt(R^2 - e^2)
// rather than on the inner half or the mirrored tube.
bool OnBandFace(const hbkToolPiece& pc, const hbkVec3& p) {
    const double rho = std::hypot(p.x, p.y);
    const double e = p.z - pc.ch;
    const double base = e * e - pc.R * pc.R;
    const double own = (rho - pc.c) * (rho - pc.c) + base;
    const double mirror = (rho + pc.c) * (rho + pc.c) + base;
    const double tol = 1e-7 * (std::fabs(pc.c) + pc.R);
    return std::fabs(own) <= std::fabs(mirror) && rho - pc.c >= -tol;
}

// Candidates of the tool at rest at t: the ray's crossings with the band's torus face
// (quartic) and with its two caps.
void AddRestCandidates(const hbkToolPiece& pc, const hbkSweepRay& r, double t, Extremes& ex) {
    const hbkVec3 o = r.o - t * r.d;
    const hbkVec3& u = r.u;
    const hbkVec3 q{o.x, o.y, o.z - pc.ch};
    const double beta = Dot(q, u);
    const double gamma = Dot(q, q);
    const double reach = std::fabs(pc.c) + pc.R;
    const double disc = beta * beta - gamma + reach * reach;
    if (disc >= 0.0) {
        const double G = gamma + pc.c * pc.c - pc.R * pc.R;
        const double a2 = u.x * u.x + u.y * u.y;
        const double b2 = q.x * u.x + q.y * u.y;
        const double c2 = q.x * q.x + q.y * q.y;
        const double c4 = 4.0 * pc.c * pc.c;
        const double coeff[5] = {G * G - c4 * c2, 4.0 * beta * G - 2.0 * c4 * b2,
                                 4.0 * beta * beta + 2.0 * G - c4 * a2, 4.0 * beta, 1.0};
        const double root = std::sqrt(disc);
        const double margin = 1e-9 * (1.0 + reach);
        double roots[4];
        const int n = PolynomialRoots(coeff, 4, -beta - root - margin, -beta + root + margin, roots);
        for (int i = 0; i < n; ++i) {
            const hbkVec3 p = o + roots[i] * u;
            if (InSlab(pc, p.z) && OnBandFace(pc, p)) {
                ex.Consider(roots[i], t, Contact::surface);
            }
        }
    }
    if (u.z != 0.0) {
        for (int side = 0; side < 2; ++side) {
            const double hx = side == 0 ? pc.h0 : pc.h1;
            const double s = (hx - o.z) / u.z;
            const hbkVec3 p = o + s * u;
            const double rx = side == 0 ? pc.rLow : pc.rHigh;
            if (p.x * p.x + p.y * p.y <= rx * rx + 1e-9 * (1.0 + rx)) {
                ex.Consider(s, t, side == 0 ? Contact::capLow : Contact::capHigh);
            }
        }
    }
}

// (s, t) of a point p of the plane through o spanned by u and d (|w| = |u x d| > 0).
void PlaneParameters(const hbkSweepRay& r, const hbkVec3& p, double ww, double& s, double& t) {
    const hbkVec3 q = p - r.o;
    const double qu = Dot(q, r.u);
    const double qd = Dot(q, r.d);
    const double ud = Dot(r.u, r.d);
    t = (qu * ud - qd) / ww;
    s = qu + t * ud;
}

void AddSilhouettePoint(const hbkToolPiece& pc, const hbkSweepRay& r, double ww, double cosPhi,
                        double sinPhi, double cosTheta, double sinTheta, Extremes& ex) {
    const double radial = pc.c + pc.R * cosTheta;
    if (radial < 0.0) {
        return;
    }
    const hbkVec3 p{radial * cosPhi, radial * sinPhi, pc.ch + pc.R * sinTheta};
    if (!InSlab(pc, p.z)) {
        return;
    }
    double s, t;
    PlaneParameters(r, p, ww, s, t);
    if (!InStrip(t)) {
        return;
    }
    // a root of the squared equation may be spurious: the point must lie in the ray's plane
    const hbkVec3 back = r.o + s * r.u - t * r.d;
    if (Length(back - p) > 1e-7 * (1.0 + std::fabs(pc.c) + pc.R)) {
        return;
    }
    ex.Consider(s, t, Contact::surface);
}

// Points of the band's silhouette (normal perpendicular to d) in the plane of the ray and d.
void AddSilhouetteCandidates(const hbkToolPiece& pc, const hbkSweepRay& r, const hbkVec3& w, double ww,
                             Extremes& ex) {
    const hbkVec3& d = r.d;
    const double K = w.z * pc.ch - Dot(w, r.o);
    const double dLen = Length(d);
    if (std::fabs(d.z) <= 1e-12 * dLen) {
        // Move across the axis: the meridians where (cos phi, sin phi) is perpendicular to d,
        // any theta. (The tube's top and bottom circles lie on the caps' planes when the band
        // reaches them; their sweep is covered by the cap rims.)
        const double dl = std::hypot(d.x, d.y);
        for (double sign : {1.0, -1.0}) {
            const double cosPhi = -sign * d.y / dl;
            const double sinPhi = sign * d.x / dl;
            const double Am = w.x * cosPhi + w.y * sinPhi;
            const double amp = pc.R * std::hypot(Am, w.z);
            if (amp == 0.0) {
                continue;
            }
            const double k = Dot(w, r.o) - pc.c * Am - w.z * pc.ch;
            const double ratio = k / amp;
            if (std::fabs(ratio) > 1.0) {
                continue;
            }
            const double base = std::atan2(w.z, Am);
            const double spread = std::acos(ratio);
            for (double theta : {base + spread, base - spread}) {
                const double ct = std::cos(theta);
                if (ct < 0.0) {
                    continue;
                }
                AddSilhouettePoint(pc, r, ww, cosPhi, sinPhi, ct, std::sin(theta), ex);
            }
        }
        return;
    }
    // General move: cos theta = |dz| / N, sin theta = -sign(dz) e / N with
    // e = dx cos phi + dy sin phi and N = sqrt(dz^2 + e^2). The plane condition
    // (c A + K) N = -R (|dz| A - sign(dz) wz e), A = wx cos phi + wy sin phi, squared and
    // multiplied by (1 + tau^2)^4 with tau = tan(phi / 2), is a polynomial of degree 8.
    const double sigma = d.z > 0 ? 1.0 : -1.0;
    const double adz = std::fabs(d.z);
    for (int chart = 0; chart < 2; ++chart) {
        const double flip = chart == 0 ? 1.0 : -1.0; // phi = 2 atan(tau) (+ pi)
        // polynomials in tau, coefficient i of tau^i
        const double At[3] = {flip * w.x, flip * 2.0 * w.y, -flip * w.x};
        const double Et[3] = {flip * d.x, flip * 2.0 * d.y, -flip * d.x};
        const double P[3] = {1.0, 0.0, 1.0};
        double L1[3], R1[3];
        for (int i = 0; i < 3; ++i) {
            L1[i] = pc.c * At[i] + K * P[i];
            R1[i] = adz * At[i] - sigma * w.z * Et[i];
        }
        auto mul = [](const double* a, int na, const double* b, int nb, double* out) {
            for (int i = 0; i < na + nb - 1; ++i) {
                out[i] = 0.0;
            }
            for (int i = 0; i < na; ++i) {
                for (int j = 0; j < nb; ++j) {
                    out[i + j] += a[i] * b[j];
                }
            }
        };
        double L2[5], R2[5], P2[5], E2[5], N2[5], lhs[9], rhs[9];
        mul(L1, 3, L1, 3, L2);
        mul(R1, 3, R1, 3, R2);
        mul(P, 3, P, 3, P2);
        mul(Et, 3, Et, 3, E2);
        for (int i = 0; i < 5; ++i) {
            N2[i] = d.z * d.z * P2[i] + E2[i];
        }
        mul(L2, 5, N2, 5, lhs);
        mul(R2, 5, P2, 5, rhs);
        double poly[9];
        for (int i = 0; i < 9; ++i) {
            poly[i] = lhs[i] - pc.R * pc.R * rhs[i];
        }
        double roots[8];
        const int n = PolynomialRoots(poly, 8, -1.0, 1.0, roots);
        for (int i = 0; i < n; ++i) {
            const double tau = roots[i];
            const double den = 1.0 + tau * tau;
            const double cosPhi = flip * (1.0 - tau * tau) / den;
            const double sinPhi = flip * 2.0 * tau / den;
            const double e = d.x * cosPhi + d.y * sinPhi;
            const double N = std::hypot(d.z, e);
            AddSilhouettePoint(pc, r, ww, cosPhi, sinPhi, adz / N, -sigma * e / N, ex);
        }
    }
}

// The rim circles of the caps swept along d: points of the cap plane whose distance from the
// moved axis equals the cap radius, 0 < t < 1.
void AddRimCandidates(const hbkToolPiece& pc, const hbkSweepRay& r, Extremes& ex) {
    const hbkVec3& o = r.o;
    const hbkVec3& u = r.u;
    const hbkVec3& d = r.d;
    const double ss = u.x * u.x + u.y * u.y;
    const double st = -(u.x * d.x + u.y * d.y);
    const double tt = d.x * d.x + d.y * d.y;
    const double s_ = o.x * u.x + o.y * u.y;
    const double t_ = -(o.x * d.x + o.y * d.y);
    const double cxy = o.x * o.x + o.y * o.y;
    double roots[2];
    for (int side = 0; side < 2; ++side) {
        const double hx = side == 0 ? pc.h0 : pc.h1;
        const double rx = side == 0 ? pc.rLow : pc.rHigh;
        const Contact rim = side == 0 ? Contact::rimLow : Contact::rimHigh;
        const double c = cxy - rx * rx;
        if (u.z != 0.0) {
            const double alpha = (hx - o.z) / u.z;
            const double beta = d.z / u.z;
            const double A = ss * beta * beta + 2.0 * st * beta + tt;
            const double B = ss * alpha * beta + st * alpha + s_ * beta + t_;
            const double C = ss * alpha * alpha + 2.0 * s_ * alpha + c;
            const int n = SolveQuadratic(A, B, C, roots);
            for (int i = 0; i < n; ++i) {
                if (InStrip(roots[i])) {
                    ex.Consider(alpha + beta * roots[i], roots[i], rim);
                }
            }
        } else if (d.z != 0.0) {
            const double t = (o.z - hx) / d.z;
            if (!InStrip(t)) {
                continue;
            }
            const int n = SolveQuadratic(ss, st * t + s_, tt * t * t + 2.0 * t_ * t + c, roots);
            for (int i = 0; i < n; ++i) {
                ex.Consider(roots[i], t, rim);
            }
        }
    }
}

// Move across the axis with a ray along or across it: closed forms. Along the axis the ray
// meets the swept band over the heights where the band is at least as wide as the ray's
// distance from the swept axis segment; across it, the ray stays at one height and sees a
// stadium of the band's radius there.
bool AlignedAcrossMove(const hbkToolPiece& pc, const hbkSweepRay& r, hbkSweepHit& hit) {
    const hbkVec3& o = r.o;
    const hbkVec3& u = r.u;
    const hbkVec3& d = r.d;
    if (u.x == 0.0 && u.y == 0.0) {
        // distance from (o.x, o.y) to the segment from 0 to (d.x, d.y)
        const double dd = d.x * d.x + d.y * d.y;
        double tc = 0.0;
        if (dd > 0.0) {
            tc = std::clamp((o.x * d.x + o.y * d.y) / dd, 0.0, 1.0);
        }
        const double rho = std::hypot(o.x - tc * d.x, o.y - tc * d.y);
        double lo = pc.h0, hi = pc.h1;
        if (rho > pc.c) {
            const double g = rho - pc.c;
            if (g > pc.R) {
                return false;
            }
            const double wdt = std::sqrt(pc.R * pc.R - g * g);
            lo = std::max(lo, pc.ch - wdt);
            hi = std::min(hi, pc.ch + wdt);
        }
        if (!(hi > lo)) {
            return false;
        }
        // on the flat cap when the height is the cap's own, else on the torus face
        const Contact kLo = lo <= pc.h0 ? Contact::capLow : Contact::surface;
        const Contact kHi = hi >= pc.h1 ? Contact::capHigh : Contact::surface;
        if (u.z > 0.0) {
            hit.lo = {lo - o.z, tc, kLo};
            hit.hi = {hi - o.z, tc, kHi};
        } else {
            hit.lo = {o.z - hi, tc, kHi};
            hit.hi = {o.z - lo, tc, kLo};
        }
        return true;
    }
    // u.z == 0: the band's section at height o.z is a disc
    if (!InSlab(pc, o.z)) {
        return false;
    }
    const double radius = BandRadius(pc, std::clamp(o.z, pc.h0, pc.h1));
    if (!(radius > 0.0)) {
        return false;
    }
    const double Gst = -(u.x * d.x + u.y * d.y);
    const double Gtt = d.x * d.x + d.y * d.y;
    const double Gs = u.x * o.x + u.y * o.y;
    const double Gt = -(o.x * d.x + o.y * d.y);
    const double G0 = o.x * o.x + o.y * o.y - radius * radius;
    Extremes ex;
    double roots[2];
    for (double t : {0.0, 1.0}) {
        const int n = SolveQuadratic(1.0, Gs + Gst * t, G0 + 2.0 * Gt * t + Gtt * t * t, roots);
        for (int i = 0; i < n; ++i) {
            ex.Consider(roots[i], t, Contact::surface);
        }
    }
    if (Gtt != 0.0) {
        const double ud = u.x * d.y - u.y * d.x;
        const double od = o.x * d.y - o.y * d.x;
        const int n = SolveQuadratic(ud * ud, ud * od, od * od - radius * radius * Gtt, roots);
        for (int i = 0; i < n; ++i) {
            const double t = -(Gst * roots[i] + Gt) / Gtt;
            if (InStrip(t)) {
                ex.Consider(roots[i], t, Contact::surface);
            }
        }
    }
    return ex.Finish(hit);
}

} // namespace

bool SweptTorusHitGeneral(const hbkToolPiece& pc, const hbkSweepRay& r, hbkSweepHit& hit) {
    const hbkVec3& u = r.u;
    const hbkVec3& d = r.d;
    Extremes ex;
    AddRestCandidates(pc, r, 0.0, ex);
    const double dd = Dot(d, d);
    if (dd > 0.0) {
        AddRestCandidates(pc, r, 1.0, ex);
        const hbkVec3 w = Cross(u, d);
        const double ww = Dot(w, w);
        if (ww > 1e-24 * dd) {
            AddSilhouetteCandidates(pc, r, w, ww, ex);
            AddRimCandidates(pc, r, ex);
        }
    }
    return ex.Finish(hit);
}

bool SweptTorusHit(const hbkToolPiece& pc, const hbkSweepRay& r, hbkSweepHit& hit) {
    const hbkVec3& u = r.u;
    if (r.d.z == 0.0 && ((u.x == 0.0 && u.y == 0.0) || u.z == 0.0)) {
        return AlignedAcrossMove(pc, r, hit);
    }
    return SweptTorusHitGeneral(pc, r, hit);
}

hbkVec3 SweptTorusNormal(const hbkToolPiece& pc, const hbkSweepRay& r, const hbkSweepEnd& end) {
    return ContactNormal(pc, r, end);
}

} // namespace calvex
