/*
 * Finds the connected parts of a stock's material and serves the material of chosen parts ray by
 * ray. FindChunks flattens the z grid into ZGrid, joins overlapping segments of neighbouring rays
 * in UnionFind and numbers the sets; on request it carries those ids over to the x and y segments
 * by looking up the z segment they cross. hbkChunkSolid turns a list of ids into flags, and its
 * ChunkCaster emits the segments whose label is flagged. ZGrid and the map's labels count segments
 * in the same tile order, so a segment number found in one indexes the other.
 */
#include "engine/hbkChunks.h"

#include <algorithm>
#include <numeric>

#include "engine/hbkEngineError.h"
#include "engine/hbkNormalCode.h"

namespace calvex {

namespace {

class UnionFind {
public:
    // Makes every element its own root. The values are all overwritten, so nothing of an earlier,
    // larger or smaller use remains.
    void Reset(std::size_t n) {
        m_parent.resize(n);
        std::iota(m_parent.begin(), m_parent.end(), 0u);
    }
    uint32_t Find(uint32_t a) {
        // Path halving: every step skips a to its grandparent, so repeated searches get shorter
        // without a second pass or recursion.
        while (m_parent[a] != a) {
            m_parent[a] = m_parent[m_parent[a]];
            a = m_parent[a];
        }
        return a;
    }
    // The smaller root stays root, so a set's root is its smallest member.
    void Join(uint32_t a, uint32_t b) {
        // Linking the roots rather than a and b themselves merges the whole sets; when both roots
        // are equal nothing is written.
        a = Find(a);
        b = Find(b);
        if (a < b)
            m_parent[b] = a;
        else if (b < a)
            m_parent[a] = b;
    }

private:
    std::vector<uint32_t> m_parent;
};

// The z grid's segments in flat arrays: segment numbers in tile order (the order of
// hbkChunkMap's labels), each ray's first segment and count in ray order.
struct ZGrid {
    // One entry more than there are tiles, the last being the total: tiles with 3, 0 and 2
    // segments give 0, 3, 3, 5.
    std::vector<uint32_t> tileBase;
    std::vector<uint32_t> rayFirst;  // ray i + raysU j: its first segment
    std::vector<uint16_t> rayCount;
    std::vector<float> lo, hi;
    int raysU = 0, raysV = 0;

