// A whole ball swept along a move against the plain capsule solution, bit for bit: the ray's
// roots on the two end balls and on the cylinder about the centre's path, each divided out and
// kept where its pose lies in the move. The solver's shortcuts (a unit u . u, roots on the
// cylinder passed over before their pose's division) must find the same ends to the last bit,
// also for roots whose pose lies just inside or just outside the move's tolerance and for moves
// too short or too long for the shortcuts' bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/hbkQuadratic.h"
#include "engine/hbkSweepExtremes.h"
#include "engine/hbkSweptSolidSpan.h"
#include "SweptSolidTestSupport.h"

using namespace calvex;
using calvex::test::RandomUnit;

namespace {

// The capsule's candidates, every root divided out (SolveQuadratic) and every pose divided.
bool PlainCapsuleHit(const hbkToolPiece& pc, const hbkSweepRay& r, hbkSweepHit& hit) {
    const double R2 = pc.R * pc.R;
    const hbkVec3 oc{r.o.x, r.o.y, r.o.z - pc.ch};
    const hbkVec3& u = r.u;
    const hbkVec3& d = r.d;
    const double uu = Dot(u, u);
    const double du = Dot(d, u);
    const double dd = Dot(d, d);
    const double ou = Dot(oc, u);
    const double oo = Dot(oc, oc);
    const double od = Dot(oc, d);
    sweep::Extremes ex;
    double roots[2];
    for (int e = 0; e < 2; ++e) {
        const int n = e == 0 ? SolveQuadratic(uu, ou, oo - R2, roots)
                             : SolveQuadratic(uu, ou - du, oo - 2.0 * od + dd - R2, roots);
        for (int i = 0; i < n; ++i) {
            ex.Consider(roots[i], e, hbkContact::surface);
        }
    }
    if (dd != 0.0) {
        const hbkVec3 w = Cross(u, d);
        const hbkVec3 v = Cross(oc, d);
        const int n = SolveQuadratic(Dot(w, w), Dot(v, w), Dot(v, v) - R2 * dd, roots);
        for (int i = 0; i < n; ++i) {
            const double t = (od + roots[i] * du) / dd;
            if (sweep::InStrip(t)) {
                ex.Consider(roots[i], t, hbkContact::surface);
            }
        }
    }
    return ex.Finish(hit);
}

bool SameBits(const hbkSweepEnd& a, const hbkSweepEnd& b) {
    return std::memcmp(&a.s, &b.s, sizeof(double)) == 0 && std::memcmp(&a.t, &b.t, sizeof(double)) == 0 &&
           a.kind == b.kind;
}

// The solver with the terms made once and made per ray, against the plain solution.
void ExpectPlainBits(const hbkToolPiece& ball, const hbkSweepRay& ray, const std::string& where, int& hits) {
    hbkSweepHit plain, each, once;
    const bool p = PlainCapsuleHit(ball, ray, plain);
    const bool a = SweptPieceHit(ball, ray, each);
    const bool b = SweptPieceHit(ball, ray, SweepTermsOf(ray.u, ray.d), once);
    ASSERT_EQ(p, a) << where;
    ASSERT_EQ(p, b) << where;
    if (!p) {
        return;
    }
    ++hits;
    EXPECT_TRUE(SameBits(plain.lo, each.lo)) << where << ": " << plain.lo.s << " against " << each.lo.s;
    EXPECT_TRUE(SameBits(plain.hi, each.hi)) << where << ": " << plain.hi.s << " against " << each.hi.s;
    EXPECT_TRUE(SameBits(plain.lo, once.lo)) << where << ": " << plain.lo.s << " against " << once.lo.s;
    EXPECT_TRUE(SameBits(plain.hi, once.hi)) << where << ": " << plain.hi.s << " against " << once.hi.s;
}

// A unit vector across d (d not zero).
hbkVec3 Across(const hbkVec3& d, std::mt19937& rng) {
    for (;;) {
        const hbkVec3 c = Cross(d, RandomUnit(rng));
        if (Length(c) > 1e-3 * Length(d)) {
            return Normalized(c);
        }
    }
}

} // namespace

// Rays of every kind through the neighbourhood of the capsule: directions along the axes (u . u
// exactly 1) and general ones (u . u 1 or a rounding off), moves short against the radius (a
// five-axis move's pieces), long, along the ray and zero.
TEST(BallSweep, RandomRaysGiveThePlainSolutionsBits) {
    std::mt19937 rng(5150);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (const auto& [centre, radius] : {std::pair{3.0, 3.0}, std::pair{0.25, 0.25}, std::pair{-2.0, 5.5}}) {
        const hbkToolPiece ball = hbkToolPiece::Ball(centre, radius);
        int hits = 0;
        for (int n = 0; n < 4000; ++n) {
            const int dirKind = n % 4;
            hbkVec3 u;
            if (dirKind == 0) {
                u[n / 4 % 3] = n / 12 % 2 == 0 ? 1.0 : -1.0;
            } else {
                u = RandomUnit(rng);
            }
            hbkVec3 d;
            switch (n / 4 % 5) {
            case 0:
                d = (0.002 + 0.1 * std::fabs(unit(rng))) * radius * RandomUnit(rng);
                break;
            case 1:
                d = 6.0 * radius * RandomUnit(rng);
                break;
            case 2:
                d = 0.3 * radius * unit(rng) * u;
                break;
            case 3:
                d = {};
                break;
            default:
                d = radius * RandomUnit(rng);
                break;
            }
            const hbkVec3 aim = hbkVec3{0, 0, centre} + std::fabs(unit(rng)) * d +
                                1.3 * radius * hbkVec3{unit(rng), unit(rng), unit(rng)};
            const hbkSweepRay ray{aim - 3.0 * radius * u, u, d};
            ExpectPlainBits(ball, ray, "ray " + std::to_string(n) + ", radius " + std::to_string(radius), hits);
        }
        EXPECT_GT(hits, 1000) << radius;
    }
}

