// Stocks other than the box: cylinder about any axis, revolved and extruded profiles of lines
// and arcs, closed meshes (against their analytic twins, with rays through mesh edges and
// vertices), and union and subtraction of a mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "StockTestSupport.h"
#include "engine/hbkBoxSolid.h"
#include "engine/hbkCylinderSolid.h"
#include "engine/hbkExtrudedProfileSolid.h"
#include "engine/hbkMeshSolid.h"
#include "engine/hbkRevolvedProfileSolid.h"
#include "foundation/hbException.h"

using namespace calvex;
using namespace calvex::test;

namespace {

constexpr double kTol = 1e-3; // 1 micrometre along the rays

// The interval of the line p + s e_axis inside the ball (centre c, radius r).
Intervals BallChord(int axis, const hbkVec3& p, const hbkVec3& c, double r) {
    hbkVec3 q = p - c;
    q[axis] = 0;
    const double d2 = Dot(q, q);
    if (d2 >= r * r) {
        return {};
    }
    const double w = std::sqrt(r * r - d2);
    return {{c[axis] - w, c[axis] + w}};
}

// Chord of the line p + s e_axis through the solid cylinder about unit axis a from base b
// (length len, radius r), by clipping: distance from the axis and position along it.
Intervals CylinderChord(int axis, const hbkVec3& p, const hbkVec3& b, const hbkVec3& a, double r, double len) {
    hbkVec3 e;
    e[axis] = 1;
    const hbkVec3 w = p - b;
    const double wa = Dot(w, a), ea = Dot(e, a);
    const hbkVec3 wp = w - wa * a, ep = e - ea * a; // parts across the axis
    double lo = -1e300, hi = 1e300;
    const double A = Dot(ep, ep), B = Dot(wp, ep), C = Dot(wp, wp) - r * r;
    if (A == 0) {
        if (C > 0) {
            return {};
        }
    } else {
        const double disc = B * B - A * C;
        if (disc < 0) {
            return {};
        }
        lo = (-B - std::sqrt(disc)) / A;
        hi = (-B + std::sqrt(disc)) / A;
    }
    if (ea == 0) {
        if (wa < 0 || wa > len) {
            return {};
        }
    } else {
        double s0 = -wa / ea, s1 = (len - wa) / ea;
        if (s0 > s1) {
            std::swap(s0, s1);
        }
        lo = std::max(lo, s0);
        hi = std::min(hi, s1);
    }
    if (!(hi > lo)) {
        return {};
    }
    return {{p[axis] + lo, p[axis] + hi}};
}

Intervals Depths(const std::vector<hbkDexelSegment>& s) {
    Intervals v;
    for (const hbkDexelSegment& g : s) {
        v.push_back({g.lo, g.hi});
    }
    return v;
}

hbkTriDexelStock Stock(const hbkVec3& min, const hbkVec3& max, double pitch) {
    return hbkTriDexelStock(min, max, pitch);
}

// A closed prism: polygon (counter-clockwise in x, y) from z0 to z1; the bottom cap is a
// fan about centre, the top cap a fan from the polygon's first corner, so that rays through
// the bottom's inner edges and vertices do not run through the top's.
hbkMeshSolid Prism(const std::vector<hbkVec2>& polygon, hbkVec2 centre, double z0, double z1, bool reversed = false) {
    std::vector<hbkVec3> v;
    std::vector<uint32_t> t;
    const uint32_t n = static_cast<uint32_t>(polygon.size());
    for (const hbkVec2& p : polygon) {
        v.push_back({p.x, p.y, z0});
    }
    for (const hbkVec2& p : polygon) {
        v.push_back({p.x, p.y, z1});
    }
    v.push_back({centre.x, centre.y, z0});
    v.push_back({centre.x, centre.y, z1});
    const uint32_t cb = 2 * n, ct = 2 * n + 1;
    auto tri = [&](uint32_t a, uint32_t b, uint32_t c) {
        if (reversed) {
            std::swap(b, c);
        }
        t.insert(t.end(), {a, b, c});
    };
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t j = (i + 1) % n;
        tri(i, j, n + j); // side, outward
        tri(i, n + j, n + i);
        tri(cb, j, i); // bottom, facing -z
        if (i >= 1 && i + 1 < n) {
            tri(n, n + i, n + i + 1); // top, facing +z
        }
    }
    (void)ct;
    return hbkMeshSolid(std::move(v), std::move(t));
}

