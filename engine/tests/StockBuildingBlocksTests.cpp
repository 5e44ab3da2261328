// The building blocks under the stock: normal codes, packed tiles, per-ray set operations,
// polynomial roots, and the stock's own checks of its arguments.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "StockTestSupport.h"
#include "engine/hbkBoxSolid.h"
#include "engine/hbkDexelTile.h"
#include "engine/hbkNormalCode.h"
#include "engine/hbkPolynomialRoots.h"
#include "engine/hbkRaySpan.h"
#include "foundation/hbException.h"

using namespace calvex;
using namespace calvex::test;

// Normalising three independent Gaussian components spreads the directions evenly over the sphere,
// and the fixed seed makes a failure repeatable. Only the worst angle of the 100,000 round trips
// is checked, so one bad region of the code is enough to fail.
TEST(NormalCode, DecodesWithinATenthOfADegree) {
    std::mt19937 rng(5);
    std::normal_distribution<double> n(0, 1);
    double worst = 0;
    for (int i = 0; i < 100000; ++i) {
        const hbkVec3 v = Normalized(hbkVec3{n(rng), n(rng), n(rng)});
        worst = std::max(worst, AngleDegrees(v, DecodeNormal(EncodeNormal(v))));
    }
    EXPECT_LT(worst, 0.1);
    // The six axis directions must decode exactly, not just within the tenth of a degree allowed
    // above. The components left unset in v are expected to be zero.
    for (int axis = 0; axis < 3; ++axis) {
        for (bool positive : {false, true}) {
            hbkVec3 v;
            v[axis] = positive ? 1 : -1;
            const hbkVec3 d = DecodeNormal(AxisNormalCode(axis, positive));
            EXPECT_EQ(d.x, v.x);
            EXPECT_EQ(d.y, v.y);
            EXPECT_EQ(d.z, v.z);
        }
    }
    // A code must fit in 24 bits. The tile tests below mask their random codes to the same range.
    EXPECT_LT(EncodeNormal(hbkVec3{0, -1, 0}), 1u << 24);
}

// Writes random segments, reads them back whole and by single ray, and compares exactly. Floats
// and codes are stored, not recomputed, so no tolerance is allowed.
TEST(DexelTile, PacksAndUnpacksEverySegment) {
    std::mt19937 rng(9);
    for (uint32_t longest : {3u, 300u}) { // one-byte and two-byte counts
        std::vector<hbkDexelSegment> segs;
        uint32_t counts[kTileRays];
        for (int r = 0; r < kTileRays; ++r) {
            // The other rays get 0 to 2 segments, so empty rays lie between filled ones. Ray 17
            // alone decides the width of the counts: 300 does not fit in a byte.
            counts[r] = r == 17 ? longest : rng() % 3;
            float depth = 0;
            for (uint32_t s = 0; s < counts[r]; ++s) {
                hbkDexelSegment g;
                // Segments run 0.5 to 1, 2.5 to 3 and so on: ascending, disjoint, and each 0.5
                // long, which the total length below relies on.
                g.lo = depth + 0.5f;
                g.hi = depth + 1.0f;
                g.nlo = rng() & 0xFFFFFFu;
                g.nhi = rng() & 0xFFFFFFu;
                depth += 2.0f;
                segs.push_back(g);
            }
        }
        hbkDexelTile tile;
        tile.Write(segs.data(), counts);
        EXPECT_EQ(tile.SegmentCount(), segs.size());
        std::vector<hbkDexelSegment> back;
        uint32_t backCounts[kTileRays];
        tile.Read(back, backCounts);
        // Fatal on a mismatch, because the loop below indexes back by the size of segs.
        ASSERT_EQ(back.size(), segs.size());
        for (std::size_t s = 0; s < segs.size(); ++s) {
            EXPECT_EQ(back[s].lo, segs[s].lo);
            EXPECT_EQ(back[s].hi, segs[s].hi);
            EXPECT_EQ(back[s].nlo, segs[s].nlo);
            EXPECT_EQ(back[s].nhi, segs[s].nhi);
        }
        for (int r = 0; r < kTileRays; ++r) {
            EXPECT_EQ(backCounts[r], counts[r]);
        }
        std::vector<hbkDexelSegment> ray;
        // Reading one ray has to skip the segments of the 17 rays before it, so a wrong count
        // width or offset shows here.
        tile.ReadRay(17, ray);
        EXPECT_EQ(ray.size(), longest);
        EXPECT_NEAR(tile.TotalLength(), 0.5 * segs.size(), 1e-9);
        // A segment takes 14 bytes: two 4-byte depths and two 24-bit codes. Each ray adds one
        // count byte, or two as soon as any ray of the tile holds more than 255 segments. A tile
        // written once has no slack, hence the exact equality.
        EXPECT_EQ(tile.MemoryBytes(), sizeof(hbkDexelTile) + 14 * segs.size() + kTileRays * (longest > 255 ? 2 : 1));
    }
}