// Rays entering the cylinder about the centre's path at a pose t just inside, on and just
// outside the move's ends and its tolerance (1e-10), where the roots passed over without a
// division border on those kept; moves of every length, down to and past where the bounds of
// the pose's numerator stop being normal numbers (then every root is divided).
TEST(BallSweep, CylinderRootsAtTheMovesEndsGiveThePlainSolutionsBits) {
    std::mt19937 rng(77);
    const double radius = 3.0;
    const hbkToolPiece ball = hbkToolPiece::Ball(radius, radius);
    const hbkVec3 centre{0, 0, radius};
    const double poses[] = {-1e-6,      -3e-10,         -2.2e-10,      -2e-10, -1.9e-10, -1.2e-10,
                            -1e-10,     -0.9e-10,       -1e-12,        0.0,    1e-12,    0.5,
                            1.0 - 1e-12, 1.0,           1.0 + 1e-12,   1.0 + 0.9e-10,     1.0 + 1e-10,
                            1.0 + 1.1e-10, 1.0 + 3.8e-10, 1.0 + 4e-10, 1.0 + 4.2e-10, 1.0 + 1e-6};
    int hits = 0;
    for (const double length : {1e-140, 1e-130, 1e-3, 0.1, 0.6, 5.0, 40.0, 1e130, 1e140}) {
        for (int m = 0; m < 6; ++m) {
            const hbkVec3 d = length * RandomUnit(rng);
            for (const double pose : poses) {
                for (int k = 0; k < 4; ++k) {
                    // a point on the cylinder at that pose, and a ray into it across the path
                    const hbkVec3 n = Across(d, rng);
                    const hbkVec3 p = centre + pose * d + radius * n;
                    hbkVec3 in = Normalized(-1.0 * n + 0.4 * RandomUnit(rng));
                    if (k == 0) { // a direction of the grid: u . u exactly 1
                        const int axis = static_cast<int>(rng() % 3);
                        in = {};
                        in[axis] = -n[axis] >= 0.0 ? 1.0 : -1.0;
                    }
                    const hbkSweepRay ray{p - 2.0 * radius * in, in, d};
                    ExpectPlainBits(ball, ray,
                                    "length " + std::to_string(length) + ", move " + std::to_string(m) + ", pose " +
                                        std::to_string(pose) + ", ray " + std::to_string(k),
                                    hits);
                }
            }
        }
    }
    EXPECT_GT(hits, 1000);
}

// Rays through two points of the path cylinder at poses a and b: both roots past the same end
// or one past each end (the ray crossing both end discs inside the cylinder), just inside or
// outside the tolerance, and nearly coincident roots (the two points a tiny turn apart about the
// path, the ray nearly touching the cylinder, its discriminant rounded near zero). The roots
// passed over before their poses' divisions must be ones the divided form rejects too, for
// moves from far below to far above the bounds' range.
TEST(BallSweep, RayThroughTwoCylinderPointsGivesThePlainSolutionsBits) {
    std::mt19937 rng(4242);
    const double radius = 3.0;
    const hbkToolPiece ball = hbkToolPiece::Ball(radius, radius);
    const hbkVec3 centre{0, 0, radius};
    const double poses[] = {-40.0, -1.0, -1e-6, -2.2e-10, -2e-10, -1e-10, -1e-13, 0.0, 0.3,
                            1.0,   1.0 + 1e-13, 1.0 + 1e-10, 1.0 + 4e-10, 1.0 + 4.2e-10, 1.0 + 1e-6, 2.0, 50.0};
    const double turns[] = {3.0, 1.0, 1e-4, 1e-8, 1e-12, 0.0};
    int hits = 0;
    for (const double length : {1e-140, 1e-9, 1e-3, 0.05, 1.0, 30.0, 1e9, 1e140}) {
        const hbkVec3 d = length * RandomUnit(rng);
        const hbkVec3 n1 = Across(d, rng);
        const hbkVec3 n2base = Normalized(Cross(d, n1));
        for (const double a : poses) {
            for (const double b : poses) {
                for (const double turn : turns) {
                    const hbkVec3 n2 = std::cos(turn) * n1 + std::sin(turn) * n2base;
                    const hbkVec3 pa = centre + a * d + radius * n1;
                    const hbkVec3 pb = centre + b * d + radius * n2;
                    const hbkVec3 along = pb - pa;
                    if (!(Length(along) > 0.0) || !std::isfinite(Length(along))) {
                        continue;
                    }
                    const hbkVec3 u = Normalized(along);
                    for (const double back : {0.5, 7.0}) {
                        const hbkSweepRay ray{pa - back * radius * u, u, d};
                        ExpectPlainBits(ball, ray,
                                        "length " + std::to_string(length) + ", poses " + std::to_string(a) + " " +
                                            std::to_string(b) + ", turn " + std::to_string(turn),
                                        hits);
                    }
                }
            }
        }
    }
    EXPECT_GT(hits, 1000);
}
