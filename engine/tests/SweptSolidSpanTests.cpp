// Swept-piece spans against an independent oracle: a point x lies in the swept solid when
// some t in [0, 1] puts x - t d inside the piece; along that line the piece's "signed size"
// function (distance from the axis minus the radius, within the slab) is convex, so its
// minimum is found by golden-section search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/hbkSweptSolidSpan.h"
#include "StockTestSupport.h"
#include "SweptSolidTestSupport.h"

using namespace calvex;
using calvex::test::PieceCase;
using calvex::test::RandomUnit;

namespace {

// Convex over the piece's slab: <= 0 exactly inside the piece.
double Size(const hbkToolPiece& p, const hbkVec3& q) {
    const double rho = std::hypot(q.x, q.y);
    if (p.kind == hbkToolPiece::Kind::torus) {
        const double e = q.z - p.ch;
        return rho - p.c - std::sqrt(std::max(0.0, p.R * p.R - e * e));
    }
    if (p.q2 == 1.0) { // ball or sphere zone
        const double e = q.z - p.ch;
        return std::sqrt(rho * rho + e * e) - p.R;
    }
    const double r = p.h1 > p.h0 ? p.rLow + (p.rHigh - p.rLow) * (q.z - p.h0) / (p.h1 - p.h0) : p.rLow;
    return rho - r;
}

// Smallest Size along x - t d over the t in [0, 1] whose height is in the slab; +inf when
// there is none.
double MinSize(const hbkToolPiece& p, const hbkVec3& x, const hbkVec3& d) {
    double tA = 0.0, tB = 1.0;
    if (std::isfinite(p.h0)) {
        if (d.z == 0.0) {
            if (x.z < p.h0 || x.z > p.h1) {
                return INFINITY;
            }
        } else {
            double t0 = (x.z - p.h1) / d.z;
            double t1 = (x.z - p.h0) / d.z;
            if (t0 > t1) {
                std::swap(t0, t1);
            }
            tA = std::max(tA, t0);
            tB = std::min(tB, t1);
            if (tA > tB) {
                return INFINITY;
            }
        }
    }
    auto f = [&](double t) { return Size(p, x - t * d); };
    return std::min({test::ConvexMinimum(f, tA, tB, 120, 1e-15).value, f(tA), f(tB)});
}

std::vector<PieceCase> Pieces() {
    return {
        {"cylinder", hbkToolPiece::Frustum(0, 10, 3, 3)},
        {"cone widening upwards", hbkToolPiece::Frustum(0, 5, 0, 5)},
        {"cone narrowing upwards", hbkToolPiece::Frustum(2, 6, 4, 1)},
        {"ball", hbkToolPiece::Ball(3, 3)},
        {"lower sphere zone", hbkToolPiece::SphereZone(3, 3, 0, 3)},
        {"sphere zone across the equator", hbkToolPiece::SphereZone(3, 3, 1, 5)},
        {"torus band of a bull nose", hbkToolPiece::TorusBand(2, 1, 1, 0, 1)},
        {"torus band across the equator", hbkToolPiece::TorusBand(2, 1, 1, 0.25, 2)},
        {"torus band about a negative centre radius", hbkToolPiece::TorusBand(-1, 0, 3, -1, 1)},
    };
}

// Ray directions: the six axis directions and general ones (a whole ball has its own path for all).
hbkVec3 RandomDirection(std::mt19937& rng, int kind) {
    if (kind < 6) {
        hbkVec3 v;
        v[kind / 2] = kind % 2 == 0 ? 1.0 : -1.0;
        return v;
    }
    if (kind == 6) { // across the axis, general
        hbkVec3 v = RandomUnit(rng);
        v.z = 0;
        return Normalized(v);
    }
    return RandomUnit(rng);
}

hbkVec3 RandomMove(std::mt19937& rng, int kind) {
    std::uniform_real_distribution<double> len(0.05, 9.0);
    switch (kind) {
    case 0:
        return {};
    case 1: { // across the axis
        hbkVec3 v = RandomUnit(rng);
        v.z = 0;
        return len(rng) * Normalized(v);
    }
    case 2: // along the axis
        return {0, 0, (rng() % 2 ? 1.0 : -1.0) * len(rng)};
    default:
        return len(rng) * RandomUnit(rng);
    }
}

} // namespace