std::vector<hbkVec2> RegularPolygon(hbkVec2 c, double r, int n) {
    std::vector<hbkVec2> p;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        p.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    // the quarter points exactly (on ray centres in the tests)
    for (int i = 0; i < n; i += n / 4) {
        const int q = i / (n / 4);
        p[i] = {c.x + (q == 0 ? r : q == 2 ? -r : 0), c.y + (q == 1 ? r : q == 3 ? -r : 0)};
    }
    return p;
}

hbkProfile PolygonProfile(const std::vector<hbkVec2>& p) {
    hbkProfile profile;
    for (std::size_t i = 0; i < p.size(); ++i) {
        profile.push_back(hbkProfileElement::Line(p[i], p[(i + 1) % p.size()]));
    }
    return profile;
}

} // namespace

TEST(StockSolids, CylinderAboutAnyAxis) {
    struct Case {
        const char* name;
        hbkVec3 base, axis;
        double radius, length;
    };
    const Case cases[] = {
        {"along z", {10.1, 9.9, -18}, {0, 0, 1}, 6, 15},
        {"along x", {-3, 10, -10}, {1, 0, 0}, 5, 26},
        {"tilted", {4, 3, -16}, {1, 0.8, 1.5}, 4, 14},
    };
    for (const Case& c : cases) {
        hbkTriDexelStock stock = Stock({-5, 0, -20}, {25, 20, 0}, 0.5);
        stock.Fill(hbkCylinderSolid(c.base, c.axis, c.radius, c.length));
        const hbkVec3 a = Normalized(c.axis);
        ExpectRaysMatch(
            stock,
            [&](int k, const hbkVec3& p) {
                return Minus(CylinderChord(k, p, c.base, a, c.radius, c.length),
                             Minus({{-1e9, 1e9}}, {{stock.Grid(k).Origin()[k], stock.Grid(k).Origin()[k] + stock.Grid(k).Length()}}));
            },
            kTol, c.name);
    }
}

TEST(StockSolids, RevolvedProfileOfLinesAndArcs) {
    // a ball of radius 6 (a half circle closed along the axis) on a cylinder of radius 4,
    // revolved about a vertical axis through (10.2, 9.8)
    const hbkVec3 axisPoint{10.2, 9.8, -19};
    const hbkProfile profile{
        hbkProfileElement::Line({0, 0}, {4, 0}),
        hbkProfileElement::Line({4, 0}, {4, 6}),
        hbkProfileElement::Line({4, 6}, {0, 6}),
        hbkProfileElement::Line({0, 6}, {0, 0}),
    };
    const hbkProfile ballProfile{
        hbkProfileElement::Arc({0, 6}, {0, 18}, {0, 12}, true),
        hbkProfileElement::Line({0, 18}, {0, 6}),
    };
    hbkTriDexelStock stock = Stock({0, 0, -20}, {20, 20, 0}, 0.5);
    stock.Fill(hbkRevolvedProfileSolid(profile, axisPoint, {0, 0, 1}));
    stock.Unite(hbkRevolvedProfileSolid(ballProfile, axisPoint, {0, 0, 2}));
    const hbkVec3 ballCentre = axisPoint + hbkVec3{0, 0, 12};
    ExpectRaysMatch(
        stock,
        [&](int k, const hbkVec3& p) {
            return Union(CylinderChord(k, p, axisPoint, {0, 0, 1}, 4, 6), BallChord(k, p, ballCentre, 6));
        },
        kTol, "cylinder and ball revolved");
    const double volume = std::numbers::pi * 16 * 6 + 4.0 / 3 * std::numbers::pi * 216;
    EXPECT_NEAR(stock.CurrentVolume(), volume, 0.01 * volume);
}

