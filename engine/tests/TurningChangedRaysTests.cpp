// The changed rays the turning and wire removal journals (hbkChangedRays.h): per ray the depth
// intervals where its segments differ, rays with the same interval in rectangles; on a turned
// bar every changed ray is named with intervals that hold every difference, a ray across the
// bar cut on both sides of the axis is not named in between, and a surface brought up to date
// from those rays alone equals a fresh extraction, for blocks of any size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "BlockFingerprints.h"
#include "engine/hbkChangedRays.h"
#include "engine/hbkCylinderSolid.h"
#include "engine/hbkRaySweep.h"
#include "engine/hbkStockSurface.h"
#include "engine/hbkSurfaceBlock.h"
#include "engine/hbkTurningSweep.h"

namespace calvex {
namespace {

using test::Fingerprints;

using Segments = std::vector<hbkDexelSegment>;
using Pairs = std::vector<std::pair<float, float>>;

struct DifferenceCase {
    const char* what;
    Segments a, b;
    double joinGap;
    Pairs expected;
};

std::vector<DifferenceCase> DifferenceCases() {
    return {
        {"equal", {{1, 5, 7, 8}, {6, 9, 7, 8}}, {{1, 5, 7, 8}, {6, 9, 7, 8}}, 0.5, {}},
        {"both empty", {}, {}, 0.5, {}},
        {"top lowered", {{1, 5, 7, 8}}, {{1, 4, 7, 3}}, 0.5, {{4, 5}}},
        {"bottom raised", {{1, 5, 7, 8}}, {{2, 5, 3, 8}}, 0.5, {{1, 2}}},
        // a ray across a bar turned on both sides: two intervals, the middle untouched
        {"both ends cut", {{0, 10, 7, 8}}, {{1, 9, 3, 4}}, 0.5, {{0, 1}, {9, 10}}},
        {"both ends cut, joined by a wide gap", {{0, 10, 7, 8}}, {{1, 9, 3, 4}}, 8.5, {{0, 10}}},
        {"middle cut out", {{0, 10, 7, 8}}, {{0, 3, 7, 5}, {5, 10, 6, 8}}, 0.5, {{3, 5}}},
        {"segment gone", {{0, 2, 7, 8}, {4, 6, 7, 8}}, {{4, 6, 7, 8}}, 0.5, {{0, 2}}},
        {"all gone", {{0, 2, 7, 8}, {4, 6, 7, 8}}, {}, 0.5, {{0, 2}, {4, 6}}},
        // the same depths with another normal: a change at that depth alone
        {"normal code only", {{1, 5, 7, 8}}, {{1, 5, 7, 9}}, 0.5, {{5, 5}}},
        {"material added", {{1, 5, 7, 8}}, {{1, 5, 7, 8}, {6, 7, 1, 2}}, 0.5, {{6, 7}}},
        {"material moved", {{0, 2, 7, 8}}, {{3, 5, 7, 8}}, 0.5, {{0, 2}, {3, 5}}},
        {"both ends moved, overlapping", {{0, 4, 7, 8}}, {{1, 5, 7, 8}}, 0.5, {{0, 1}, {4, 5}}},
        {"top lowered and bottom nearby", {{0, 10, 7, 8}}, {{0.2f, 0.5f, 3, 4}}, 0.5, {{0, 10}}},
        // beyond the intervals kept the last one holds the rest
        {"six cuts",
         {{0, 30, 1, 2}},
         {{1, 4, 5, 6}, {6, 9, 5, 6}, {11, 14, 5, 6}, {16, 19, 5, 6}, {21, 24, 5, 6}, {26, 29, 5, 6}},
         0.5,
         {{0, 1}, {4, 6}, {9, 11}, {14, 30}}},
    };
}

TEST(ChangedRays, DifferencesOfTwoRays) {
    for (const DifferenceCase& c : DifferenceCases()) {
        float lo[hbkChangedRays::kMostPerRay], hi[hbkChangedRays::kMostPerRay];
        const int count = hbkChangedRays::Differences(c.a.data(), c.a.size(), c.b.data(), c.b.size(), c.joinGap, lo, hi);
        Pairs got;
        for (int q = 0; q < count; ++q) {
            got.emplace_back(lo[q], hi[q]);
        }
        EXPECT_EQ(got, c.expected) << c.what;
        // the same either way round
        const int back = hbkChangedRays::Differences(c.b.data(), c.b.size(), c.a.data(), c.a.size(), c.joinGap, lo, hi);
        EXPECT_EQ(back, count) << c.what;
    }
}

// Rays of a tile with the same interval come as rectangles; a marked ray that did not change is
// not named.
TEST(ChangedRays, RaysWithTheSameIntervalAreNamedAsRectangles) {
    std::vector<hbkDexelSegment> before;
    uint32_t counts[kTileRays];
    std::vector<Segments> after(kTileRays);
    bool marked[kTileRays] = {};
    for (int rn = 0; rn < kTileRays; ++rn) {
        before.push_back({0, 10, 1, 2});
        counts[rn] = 1;
        const int i = rn % kTileSide, j = rn / kTileSide;
        after[rn] = {{0, 10, 1, 2}};
        if (i >= 2 && i < 7 && j >= 3 && j < 6 && !(i == 6 && j == 5)) { // 5 x 3 rays but one cut from the top
            after[rn] = {{0, 8, 1, 3}};
        }
        if (i == 4 && j == 4) { // and one also from below
            after[rn] = {{1, 8, 4, 3}};
        }
        marked[rn] = (i >= 1 && i < 9 && j >= 2 && j < 8);
    }
    hbkChangedRays finder;
    std::vector<hbkRayChange> out;
    finder.Find(before.data(), counts, after, marked, 0.5, out);
    // (2, 3) .. (6, 4) as one, (4, 4)'s own lower interval, then (2, 5) .. (5, 5)
    std::vector<std::tuple<int, int, int, int, float, float>> got;
    for (const hbkRayChange& c : out) {
        got.emplace_back(c.ray % kTileSide, c.ray / kTileSide, c.wide, c.high, c.d0, c.d1);
    }
    const std::vector<std::tuple<int, int, int, int, float, float>> expected{
        {2, 3, 5, 2, 8.f, 10.f}, {4, 4, 1, 1, 0.f, 1.f}, {2, 5, 4, 1, 8.f, 10.f}};
    EXPECT_EQ(got, expected);
}

// A parallelogram insert with its tip at the tool's point, (a, r) in the axis half-plane.
const std::vector<hbkVec2> kInsert{{0, 0}, {-0.6, 2}, {0.4, 2.8}, {1, 0.8}};

// The moves of the tool's point through the points (a, r) about z.
std::vector<hbkTurningSweep> Path(const std::vector<hbkVec2>& points) {
    std::vector<hbkTurningSweep> moves;
    moves.reserve(points.size());
    for (std::size_t k = 1; k < points.size(); ++k) {
        std::vector<hbkVec2> outline;
        for (const hbkVec2& p : kInsert) {
            outline.push_back(p + points[k - 1]);
        }
        moves.emplace_back(2, outline, points[k] - points[k - 1]);
    }
    return moves;
}

// Roughing passes towards the chuck in 1 mm moves, a facing cut, a pass at a radius that
// drifts, and a profile in short moves; the calls of the removal, a few moves each.
std::vector<std::vector<hbkVec2>> Calls() {
    std::vector<std::vector<hbkVec2>> calls;
    std::vector<hbkVec2> pass{{11, 5}, {11, 3.4}};
    for (int k = 1; k <= 8; ++k) {
        pass.push_back({11.0f - k, 3.4f});
    }
    calls.push_back(pass);
    calls.push_back({{3, 3.4}, {3, 5}, {11, 5}, {11, 2.9}, {9, 2.9}, {7, 2.9}, {5, 2.9}});
    calls.push_back({{9.6, 5}, {9.6, 0.5}, {11, 5}});
    calls.push_back({{9, 5}, {9, 2.5}, {8, 2.3}, {7, 2.1}, {6, 2.2}});
    std::vector<hbkVec2> profile{{8, 5}};
    for (int k = 0; k <= 24; ++k) {
        profile.push_back({8.0f - 0.25f * k, static_cast<float>(1.9 + 0.3 * std::sin(k / 3.0))});
    }
    calls.push_back(profile);
    return calls;
}

void RemoveCall(hbkTriDexelStock& stock, const std::vector<hbkVec2>& points) {
    const std::vector<hbkTurningSweep> moves = Path(points);
    std::vector<const hbkRaySweep*> sweeps;
    for (const hbkTurningSweep& m : moves) {
        sweeps.push_back(&m);
    }
    stock.RemoveSweeps(sweeps.data(), sweeps.size());
}

// A bar of radius 4 and length 10 about z.
const hbkVec3 kLo{-4.5, -4.5, 0}, kHi{4.5, 4.5, 10};

using RayKey = std::tuple<int, int, int>; // grid, tile, ray of the tile

std::map<RayKey, Segments> AllRays(const hbkTriDexelStock& stock) {
    std::map<RayKey, Segments> rays;
    for (int k = 0; k < 3; ++k) {
        const hbkDexelGrid& g = stock.Grid(k);
        for (int t = 0; t < g.TileCount(); ++t) {
            for (int r = 0; r < kTileRays; ++r) {
                g.Tile(t).ReadRay(r, rays[{k, t, r}]);
            }
        }
    }
    return rays;
}

TEST(TurningChangedRays, EveryChangedRayIsNamedWithTheIntervalsItChangedIn) {
    hbkTriDexelStock stock(kLo, kHi, 0.1);
    stock.Fill(hbkCylinderSolid({0, 0, 0}, {0, 0, 1}, 4, 10));
    hbkStockSurface reader(stock, 4); // keeps the journal's entries until it reads them
    reader.Update();
    std::size_t acrossBothSides = 0;
    const std::vector<std::vector<hbkVec2>> calls = Calls();
    for (std::size_t n = 0; n < calls.size(); ++n) {
        const std::string where = "call " + std::to_string(n);
        const auto before = AllRays(stock);
        const uint64_t stamp = stock.Stamp();
        RemoveCall(stock, calls[n]);
        const auto after = AllRays(stock);
        std::map<RayKey, Pairs> named;
        stock.ForChangedRays(stamp, [&](const hbkTileChange& c, const hbkRayChange* rays, std::size_t count) {
            ASSERT_GT(count, 0u) << where << ": the removal names its rays";
            for (std::size_t e = 0; e < count; ++e) {
                const hbkRayChange& r = rays[e];
                EXPECT_LE(r.d0, r.d1) << where;
                ASSERT_LE(r.ray % kTileSide + r.wide, kTileSide) << where;
                ASSERT_LE(r.ray / kTileSide + r.high, kTileSide) << where;
                EXPECT_TRUE(e == 0 || r.ray >= rays[e - 1].ray) << where << ": in order of first ray";
                for (int y = 0; y < r.high; ++y) {
                    for (int x = 0; x < r.wide; ++x) {
                        named[{c.axis, c.tile, r.ray + x + kTileSide * y}].emplace_back(r.d0, r.d1);
                    }
                }
            }
        });
        std::size_t changed = 0;
        for (const auto& [key, segments] : after) {
            const Segments& old = before.at(key);
            float lo[hbkChangedRays::kMostPerRay], hi[hbkChangedRays::kMostPerRay];
            const int count = hbkChangedRays::Differences(old.data(), old.size(), segments.data(), segments.size(), 0,
                                                          lo, hi);
            const auto found = named.find(key);
            if (count == 0) {
                EXPECT_TRUE(found == named.end()) << where << ": a ray named that did not change";
                continue;
            }
            ++changed;
            ASSERT_TRUE(found != named.end()) << where << ": a changed ray not named";
            // every difference (found without joining) lies within one named interval
            for (int q = 0; q < count; ++q) {
                const bool held = std::any_of(found->second.begin(), found->second.end(), [&](const auto& p) {
                    return p.first <= lo[q] && hi[q] <= p.second;
                });
                EXPECT_TRUE(held) << where << ": difference " << lo[q] << " .. " << hi[q] << " of grid "
                                  << std::get<0>(key) << " not named";
            }
            // a ray across the bar whose two ends both moved is not named through its middle
            // (unless what is left is shorter than the four pitches below which a ray's changes
            // are named as one)
            const int k = std::get<0>(key);
            if (k != 2 && old.size() == 1 && segments.size() == 1 && segments[0].lo != old[0].lo &&
                segments[0].hi != old[0].hi && segments[0].hi - segments[0].lo > 0.5f) {
                ++acrossBothSides;
                const float middle = (segments[0].lo + segments[0].hi) / 2;
                for (const auto& p : found->second) {
                    EXPECT_FALSE(p.first <= middle && middle <= p.second)
                        << where << ": the bar's inside named, grid " << k << ", " << old[0].lo << " .. " << old[0].hi
                        << " to " << segments[0].lo << " .. " << segments[0].hi << ", named " << p.first << " .. "
                        << p.second;
                }
            }
        }
        EXPECT_EQ(changed, named.size()) << where;
        EXPECT_GT(changed, 0u) << where;
        reader.Update();
    }
    EXPECT_GT(acrossBothSides, 1000u);
}

TEST(TurningChangedRays, AFollowedSurfaceEqualsAFreshOneForBlocksOfAnySize) {
    for (const int blockCells : {1, 2, 5, 16}) {
        const std::string size = "blocks of " + std::to_string(blockCells) + " cells";
        hbkTriDexelStock stock(kLo, kHi, 0.25);
        stock.Fill(hbkCylinderSolid({0, 0, 0}, {0, 0, 1}, 4, 10));
        hbkStockSurface surface(stock, blockCells);
        surface.KeepUnmerged(true); // names the blocks each Update extracted
        surface.Update();
        std::vector<uint64_t> prints = Fingerprints(stock, surface);
        const std::vector<std::vector<hbkVec2>> calls = Calls();
        std::size_t checked = 0;
        for (std::size_t n = 0; n < calls.size(); ++n) {
            const std::string where = size + ", call " + std::to_string(n);
            RemoveCall(stock, calls[n]);
            // read after every call but the second, so that a read takes two changes
            if (n == 1) {
                continue;
            }
            surface.Update();
            // every block whose extraction with its halo changed was extracted again (named
            // when the Update extracted few enough to keep them)
            const std::vector<uint64_t> now = Fingerprints(stock, surface);
            const bool named = surface.LastUpdate().extracted <= hbkStockSurface::kKeptBlocks;
            checked += named ? 1 : 0;
            for (int32_t id = 0; named && id < surface.GroupCount(); ++id) {
                if (now[id] != prints[id]) {
                    ASSERT_TRUE(surface.KeptUnmerged(id) != nullptr) << where << ", block " << id << " not reached";
                }
            }
            prints = now;
            ASSERT_TRUE(surface.Settle());
            hbkStockSurface fresh(stock, blockCells);
            fresh.Update();
            ASSERT_EQ(surface.GroupCount(), fresh.GroupCount()) << where;
            for (int32_t id = 0; id < fresh.GroupCount(); ++id) {
                ASSERT_TRUE(surface.Group(id) == fresh.Group(id)) << where << ", group " << id;
            }
        }
        // small blocks: a pass reaches more of them than an Update names
        if (blockCells >= 5) {
            EXPECT_GE(checked, 3u) << size;
        }
    }
}

// A pass round the bar reaches the blocks at the bar's skin, not those inside it (the tiles'
// records alone span the bar from side to side).
TEST(TurningChangedRays, APassReachesTheBlocksAtTheBarsSkinNotThoseInside) {
    const double pitch = 0.1;
    hbkTriDexelStock stock(kLo, kHi, pitch);
    stock.Fill(hbkCylinderSolid({0, 0, 0}, {0, 0, 1}, 4, 10));
    const int b = 8;
    hbkStockSurface surface(stock, b);
    surface.KeepUnmerged(true);
    surface.Update();
    RemoveCall(stock, Calls()[0]); // radius 4 down to 3.4 from z = 11 to 3
    surface.Update();
    ASSERT_LE(surface.LastUpdate().extracted, hbkStockSurface::kKeptBlocks);
    ASSERT_GT(surface.LastUpdate().extracted, 0u);
    int inside = 0;
    for (int z = 0; z < surface.BlocksAlong(2); ++z) {
        for (int y = 0; y < surface.BlocksAlong(1); ++y) {
            for (int x = 0; x < surface.BlocksAlong(0); ++x) {
                // the block's cells in world coordinates, all within radius 2.6 and between
                // z = 4 and 9: a cell or more away from any change
                const double x0 = kLo.x + x * b * pitch, x1 = x0 + b * pitch;
                const double y0 = kLo.y + y * b * pitch, y1 = y0 + b * pitch;
                const double z0 = kLo.z + z * b * pitch, z1 = z0 + b * pitch;
                const double far = std::hypot(std::max(std::abs(x0), std::abs(x1)), std::max(std::abs(y0), std::abs(y1)));
                if (far < 2.6 && z0 >= 4 && z1 <= 9) {
                    ++inside;
                    const int32_t id = x + surface.BlocksAlong(0) * (y + surface.BlocksAlong(1) * z);
                    EXPECT_TRUE(surface.KeptUnmerged(id) == nullptr) << "block " << x << ", " << y << ", " << z;
                }
            }
        }
    }
    EXPECT_GE(inside, 20);
}

} // namespace
} // namespace calvex