TEST(SweptPieceSpan, EndsAreOnTheSweptSolidsBoundary) {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> box(-7.0, 10.0);
    const double delta = 1e-6;
    for (const PieceCase& pc : Pieces()) {
        int hits = 0;
        for (int n = 0; n < 1500; ++n) {
            const int dirKind = n % 8;
            const int moveKind = (n / 8) % 4;
            const hbkVec3 u = RandomDirection(rng, dirKind);
            const hbkVec3 d = RandomMove(rng, moveKind);
            const hbkVec3 aim{box(rng) * 0.6, box(rng) * 0.6, box(rng)};
            hbkSweepRay ray{aim - 20.0 * u, u, d};
            hbkSweepSpan span;
            const std::string where = std::string(pc.name) + ", case " + std::to_string(n);
            if (!SweptPieceSpan(pc.piece, ray, span)) {
                for (double s = 0.0; s <= 40.0; s += 0.1) {
                    ASSERT_GT(MinSize(pc.piece, ray.o + s * u, d), -1e-9) << where << ": missed at s = " << s;
                }
                continue;
            }
            ++hits;
            ASSERT_LE(span.sLo, span.sHi) << where;
            EXPECT_GT(MinSize(pc.piece, ray.o + (span.sLo - delta) * u, d), 0.0) << where << ": lower end too high";
            EXPECT_GT(MinSize(pc.piece, ray.o + (span.sHi + delta) * u, d), 0.0) << where << ": upper end too low";
            if (span.sHi - span.sLo > 4 * delta) {
                EXPECT_LE(MinSize(pc.piece, ray.o + (span.sLo + delta) * u, d), 1e-12) << where << ": lower end too low";
                EXPECT_LE(MinSize(pc.piece, ray.o + (span.sHi - delta) * u, d), 1e-12) << where << ": upper end too high";
            }
            EXPECT_NEAR(Length(span.nLo), 1.0, 1e-12) << where;
            EXPECT_NEAR(Length(span.nHi), 1.0, 1e-12) << where;
            EXPECT_LE(Dot(span.nLo, u), 1e-9) << where << ": lower normal does not face the incoming ray";
            EXPECT_GE(Dot(span.nHi, u), -1e-9) << where << ": upper normal does not face along the ray";
        }
        EXPECT_GT(hits, 150) << pc.name;
    }
}

TEST(SweptPieceSpan, FastPathsAgreeWithTheGeneralSolution) {
    std::mt19937 rng(777);
    std::uniform_real_distribution<double> box(-7.0, 10.0);
    for (const PieceCase& pc : Pieces()) {
        for (int n = 0; n < 1500; ++n) {
            const hbkVec3 u = RandomDirection(rng, n % 8);
            const hbkVec3 d = RandomMove(rng, (n / 8) % 4);
            const hbkVec3 aim{box(rng) * 0.6, box(rng) * 0.6, box(rng)};
            const hbkSweepRay ray{aim - 20.0 * u, u, d};
            hbkSweepSpan fast, general;
            const bool a = SweptPieceSpan(pc.piece, ray, fast);
            const bool b = SweptPieceSpanGeneral(pc.piece, ray, general);
            const std::string where = std::string(pc.name) + ", case " + std::to_string(n);
            if (a && b) {
                EXPECT_NEAR(fast.sLo, general.sLo, 1e-9) << where;
                EXPECT_NEAR(fast.sHi, general.sHi, 1e-9) << where;
            } else if (a != b) {
                // only a zero-length touch may differ
                const hbkSweepSpan& s = a ? fast : general;
                EXPECT_LT(s.sHi - s.sLo, 1e-7) << where << (a ? ": only the fast path hits" : ": only the general path hits");
            }
        }
    }
}