TEST(StockSolids, RevolvedTorusAboutATiltedAxis) {
    // a full circle of radius 2 at distance 5 from the axis: a torus
    const hbkProfile ring{hbkProfileElement::Arc({7, 0}, {7, 0}, {5, 0}, true)};
    const hbkVec3 centre{10.3, 10.1, -10.2};
    const hbkVec3 axis = Normalized(hbkVec3{0.3, -0.4, 1});
    hbkTriDexelStock stock = Stock({0, 0, -20}, {20, 20, 0}, 0.5);
    stock.Fill(hbkRevolvedProfileSolid(ring, centre, axis));
    // expected: points p with (|p_radial| - 5)^2 + h^2 <= 4, found along each ray by sampling
    // the exact torus inequality finely and refining the sign changes by bisection
    auto inside = [&](const hbkVec3& p) {
        const hbkVec3 w = p - centre;
        const double h = Dot(w, axis);
        const double rho = Length(w - h * axis);
        return (rho - 5) * (rho - 5) + h * h <= 4;
    };
    ExpectRaysMatch(
        stock,
        [&](int k, const hbkVec3& p) {
            Intervals v;
            hbkVec3 q = p;
            const double z0 = stock.Grid(k).Origin()[k], z1 = z0 + stock.Grid(k).Length();
            const double step = 0.01;
            bool was = false;
            double start = 0;
            for (double z = z0; z <= z1 + step; z += step) {
                q[k] = std::min(z, z1);
                const bool now = inside(q);
                if (now != was) {
                    double a = z - step, b = z;
                    for (int n = 0; n < 60; ++n) {
                        const double m = 0.5 * (a + b);
                        q[k] = m;
                        (inside(q) == was ? a : b) = m;
                    }
                    if (now) {
                        start = 0.5 * (a + b);
                    } else {
                        v.push_back({start, 0.5 * (a + b)});
                    }
                    was = now;
                }
            }
            return v;
        },
        kTol, "torus");
    const double volume = 2 * std::numbers::pi * std::numbers::pi * 5 * 4;
    EXPECT_NEAR(stock.CurrentVolume(), volume, 0.01 * volume);
}

TEST(StockSolids, ExtrudedProfileWithArcs) {
    // a slot outline: two half circles of radius 3 joined by lines, extruded along z
    const hbkProfile slot{
        hbkProfileElement::Line({5, 7}, {15, 7}),
        hbkProfileElement::Arc({15, 7}, {15, 13}, {15, 10}, true),
        hbkProfileElement::Line({15, 13}, {5, 13}),
        hbkProfileElement::Arc({5, 13}, {5, 7}, {5, 10}, true),
    };
    hbkTriDexelStock stock = Stock({0, 0, -20}, {20, 20, 0}, 0.5);
    stock.Fill(hbkExtrudedProfileSolid(slot, {0.1, -0.2, 0}, {1, 0, 0}, {0, 1, 0}, -12.3, -2.2));
    ExpectRaysMatch(
        stock,
        [&](int k, const hbkVec3& p) -> Intervals {
            if (k == 2) {
                double s0, s1;
                const hbkVec2 q{p.x - 0.1, p.y + 0.2};
                const bool in = StadiumChord(q, {1, 0}, {5, 10}, {15, 10}, 3, s0, s1) && s0 <= 0 && s1 >= 0;
                return in ? Intervals{{-12.3, -2.2}} : Intervals{};
            }
            if (p.z < -12.3 || p.z > -2.2) {
                return {};
            }
            double s0, s1;
            const hbkVec2 point = k == 0 ? hbkVec2{0, p.y + 0.2} : hbkVec2{p.x - 0.1, 0};
            if (!StadiumChord(point, k == 0 ? hbkVec2{1, 0} : hbkVec2{0, 1}, {5, 10}, {15, 10}, 3, s0, s1)) {
                return {};
            }
            return k == 0 ? Intervals{{s0 + 0.1, s1 + 0.1}} : Intervals{{s0 - 0.2, s1 - 0.2}};
        },
        kTol, "extruded slot outline");
    // the side normals face out of the outline
    const hbkVec3 n = NormalNear(stock, 1, {10.2, 0, -5.1}, 12.8);
    EXPECT_LT(AngleDegrees(n, {0, 1, 0}), 0.2);
}

