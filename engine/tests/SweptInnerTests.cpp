// The stretch of a ray that a swept piece surely holds (hbkSweptInner.h): wherever it is given,
// the exact sweep (hbkSweptSolidSpan.h) finds an interval that holds it. The bound test of the
// grouped removal answers from this stretch instead of the sweep where it can, so a stretch
// reaching past the sweep's interval would make it answer otherwise than the sweep (cutting the
// moves of a bound that could be skipped, and with them other bits).
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/hbkSweptInner.h"
#include "engine/hbkSweptSolidSpan.h"
#include "SweptSolidTestSupport.h"

using namespace calvex;
using calvex::test::PieceCase;
using calvex::test::RandomUnit;

namespace {

// The flute of radius 3 and a ball end widened by 1 mm, as a bound's pieces are.
const hbkToolPiece kWideFlute = hbkToolPiece::Frustum(2, 44, 4, 4);
const hbkToolPiece kWideBall = hbkToolPiece::SphereZone(3, 4, -1, 3);

// The stretch, if given, lies inside the sweep's interval; expectGiven says whether the case
// must give one.
void ExpectHeld(const std::string& where, const hbkToolPiece& piece, const hbkSweepRay& ray, bool expectGiven) {
    double lo = 0, hi = 0;
    const bool given = SweptInnerStretch(piece, ray, lo, hi);
    EXPECT_EQ(given, expectGiven) << where;
    if (!given) {
        return;
    }
    EXPECT_LT(lo, hi) << where;
    hbkSweepHit hit;
    ASSERT_TRUE(SweptPieceHit(piece, ray, hit)) << where << ": a stretch on a ray the sweep misses";
    EXPECT_LE(hit.lo.s, lo) << where;
    EXPECT_GE(hit.hi.s, hi) << where;
}

} // namespace

// Rays just meeting and just missing the middle pose, grazing it, along and across the axis,
// through the caps' planes, and with no move at all.
TEST(SweptInnerStretch, TableOfRaysAgainstTheSweep) {
    const double a = M_PI / 6;
    const hbkVec3 tilted{-std::sin(a), 0, std::cos(a)}; // a world z ray on a tool tilted by 30 degrees
    const hbkVec3 across{0, 1, 0};
    const hbkVec3 along{0, 0, 1};
    const hbkVec3 step{0.5, 0, 0}; // the move, across the axis; its middle pose is at x = 0.25
    const hbkVec3 none{0, 0, 0};
    struct Case {
        const char* name;
        const hbkToolPiece* piece;
        hbkSweepRay ray;
        bool given;
    };
    const std::vector<Case> cases = {
        {"tilted ray through the axis", &kWideFlute, {{0.25, 0, 20}, tilted, step}, true},
        {"ray across, just inside the middle pose's side", &kWideFlute, {{0.25 + 4 - 1e-3, -10, 20}, across, step}, true},
        {"ray across, grazing the middle pose's side", &kWideFlute, {{0.25 + 4, -10, 20}, across, step}, false},
        {"ray across, just outside the swept side", &kWideFlute, {{0.5 + 4 + 1e-6, -10, 20}, across, step}, false},
        {"ray across, between the middle and the end pose's side", &kWideFlute, {{0.25 + 4 + 0.1, -10, 20}, across, step}, false},
        {"ray along the axis inside", &kWideFlute, {{1, 1, -5}, along, step}, true},
        {"ray along the axis on the middle pose's side", &kWideFlute, {{4.25, 0, -5}, along, step}, false},
        {"ray along the axis outside", &kWideFlute, {{-5, 0, -5}, along, step}, false},
        {"ray across in the low cap's plane", &kWideFlute, {{0, -10, 2}, across, step}, false},
        {"ray across just above the low cap", &kWideFlute, {{0, -10, 2 + 1e-3}, across, step}, true},
        {"ray across just below the low cap", &kWideFlute, {{0, -10, 2 - 1e-3}, across, step}, false},
        {"tilted ray through the top cap's rim", &kWideFlute, {{0.25 - 4 * std::cos(a), 0, 44 - 4 * std::sin(a)}, tilted, step}, true},
        {"no move, tilted ray through the axis", &kWideFlute, {{0, 0, 20}, tilted, none}, true},
        {"no move, tilted ray just beside", &kWideFlute, {{0, 4 + 1e-6, 20}, tilted, none}, false},
        {"ball, ray through the centre", &kWideBall, {{0.25, -10, 2}, across, step}, true},
        {"ball, ray above its zone", &kWideBall, {{0.25, -10, 3 + 1e-6}, across, step}, false},
        {"ball, tilted ray just inside", &kWideBall, {{0.25, 4 - 1e-3, 3}, tilted, step}, true},
        {"ball, ray just beside", &kWideBall, {{0.25, 4 + 1e-6, 3}, along, step}, false},
        {"cone: no stretch", nullptr, {{0.25, 0, 3}, tilted, step}, false},
        {"torus band: no stretch", nullptr, {{0.25, 0, 0.5}, tilted, step}, false},
    };
    const hbkToolPiece cone = hbkToolPiece::Frustum(0, 5, 0, 5);
    const hbkToolPiece torus = hbkToolPiece::TorusBand(2, 1, 1, 0, 1);
    for (const Case& c : cases) {
        const std::string name = c.name;
        const hbkToolPiece& piece = c.piece ? *c.piece : (name.rfind("cone", 0) == 0 ? cone : torus);
        ExpectHeld(name, piece, c.ray, c.given);
    }
}

