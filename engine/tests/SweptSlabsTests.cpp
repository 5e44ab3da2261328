// The slabs of a swept tool piece (hbkSweptSlabs.h) hold its swept solid: wherever the exact
// sweep (hbkSweptSolidSpan.h) finds a ray's interval, the ray's stretch inside the slabs holds
// it; a ray that misses the slabs misses the solid. The removal skips a sweep on this alone, so
// a stretch that cut into the interval would lose material.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/hbkSweptSlabs.h"
#include "engine/hbkSweptSolidSpan.h"
#include "SweptSolidTestSupport.h"

using namespace calvex;
using calvex::test::PieceCase;
using calvex::test::RandomUnit;

namespace {

std::vector<PieceCase> Pieces() {
    return {
        {"flute", hbkToolPiece::Frustum(3, 43, 3, 3)},
        {"cone widening upwards", hbkToolPiece::Frustum(0, 5, 0, 5)},
        {"cone narrowing upwards", hbkToolPiece::Frustum(2, 6, 4, 1)},
        {"ball", hbkToolPiece::Ball(3, 3)},
        {"lower sphere zone", hbkToolPiece::SphereZone(3, 3, 0, 3)},
        {"sphere zone across the equator", hbkToolPiece::SphereZone(3, 3, 1, 5)},
        {"torus band of a bull nose", hbkToolPiece::TorusBand(2, 1, 1, 0, 1)},
        {"torus band about a negative centre radius", hbkToolPiece::TorusBand(-1, 0, 3, -1, 1)},
    };
}

// Axis directions (exact zero slopes), across the axis, and general ones.
hbkVec3 RandomDirection(std::mt19937& rng, int kind) {
    if (kind < 6) {
        hbkVec3 v;
        v[kind / 2] = kind % 2 == 0 ? 1.0 : -1.0;
        return v;
    }
    hbkVec3 v = RandomUnit(rng);
    if (kind == 6) {
        v.z = 0;
    }
    return Normalized(v);
}

// No move, across the axis, along it, short and long moves in any direction.
hbkVec3 RandomMove(std::mt19937& rng, int kind) {
    std::uniform_real_distribution<double> len(0.01, 9.0);
    switch (kind) {
    case 0:
        return {};
    case 1: {
        hbkVec3 v = RandomUnit(rng);
        v.z = 0;
        return len(rng) * Normalized(v);
    }
    case 2:
        return {0, 0, (rng() % 2 ? 1.0 : -1.0) * len(rng)};
    default:
        return len(rng) * RandomUnit(rng);
    }
}

} // namespace

TEST(SweptPieceSlabs, HoldEverySweptInterval) {
    std::mt19937 rng(64);
    for (const PieceCase& c : Pieces()) {
        // aimed at points about the piece
        const double zLo = std::isfinite(c.piece.h0) ? c.piece.h0 : c.piece.ch - c.piece.R;
        const double zHi = std::isfinite(c.piece.h1) ? c.piece.h1 : c.piece.ch + c.piece.R;
        std::uniform_real_distribution<double> across(-c.piece.rMax - 1.0, c.piece.rMax + 1.0), along(zLo - 1.0, zHi + 1.0);
        int hits = 0;
        for (int n = 0; n < 6000; ++n) {
            const hbkVec3 u = RandomDirection(rng, n % 8);
            const hbkVec3 d = RandomMove(rng, n % 5);
            const hbkVec3 aim{across(rng), across(rng), along(rng)};
            const hbkSweepRay ray{aim - 30.0 * u, u, d};
            const hbkSlabFrame frame = SlabFrameOf(d);
            const hbkPieceSlabs slabs = SweptPieceSlabs(c.piece, d, frame);
            ASSERT_TRUE(slabs.bounded) << c.name;
            hbkSweepHit hit;
            const bool found = SweptPieceHit(c.piece, ray, hit);
            double sLo = 0, sHi = 0;
            const bool inside = SlabStretch(slabs, frame, SlabSlopesOf(frame, u), ray.o, sLo, sHi);
            if (!found) {
                continue;
            }
            ++hits;
            const std::string where = std::string(c.name) + ", case " + std::to_string(n);
            ASSERT_TRUE(inside) << where << ": the ray meets the solid but misses its slabs";
            EXPECT_LE(sLo, hit.lo.s) << where;
            EXPECT_GE(sHi, hit.hi.s) << where;
        }
        EXPECT_GT(hits, 500) << c.name;
    }
}

