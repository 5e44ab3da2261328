// A cylinder piece swept along a move, seen by rays tilted against its axis, against the plain
// solution, bit for bit: the candidates on the swept side (where the ray touches the side's
// envelope), on the end poses' sides and on the rims of both cap planes, every pose divided
// out and kept where it lies in the move. The solver passes over poses whose numerator puts
// them surely outside the move without their division; it must find the same ends to the last
// bit, also for poses just inside or just outside the move's tolerance and for moves too short
// or too long for the numerator's bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "engine/hbkQuadratic.h"
#include "engine/hbkSweepExtremes.h"
#include "engine/hbkSweptSolidSpan.h"
#include "SweptSolidTestSupport.h"

using namespace calvex;
using calvex::test::RandomUnit;

namespace {

// The candidates with every pose divided out, in the solver's order (Extremes keeps the first
// of equal ends, so the order matters to the bits of t and the contact).
bool PlainTiltedHit(const hbkToolPiece& pc, const hbkSweepRay& r, sweep::Extremes& ex) {
    const hbkVec3& o = r.o;
    const hbkVec3& u = r.u;
    const hbkVec3& d = r.d;
    const double R2 = -pc.q0;
    const double ss = u.x * u.x + u.y * u.y, st = -(u.x * d.x + u.y * d.y), tt = d.x * d.x + d.y * d.y;
    const double s_ = o.x * u.x + o.y * u.y, t_ = -(o.x * d.x + o.y * d.y), c = o.x * o.x + o.y * o.y - R2;
    auto eval = [&](double s, double t) {
        return ss * s * s + 2.0 * st * s * t + tt * t * t + 2.0 * s_ * s + 2.0 * t_ * t + c;
    };
    const double tolF = 1e-9 * (1.0 + pc.rMax);
    auto inSlab = [&](double s, double t) {
        const double h = o.z + s * u.z - t * d.z;
        return h >= pc.h0 - sweep::kTolH && h <= pc.h1 + sweep::kTolH;
    };
    double roots[2];
    const double w = u.x * d.y - u.y * d.x;
    if (tt != 0.0 && w != 0.0) {
        const double v = o.x * d.y - o.y * d.x;
        const double reach = std::sqrt(R2 * tt);
        for (const double s : {(-reach - v) / w, (reach - v) / w}) {
            const double t = -(st * s + t_) / tt;
            if (sweep::InStrip(t) && inSlab(s, t)) {
                ex.Consider(s, t, hbkContact::surface);
            }
        }
    }
    // at the start pose the terms in t are left out (as the solver does: they change at most the
    // sign of a zero)
    int n = SolveQuadratic(ss, s_ + st * 0.0, c + 0.0, roots);
    for (int i = 0; i < n; ++i) {
        if (o.z + roots[i] * u.z >= pc.h0 - sweep::kTolH && o.z + roots[i] * u.z <= pc.h1 + sweep::kTolH) {
            ex.Consider(roots[i], 0.0, hbkContact::surface);
        }
    }
    n = SolveQuadratic(ss, s_ + st, c + 2.0 * t_ + tt, roots);
    for (int i = 0; i < n; ++i) {
        if (inSlab(roots[i], 1.0)) {
            ex.Consider(roots[i], 1.0, hbkContact::surface);
        }
    }
    const double beta = d.z / u.z;
    const double A = ss * beta * beta + 2.0 * st * beta + tt;
    for (int side = 0; side < 2; ++side) {
        const double hx = side == 0 ? pc.h0 : pc.h1;
        const double alpha = (hx - o.z) / u.z;
        const double B = ss * alpha * beta + st * alpha + s_ * beta + t_;
        const double C = ss * alpha * alpha + 2.0 * s_ * alpha + c;
        n = SolveQuadratic(A, B, C, roots);
        for (int i = 0; i < n; ++i) {
            if (sweep::InStrip(roots[i])) {
                ex.Consider(alpha + beta * roots[i], roots[i], side == 0 ? hbkContact::rimLow : hbkContact::rimHigh);
            }
        }
        const hbkContact cap = side == 0 ? hbkContact::capLow : hbkContact::capHigh;
        const double s0 = alpha + beta * 0.0;
        if (ss * s0 * s0 + 2.0 * s_ * s0 + c <= tolF) {
            ex.Consider(s0, 0.0, cap);
        }
        const double s1 = alpha + beta;
        if (eval(s1, 1.0) <= tolF) {
            ex.Consider(s1, 1.0, cap);
        }
    }
    return ex.any;
}

bool SameBits(const hbkSweepEnd& a, const hbkSweepEnd& b) {
    return std::memcmp(&a.s, &b.s, sizeof(double)) == 0 && std::memcmp(&a.t, &b.t, sizeof(double)) == 0 &&
           a.kind == b.kind;
}

// The solver with the terms made once and made per ray, against the plain solution. Only
// tilted rays (u neither along nor across the axis) reach this solver.
void ExpectPlainBits(const hbkToolPiece& flute, const hbkSweepRay& ray, const std::string& where, int& hits) {
    ASSERT_TRUE(ray.u.z != 0.0 && (ray.u.x != 0.0 || ray.u.y != 0.0)) << where;
    sweep::Extremes ex;
    hbkSweepHit plain, each, once;
    const bool p = PlainTiltedHit(flute, ray, ex) && ex.Finish(plain);
    const bool a = SweptPieceHit(flute, ray, each);
    const bool b = SweptPieceHit(flute, ray, SweepTermsOf(ray.u, ray.d), once);
    ASSERT_EQ(p, a) << where;
    ASSERT_EQ(p, b) << where;
    if (!p) {
        return;
    }
    ++hits;
    EXPECT_TRUE(SameBits(plain.lo, each.lo)) << where << ": " << plain.lo.s << " " << plain.lo.t << " against "
                                             << each.lo.s << " " << each.lo.t;
    EXPECT_TRUE(SameBits(plain.hi, each.hi)) << where << ": " << plain.hi.s << " " << plain.hi.t << " against "
                                             << each.hi.s << " " << each.hi.t;
    EXPECT_TRUE(SameBits(plain.lo, once.lo)) << where;
    EXPECT_TRUE(SameBits(plain.hi, once.hi)) << where;
}

// A direction tilted against the axis, near one of the grids' axes or general.
hbkVec3 TiltedDirection(std::mt19937& rng) {
    for (;;) {
        const hbkVec3 u = RandomUnit(rng);
        if (std::fabs(u.z) > 1e-3 && std::hypot(u.x, u.y) > 1e-3) {
            return u;
        }
    }
}

// The poses, as fractions of the move, about its ends and the strip's tolerance (1e-10) and the
// numerator's bounds (2e-10 below, 4e-10 above), and far from it.
constexpr double kPoses[] = {-40.0,        -1e-6,         -3e-10,       -2.2e-10,      -2e-10,      -1.9e-10,
                             -1.1e-10,     -1e-10,        -0.9e-10,     -1e-13,        0.0,         1e-13,
                             0.4,          1.0 - 1e-13,   1.0,          1.0 + 1e-13,   1.0 + 0.9e-10, 1.0 + 1e-10,
                             1.0 + 1.1e-10, 1.0 + 3.8e-10, 1.0 + 4e-10, 1.0 + 4.2e-10, 1.0 + 1e-6,  3.0};
constexpr double kLengths[] = {1e-140, 1e-9, 1e-3, 0.05, 0.5, 5.0, 60.0, 1e140};

// Four moves d of each length in kLengths, in random directions, and four rays made by
// rayAt(d, pose, k) at each pose of kPoses, each checked against the plain solution's bits;
// returns how many of them hit.
template <class RayAt>
int CheckRaysAtPoses(const hbkToolPiece& flute, std::mt19937& rng, RayAt rayAt) {
    int hits = 0;
    for (const double length : kLengths) {
        for (int m = 0; m < 4; ++m) {
            const hbkVec3 d = length * RandomUnit(rng);
            for (const double pose : kPoses) {
                for (int k = 0; k < 4; ++k) {
                    ExpectPlainBits(flute, rayAt(d, pose, k),
                                    "length " + std::to_string(length) + ", move " + std::to_string(m) + ", pose " +
                                        std::to_string(pose) + ", ray " + std::to_string(k),
                                    hits);
                }
            }
        }
    }
    return hits;
}

} // namespace