// Random rays about cylinders, balls and sphere zones, some moves long against the pieces: every
// stretch given lies in the sweep's interval, and the stretch is given on most rays that pass
// well inside the swept solid.
TEST(SweptInnerStretch, HeldBySweepOnRandomRays) {
    const std::vector<PieceCase> pieces = {
        {"widened flute", kWideFlute},
        {"thin cylinder", hbkToolPiece::Frustum(-1, 1, 0.2, 0.2)},
        {"ball", hbkToolPiece::Ball(3, 3)},
        {"widened ball end", kWideBall},
        {"sphere zone across the equator", hbkToolPiece::SphereZone(3, 3, 1, 5)},
    };
    std::mt19937 rng(71);
    for (const PieceCase& c : pieces) {
        const double zLo = std::isfinite(c.piece.h0) ? c.piece.h0 : 0.0;
        const double zHi = std::isfinite(c.piece.h1) ? c.piece.h1 : 6.0;
        std::uniform_real_distribution<double> side(-c.piece.rMax - 1.0, c.piece.rMax + 1.0), height(zLo - 1.0, zHi + 1.0);
        std::uniform_real_distribution<double> length(0.0, 8.0);
        int given = 0, deep = 0;
        for (int n = 0; n < 5000; ++n) {
            hbkVec3 u = RandomUnit(rng);
            if (n % 7 == 0) {
                u = {u.x, u.y, 0.0};
                u = Normalized(u);
            }
            const hbkVec3 d = (n % 5 == 0 ? 0.0 : length(rng)) * RandomUnit(rng);
            const hbkVec3 aim{side(rng), side(rng), height(rng)};
            const hbkSweepRay ray{aim - 30.0 * u, u, d};
            const std::string where = std::string(c.name) + ", case " + std::to_string(n);
            double lo = 0, hi = 0;
            if (SweptInnerStretch(c.piece, ray, lo, hi)) {
                ++given;
                hbkSweepHit hit;
                ASSERT_TRUE(SweptPieceHit(c.piece, ray, hit)) << where << ": a stretch on a ray the sweep misses";
                ASSERT_LE(hit.lo.s, lo) << where;
                ASSERT_GE(hit.hi.s, hi) << where;
            }
            // a ray through the middle pose's piece along a chord of 1 mm or more
            const hbkVec3 mid = ray.o - kInnerPose * ray.d;
            hbkSweepRay still{mid, u, {0, 0, 0}};
            hbkSweepHit pose;
            if (SweptPieceHit(c.piece, still, pose) && pose.hi.s - pose.lo.s > 1.0) {
                ++deep;
                EXPECT_TRUE(SweptInnerStretch(c.piece, ray, lo, hi)) << where;
            }
        }
        EXPECT_GT(given, 0) << c.name;
        EXPECT_GT(deep, 0) << c.name;
    }
}
