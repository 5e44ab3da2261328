// The changed rays the milling removals journal (hbkTriDexelStock::ForChangedRays) and the
// surface that follows them: every ray whose segments changed is named with depths that hold
// every end it gained or lost, no ray is named that did not change, and a surface brought up
// to date from those rays alone equals a fresh extraction after every move, for blocks of any
// size (a block of one cell shows a change reached one cell too few).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "AnalyticCases.h"
#include "BlockFingerprints.h"
#include "engine/hbkBoxSolid.h"
#include "engine/hbkStockSurface.h"

namespace calvex {
namespace {

using test::BallEndMill;
using test::CuttingTool;
using test::FlatEndMill;
using test::Fingerprints;

const hbkVec3 kMin{0, 0, -6}, kMax{12, 10, 0};

using RayKey = std::tuple<int, int, int>; // grid, tile, ray of the tile
using Rays = std::map<RayKey, std::vector<hbkDexelSegment>>;

Rays AllRays(const hbkTriDexelStock& stock) {
    Rays rays;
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

// The depths of the ends one ray has and the other has not (depth, normal and side alike).
std::vector<float> DifferingEnds(const std::vector<hbkDexelSegment>& a, const std::vector<hbkDexelSegment>& b) {
    auto ends = [](const std::vector<hbkDexelSegment>& segments) {
        std::vector<std::tuple<float, int, uint32_t>> e;
        for (const hbkDexelSegment& s : segments) {
            e.emplace_back(s.lo, 0, s.nlo);
            e.emplace_back(s.hi, 1, s.nhi);
        }
        return e;
    };
    const auto ea = ends(a), eb = ends(b);
    std::vector<float> differing;
    for (const auto& e : ea) {
        if (std::find(eb.begin(), eb.end(), e) == eb.end()) {
            differing.push_back(std::get<0>(e));
        }
    }
    for (const auto& e : eb) {
        if (std::find(ea.begin(), ea.end(), e) == ea.end()) {
            differing.push_back(std::get<0>(e));
        }
    }
    return differing;
}

struct Cut {
    const char* name;
    hbkProfile profile;
    hbkVec3 axis;
    bool grouped; // the moves as one group of the grouped removal
};

std::vector<Cut> Cuts() {
    return {{"flat", FlatEndMill(1.2, 20), {0, 0, 1}, false},
            {"ball", BallEndMill(1.0, 20), {0, 0, 1}, false},
            {"tilted flat", FlatEndMill(0.8, 20), Normalized(hbkVec3{0.4, -0.3, 1}), false},
            {"ball as groups", BallEndMill(0.9, 20), Normalized(hbkVec3{-0.2, 0.3, 1}), true}};
}

// A random walk of moves over the stock and across its sides, steps of up to `step` mm,
// with short moves and plunges among them.
std::vector<hbkLinearMove> RandomMoves(unsigned seed, int count, const hbkVec3& axis, double step) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> x(-1, 13), y(-1, 11), z(-3.5, 0.3), along(-step, step);
    std::vector<hbkLinearMove> moves;
    hbkVec3 at{x(rng), y(rng), z(rng)};
    for (int n = 0; n < count; ++n) {
        hbkVec3 next{std::clamp(at.x + along(rng), -1.0, 13.0), std::clamp(at.y + along(rng), -1.0, 11.0), z(rng)};
        if (n % 5 == 3) { // short moves and plunges change few rays of a tile
            next = at + hbkVec3{0.05 * along(rng), 0.05 * along(rng), n % 2 ? -0.7 : 0.05};
        }
        moves.push_back({at, next, axis});
        at = next;
    }
    return moves;
}

void Remove(hbkTriDexelStock& stock, const Cut& cut, const hbkLinearMove& move) {
    const hbkRevolvedTool tool = CuttingTool(cut.profile);
    if (!cut.grouped) {
        stock.RemoveLinearMoves(tool, &move, 1);
        return;
    }
    // the move in three pieces, as the library hands a curved move's pieces over
    const std::vector<hbkToolPiece> pieces = hbkRevolvedTool::MakePieces(cut.profile, "tool");
    std::vector<hbkGroupedMove> group;
    for (int n = 0; n < 3; ++n) {
        const hbkVec3 a = move.start + (n / 3.0) * (move.end - move.start);
        const hbkVec3 b = move.start + ((n + 1) / 3.0) * (move.end - move.start);
        group.push_back({{a, b, move.axis}, 0, static_cast<uint32_t>(pieces.size())});
    }
    hbkMoveGroups groups;
    groups.Add(group);
    stock.RemoveMoveGroups(pieces, groups);
}

TEST(ChangedRayTracking, EveryChangedRayIsNamedWithTheDepthsItChanged) {
    for (const Cut& cut : Cuts()) {
        hbkTriDexelStock stock(kMin, kMax, 0.25);
        stock.Fill(hbkBoxSolid(kMin, kMax));
        hbkStockSurface reader(stock, 4); // keeps the journal's entries until it reads them
        reader.Update();
        const std::vector<hbkLinearMove> moves = RandomMoves(11, 24, cut.axis, 6);
        for (std::size_t m = 0; m < moves.size(); ++m) {
            const std::string where = std::string(cut.name) + " move " + std::to_string(m);
            const Rays before = AllRays(stock);
            const uint64_t stamp = stock.Stamp();
            Remove(stock, cut, moves[m]);
            const Rays after = AllRays(stock);
            // the depths named per ray (a ray may be named by more than one entry)
            std::map<RayKey, std::pair<float, float>> named;
            stock.ForChangedRays(stamp, [&](const hbkTileChange& c, const hbkRayChange* rays, std::size_t count) {
                ASSERT_GT(count, 0u) << where << ": a milling removal names its rays";
                const hbkDexelGrid& g = stock.Grid(c.axis);
                for (std::size_t n = 0; n < count; ++n) {
                    const int i = (c.tile % g.TilesU()) * kTileSide + rays[n].ray % kTileSide;
                    const int j = (c.tile / g.TilesU()) * kTileSide + rays[n].ray / kTileSide;
                    EXPECT_TRUE(i >= c.i0 && i <= c.i1 && j >= c.j0 && j <= c.j1) << where << ": inside the box";
                    EXPECT_LE(rays[n].d0, rays[n].d1) << where;
                    auto [at, fresh] = named.try_emplace({c.axis, c.tile, rays[n].ray}, rays[n].d0, rays[n].d1);
                    if (!fresh) {
                        at->second = {std::min(at->second.first, rays[n].d0), std::max(at->second.second, rays[n].d1)};
                    }
                }
            });
            const float slack = stock.MinLength();
            std::size_t changed = 0;
            for (const auto& [key, segments] : after) {
                const std::vector<float> ends = DifferingEnds(before.at(key), segments);
                const auto found = named.find(key);
                if (ends.empty()) {
                    EXPECT_TRUE(found == named.end()) << where << ": a ray named that did not change";
                    continue;
                }
                ++changed;
                ASSERT_TRUE(found != named.end()) << where << ": a changed ray not named";
                for (const float d : ends) {
                    EXPECT_GE(d, found->second.first - slack) << where;
                    EXPECT_LE(d, found->second.second + slack) << where;
                }
            }
            EXPECT_EQ(changed, named.size()) << where;
            reader.Update();
        }
    }
}

TEST(ChangedRayTracking, AFollowedSurfaceEqualsAFreshOneForBlocksOfAnySize) {
    for (const Cut& cut : Cuts()) {
        for (const int blockCells : {1, 2, 3, 5}) {
            hbkTriDexelStock stock(kMin, kMax, 0.3);
            stock.Fill(hbkBoxSolid(kMin, kMax));
            hbkStockSurface surface(stock, blockCells);
            surface.KeepUnmerged(true); // names the blocks each Update extracted
            surface.Update();
            std::vector<uint64_t> prints = Fingerprints(stock, surface);
            const std::vector<hbkLinearMove> moves = RandomMoves(5 + blockCells, 12, cut.axis, blockCells == 1 ? 1 : 3);
            std::size_t extracted = 0, checked = 0;
            for (std::size_t m = 0; m < moves.size(); ++m) {
                const std::string where = std::string(cut.name) + ", blocks of " + std::to_string(blockCells) +
                                          " cells, move " + std::to_string(m);
                Remove(stock, cut, moves[m]);
                // read after every move but every third, so that a read takes two changes
                if (m % 3 == 1) {
                    continue;
                }
                surface.Update();
                extracted += surface.LastUpdate().extracted;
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
                for (int32_t id = 0; id < fresh.GroupCount(); ++id) {
                    ASSERT_TRUE(surface.Group(id) == fresh.Group(id)) << where << ", group " << id;
                }
            }
            EXPECT_GE(checked, 4u) << cut.name << ", blocks of " << blockCells;
            // the moves reach a small part of the blocks
            EXPECT_LT(extracted, moves.size() * static_cast<std::size_t>(surface.GroupCount()) / 2) << cut.name;
        }
    }
}

} // namespace
} // namespace calvex
