// The regions a tool mesh reaches about a rotary axis: a box beside the axis reaches from its
// near face to its far corner, a moving box as far as its travel brings it, a box the axis
// pierces from the axis itself; every point of a turned and moving box lies in its regions and
// no point farther than the tolerance from the exact set does; bad input is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "engine/hbkEngineError.h"
#include "engine/hbkMillTurnMeshRegion.h"

namespace calvex {
namespace {

using Triangle = std::array<hbkVec3, 3>;
using Regions = std::vector<std::vector<hbkVec2>>;
constexpr double kTolerance = 0.01;

// The closed box [lo, hi] turned by angle about +z through the origin, its triangles facing out.
std::vector<Triangle> Box(const hbkVec3& lo, const hbkVec3& hi, double angle = 0) {
    const auto corner = [&](int i) {
        const hbkVec3 p{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
        return hbkVec3{std::cos(angle) * p.x - std::sin(angle) * p.y, std::sin(angle) * p.x + std::cos(angle) * p.y,
                       p.z};
    };
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    std::vector<Triangle> triangles;
    for (const auto& f : faces) {
        triangles.push_back({corner(f[0]), corner(f[1]), corner(f[2])});
        triangles.push_back({corner(f[0]), corner(f[2]), corner(f[3])});
    }
    return triangles;
}

// The distance of p from the union of the regions' polygons, negative inside one.
double SignedDistance(const Regions& regions, const hbkVec2& p) {
    double best = 1e300;
    for (const std::vector<hbkVec2>& polygon : regions) {
        double nearest = 1e300;
        bool inside = false;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const hbkVec2 &a = polygon[i], &b = polygon[(i + 1) % polygon.size()];
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            nearest = std::min(nearest, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * dx)
                inside = !inside;
        }
        best = std::min(best, inside ? -nearest : nearest);
    }
    return best;
}

// Boxes square to the rotary axis z: the exact set is the rectangle a in [a0, a1], rho in
// [lo, hi] of the half-plane.
TEST(MillTurnMeshRegion, ABoxReachesFromItsNearestToItsFarthestPoint) {
    struct Case {
        const char* name;
        hbkVec3 lo, hi, move;
        double a0, a1, rhoLo, rhoHi;
    };
    const double far = std::sqrt(17.0);
    const std::vector<Case> cases = {
        {"beside the axis", {2, -1, 0}, {4, 1, 3}, {}, 0, 3, 2, far},
        {"moving towards it", {2, -1, 0}, {4, 1, 3}, {-1, 0, 0}, 0, 3, 1, far},
        {"moving along it", {2, -1, 0}, {4, 1, 3}, {0, 0, 2}, 0, 5, 2, far},
        {"pierced by it", {-1, -1, 0}, {1, 1, 2}, {}, 0, 2, 0, std::sqrt(2.0)},
        {"pierced and moving along it", {-1, -1, 0}, {1, 1, 2}, {0, 0, -3}, -3, 2, 0, std::sqrt(2.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Regions regions = MillTurnMeshRegions(Box(c.lo, c.hi), c.move, 2, kTolerance);
        ASSERT_FALSE(regions.empty());
        for (double a = c.a0 - 0.5; a <= c.a1 + 0.5; a += 0.05)
            for (double rho = 0; rho <= c.rhoHi + 0.5; rho += 0.05) {
                const double outside = std::max({c.a0 - a, a - c.a1, c.rhoLo - rho, rho - c.rhoHi});
                const double d = SignedDistance(regions, {a, rho});
                if (outside < -kTolerance) {
                    EXPECT_LT(d, 0) << "a " << a << " rho " << rho << ": inside, not reached";
                } else if (outside > kTolerance) {
                    EXPECT_GT(d, 0) << "a " << a << " rho " << rho << ": outside, reached";
                }
            }
    }
}

// A box turned about z and tilted off it, moving obliquely: every point of the swept solid lies
// in the regions (within half the tolerance), for each rotary axis.
TEST(MillTurnMeshRegion, EveryPointOfAMovingTurnedBoxLiesInItsRegions) {
    const std::vector<Triangle> box = Box({3, -2, 1}, {6, 1, 4}, 0.7);
    const hbkVec3 move{-1.5, 2, 0.8};
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(axis);
        const Regions regions = MillTurnMeshRegions(box, move, axis, kTolerance);
        for (int k = 0; k < 2000; ++k) {
            const hbkVec3 p{3 + 3 * unit(random), -2 + 3 * unit(random), 1 + 3 * unit(random)};
            const double c = std::cos(0.7), s = std::sin(0.7);
            const hbkVec3 w = hbkVec3{c * p.x - s * p.y, s * p.x + c * p.y, p.z} + unit(random) * move;
            const double a = w[axis], rho = std::hypot(w[(axis + 1) % 3], w[(axis + 2) % 3]);
            EXPECT_LE(SignedDistance(regions, {a, rho}), kTolerance / 2) << "a " << a << " rho " << rho;
        }
    }
}

TEST(MillTurnMeshRegion, BadInputIsRefused) {
    const std::vector<Triangle> box = Box({2, -1, 0}, {4, 1, 3});
    EXPECT_THROW(MillTurnMeshRegions(box, {}, 3, kTolerance), hbkEngineRefusal);
    EXPECT_THROW(MillTurnMeshRegions(box, {}, 0, 0), hbkEngineRefusal);
    EXPECT_THROW(MillTurnMeshRegions(box, {0, std::nan(""), 0}, 0, kTolerance), hbkEngineRefusal);
    std::vector<Triangle> broken = box;
    broken[3][1].y = std::nan("");
    EXPECT_THROW(MillTurnMeshRegions(broken, {}, 0, kTolerance), hbkEngineRefusal);
}

} // namespace
} // namespace calvex