// A tile rewritten in turn with contents of other sizes (the allocation written over in place
// or made anew) reads back each content exactly and holds at most twice the bytes it needs.
TEST(DexelTile, RewritesOfOtherSizesReadBackExactly) {
    struct Content {
        const char* name;
        uint32_t perRay;  // segments of every ray
        uint32_t longest; // of ray 40
    };
    // in turn: the first content, as many, fewer (in place), far fewer (made anew), more,
    // wider counts, back to one byte per count, empty, and again
    const Content contents[] = {{"first", 2, 2},        {"same", 2, 2},   {"fewer", 1, 2},
                                {"far fewer", 0, 1},    {"more", 3, 5},   {"wider counts", 1, 300},
                                {"one-byte counts", 1, 3}, {"empty", 0, 0}, {"again", 2, 4}};
    std::mt19937 rng(21);
    // One tile serves all the contents, so each Write meets the allocation left by the one before.
    // Reordering the table changes which rewrites are tried.
    hbkDexelTile tile;
    for (const Content& c : contents) {
        SCOPED_TRACE(c.name);
        std::vector<hbkDexelSegment> segs;
        uint32_t counts[kTileRays];
        for (int r = 0; r < kTileRays; ++r) {
            counts[r] = r == 40 ? c.longest : c.perRay;
            for (uint32_t n = 0; n < counts[r]; ++n) {
                // The start varies by at most 0.99 within its 2 mm step, so segment n ends by 2n +
                // 1.99, before the next can start at 2n + 2.
                const float lo = static_cast<float>(2 * n) + static_cast<float>(rng() % 100) * 0.01f;
                segs.push_back({lo, lo + 1.0f, static_cast<uint32_t>(rng() & 0xFFFFFFu), static_cast<uint32_t>(rng() & 0xFFFFFFu)});
            }
        }
        tile.Write(segs.data(), counts);
        ASSERT_EQ(tile.SegmentCount(), segs.size());
        std::vector<hbkDexelSegment> back;
        uint32_t backCounts[kTileRays];
        tile.Read(back, backCounts);
        ASSERT_EQ(back.size(), segs.size());
        for (std::size_t n = 0; n < segs.size(); ++n) {
            EXPECT_EQ(back[n].lo, segs[n].lo);
            EXPECT_EQ(back[n].hi, segs[n].hi);
            EXPECT_EQ(back[n].nlo, segs[n].nlo);
            EXPECT_EQ(back[n].nhi, segs[n].nhi);
        }
        for (int r = 0; r < kTileRays; ++r) {
            EXPECT_EQ(backCounts[r], counts[r]);
        }
        std::vector<hbkDexelSegment> ray;
        tile.ReadRay(40, ray);
        EXPECT_EQ(ray.size(), c.longest);
        // Summed in double and in segment order, since the comparison is exact and floating-point
        // sums depend on the order of adding.
        double length = 0;
        for (const hbkDexelSegment& g : segs) {
            length += static_cast<double>(g.hi) - static_cast<double>(g.lo);
        }
        EXPECT_EQ(tile.TotalLength(), length);
        // For an empty tile this is 0, so the two bounds below meet and the tile may hold nothing
        // beyond its own size.
        const std::size_t needed =
            segs.empty() ? 0 : 14 * segs.size() + kTileRays * static_cast<std::size_t>(c.longest > 255 ? 2 : 1);
        EXPECT_GE(tile.MemoryBytes(), sizeof(hbkDexelTile) + needed);
        // With R rays, "same" needs 29R bytes and "fewer" 15R + 14. Twice the latter is 30R + 28,
        // so the old allocation may stay. "far fewer" needs only R + 14, and twice that is less
        // than 29R, so it must be made anew.
        EXPECT_LE(tile.MemoryBytes(), sizeof(hbkDexelTile) + 2 * needed);
    }
}

namespace {

// Gives every segment the placeholder codes 1 and 2, as the interval cases compare depths only.
// Depths narrow to float here, so 5.00001 is kept only approximately.
std::vector<hbkDexelSegment> Segments(const Intervals& v) {
    std::vector<hbkDexelSegment> s;
    for (const Interval& i : v) {
        s.push_back({static_cast<float>(i.first), static_cast<float>(i.second), 1, 2});
    }
    return s;
}

Intervals Depths(const std::vector<hbkDexelSegment>& s) {
    Intervals v;
    for (const hbkDexelSegment& g : s) {
        v.push_back({g.lo, g.hi});
    }
    return v;
}

} // namespace