// Rays through the side's envelope (the side of a pose where its outward normal lies across the
// move), so that their touching pose is the chosen one: the pose is passed over on its numerator
// only where the divided form rejects it too.
TEST(TiltedCylinderSweep, RaysTouchingTheSideAtAPoseGiveThePlainSolutionsBits) {
    std::mt19937 rng(31337);
    const double radius = 3.0;
    const hbkToolPiece flute = hbkToolPiece::Frustum(3, 43, radius, radius);
    std::uniform_real_distribution<double> height(3.5, 42.5);
    const int hits = CheckRaysAtPoses(flute, rng, [&](const hbkVec3& d, double pose, int k) {
        const hbkVec3 across = Normalized(hbkVec3{-d.y, d.x, 0.0});
        const hbkVec3 p = pose * d + radius * (k % 2 == 0 ? 1.0 : -1.0) * across + hbkVec3{0, 0, height(rng)};
        const hbkVec3 u = TiltedDirection(rng);
        return hbkSweepRay{p - 7.0 * u, u, d};
    });
    EXPECT_GT(hits, 500);
}

// Rays through a rim of a cap plane at a chosen pose (the cap quadratic's root there), both caps,
// steep and shallow against the plane.
TEST(TiltedCylinderSweep, RaysThroughARimAtAPoseGiveThePlainSolutionsBits) {
    std::mt19937 rng(2718);
    const double radius = 3.0;
    const double h0 = 3.0, h1 = 43.0;
    const hbkToolPiece flute = hbkToolPiece::Frustum(h0, h1, radius, radius);
    std::uniform_real_distribution<double> angle(0.0, 6.283185307179586);
    const int hits = CheckRaysAtPoses(flute, rng, [&](const hbkVec3& d, double pose, int k) {
        const double phi = angle(rng);
        const hbkVec3 p = pose * d + hbkVec3{radius * std::cos(phi), radius * std::sin(phi), k < 2 ? h0 : h1};
        hbkVec3 u = TiltedDirection(rng);
        if (k % 2 == 1) { // nearly along the cap plane
            u = Normalized(hbkVec3{u.x, u.y, 1e-3 * (u.z > 0 ? 1.0 : -1.0)});
        }
        return hbkSweepRay{p - 5.0 * u, u, d};
    });
    EXPECT_GT(hits, 500);
}

// Rays of any kind about the swept flute: moves short against the radius (a five-axis move's
// pieces), long and along the axis.
TEST(TiltedCylinderSweep, RandomRaysGiveThePlainSolutionsBits) {
    std::mt19937 rng(8080);
    const hbkToolPiece flute = hbkToolPiece::Frustum(3, 43, 3, 3);
    std::uniform_real_distribution<double> across(-4.5, 4.5), along(-2.0, 48.0), step(0.01, 0.6);
    int hits = 0;
    for (int n = 0; n < 6000; ++n) {
        const hbkVec3 u = TiltedDirection(rng);
        const hbkVec3 d = n % 5 == 4   ? hbkVec3{0, 0, step(rng)}
                          : n % 5 == 3 ? 20.0 * RandomUnit(rng)
                                       : step(rng) * RandomUnit(rng);
        const hbkVec3 aim{across(rng), across(rng), along(rng)};
        ExpectPlainBits(flute, hbkSweepRay{aim - 30.0 * u, u, d}, "ray " + std::to_string(n), hits);
    }
    EXPECT_GT(hits, 2000);
}
