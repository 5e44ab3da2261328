// Signed distances to target surfaces: a closed box against the exact distance to a box,
// around its edges and corners (where a face normal alone gives the wrong sign), as a triangle
// soup, against brute force on a tessellated sphere and on random meshes from a few triangles
// to enough for the tree to be built on several threads (with triangles without area, slivers
// and repeated triangles; also far from the origin, with points just off the triangles), on
// smooth surfaces turned out of the axes (points on and just off them), an
// open surface with and without its borders pulled down, and refused input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/hbkPointTriangleDistance.h"
#include "engine/hbkTargetDistance.h"
#include "foundation/hbException.h"

namespace calvex {
namespace {

struct Soup {
    std::vector<hbkVec3> vertices;
    std::vector<uint32_t> indices;
    std::vector<int32_t> parts;
    void Add(const hbkVec3& a, const hbkVec3& b, const hbkVec3& c, int32_t part = 0) {
        const uint32_t i = uint32_t(vertices.size());
        vertices.insert(vertices.end(), {a, b, c});
        indices.insert(indices.end(), {i, i + 1, i + 2});
        parts.push_back(part);
    }
    // two triangles of the quadrilateral a b c d (counter-clockwise from outside)
    void Quad(const hbkVec3& a, const hbkVec3& b, const hbkVec3& c, const hbkVec3& d, int32_t part = 0) {
        Add(a, b, c, part);
        Add(a, c, d, part);
    }
};

// The box lo..hi as a triangle soup, faces outwards.
Soup Box(const hbkVec3& lo, const hbkVec3& hi, int32_t part = 0) {
    Soup s;
    const auto P = [&](int x, int y, int z) { return hbkVec3{x ? hi.x : lo.x, y ? hi.y : lo.y, z ? hi.z : lo.z}; };
    s.Quad(P(0, 0, 0), P(0, 1, 0), P(1, 1, 0), P(1, 0, 0), part);  // bottom
    s.Quad(P(0, 0, 1), P(1, 0, 1), P(1, 1, 1), P(0, 1, 1), part);  // top
    s.Quad(P(0, 0, 0), P(1, 0, 0), P(1, 0, 1), P(0, 0, 1), part);  // y = lo
    s.Quad(P(0, 1, 0), P(0, 1, 1), P(1, 1, 1), P(1, 1, 0), part);  // y = hi
    s.Quad(P(0, 0, 0), P(0, 0, 1), P(0, 1, 1), P(0, 1, 0), part);  // x = lo
    s.Quad(P(1, 0, 0), P(1, 1, 0), P(1, 1, 1), P(1, 0, 1), part);  // x = hi
    return s;
}

// The exact signed distance to the box lo..hi.
double BoxDistance(const hbkVec3& p, const hbkVec3& lo, const hbkVec3& hi) {
    double outside = 0, inside = -HUGE_VAL;
    for (int k = 0; k < 3; ++k) {
        const double d = std::max(lo[k] - p[k], p[k] - hi[k]);
        outside += d > 0 ? d * d : 0;
        inside = std::max(inside, d);
    }
    return outside > 0 ? std::sqrt(outside) : inside;
}

double SegmentDistance(const hbkVec3& p, const hbkVec3& a, const hbkVec3& b) {
    const double t = std::clamp(Dot(p - a, b - a) / Dot(b - a, b - a), 0.0, 1.0);
    return Length(p - (a + t * (b - a)));
}

// The distance to a triangle written another way: the plane where the foot lies inside, else
// the nearest of the three sides.
double TriangleDistance(const hbkVec3& p, const hbkVec3& a, const hbkVec3& b, const hbkVec3& c) {
    const hbkVec3 n = Normalized(Cross(b - a, c - a));
    const hbkVec3 foot = p - Dot(p - a, n) * n;
    const bool inside = Dot(Cross(b - a, foot - a), n) >= 0 && Dot(Cross(c - b, foot - b), n) >= 0 &&
                        Dot(Cross(a - c, foot - c), n) >= 0;
    if (inside)
        return std::fabs(Dot(p - a, n));
    return std::min({SegmentDistance(p, a, b), SegmentDistance(p, b, c), SegmentDistance(p, c, a)});
}

hbkTargetDistance Make(Soup s, int threads = 1) {
    return hbkTargetDistance(std::move(s.vertices), std::move(s.indices), std::move(s.parts), threads);
}

TEST(TargetDistance, BoxAgainstTheExactDistanceNearEdgesAndCorners) {
    const hbkVec3 lo{0, 0, 0}, hi{10, 6, 4};
    const hbkTargetDistance target = Make(Box(lo, hi));
    // points on a grid around the box, many of them just off its edges and corners
    std::mt19937 random(7);
    std::uniform_real_distribution<double> off(-0.05, 0.05);
    const double coords[3][6] = {{-1, 0, 0.01, 5, 9.99, 10}, {-1, 0, 0.01, 3, 5.99, 6}, {-1, 0, 0.01, 2, 3.99, 4}};
    int tested = 0;
    for (double x : coords[0])
        for (double y : coords[1])
            for (double z : coords[2])
                for (int r = 0; r < 4; ++r) {
                    const hbkVec3 p{x + off(random), y + off(random), z + off(random)};
                    const double exact = BoxDistance(p, lo, hi);
                    const hbkTargetDistance::Nearest nearest = target.Query(p);
                    ASSERT_NEAR(nearest.distance, exact, 1e-12) << p.x << " " << p.y << " " << p.z;
                    ++tested;
                }
    EXPECT_EQ(tested, 6 * 6 * 6 * 4);
    // exactly beside a corner and an edge, on the diagonal, where the nearest point is the vertex
    EXPECT_NEAR(target.Query({10.001, 6.001, 4.001}).distance, std::sqrt(3e-6), 1e-12);
    EXPECT_NEAR(target.Query({-0.001, -0.001, 2}).distance, std::sqrt(2e-6), 1e-12);
    EXPECT_NEAR(target.Query({0.001, 0.001, 0.001}).distance, -0.001, 1e-12);
}

TEST(TargetDistance, HintsAndPartsDoNotChangeTheAnswer) {
    Soup s = Box({0, 0, 0}, {4, 4, 4}, 0);
    const Soup second = Box({6, 0, 0}, {9, 4, 4}, 1);
    for (std::size_t t = 0; t < second.parts.size(); ++t)
        s.Add(second.vertices[3 * t], second.vertices[3 * t + 1], second.vertices[3 * t + 2], 1);
    const hbkTargetDistance target = Make(s);
    uint32_t hint = hbkTargetDistance::kNoHint;
    for (double x = -1; x <= 10; x += 0.37) {
        const hbkVec3 p{x, 2, 5};
        const hbkTargetDistance::Nearest hinted = target.Query(p, hint), plain = target.Query(p);
        EXPECT_EQ(hinted.distance, plain.distance);
        EXPECT_EQ(plain.part, x < 5 ? 0 : 1) << x;
        hint = hinted.triangle;
    }
    EXPECT_EQ(target.TriangleCount(), 24u);
}

TEST(TargetDistance, SphereAgainstBruteForce) {
    // a tessellated sphere of radius 5 against the nearest of all its triangles
    Soup s;
    const int n = 24;
    const auto P = [&](int i, int j) {
        const double theta = M_PI * i / n, phi = 2 * M_PI * j / n;
        return hbkVec3{5 * std::sin(theta) * std::cos(phi), 5 * std::sin(theta) * std::sin(phi), 5 * std::cos(theta)};
    };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            if (i > 0)
                s.Add(P(i, j), P(i + 1, j), P(i, j + 1));
            if (i + 1 < n)
                s.Add(P(i, j + 1), P(i + 1, j), P(i + 1, j + 1));
        }
    const Soup copy = s;
    const hbkTargetDistance target = Make(s);
    std::mt19937 random(3);
    std::uniform_real_distribution<double> coordinate(-7, 7);
    for (int q = 0; q < 500; ++q) {
        const hbkVec3 p{coordinate(random), coordinate(random), coordinate(random)};
        double best = HUGE_VAL;
        for (std::size_t t = 0; t < copy.parts.size(); ++t)
            best = std::min(best, TriangleDistance(p, copy.vertices[3 * t], copy.vertices[3 * t + 1],
                                                   copy.vertices[3 * t + 2]));
        const hbkTargetDistance::Nearest nearest = target.Query(p);
        EXPECT_NEAR(std::fabs(nearest.distance), best, 1e-12);
        if (std::fabs(Length(p) - 5) > 0.1) {
            EXPECT_EQ(nearest.distance < 0, Length(p) < 5) << Length(p);
        }
    }
}

TEST(TargetDistance, RandomMeshesAgainstBruteForceOnAnyThreadCount) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto point = [&](double size) { return hbkVec3{size * unit(random), size * unit(random), size * unit(random)}; };
    // small triangles scattered in a cube, and among them triangles without area (two corners
    // at one place, three on a line), slivers and triangles given twice; a few triangles (a
    // tree of one node), many (built on several threads), and far from the origin, where the
    // float boxes of the tree are coarse next to the distances of points just off a triangle
    struct Case {
        std::size_t count;
        hbkVec3 origin;
    };
    for (const Case& mesh : {Case{4, {}}, Case{7, {}}, Case{30, {}}, Case{40000, {}}, Case{5000, {1e5, -3e4, 7e3}}}) {
        Soup s;
        for (std::size_t t = 0; t < mesh.count; ++t) {
            const hbkVec3 a = mesh.origin + point(20), b = a + point(0.6) - hbkVec3{0.3, 0.3, 0.3},
                          c = a + point(0.6) - hbkVec3{0.3, 0.3, 0.3};
            switch (t % 10) {
            case 0:
                s.Add(a, a, c, int32_t(t % 3));
                break;
            case 1:
                s.Add(a, b, a + 2.0 * (b - a), int32_t(t % 3));
                break;
            case 2:
                s.Add(a, b, a + 0.5 * (b - a) + hbkVec3{1e-9, 0, 0}, int32_t(t % 3));
                break;
            case 3:
                s.Add(a, b, c, int32_t(t % 3));
                s.Add(a, b, c, int32_t(t % 3));
                break;
            default:
                s.Add(a, b, c, int32_t(t % 3));
            }
        }
        const Soup copy = s;
        const hbkTargetDistance one = Make(s, 1), many = Make(s, 8);
        ASSERT_EQ(one.TriangleCount(), many.TriangleCount());
        uint32_t hint = hbkTargetDistance::kNoHint;
        for (int q = 0; q < 400; ++q) {
            // anywhere around the triangles, or a hair's breadth off one of them: off a point
            // inside it, or just beyond its box off the corner lowest along an axis
            hbkVec3 p = mesh.origin + point(22) - hbkVec3{1, 1, 1};
            if (q % 2) {
                const std::size_t t = 3 * (random() % copy.parts.size());
                const double u = unit(random), v = (1 - u) * unit(random);
                const hbkVec3 &a = copy.vertices[t], &b = copy.vertices[t + 1], &c = copy.vertices[t + 2];
                p = a + u * (b - a) + v * (c - a) + 1e-6 * (point(2) - hbkVec3{1, 1, 1});
                if (q % 4 == 3) {
                    const int k = q % 3;
                    p = a[k] <= b[k] && a[k] <= c[k] ? a : b[k] <= c[k] ? b : c;
                    p[k] -= 1e-6;
                }
            }
            double best = HUGE_VAL;
            for (std::size_t t = 0; t < copy.parts.size(); ++t) {
                const hbkVec3 &a = copy.vertices[3 * t], &b = copy.vertices[3 * t + 1], &c = copy.vertices[3 * t + 2];
                if (Length(Cross(b - a, c - a)) > 0)
                    best = std::min(best, PointTriangleDistanceSquared(p, a, b, c));
            }
            const hbkTargetDistance::Nearest nearest = one.Query(p), other = many.Query(p),
                                             hinted = many.Query(p, hint);
            EXPECT_NEAR(std::fabs(nearest.distance), std::sqrt(best), 1e-9) << mesh.count << " " << q;
            EXPECT_NEAR(Length(p - nearest.point), std::fabs(nearest.distance), 1e-9);
            // the same tree on any thread count: the same answer
            EXPECT_EQ(nearest.distance, other.distance);
            EXPECT_EQ(nearest.triangle, other.triangle);
            EXPECT_EQ(nearest.part, other.part);
            // a hint changes nothing (but which of two triangles given twice is named)
            EXPECT_EQ(nearest.distance, hinted.distance);
            EXPECT_EQ(nearest.part, hinted.part);
            hint = uint32_t(random() % one.TriangleCount());
        }
    }
}