// Runs each case through SubtractSpan or UniteSpan and checks both the resulting depths and the
// returned flag, which tells whether the ray changed.
TEST(RaySpan, SubtractAndUniteFollowTheIntervalAlgebra) {
    struct Case {
        const char* name;
        Intervals material;
        Interval span;
        bool subtract;
        Intervals expected;
        bool changed;
    };
    // The hair cases turn on the tolerance of 1e-4 passed below. A remainder of 0.00001 is
    // dropped, and a span starting 0.00001 after a segment is joined to it. A hair gap away from
    // the span stays: uniting {1, 2} lies wholly inside {0, 5}, so nothing changes. Spans that
    // merely touch an end, such as {5, 7} in the gap between 5 and 7, also report no change.
    const Case cases[] = {
        {"cut inside splits", {{0, 10}}, {4, 6}, true, {{0, 4}, {6, 10}}, true},
        {"cut over the upper end", {{0, 10}}, {8, 12}, true, {{0, 8}}, true},
        {"cut over everything", {{0, 10}, {12, 14}}, {-1, 20}, true, {}, true},
        {"cut across a gap", {{0, 5}, {7, 10}}, {4, 8}, true, {{0, 4}, {8, 10}}, true},
        {"cut in a gap", {{0, 5}, {7, 10}}, {5, 7}, true, {{0, 5}, {7, 10}}, false},
        {"cut leaving a sliver drops it", {{0, 10}}, {0.00001, 10.5}, true, {}, true},
        {"cut touching the end", {{0, 10}}, {10, 12}, true, {{0, 10}}, false},
        {"unite bridging a gap", {{0, 5}, {7, 10}}, {4, 8}, false, {{0, 10}}, true},
        {"unite inside", {{0, 10}}, {2, 3}, false, {{0, 10}}, false},
        {"unite apart", {{0, 5}}, {7, 8}, false, {{0, 5}, {7, 8}}, true},
        {"unite closing a hair gap", {{0, 5}, {5.00001, 8}}, {1, 2}, false, {{0, 5}, {5.00001, 8}}, false},
        {"unite next to a hair gap", {{0, 5}}, {5.00001, 8}, false, {{0, 8}}, true},
    };
    for (const Case& c : cases) {
        std::vector<hbkDexelSegment> segs = Segments(c.material);
        hbkRaySpan span;
        span.lo = c.span.first;
        span.hi = c.span.second;
        span.nlo = {0, 0, -1};
        span.nhi = {0, 0, 1};
        const bool changed = c.subtract ? SubtractSpan(segs, span, 1e-4f) : UniteSpan(segs, span, 1e-4f);
        EXPECT_EQ(changed, c.changed) << c.name;
        const Intervals got = Depths(segs);
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            // The tolerance covers the rounding of depths to float.
            EXPECT_NEAR(got[i].first, c.expected[i].first, 1e-6) << c.name;
            EXPECT_NEAR(got[i].second, c.expected[i].second, 1e-6) << c.name;
        }
    }
    // a cut leaves the cutter's reversed normals on the new ends
    std::vector<hbkDexelSegment> segs = Segments({{0, 10}});
    // Cutting 4 to 6 leaves {0, 4} and {6, 10}. The upper end of the first takes the reverse of
    // the span's nlo, the lower end of the second the reverse of its nhi, each within the error of
    // the normal code.
    hbkRaySpan span{4, 6, {0, 1, 0}, {1, 0, 0}};
    SubtractSpan(segs, span, 1e-4f);
    EXPECT_LT(AngleDegrees(DecodeNormal(segs[0].nhi), {0, -1, 0}), 0.1);
    EXPECT_LT(AngleDegrees(DecodeNormal(segs[1].nlo), {-1, 0, 0}), 0.1);
}

TEST(PolynomialRoots, FindsSimpleAndDoubleRootsInTheInterval) {
    struct Case {
        const char* name;
        std::vector<double> coefficients; // constant first
        double a, b;
        std::vector<double> roots;
    };
    // The first row is (x - 1)(x - 2)(x - 3)(x - 4). The double root row is -(x - 1)²(x + 2),
    // which touches zero at 1 without changing sign, and that root is expected once. The row with
    // leading zeros is x² + x - 6 passed as degree 4.
    const Case cases[] = {
        {"four simple roots", {24, -50, 35, -10, 1}, -10, 10, {1, 2, 3, 4}},
        {"interval keeps two of them", {24, -50, 35, -10, 1}, 1.5, 3.5, {2, 3}},
        {"double root touching zero", {-2, 3, 0, -1}, -5, 5, {-2, 1}},
        {"no real roots", {1, 0, 1}, -5, 5, {}},
        {"leading zero lowers the degree", {-6, 1, 1, 0, 0}, -10, 10, {-3, 2}},
        {"degree eight", {40320, -109584, 118124, -67284, 22449, -4536, 546, -36, 1}, 0, 10, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        // Room for as many roots as the highest degree in the table, 8.
        double roots[8];
        const int n = PolynomialRoots(c.coefficients.data(), static_cast<int>(c.coefficients.size()) - 1, c.a, c.b, roots);
        ASSERT_EQ(n, static_cast<int>(c.roots.size())) << c.name;
        // Roots are compared by position, so they must come in ascending order.
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(roots[i], c.roots[i], 1e-9) << c.name;
        }
    }
}