// Rays through the line the tip of a cone moves along: the plane of the ray and the move
// passes through the cone's apex, where the swept solid has a crease whose lowest point on
// the ray is the tip itself (a ramping chamfer mill left columns of material standing over
// its path on the rays that met that line).
TEST(SweptPieceSpan, RaysThroughTheTipsPathReachTheTip) {
    std::mt19937 rng(35);
    const double delta = 1e-6;
    // tip at the bottom (a chamfer mill) and at the top (a point above a base)
    for (const auto& [cone, tipHeight] : {std::pair{hbkToolPiece::Frustum(0, 5, 0, 5), 0.0},
                                          std::pair{hbkToolPiece::Frustum(0, 4, 3, 0), 4.0}}) {
        for (const hbkVec3 d : {hbkVec3{23, 15, -4}, hbkVec3{3, -2, 1.5}, hbkVec3{5, 0, 0}, hbkVec3{0.7, 0.3, -6}}) {
            for (const double t : {0.0, 0.25, 0.55, 0.75, 1.0, 1.0 / 3}) {
                for (int kind = 0; kind < 10; ++kind) {
                    const hbkVec3 u = kind < 6 ? RandomDirection(rng, kind) : RandomUnit(rng);
                    const hbkVec3 tip = t * d + hbkVec3{0, 0, tipHeight};
                    const hbkSweepRay ray{tip - 20.0 * u, u, d};
                    const std::string where = "tip at " + std::to_string(tipHeight) + ", move " +
                                              std::to_string(d.x) + ", t " + std::to_string(t) + ", ray " +
                                              std::to_string(kind);
                    hbkSweepSpan span;
                    if (!SweptPieceSpan(cone, ray, span)) {
                        // only a ray that touches the solid at the tip alone may miss it
                        EXPECT_GT(MinSize(cone, ray.o + (20.0 + 1e-3) * u, d), -1e-9) << where;
                        EXPECT_GT(MinSize(cone, ray.o + (20.0 - 1e-3) * u, d), -1e-9) << where;
                        continue;
                    }
                    EXPECT_GT(MinSize(cone, ray.o + (span.sLo - delta) * u, d), 0.0) << where << ": lower end too high";
                    EXPECT_GT(MinSize(cone, ray.o + (span.sHi + delta) * u, d), 0.0) << where << ": upper end too low";
                    EXPECT_LE(span.sLo, 20.0 + 1e-7) << where << ": the tip is not in the span";
                    EXPECT_GE(span.sHi, 20.0 - 1e-7) << where << ": the tip is not in the span";
                }
            }
        }
    }
}