// The slabs turn with the tool: a world z ray that passes below a flute tilted by 30 degrees
// and beside it above (inside the flute's world-axis box) misses them; one through the flute's
// axis meets them where the swept flute is (across the move there the flute's section is the
// slabs' own rectangle).
TEST(SweptPieceSlabs, FollowATiltedTool) {
    const hbkToolPiece flute = hbkToolPiece::Frustum(3, 43, 3, 3);
    const double a = M_PI / 6;
    // tool frame: the world z ray runs along u, the tool moves 0.5 mm along x
    const hbkVec3 u{-std::sin(a), 0, std::cos(a)};
    const hbkVec3 d{0.5, 0, 0};
    const hbkSlabFrame frame = SlabFrameOf(d);
    const hbkPieceSlabs slabs = SweptPieceSlabs(flute, d, frame);
    const hbkSlabSlopes slopes = SlabSlopesOf(frame, u);
    double sLo = 0, sHi = 0;
    const hbkVec3 beside{-1, 0, -4};
    hbkSweepHit hit;
    EXPECT_FALSE(SweptPieceHit(flute, {beside, u, d}, hit));
    EXPECT_FALSE(SlabStretch(slabs, frame, slopes, beside, sLo, sHi));
    const hbkVec3 through{0.25, 0, 20};
    ASSERT_TRUE(SlabStretch(slabs, frame, slopes, through, sLo, sHi));
    ASSERT_TRUE(SweptPieceHit(flute, {through, u, d}, hit));
    EXPECT_NEAR(sLo, hit.lo.s, 1e-4);
    EXPECT_NEAR(sHi, hit.hi.s, 1e-4);
}

namespace {

// A ray's stretch inside the slabs as the slabs' planes give it one by one: z, e1, e2 in turn,
// each narrowing the stretch by std::max and std::min of its two crossings. Whichever way the
// stretch is computed, the removal's later steps take its bits (a stand-in's sweep starts from
// them), so it must give these: the same answer, and the same bits of both ends.
bool StretchSlabBySlab(const hbkPieceSlabs& p, const hbkSlabFrame& f, const hbkSlabSlopes& k, const hbkVec3& o,
                       double& sLo, double& sHi) {
    double a = -std::numeric_limits<double>::infinity(), b = std::numeric_limits<double>::infinity();
    const double proj[3] = {f.e1x * o.x + f.e1y * o.y, f.e2x * o.x + f.e2y * o.y, o.z};
    for (const int i : {2, 0, 1}) {
        if (k.slope[i] == 0.0) {
            if (proj[i] < p.lo[i] || proj[i] > p.hi[i]) {
                return false;
            }
            continue;
        }
        const double s0 = (p.lo[i] - proj[i]) * k.inverse[i];
        const double s1 = (p.hi[i] - proj[i]) * k.inverse[i];
        a = std::max(a, std::min(s0, s1));
        b = std::min(b, std::max(s0, s1));
    }
    sLo = a;
    sHi = b;
    return a <= b;
}

bool SameBits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

} // namespace

// Rays of every kind of direction (along an axis, level, general: some slopes exactly zero, or
// none) through points about a swept piece and on its slabs' planes, against the slabs of moves
// of every kind: a slab mixed up with another, or a stretch narrowed in another order or with
// its ends' comparisons turned, gives other bits or another answer on some of them.
TEST(SweptPieceSlabs, StretchGivesTheBitsOfTheSlabBySlabWalk) {
    std::mt19937 rng(91);
    std::uniform_real_distribution<double> across(-6.0, 6.0), along(-4.0, 48.0);
    int inside = 0, outside = 0, oblique = 0;
    for (const PieceCase& c : Pieces()) {
        for (int n = 0; n < 4000; ++n) {
            // every other ray general (no slope zero), the others of each kind in turn
            const hbkVec3 u = RandomDirection(rng, n % 2 == 0 ? 7 : (n / 2) % 8);
            const hbkVec3 d = RandomMove(rng, n % 5);
            const hbkSlabFrame frame = SlabFrameOf(d);
            const hbkPieceSlabs slabs = SweptPieceSlabs(c.piece, d, frame);
            const hbkSlabSlopes slopes = SlabSlopesOf(frame, u);
            hbkVec3 o{across(rng), across(rng), along(rng)};
            if (n % 7 == 0) {
                // on a plane of the z slab (a crossing of zero)
                o.z = n % 2 == 0 ? slabs.lo[2] : slabs.hi[2];
            }
            double lo = 0, hi = 0, refLo = 0, refHi = 0;
            const bool found = SlabStretch(slabs, frame, slopes, o, lo, hi);
            const bool expected = StretchSlabBySlab(slabs, frame, slopes, o, refLo, refHi);
            const std::string where = std::string(c.name) + ", case " + std::to_string(n);
            ASSERT_EQ(found, expected) << where;
            oblique += slopes.oblique ? 1 : 0;
            if (!found) {
                ++outside;
                continue;
            }
            ++inside;
            EXPECT_TRUE(SameBits(lo, refLo)) << where << ": " << lo << " against " << refLo;
            EXPECT_TRUE(SameBits(hi, refHi)) << where << ": " << hi << " against " << refHi;
        }
    }
    // both answers and the oblique rays (no slope zero) are met often
    EXPECT_GT(inside, 1000);
    EXPECT_GT(outside, 1000);
    EXPECT_GT(oblique, 10000);
}