TEST(TargetDistance, SmoothSurfacesAgainstBruteForce) {
    // Height fields turned and moved away from the origin, so that the tree's nodes measure their
    // children's boxes along the surface's normal (thin boxes, points a hair's breadth off
    // them): a flat plane, a gentle wave, a steep one; near the origin and far from it.
    struct Case {
        double amplitude, frequency;
        hbkVec3 origin;
    };
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(0, 1);
    for (const Case& surface : {Case{0, 0, {}}, Case{0.5, 0.7, {}}, Case{3, 1.3, {}}, Case{0.5, 0.7, {2e4, -7e4, 3e3}},
                                Case{0, 0, {-5e3, 4e3, 1e4}}}) {
        // a turn about the axis (1, 2, 3) by one radian
        const hbkVec3 axis = Normalized(hbkVec3{1, 2, 3});
        const auto turn = [&](const hbkVec3& v) {
            const double c = std::cos(1.0), s = std::sin(1.0);
            return c * v + s * Cross(axis, v) + (1 - c) * Dot(axis, v) * axis;
        };
        Soup soup;
        const int n = 40;
        const auto P = [&](int i, int j) {
            const double x = 0.25 * i, y = 0.25 * j;
            return surface.origin + turn({x, y, surface.amplitude * std::sin(surface.frequency * x) *
                                                    std::cos(surface.frequency * y)});
        };
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                soup.Quad(P(i, j), P(i + 1, j), P(i + 1, j + 1), P(i, j + 1));
        const Soup copy = soup;
        const hbkTargetDistance one = Make(soup, 1), many = Make(soup, 8);
        uint32_t hint = hbkTargetDistance::kNoHint;
        for (int q = 0; q < 600; ++q) {
            // anywhere within a few units of the surface, or a hair's breadth off a triangle
            const std::size_t t = 3 * (random() % copy.parts.size());
            const double u = unit(random), v = (1 - u) * unit(random);
            const hbkVec3 &a = copy.vertices[t], &b = copy.vertices[t + 1], &c = copy.vertices[t + 2];
            const hbkVec3 off{unit(random) - 0.5, unit(random) - 0.5, unit(random) - 0.5};
            const hbkVec3 p = a + u * (b - a) + v * (c - a) + (q % 3 == 0 ? 8.0 : q % 3 == 1 ? 1e-6 : 0.0) * off;
            double best = HUGE_VAL;
            for (std::size_t k = 0; k < copy.parts.size(); ++k)
                best = std::min(best, PointTriangleDistanceSquared(p, copy.vertices[3 * k], copy.vertices[3 * k + 1],
                                                                   copy.vertices[3 * k + 2]));
            const hbkTargetDistance::Nearest nearest = one.Query(p), other = many.Query(p),
                                             hinted = many.Query(p, hint);
            EXPECT_NEAR(std::fabs(nearest.distance), std::sqrt(best), 1e-9) << surface.amplitude << " " << q;
            EXPECT_EQ(nearest.distance, other.distance);
            EXPECT_NEAR(nearest.distance, hinted.distance, 1e-12);
            hint = nearest.triangle;
        }
    }
}