// The tilted rays of a five-axis move's fixed-axis pieces: a flute 40 mm long above a ball,
// moved by a piece's short step or by a long move, against the general solution (the same
// ends and contacts) and against the oracle (the ends lie on the swept solid's boundary).
TEST(SweptPieceSpan, TiltedRaysThroughAFluteAgreeWithTheGeneralSolution) {
    std::mt19937 rng(4242);
    std::uniform_real_distribution<double> across(-4.5, 4.5), along(-2.0, 45.0), step(0.01, 0.6);
    const hbkToolPiece flute = hbkToolPiece::Frustum(3, 43, 3, 3);
    int hits = 0;
    for (int n = 0; n < 4000; ++n) {
        const hbkVec3 u = RandomUnit(rng);
        const hbkVec3 d = n % 4 == 3 ? RandomMove(rng, 3) : step(rng) * RandomUnit(rng);
        const hbkVec3 aim{across(rng), across(rng), along(rng)};
        const hbkSweepRay ray{aim - 30.0 * u, u, d};
        hbkSweepHit fast, general;
        hbkSweepSpan span, generalSpan;
        const bool a = SweptPieceHit(flute, ray, fast);
        const bool b = SweptPieceSpanGeneral(flute, ray, generalSpan);
        ASSERT_EQ(a, SweptPieceSpan(flute, ray, span));
        const std::string where = "case " + std::to_string(n);
        if (a != b) {
            const hbkSweepSpan& s = a ? span : generalSpan;
            EXPECT_LT(s.sHi - s.sLo, 1e-7) << where << (a ? ": only the fast path hits" : ": only the general path hits");
            continue;
        }
        if (!a) {
            continue;
        }
        ++hits;
        EXPECT_NEAR(span.sLo, generalSpan.sLo, 1e-9) << where;
        EXPECT_NEAR(span.sHi, generalSpan.sHi, 1e-9) << where;
        EXPECT_NEAR(Dot(span.nLo, generalSpan.nLo), 1.0, 1e-6) << where;
        EXPECT_NEAR(Dot(span.nHi, generalSpan.nHi), 1.0, 1e-6) << where;
        const double delta = 1e-6;
        EXPECT_GT(MinSize(flute, ray.o + (span.sLo - delta) * u, d), 0.0) << where << ": lower end too high";
        EXPECT_GT(MinSize(flute, ray.o + (span.sHi + delta) * u, d), 0.0) << where << ": upper end too low";
        if (span.sHi - span.sLo > 4 * delta) {
            EXPECT_LE(MinSize(flute, ray.o + (span.sLo + delta) * u, d), 1e-12) << where << ": lower end too low";
            EXPECT_LE(MinSize(flute, ray.o + (span.sHi - delta) * u, d), 1e-12) << where << ": upper end too high";
        }
    }
    EXPECT_GT(hits, 1000);
}

// A caller that sweeps many rays of one direction along one move makes the terms of the
// direction and the move once: the hits found with them are the same bits as those made per ray,
// for every closed form (rays along, across and tilted against the axis; balls, zones, tori).
TEST(SweptPieceHit, TermsMadeOnceGiveTheSameBits) {
    std::mt19937 rng(9090);
    std::uniform_real_distribution<double> box(-7.0, 10.0);
    std::vector<PieceCase> pieces = Pieces();
    pieces.push_back({"flute above a ball", hbkToolPiece::Frustum(3, 43, 3, 3)});
    auto same = [](const hbkSweepEnd& a, const hbkSweepEnd& b) {
        return std::memcmp(&a.s, &b.s, sizeof(double)) == 0 && std::memcmp(&a.t, &b.t, sizeof(double)) == 0 &&
               a.kind == b.kind;
    };
    for (const PieceCase& pc : pieces) {
        int hits = 0;
        for (int kind = 0; kind < 32; ++kind) {
            const hbkVec3 u = RandomDirection(rng, kind % 8);
            const hbkVec3 d = RandomMove(rng, kind / 8);
            const hbkSweepTerms terms = SweepTermsOf(u, d);
            for (int n = 0; n < 60; ++n) {
                const hbkVec3 aim{box(rng) * 0.6, box(rng) * 0.6, pc.piece.h1 > 40 ? 5.0 * box(rng) : box(rng)};
                const hbkSweepRay ray{aim - 20.0 * u, u, d};
                hbkSweepHit each, once;
                const bool a = SweptPieceHit(pc.piece, ray, each);
                const bool b = SweptPieceHit(pc.piece, ray, terms, once);
                const std::string where = std::string(pc.name) + ", direction and move " + std::to_string(kind) +
                                          ", ray " + std::to_string(n);
                ASSERT_EQ(a, b) << where;
                if (a) {
                    ++hits;
                    EXPECT_TRUE(same(each.lo, once.lo)) << where << ": " << each.lo.s << " against " << once.lo.s;
                    EXPECT_TRUE(same(each.hi, once.hi)) << where << ": " << each.hi.s << " against " << once.hi.s;
                }
            }
        }
        EXPECT_GT(hits, 150) << pc.name;
    }
}