TEST(StockSolids, MeshedPrismMatchesItsAnalyticTwinThroughEdgesAndVertices) {
    // a 24-sided prism whose axis, quarter vertices and fan edges lie exactly on ray centres
    // (pitch 0.5: rays at .25 and .75), caps exactly on the planes of x- and y-rays
    const hbkVec2 c{10.25, 9.75};
    const std::vector<hbkVec2> polygon = RegularPolygon(c, 5, 24);
    const double z0 = -12.25, z1 = -2.25;
    for (bool reversed : {false, true}) {
        hbkTriDexelStock mesh = Stock({0, 0, -20}, {20, 20, 0}, 0.5);
        hbkTriDexelStock twin = Stock({0, 0, -20}, {20, 20, 0}, 0.5);
        mesh.Fill(Prism(polygon, c, z0, z1, reversed));
        twin.Fill(hbkExtrudedProfileSolid(PolygonProfile(polygon), {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, z0, z1));
        // rays through the interior agree within a micrometre. A ray exactly on the prism's
        // outline (through a vertex or along an edge or face) may be claimed or not, but when
        // claimed it holds what the twin gives for the ray nudged 1e-7 mm into the prism
        const hbkExtrudedProfileSolid twinSolid(PolygonProfile(polygon), {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, z0, z1);
        std::vector<hbkDexelSegment> a, b;
        std::vector<hbkRaySpan> nudged;
        int exact = 0;
        auto same = [](const std::vector<hbkDexelSegment>& x, const Intervals& y) {
            const Intervals tx = Tidy(Depths(x), 2 * kTol), ty = Tidy(y, 2 * kTol);
            bool eq = tx.size() == ty.size();
            for (std::size_t n = 0; eq && n < tx.size(); ++n) {
                eq = std::fabs(tx[n].first - ty[n].first) <= kTol && std::fabs(tx[n].second - ty[n].second) <= kTol;
            }
            return eq;
        };
        for (int k = 0; k < 3; ++k) {
            const hbkDexelGrid& g = mesh.Grid(k);
            for (int j = 0; j < g.RaysV(); ++j) {
                for (int i = 0; i < g.RaysU(); ++i) {
                    mesh.Grid(k).RaySegments(i, j, a);
                    twin.Grid(k).RaySegments(i, j, b);
                    if (same(a, Depths(b))) {
                        ++exact;
                        continue;
                    }
                    const hbkVec3 p = g.RayOrigin(i, j);
                    bool onOutline = false;
                    if (k == 2) { // through an edge or vertex of the polygon
                        for (std::size_t e = 0; e < polygon.size(); ++e) {
                            const hbkVec2 s0 = polygon[e], s1 = polygon[(e + 1) % polygon.size()];
                            const hbkVec2 q{p.x, p.y};
                            const double along = Dot(q - s0, s1 - s0) / Dot(s1 - s0, s1 - s0);
                            onOutline |= std::fabs(Cross(s1 - s0, q - s0)) < 1e-9 && along >= 0 && along <= 1;
                        }
                    } else { // in a cap's plane, or touching the polygon's widest extent
                        const double across = k == 0 ? p.y : p.x;
                        const double centre = k == 0 ? c.y : c.x;
                        onOutline = std::fabs(p.z - z0) < 1e-9 || std::fabs(p.z - z1) < 1e-9 ||
                                    std::fabs(std::fabs(across - centre) - 5) < 1e-9;
                    }
                    ASSERT_TRUE(onOutline) << "ray (" << i << ", " << j << ") of grid " << k << " at (" << p.x << ", "
                                           << p.y << ", " << p.z << ") differs from the twin off the outline";
                    hbkVec3 in = p;
                    if (k == 2) {
                        in.x += 1e-7 * (c.x - p.x);
                        in.y += 1e-7 * (c.y - p.y);
                    } else {
                        in.z += std::fabs(p.z - z0) < 1e-9 ? 1e-7 : (std::fabs(p.z - z1) < 1e-9 ? -1e-7 : 0.0);
                        in[k == 0 ? 1 : 0] += 1e-7 * ((k == 0 ? c.y : c.x) - p[k == 0 ? 1 : 0]);
                    }
                    nudged.clear();
                    twinSolid.CastLine(in, k, nudged);
                    Intervals ref;
                    for (const hbkRaySpan& sp : nudged) {
                        ref.push_back({sp.lo, sp.hi});
                    }
                    ASSERT_TRUE(a.empty() || same(a, ref))
                        << "ray (" << i << ", " << j << ") of grid " << k << " at (" << p.x << ", " << p.y << ", "
                        << p.z << ") holds neither nothing nor the prism's interval";
                }
            }
        }
        EXPECT_GT(exact, 4500) << "of 4800 rays"; // the rest lie exactly on the outline
    }
}

TEST(StockSolids, MeshUnionAndSubtraction) {
    const hbkVec3 min{0, 0, -20}, max{20, 20, 0};
    const hbkVec2 c{10.31, 9.77}; // off the ray lattice: no ray on the outline
    const std::vector<hbkVec2> polygon = RegularPolygon(c, 5, 24);
    const hbkExtrudedProfileSolid prismTwin(PolygonProfile(polygon), {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -12.3, 3.0);
    const hbkMeshSolid prism = Prism(polygon, c, -12.3, 3.0);
    // a hole through the top, then the same material back
    hbkTriDexelStock stock = Stock(min, max, 0.5);
    stock.Fill(hbkBoxSolid(min, max));
    hbkTriDexelStock expected = Stock(min, max, 0.5);
    expected.Fill(hbkBoxSolid(min, max));
    stock.Subtract(prism);
    expected.Subtract(prismTwin);
    const double hole = expected.InitialVolume() - expected.CurrentVolume();
    EXPECT_NEAR(stock.CurrentVolume(), expected.CurrentVolume(), 1e-3 * hole);
    double area = 0;
    for (std::size_t e = 0; e < polygon.size(); ++e) {
        area += 0.5 * Cross(polygon[e], polygon[(e + 1) % polygon.size()]);
    }
    EXPECT_NEAR(hole, area * 12.3, 0.015 * area * 12.3) << "the hole through the top, sampled at 0.5 mm";
    stock.Unite(prism);
    EXPECT_NEAR(stock.CurrentVolume(), stock.InitialVolume(), 1e-3 * hole);
    std::vector<hbkDexelSegment> segs;
    for (int k = 0; k < 3; ++k) {
        const hbkDexelGrid& g = stock.Grid(k);
        for (int j = 0; j < g.RaysV(); ++j) {
            for (int i = 0; i < g.RaysU(); ++i) {
                g.RaySegments(i, j, segs);
                ASSERT_EQ(segs.size(), 1u) << "ray (" << i << ", " << j << ") of grid " << k << " after refilling";
                EXPECT_NEAR(segs[0].hi - segs[0].lo, g.Length(), 1e-6);
            }
        }
    }
}

TEST(StockSolids, BadMeshesAndProfilesAreRefused) {
    const std::vector<hbkVec3> v{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    struct MeshCase {
        const char* name;
        std::vector<uint32_t> indices;
    };
    const MeshCase meshes[] = {
        {"open: one face missing", {0, 2, 1, 0, 1, 3, 1, 2, 3}},
        {"index out of range", {0, 2, 1, 0, 1, 3, 1, 2, 3, 0, 3, 9}},
        {"index count not a multiple of three", {0, 2, 1, 0}},
    };
    for (const MeshCase& m : meshes) {
        EXPECT_THROW(hbkMeshSolid(v, m.indices), misc::hbException) << m.name;
    }
    EXPECT_NO_THROW(hbkMeshSolid(v, {0, 2, 1, 0, 1, 3, 1, 2, 3, 0, 3, 2}));
    EXPECT_THROW(hbkMeshSolid({{0, 0, std::nan("")}, {1, 0, 0}, {0, 1, 0}}, {}), misc::hbException);

    const hbkProfile open{hbkProfileElement::Line({0, 0}, {1, 0}), hbkProfileElement::Line({1, 0}, {1, 1})};
    EXPECT_THROW(hbkExtrudedProfileSolid(open, {}, {1, 0, 0}, {0, 1, 0}, 0, 1), misc::hbException);
    const hbkProfile square = PolygonProfile({{-1, 0}, {1, 0}, {1, 1}, {-1, 1}});
    EXPECT_THROW(hbkRevolvedProfileSolid(square, {}, {0, 0, 1}), misc::hbException) << "reaches below radius 0";
    EXPECT_THROW(hbkExtrudedProfileSolid(square, {}, {1, 0, 0}, {1, 1, 0}, 0, 1), misc::hbException)
        << "directions not perpendicular";
    EXPECT_THROW(hbkExtrudedProfileSolid(square, {}, {1, 0, 0}, {0, 1, 0}, 1, 1), misc::hbException) << "no depth";
    EXPECT_THROW(hbkCylinderSolid({}, {0, 0, 0}, 1, 1), misc::hbException) << "zero axis";
    EXPECT_THROW(hbkBoxSolid({0, 0, 0}, {1, 1, 0}), misc::hbException) << "flat box";
}