TEST(TargetDistance, OpenSurfacePulledDown) {
    // the top face of a part, 0..10 x 0..10 at z = 5, open at its borders
    Soup s;
    s.Quad({0, 0, 5}, {10, 0, 5}, {10, 10, 5}, {0, 10, 5});
    const hbkTargetDistance open = Make(s);
    // beside the border below the face: the border's face says "behind", although the point
    // lies outside the part the face stands for
    EXPECT_LT(open.Query({11, 5, 3}).distance, 0);
    hbkTargetDistance::PullDownOpenBorders(s.vertices, s.indices, s.parts, -1);
    EXPECT_EQ(s.parts.size(), 2u + 4 * 2);
    const hbkTargetDistance pulled = Make(s);
    EXPECT_NEAR(pulled.Query({11, 5, 3}).distance, 1, 1e-12);
    EXPECT_NEAR(pulled.Query({5, 5, 3}).distance, -2, 1e-12);
    EXPECT_NEAR(pulled.Query({5, 5, 6}).distance, 1, 1e-12);
    EXPECT_NEAR(pulled.Query({10.5, 5, 5.5}).distance, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(pulled.Query({9.9, 5, 4.5}).distance, -0.1, 1e-12);
    // the walls reach the floor
    EXPECT_DOUBLE_EQ(pulled.BoxMin().z, -1);
}

TEST(TargetDistance, RefusedInput) {
    Soup s = Box({0, 0, 0}, {1, 1, 1});
    Soup badIndex = s;
    badIndex.indices[4] = 99;
    EXPECT_THROW(Make(badIndex), misc::hbException);
    Soup badParts = s;
    badParts.parts.pop_back();
    EXPECT_THROW(Make(badParts), misc::hbException);
    Soup notFinite = s;
    notFinite.vertices[2].y = NAN;
    EXPECT_THROW(Make(notFinite), misc::hbException);
    Soup flat;
    flat.Add({0, 0, 0}, {1, 0, 0}, {2, 0, 0});
    EXPECT_THROW(Make(flat), misc::hbException);
}

} // namespace
} // namespace calvex
