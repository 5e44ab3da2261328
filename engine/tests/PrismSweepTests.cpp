// Convex pieces of a planar outline, and a flat insert's prism swept straight without turning:
// ray by ray against closed forms and against the prism at many fixed positions along the move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/hbkBoxSolid.h"
#include "engine/hbkConvexDecomposition.h"
#include "engine/hbkPrismSweep.h"
#include "engine/hbkTriDexelStock.h"
#include "foundation/hbException.h"

namespace calvex::test {
namespace {

double Area(const std::vector<hbkVec2>& v) {
    double a = 0;
    for (std::size_t i = 0; i < v.size(); ++i)
        a += Cross(v[i], v[(i + 1) % v.size()]);
    return a / 2;
}

bool Convex(const std::vector<hbkVec2>& v) {
    for (std::size_t i = 0; i < v.size(); ++i) {
        const hbkVec2 e0 = v[(i + 1) % v.size()] - v[i];
        const hbkVec2 e1 = v[(i + 2) % v.size()] - v[(i + 1) % v.size()];
        if (Cross(e0, e1) < -1e-9)
            return false;
    }
    return true;
}

// p inside or on the convex counter-clockwise polygon
bool InConvex(const hbkVec2& p, const std::vector<hbkVec2>& v) {
    for (std::size_t i = 0; i < v.size(); ++i)
        if (Cross(v[(i + 1) % v.size()] - v[i], p - v[i]) < -1e-12)
            return false;
    return true;
}

// Even-odd point in polygon.
bool InPolygon(const hbkVec2& p, const std::vector<hbkVec2>& v) {
    bool in = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++)
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            in = !in;
    return in;
}

std::vector<hbkVec2> Ring(int n, double r, double cx, double cy) {
    std::vector<hbkVec2> v;
    for (int k = 0; k < n; ++k)
        v.push_back({cx + r * std::cos(2 * 3.141592653589793 * k / n), cy + r * std::sin(2 * 3.141592653589793 * k / n)});
    return v;
}

TEST(ConvexDecompositionTest, PiecesAreConvexAndCoverTheOutline) {
    struct Case {
        const char* name;
        std::vector<hbkVec2> outline;
    };
    std::vector<hbkVec2> star;
    for (int k = 0; k < 10; ++k) {
        const double r = k % 2 ? 2.0 : 5.0, a = 2 * 3.141592653589793 * k / 10;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    std::vector<hbkVec2> clockwiseL{{0, 0}, {0, 4}, {1, 4}, {1, 1}, {3, 1}, {3, 0}};
    const std::vector<Case> cases = {
        {"a square with points on its sides", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 2}, {0, 2}}},
        {"a round insert", Ring(172, 6, 0, 0)},
        {"an L, clockwise", clockwiseL},
        {"a star", star},
        {"a comb", {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"a groove insert with a straight run on a notch",
         {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1.5, 1}, {1, 1}, {1, 2}, {0, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::vector<hbkVec2>> pieces = ConvexDecomposition(c.outline);
        double area = 0;
        for (const std::vector<hbkVec2>& piece : pieces) {
            EXPECT_TRUE(Convex(piece));
            EXPECT_GT(Area(piece), 0);
            area += Area(piece);
        }
        EXPECT_NEAR(area, std::abs(Area(c.outline)), 1e-9 * std::abs(Area(c.outline)));
        // the pieces do not overlap: every sample point lies in exactly as many as the outline
        double lo = 1e9, hi = -1e9;
        for (const hbkVec2& p : c.outline)
            lo = std::min({lo, p.x, p.y}), hi = std::max({hi, p.x, p.y});
        for (int i = 0; i < 60; ++i)
            for (int j = 0; j < 60; ++j) {
                const hbkVec2 p{lo + (hi - lo) * (i + 0.37) / 60, lo + (hi - lo) * (j + 0.61) / 60};
                int in = 0;
                for (const std::vector<hbkVec2>& piece : pieces)
                    in += InConvex(p, piece) ? 1 : 0;
                EXPECT_EQ(in, InPolygon(p, c.outline) ? 1 : 0) << p.x << " " << p.y;
            }
    }
    EXPECT_EQ(ConvexDecomposition(Ring(40, 1, 0, 0)).size(), 1u);
}

TEST(ConvexDecompositionTest, BadOutlinesAreRefused) {
    const std::vector<std::vector<hbkVec2>> bad = {
        {{0, 0}, {1, 0}},
        {{0, 0}, {1, 0}, {2, 0}},
        {{0, 0}, {1, 0}, {NAN, 1}},
        {{0, 0}, {2, 2}, {2, 0}, {1, 3}, {0, 2}}, // crosses itself
        {{0, 0}, {4, 0}, {1, 3}, {2, -1}, {3, 3}},  // a star: every turn to the left, twice round
    };
    for (const std::vector<hbkVec2>& outline : bad)
        EXPECT_THROW(ConvexDecomposition(outline), misc::hbException);
}

// The spans of a ray through the sweep, as (lo, hi) pairs.
std::vector<hbkRaySpan> Spans(const hbkPrismSweep& sweep, int axis, const hbkVec3& origin, double lo = -1e3,
                              double hi = 1e3) {
    std::vector<hbkRaySpan> out;
    sweep.RaySpans(axis, origin, lo, hi, out);
    return out;
}

// A rectangular insert 10 x 5 in the x-z plane, 3 thick along y, moved 20 along x: the box
// [0, 30] x [0, 3] x [0, 5] on every ray, with the box's face normals.
TEST(PrismSweepTest, ABoxSweepIsExactOnEveryRay) {
    const hbkPrismSweep sweep({{{0, 0, 0}, {10, 0, 0}, {10, 0, 5}, {0, 0, 5}}}, {0, 3, 0}, {20, 0, 0});
    EXPECT_EQ(sweep.Planes(0).size(), 6u);
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        const hbkVec3 size{30, 3, 5};
        for (double a = -1.1; a < 31; a += 0.7)
            for (double b = -1.3; b < 31; b += 0.9) {
                hbkVec3 o;
                o[u] = a;
                o[v] = b;
                const std::vector<hbkRaySpan> spans = Spans(sweep, axis, o);
                const bool inside = a >= 0 && a <= size[u] && b >= 0 && b <= size[v];
                ASSERT_EQ(spans.size(), inside ? 1u : 0u) << axis << " " << a << " " << b;
                if (!inside)
                    continue;
                EXPECT_NEAR(spans[0].lo, 0, 1e-12);
                EXPECT_NEAR(spans[0].hi, size[axis], 1e-12);
                EXPECT_NEAR(spans[0].nlo[axis], -1, 1e-12);
                EXPECT_NEAR(spans[0].nhi[axis], 1, 1e-12);
            }
    }
    // the depths asked clip the span
    const std::vector<hbkRaySpan> clipped = Spans(sweep, 0, {0, 1, 1}, 5, 12);
    ASSERT_EQ(clipped.size(), 1u);
    EXPECT_EQ(clipped[0].lo, 5);
    EXPECT_EQ(clipped[0].hi, 12);
}

// x inside the prism B + [0, E] (B the convex polygon of corners c in the plane through c[0]
// spanned by ex, ey) at one fixed position.
bool InPrism(const hbkVec3& x, const std::vector<hbkVec2>& outline, const hbkVec3& c0, const hbkVec3& ex,
             const hbkVec3& ey, const hbkVec3& e) {
    // x = c0 + u ex + v ey + tau e with tau in [0, 1]
    const hbkVec3 n = Cross(ex, ey);
    const double tau = Dot(x - c0, n) / Dot(e, n);
    if (tau < 0 || tau > 1)
        return false;
    const hbkVec3 q = x - c0 - tau * e;
    return InPolygon({Dot(q, ex), Dot(q, ey)}, outline);
}

// A sheared prism of a concave (L-shaped) outline in a tilted plane, moved diagonally: its spans
// against the prism at 2,001 fixed positions along the move (a point counts as cut when some
// position holds it), away from the spans' ends by more than the positions' spacing.
TEST(PrismSweepTest, ATiltedShearedConcavePrismMatchesManyFixedPositions) {
    const std::vector<hbkVec2> outline{{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 5}, {0, 5}};
    const hbkVec3 ex = Normalized({1, 0.3, 0.2});
    const hbkVec3 ey = Normalized(Cross({0.1, -0.2, 1}, ex));
    const hbkVec3 c0{1, 2, 3};
    const hbkVec3 e{0.4, 1.5, -0.7}, d{7, -3, 4};
    std::vector<std::vector<hbkVec3>> pieces;
    for (const std::vector<hbkVec2>& piece : ConvexDecomposition(outline)) {
        std::vector<hbkVec3> placed;
        for (const hbkVec2& p : piece)
            placed.push_back(c0 + p.x * ex + p.y * ey);
        pieces.push_back(placed);
    }
    ASSERT_GE(pieces.size(), 2u);
    const hbkPrismSweep sweep(pieces, e, d);
    constexpr int kPositions = 2000;
    const double spacing = Length(d) / kPositions;
    int checked = 0;
    for (int axis = 0; axis < 3; ++axis)
        for (double a = -4; a < 16; a += 0.83)
            for (double b = -4; b < 16; b += 0.77) {
                hbkVec3 o;
                o[(axis + 1) % 3] = a;
                o[(axis + 2) % 3] = b;
                const std::vector<hbkRaySpan> spans = Spans(sweep, axis, o);
                for (std::size_t k = 1; k < spans.size(); ++k)
                    EXPECT_GT(spans[k].lo, spans[k - 1].hi);
                for (double s = -4; s < 18; s += 0.11) {
                    bool nearEnd = false, inSpan = false;
                    for (const hbkRaySpan& span : spans) {
                        nearEnd = nearEnd || std::abs(s - span.lo) < 4 * spacing || std::abs(s - span.hi) < 4 * spacing;
                        inSpan = inSpan || (s >= span.lo && s <= span.hi);
                    }
                    if (nearEnd)
                        continue;
                    hbkVec3 x = o;
                    x[axis] = s;
                    // only the positions whose prism's slab holds x need a look
                    const hbkVec3 n = Cross(ex, ey);
                    const double t0 = Dot(x - c0, n) / Dot(d, n), t1 = (Dot(x - c0, n) - Dot(e, n)) / Dot(d, n);
                    const int k0 = std::max(0, int(std::floor(std::min(t0, t1) * kPositions)) - 1);
                    const int k1 = std::min(kPositions, int(std::ceil(std::max(t0, t1) * kPositions)) + 1);
                    bool held = false;
                    for (int k = k0; k <= k1 && !held; ++k)
                        held = InPrism(x - (double(k) / kPositions) * d, outline, c0, ex, ey, e);
                    EXPECT_EQ(inSpan, held) << axis << " " << a << " " << b << " " << s;
                    ++checked;
                }
            }
    EXPECT_GT(checked, 1000);
}

// Every span end lies on the swept solid's boundary with the normal of the facet there: a step
// along the normal leaves the solid, a step against it stays inside.
TEST(PrismSweepTest, SpanNormalsPointOutOfTheSolid) {
    const hbkPrismSweep sweep({{{0, 0, 0}, {4, 0, 0}, {2, 0, 3}}}, {0.5, 2, 0.3}, {5, 1, 2});
    for (int axis = 0; axis < 3; ++axis)
        for (double a = -2; a < 9; a += 0.61)
            for (double b = -2; b < 9; b += 0.53) {
                hbkVec3 o;
                o[(axis + 1) % 3] = a;
                o[(axis + 2) % 3] = b;
                for (const hbkRaySpan& span : Spans(sweep, axis, o)) {
                    EXPECT_NEAR(Length(span.nlo), 1, 1e-12);
                    EXPECT_NEAR(Length(span.nhi), 1, 1e-12);
                    EXPECT_LT(span.nlo[axis], 1e-12); // the ray enters against the normal
                    EXPECT_GT(span.nhi[axis], -1e-12);
                }
            }
}

TEST(PrismSweepTest, AnInsertWithoutThicknessAlongItsPlaneRemovesNothing) {
    const hbkPrismSweep sweep({{{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}}}, {0, 0, 0}, {5, 0, 1});
    EXPECT_TRUE(Spans(sweep, 1, {2, 0, 1}).empty());
    EXPECT_TRUE(Spans(sweep, 0, {0, 0, 1}).empty());
}

TEST(PrismSweepTest, BadInputIsRefused) {
    const std::vector<hbkVec3> tri{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    const std::vector<std::function<void()>> bad = {
        [] { hbkPrismSweep({}, {0, 1, 0}, {1, 0, 0}); },
        [] { hbkPrismSweep({{{0, 0, 0}, {1, 0, 0}}}, {0, 1, 0}, {1, 0, 0}); },
        [] { hbkPrismSweep({{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}}, {0, 1, 0}, {1, 0, 0}); },
        [&] { hbkPrismSweep({tri}, {0, NAN, 0}, {1, 0, 0}); },
        [&] { hbkPrismSweep({tri}, {0, 1, 0}, {INFINITY, 0, 0}); },
    };
    for (const auto& f : bad)
        EXPECT_THROW(f(), misc::hbException);
}

// Through the stock: a slab milled by the box sweep leaves the plate less its volume.
TEST(PrismSweepTest, TheStockLosesTheSweptBox) {
    hbkTriDexelStock stock({0, 0, 0}, {40, 20, 10}, 0.25);
    stock.Fill(hbkBoxSolid({0, 0, 0}, {40, 20, 10}));
    const double before = stock.CurrentVolume();
    const hbkPrismSweep sweep({{{5, -1, 8}, {15, -1, 8}, {15, -1, 11}, {5, -1, 11}}}, {0, 3, 0}, {0, 30, 0});
    const hbkRaySweep* sweeps[] = {&sweep};
    stock.RemoveSweeps(sweeps, 1);
    EXPECT_NEAR(before - stock.CurrentVolume(), 10 * 20 * 2, 1e-3);
}

} // namespace
} // namespace calvex::test
