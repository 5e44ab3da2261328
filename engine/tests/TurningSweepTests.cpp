// Turning moves on the tri-dexel stock: a bar about z turned to closed-form shapes, checked ray
// by ray (diameters exact up to the float depths) and by volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "StockTestSupport.h"
#include "engine/hbkCylinderSolid.h"
#include "engine/hbkTriDexelStock.h"
#include "engine/hbkTurningSweep.h"
#include "foundation/hbException.h"

namespace calvex::test {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBarRadius = 25, kBarLength = 80;

// A bar of radius 25 about z from z = 0 to 80.
hbkTriDexelStock Bar(double pitch) {
    hbkTriDexelStock stock({-kBarRadius, -kBarRadius, 0}, {kBarRadius, kBarRadius, kBarLength}, pitch);
    stock.Fill(hbkCylinderSolid({0, 0, 0}, {0, 0, 1}, kBarRadius, kBarLength));
    return stock;
}

// A square-nosed tool of width w: its tip at (0, 0), reaching 40 mm away from the axis.
std::vector<hbkVec2> SquareTool(double w) { return {{0, 0}, {w, 0}, {w, 40}, {0, 40}}; }

struct Pass {
    std::vector<hbkVec2> outline; // at the origin
    hbkVec2 from, to;             // tip positions (a, r)
};

// The bar's radius at z after the passes, as a closed form.
using Profile = std::function<double(double z)>;

struct TurningCase {
    std::string name;
    std::vector<Pass> passes;
    Profile radius;        // the turned radius over z in [0, 80] (0 where nothing is left)
    double volume;         // closed form of the turned solid
};

std::vector<hbkVec2> Placed(const std::vector<hbkVec2>& outline, const hbkVec2& at) {
    std::vector<hbkVec2> out;
    for (const hbkVec2& p : outline) {
        out.push_back(p + at);
    }
    return out;
}

double Cylinder(double r, double h) { return kPi * r * r * h; }
double Frustum(double r1, double r2, double h) { return kPi * h / 3 * (r1 * r1 + r1 * r2 + r2 * r2); }

std::vector<TurningCase> Cases() {
    return {
        // two passes along the axis: radius 20 from z = 40 up, radius 15 from z = 60 up
        {"SteppedShaft",
         {{SquareTool(2), {90, 20}, {40, 20}}, {SquareTool(2), {90, 15}, {60, 15}}},
         [](double z) { return z < 40 ? 25.0 : z < 60 ? 20.0 : 15.0; },
         Cylinder(25, 40) + Cylinder(20, 20) + Cylinder(15, 20)},
        // facing across the axis (the tool's outline passes below r = 0)
        {"Facing",
         {{SquareTool(3), {77.5, 30}, {77.5, -1}}},
         [](double z) { return z < 77.5 ? 25.0 : 0.0; },
         Cylinder(25, 77.5)},
        // a groove 3 wide plunged to radius 18 at z = 30
        {"Groove",
         {{SquareTool(3), {30, 30}, {30, 18}}},
         [](double z) { return z >= 30 && z < 33 ? 18.0 : 25.0; },
         Cylinder(25, 77) + Cylinder(18, 3)},
        // a diagonal move: the cone from radius 15 at z = 42 to 24.5 at z = 80
        {"Cone",
         {{SquareTool(2), {80, 25}, {40, 15}}},
         [](double z) { return z < 40 ? 25.0 : z < 42 ? 15.0 : 15.0 + (z - 42) / 4; },
         Cylinder(25, 40) + Cylinder(15, 2) + Frustum(15, 24.5, 38)},
    };
}

// Material of the turned bar along the ray through point: every z with the radius at z above
// the ray's distance from the axis.
Intervals Expected(const Profile& radius, int axis, const hbkVec3& point, const std::vector<double>& breaks) {
    Intervals out;
    if (axis == 2) {
        const double rho = std::hypot(point.x, point.y);
        // the profile is monotone between breaks; find where it exceeds rho
        for (std::size_t b = 0; b + 1 < breaks.size(); ++b) {
            double lo = breaks[b], hi = breaks[b + 1];
            const double rlo = radius(lo), rhi = radius(std::nextafter(hi, lo));
            if (rlo < rho && rhi < rho) {
                continue;
            }
            if (rlo < rho || rhi < rho) { // a linear piece crosses rho
                const double at = lo + (rho - rlo) / (rhi - rlo) * (hi - lo);
                (rlo < rho ? lo : hi) = at;
            }
            out.push_back({lo, hi});
        }
        return Tidy(out, 0.0);
    }
    const double across = axis == 0 ? point.y : point.x;
    const double r = radius(point.z);
    if (r > std::abs(across)) {
        const double half = std::sqrt(r * r - across * across);
        out.push_back({-half, half});
    }
    return out;
}

class Turning : public ::testing::TestWithParam<int> {};

TEST_P(Turning, RaysAndVolumeMatchTheClosedForm) {
    const TurningCase c = Cases()[GetParam()];
    hbkTriDexelStock stock = Bar(0.25);
    std::vector<hbkTurningSweep> sweeps;
    for (const Pass& p : c.passes) {
        sweeps.emplace_back(2, Placed(p.outline, p.from), p.to - p.from);
    }
    std::vector<const hbkRaySweep*> pointers;
    for (const hbkTurningSweep& s : sweeps) {
        pointers.push_back(&s);
    }
    const hbkRemovalResult result = stock.RemoveSweeps(pointers.data(), pointers.size());
    EXPECT_GT(result.raysChanged, 0u);
    const std::vector<double> breaks{0, 30, 33, 40, 42, 60, 77.5, 80};
    // the float depths round at most half a float step (4e-6 at 80 mm)
    ExpectRaysMatch(
        stock, [&](int axis, const hbkVec3& p) { return Expected(c.radius, axis, p, breaks); }, 1e-5, c.name);
    // the z rays (along the axis) sample the radius; the x and y rays measure chords exactly
    EXPECT_NEAR(stock.CurrentVolume(), c.volume, 2e-3 * c.volume) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Turning, ::testing::Range(0, static_cast<int>(Cases().size())),
                         [](const auto& info) { return Cases()[info.param].name; });

// Roughing passes in 1 mm moves and a finishing profile in short ones, removed in one call and
// in calls of very different sizes on one stock (the stock's row tables kept between calls,
// grown, and made anew smaller): the same segments and normals, and the same volume.
TEST(TurningSweep, CallsOfDifferentSizesEqualOneCall) {
    std::vector<hbkVec2> path{{90, 30}};
    for (int pass = 1; pass <= 4; ++pass) {
        const double r = 25 - 1.5 * pass;
        path.push_back({85, r});
        for (int z = 84; z >= 20; --z) {
            path.push_back({static_cast<double>(z), r});
        }
        path.push_back({21, r + 1.5});
        path.push_back({85, r + 1.5});
    }
    for (double z = 84; z >= 20; z -= 0.4) {
        path.push_back({z, 17 + std::sin(z / 4)});
    }
    const std::vector<hbkVec2> insert{{0, 0}, {-3, 10}, {2, 14}, {5, 4}};
    std::vector<hbkTurningSweep> sweeps;
    for (std::size_t k = 1; k < path.size(); ++k) {
        sweeps.emplace_back(2, Placed(insert, path[k - 1]), path[k] - path[k - 1]);
    }
    std::vector<const hbkRaySweep*> pointers;
    for (const hbkTurningSweep& s : sweeps) {
        pointers.push_back(&s);
    }
    hbkTriDexelStock whole = Bar(0.25);
    whole.RemoveSweeps(pointers.data(), pointers.size());
    hbkTriDexelStock inCalls = Bar(0.25);
    const std::size_t sizes[] = {1, 150, 2, 9, 120, 1, 40, 3};
    std::size_t calls = 0;
    for (std::size_t first = 0; first < pointers.size(); ++calls) {
        const std::size_t n = std::min(sizes[calls % std::size(sizes)], pointers.size() - first);
        inCalls.RemoveSweeps(pointers.data() + first, n);
        first += n;
    }
    ASSERT_GT(calls, std::size(sizes));
    ExpectSameStock(whole, inCalls, 0, true, "in calls");
    EXPECT_EQ(whole.CurrentVolume(), inCalls.CurrentVolume());
    EXPECT_LT(whole.CurrentVolume(), Cylinder(kBarRadius, kBarLength) - Cylinder(kBarRadius, 60) + Cylinder(19, 60));
}

// The stepped shaft turned by passes and the same shaft filled from cylinders hold the same
// rays: the turned volume is that of the cylinders within float rounding.
TEST(TurningSweep, SteppedShaftEqualsTheFilledCylinders) {
    hbkTriDexelStock turned = Bar(0.2);
    const hbkTurningSweep first(2, Placed(SquareTool(2), {90, 20}), {-50, 0});
    const hbkTurningSweep second(2, Placed(SquareTool(2), {90, 15}), {-30, 0});
    const hbkRaySweep* sweeps[] = {&first, &second};
    turned.RemoveSweeps(sweeps, 2);

    hbkTriDexelStock filled({-kBarRadius, -kBarRadius, 0}, {kBarRadius, kBarRadius, kBarLength}, 0.2);
    filled.Fill(hbkCylinderSolid({0, 0, 0}, {0, 0, 1}, 25, 40));
    filled.Unite(hbkCylinderSolid({0, 0, 40}, {0, 0, 1}, 20, 20));
    filled.Unite(hbkCylinderSolid({0, 0, 60}, {0, 0, 1}, 15, 20));
    ExpectSameStock(turned, filled, 1e-5, false, "turned against filled");
    EXPECT_NEAR(turned.CurrentVolume(), filled.CurrentVolume(), 1e-6 * filled.CurrentVolume());
    // the turned surfaces face outwards, away from the axis and along +z at the steps
    EXPECT_LT(AngleDegrees(NormalNear(turned, 0, {0, 0.1, 50}, 20), {1, 0, 0}), 1.0);
    EXPECT_LT(AngleDegrees(NormalNear(turned, 2, {22, 0.1, 0}, 40), {0, 0, 1}), 1.0);
}

// A concave outline (an L) removes exactly what its two rectangles remove together.
TEST(TurningSweep, ConcaveOutlineEqualsItsConvexParts) {
    const std::vector<hbkVec2> ell{{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 30}, {0, 30}};
    const hbkTurningSweep whole(2, Placed(ell, {60, 18}), {-12, 3});
    EXPECT_FALSE(whole.IsConvex());
    const hbkTurningSweep foot(2, Placed({{0, 0}, {6, 0}, {6, 2}, {0, 2}}, {60, 18}), {-12, 3});
    const hbkTurningSweep leg(2, Placed({{0, 0}, {2, 0}, {2, 30}, {0, 30}}, {60, 18}), {-12, 3});
    hbkTriDexelStock a = Bar(0.25), b = Bar(0.25);
    const hbkRaySweep* one[] = {&whole};
    const hbkRaySweep* two[] = {&foot, &leg};
    a.RemoveSweeps(one, 1);
    b.RemoveSweeps(two, 2);
    ExpectSameStock(a, b, 1e-6, false, "L against its parts");
    EXPECT_LT(a.CurrentVolume(), Bar(0.25).CurrentVolume() - 100);
}

// Turning about x and y gives the same shape turned into place.
TEST(TurningSweep, EveryRotaryAxisTurnsTheSameShaft) {
    for (int axis = 0; axis < 3; ++axis) {
        hbkVec3 lo{-kBarRadius, -kBarRadius, -kBarRadius}, hi{kBarRadius, kBarRadius, kBarRadius};
        lo[axis] = 0;
        hi[axis] = kBarLength;
        hbkVec3 dir;
        dir[axis] = 1;
        hbkTriDexelStock stock(lo, hi, 0.25);
        stock.Fill(hbkCylinderSolid({0, 0, 0}, dir, kBarRadius, kBarLength));
        const hbkTurningSweep pass(axis, Placed(SquareTool(2), {90, 20}), {-50, 0});
        const hbkRaySweep* sweeps[] = {&pass};
        stock.RemoveSweeps(sweeps, 1);
        const double volume = Cylinder(25, 40) + Cylinder(20, 40);
        EXPECT_NEAR(stock.CurrentVolume(), volume, 2e-3 * volume) << "axis " << axis;
        EXPECT_NEAR(stock.CurrentVolume(), [&] {
            hbkTriDexelStock z = Bar(0.25);
            const hbkTurningSweep p(2, Placed(SquareTool(2), {90, 20}), {-50, 0});
            const hbkRaySweep* s[] = {&p};
            z.RemoveSweeps(s, 1);
            return z.CurrentVolume();
        }(), 1e-9 * volume) << "axis " << axis;
    }
}

TEST(TurningSweep, BadInputIsRefused) {
    const std::vector<hbkVec2> square = SquareTool(1);
    EXPECT_THROW(hbkTurningSweep(3, square, {1, 0}), misc::hbException);
    EXPECT_THROW(hbkTurningSweep(2, {{0, 0}, {1, 0}}, {1, 0}), misc::hbException);
    EXPECT_THROW(hbkTurningSweep(2, {{0, 0}, {1, 0}, {2, 0}}, {1, 0}), misc::hbException);
    EXPECT_THROW(hbkTurningSweep(2, square, {std::nan(""), 0}), misc::hbException);
    EXPECT_THROW(hbkTurningSweep(2, {{0, 0}, {1, 0}, {1, INFINITY}}, {1, 0}), misc::hbException);
}

} // namespace
} // namespace calvex::test