    // Counts first, then fills, since the segment arrays need the total. The per-ray arrays are
    // zeroed because the object is reused and rays of empty tiles are never written.
    void Build(const hbkDexelGrid& g) {
        raysU = g.RaysU();
        raysV = g.RaysV();
        const int tiles = g.TileCount();
        tileBase.assign(static_cast<std::size_t>(tiles) + 1, 0);
        for (int t = 0; t < tiles; ++t)
            tileBase[static_cast<std::size_t>(t) + 1] = tileBase[static_cast<std::size_t>(t)] + g.Tile(t).SegmentCount();
        const std::size_t rays = static_cast<std::size_t>(raysU) * static_cast<std::size_t>(raysV);
        rayFirst.assign(rays, 0);
        rayCount.assign(rays, 0);
        lo.resize(tileBase.back());
        hi.resize(tileBase.back());
        uint32_t starts[kTileRays + 1];
        for (int t = 0; t < tiles; ++t) {
            const hbkDexelTile& tile = g.Tile(t);
            if (tile.IsEmpty())
                continue;
            tile.RayStarts(starts);
            const uint32_t base = tileBase[static_cast<std::size_t>(t)];
            for (uint32_t s = 0; s < tile.SegmentCount(); ++s) {
                lo[base + s] = tile.Lo(s);
                hi[base + s] = tile.Hi(s);
            }
            const int i0 = (t % g.TilesU()) * kTileSide, j0 = (t / g.TilesU()) * kTileSide;
            for (int rn = 0; rn < kTileRays; ++rn) {
                const int i = i0 + rn % kTileSide, j = j0 + rn / kTileSide;
                // Tiles are full squares of rays, so those at the far edges can have slots beyond
                // the grid. Without this test such a slot would land on a ray of the next row or
                // past the arrays.
                if (i >= raysU || j >= raysV)
                    continue;
                const std::size_t r = static_cast<std::size_t>(i) + static_cast<std::size_t>(raysU) * j;
                rayFirst[r] = base + starts[rn];
                rayCount[r] = static_cast<uint16_t>(std::min<uint32_t>(starts[rn + 1] - starts[rn], 0xFFFF));
            }
        }
    }
    // The segment of ray (i, j) holding depth, or -1.
    int64_t At(int i, int j, float depth) const {
        // Both ends count as inside, and the first match in depth order wins. i and j must be
        // valid ray indices.
        const std::size_t r = static_cast<std::size_t>(i) + static_cast<std::size_t>(raysU) * j;
        for (uint32_t s = rayFirst[r], e = s + rayCount[r]; s < e; ++s)
            if (lo[s] <= depth && depth <= hi[s])
                return s;
        return -1;
    }
};

// Joins the overlapping segments of rays a and b.
void JoinRays(const ZGrid& z, std::size_t a, std::size_t b, UnionFind& sets) {
    uint32_t a0 = z.rayFirst[a], a1 = a0 + z.rayCount[a];
    uint32_t b0 = z.rayFirst[b], b1 = b0 + z.rayCount[b];
    // Steps past whichever segment ends first, as it cannot reach the other ray's later ones.
    // Segment numbers are global here, so rays in different tiles join without a separate border
    // step.
    while (a0 < a1 && b0 < b1) {
        if (std::min(z.hi[a0], z.hi[b0]) > std::max(z.lo[a0], z.lo[b0]))
            sets.Join(a0, b0);
        if (z.hi[a0] < z.hi[b0])
            ++a0;
        else
            ++b0;
    }
}

} // namespace

hbkChunkMap FindChunks(const hbkTriDexelStock& stock, bool allGrids) {
    hbkChunkMap map;
    FindChunks(stock, allGrids, map);
    return map;
}

void FindChunks(const hbkTriDexelStock& stock, bool allGrids, hbkChunkMap& map) {
    // the work memory outlives the call: finding the chunks of a stock again touches no new pages
    thread_local ZGrid z;
    // Each thread has its own pair, and both are rebuilt before use, so no result depends on an
    // earlier call.
    thread_local UnionFind sets;
    z.Build(stock.Grid(2));
    const uint32_t total = z.tileBase.back();
    sets.Reset(total);
    for (int j = 0; j < z.raysV; ++j)
        for (int i = 0; i < z.raysU; ++i) {
            const std::size_t r = static_cast<std::size_t>(i) + static_cast<std::size_t>(z.raysU) * j;
            if (z.rayCount[r] == 0)
                continue;
            // Only the right and upper neighbours are joined; the left and lower pairs were
            // handled from the other ray.
            if (i + 1 < z.raysU)
                JoinRays(z, r, r + 1, sets);
            if (j + 1 < z.raysV)
                JoinRays(z, r, r + static_cast<std::size_t>(z.raysU), sets);
        }
    map.stamp = stock.Stamp();
    map.count = 0;
    map.allGrids = allGrids;
    for (int k : {0, 1}) {
        map.tileBase[k].clear();
        map.labels[k].clear();
    }
    // A reused map may hold the two-level labels. Without z segments labels[2] stays empty, and
    // HasZLabels would still report the old ones.
    map.zLocal.clear();
    map.zNodeBase.clear();
    map.zChunk.clear();
    map.tileBase[2] = z.tileBase;
    map.labels[2].assign(total, 0);
    // ids in the order of the roots, which are the sets' first segments
    for (uint32_t s = 0; s < total; ++s) {
        const uint32_t root = sets.Find(s);
        // The root comes first in its set, so its id is ready for the later members: roots 0, 1,
        // 0, 3 become ids 1, 2, 1, 3.
        map.labels[2][s] = root == s ? static_cast<uint32_t>(++map.count) : map.labels[2][root];
    }
    const double pitch = stock.Pitch();
    // Slot 0 gathers the lengths of segments without a chunk and is left out of the volumes.
    std::vector<double> length(static_cast<std::size_t>(map.count) + 1, 0.0);
    for (uint32_t s = 0; s < total; ++s)
        length[map.labels[2][s]] += static_cast<double>(z.hi[s]) - z.lo[s];
    if (allGrids) {
        // An x ray (i: y, j: z cell) crosses the z rays (x cell, i); a y ray (i: z cell, j: x)
        // the z rays (j, y cell). A segment takes the chunk of the z segment at its middle, or
        // failing that at its ends' cells.
        for (int k : {0, 1}) {
            const hbkDexelGrid& g = stock.Grid(k);
            map.tileBase[k].assign(static_cast<std::size_t>(g.TileCount()) + 1, 0);
            for (int t = 0; t < g.TileCount(); ++t)
                map.tileBase[k][static_cast<std::size_t>(t) + 1] =
                    map.tileBase[k][static_cast<std::size_t>(t)] + g.Tile(t).SegmentCount();
            map.labels[k].assign(map.tileBase[k].back(), 0);
            const int cells = k == 0 ? z.raysU : z.raysV;
            uint32_t starts[kTileRays + 1];
            for (int t = 0; t < g.TileCount(); ++t) {
                const hbkDexelTile& tile = g.Tile(t);
                if (tile.IsEmpty())
                    continue;
                tile.RayStarts(starts);
                const uint32_t base = map.tileBase[k][static_cast<std::size_t>(t)];
                const int ti = t % g.TilesU(), tj = t / g.TilesU();
                for (int rn = 0; rn < kTileRays; ++rn) {
                    const int i = ti * kTileSide + rn % kTileSide, j = tj * kTileSide + rn / kTileSide;
                    const int zCell = k == 0 ? j : i;
                    // The middle of the z cell this ray runs through: cell 4 at pitch 0.5 gives
                    // depth 2.25.
                    const float depth = static_cast<float>((zCell + 0.5) * pitch);
                    for (uint32_t s = starts[rn]; s < starts[rn + 1]; ++s) {
                        const double a = tile.Lo(s), b = tile.Hi(s);
                        int64_t found = -1;
                        // At pitch 1 a segment from 2 to 6 is tried at 4, 2.5 and 5.5, so in cells
                        // 4, 2 and 5, stopping at the first hit.
                        for (double at : {0.5 * (a + b), a + 0.5 * pitch, b - 0.5 * pitch}) {
                            // Half a pitch in from one end can overshoot a short segment: with 10
                            // cells at pitch 1, 9.9 + 0.5 gives cell 10, which is clamped to 9.
                            const int cell = std::clamp(static_cast<int>(at / pitch), 0, cells - 1);
                            found = k == 0 ? z.At(cell, i, depth) : z.At(j, cell, depth);
                            if (found >= 0)
                                break;
                        }
                        const uint32_t id = found >= 0 ? map.labels[2][static_cast<std::size_t>(found)] : 0;
                        map.labels[k][base + s] = id;
                        length[id] += b - a;
                    }
                }
            }
        }
    }
    map.volumes.assign(static_cast<std::size_t>(map.count), 0.0);
    // Each grid measures the full volume by itself, hence the third. A cube of side 2 at pitch 1
    // has 4 rays of length 2 per grid: 24 in all, times 1/3 is 8.
    const double scale = allGrids ? pitch * pitch / 3.0 : pitch * pitch;
    for (int id = 1; id <= map.count; ++id)
        map.volumes[static_cast<std::size_t>(id - 1)] = length[static_cast<std::size_t>(id)] * scale;
}

hbkChunkSolid::hbkChunkSolid(const hbkTriDexelStock& stock, const hbkChunkMap* map, const std::vector<int>& ids)
    : m_stock(stock), m_map(map) {
    // MakeCaster may be asked for any axis, so x and y labels must exist as well.
    if (map && !map->allGrids)
        ThrowEngineError("a chunk's material needs the chunks of all three grids");
    if (map) {
        m_chosen.assign(static_cast<std::size_t>(map->count) + 1, false);
        // Ids outside 1 .. count are ignored, and so is 0, which keeps segments without a chunk
        // out of the solid.
        for (int id : ids)
            if (id >= 1 && id <= map->count)
                m_chosen[static_cast<std::size_t>(id)] = true;
    }
    // Ray starts are worked out once here, so that Cast finds a ray's segments by index alone.
    for (int k = 0; k < 3; ++k) {
        const hbkDexelGrid& g = stock.Grid(k);
        m_starts[k].resize(static_cast<std::size_t>(g.TileCount()) * (kTileRays + 1));
        for (int t = 0; t < g.TileCount(); ++t)
            g.Tile(t).RayStarts(&m_starts[k][static_cast<std::size_t>(t) * (kTileRays + 1)]);
    }
}

namespace {

// Keeps references and pointers into the solid and the stock, so both must outlive it.
class ChunkCaster : public hbkRayCaster {
public:
    ChunkCaster(const hbkDexelGrid& grid, const uint32_t* starts, const hbkChunkMap* map,
                const std::vector<bool>& chosen)
        : m_grid(grid), m_starts(starts), m_map(map), m_chosen(chosen) {}
    // Appends to out without clearing it, in the ray's segment order.
    void Cast(int i, int j, std::vector<hbkRaySpan>& out) const override {
        // With a tile side of 4 and 3 tiles across, ray (5, 9) is in tile 1 + 3 * 2 = 7, at slot 1
        // + 4 * 1 = 5.
        const int tile = i / kTileSide + m_grid.TilesU() * (j / kTileSide);
        const int rn = i % kTileSide + kTileSide * (j % kTileSide);
        const uint32_t* st = m_starts + static_cast<std::size_t>(tile) * (kTileRays + 1);
        const hbkDexelTile& t = m_grid.Tile(tile);
        for (uint32_t s = st[rn]; s < st[rn + 1]; ++s) {
            // Without a map the test stops before m_chosen, which is empty then, and every segment
            // passes.
            if (m_map && !m_chosen[m_map->Label(m_grid.Axis(), tile, s)])
                continue;
            out.push_back({t.Lo(s), t.Hi(s), DecodeNormal(t.NormalLo(s)), DecodeNormal(t.NormalHi(s))});
        }
    }

private:
    const hbkDexelGrid& m_grid;
    const uint32_t* m_starts;
    const hbkChunkMap* m_map;
    const std::vector<bool>& m_chosen;
};

} // namespace

std::unique_ptr<hbkRayCaster> hbkChunkSolid::MakeCaster(const hbkDexelGrid& grid) const {
    const int k = grid.Axis();
    const hbkDexelGrid& own = m_stock.Grid(k);
    // Ray (i, j) of the target is answered by ray (i, j) of the source with no resampling, so
    // differing counts or pitch are refused.
    if (grid.RaysU() != own.RaysU() || grid.RaysV() != own.RaysV() || grid.Pitch() != own.Pitch())
        ThrowEngineError("a chunk's material can only go into a stock of the same grid box and pitch");
    return std::make_unique<ChunkCaster>(own, m_starts[k].data(), m_map, m_chosen);
}

} // namespace calvex