// The solid fills the grid box exactly, so each of the three grids must give the full volume by
// itself.
TEST(TriDexelStock, BoxStockIsExactAndCompact) {
    hbkTriDexelStock stock({-10, 0, -30}, {90, 50, 0}, 0.25);
    stock.Fill(hbkBoxSolid({-10, 0, -30}, {90, 50, 0}));
    const double volume = 100.0 * 50 * 30;
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(stock.GridVolume(k), volume, 1e-9 * volume) << "grid " << k;
    }
    EXPECT_NEAR(stock.InitialVolume(), volume, 1e-9 * volume);
    // The box is 400 by 200 by 120 cells. Each ray crosses it in one segment, which makes 80,000 +
    // 24,000 + 48,000 = 152,000.
    const uint64_t rays = 400ull * 200 + 200ull * 120 + 120ull * 400;
    EXPECT_EQ(stock.SegmentCount(), rays);
    // All memory of the stock is shared out over its segments, so tile overhead must fit in what
    // 14 bytes per segment and the count bytes leave.
    EXPECT_LE(static_cast<double>(stock.MemoryBytes()) / stock.SegmentCount(), 16.0);
}

TEST(TriDexelStock, ToolsDownToTheSmallestRepresentedRadiusCutAboutTheirVolume) {
    // flat slots 10 mm long and 1 mm deep at offsets across the rays: a tool of the smallest
    // represented radius removes its slot within half, a tool far thinner removes whole columns
    const double pitch = 0.5;
    for (const double offset : {0.0, 0.1, 0.25, 0.37}) {
        hbkTriDexelStock stock({0, 0, -5}, {20, 20, 0}, pitch);
        stock.Fill(hbkBoxSolid({0, 0, -5}, {20, 20, 0}));
        const double r = stock.SmallestToolRadius();
        EXPECT_EQ(r, pitch);
        const hbkLinearMove slot{{5, 10 + offset, -1}, {15, 10 + offset, -1}};
        // The slot is a 10 by 1 rectangle plus two half discs, 1 deep: about 10.79 mm³ for a
        // radius of 0.5. Removing roughly 5.4 to 16.2 passes.
        const double exact = (2 * r * 10 + M_PI * r * r) * 1;
        const double removed = stock.RemoveLinearMoves(CuttingTool(FlatEndMill(r, 10)), &slot, 1).removedVolume;
        EXPECT_NEAR(removed, exact, 0.5 * exact) << "offset " << offset;
    }
    hbkTriDexelStock stock({0, 0, -5}, {20, 20, 0}, pitch);
    stock.Fill(hbkBoxSolid({0, 0, -5}, {20, 20, 0}));
    const double thin = 1e-3;
    // The path lies halfway between multiples of the pitch. The true slot is about 0.02 mm³, and
    // the check below expects more than ten times that, since whole columns go.
    const hbkLinearMove slot{{5.25, 10.25, -1}, {15.25, 10.25, -1}};
    const double removed = stock.RemoveLinearMoves(CuttingTool(FlatEndMill(thin, 10)), &slot, 1).removedVolume;
    EXPECT_GT(removed, 10 * (2 * thin * 10));
}

// The constructor itself must throw, before any solid is filled in. The last case asks for a
// million cells along each of two sides, or 10^12 rays on one grid.
TEST(TriDexelStock, RefusesBadGrids) {
    struct Case {
        const char* name;
        hbkVec3 min, max;
        double pitch;
    };
    const Case cases[] = {
        {"zero pitch", {0, 0, 0}, {1, 1, 1}, 0.0},
        {"negative pitch", {0, 0, 0}, {1, 1, 1}, -1.0},
        {"flat box", {0, 0, 0}, {1, 0, 1}, 0.1},
        {"inverted box", {0, 0, 0}, {1, 1, -1}, 0.1},
        {"not a number", {0, 0, std::nan("")}, {1, 1, 1}, 0.1},
        {"too many rays", {0, 0, 0}, {1000, 1000, 1}, 1e-3},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(hbkTriDexelStock(c.min, c.max, c.pitch), misc::hbException) << c.name;
    }
}
