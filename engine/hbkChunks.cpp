#include "engine/hbkChunks.h"

#include <algorithm>
#include <numeric>

#include "engine/hbkEngineError.h"
#include "engine/hbkNormalCode.h"

namespace calvex {

namespace {

class UnionFind {
public:
    explicit UnionFind(std::size_t n) : m_parent(n) { std::iota(m_parent.begin(), m_parent.end(), 0u); }
    uint32_t Find(uint32_t a) {
        while (m_parent[a] != a) {
            m_parent[a] = m_parent[m_parent[a]];
            a = m_parent[a];
        }
        return a;
    }
    // The smaller root stays root, so a set's root is its smallest member.
    void Join(uint32_t a, uint32_t b) {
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

// Segment numbers and depths of one grid, read in place from its tiles.
struct GridIndex {
    const hbkDexelGrid* grid = nullptr;
    uint32_t first = 0;                 // number of the grid's first segment overall
    std::vector<uint32_t> tileBase;     // within the grid
    std::vector<uint32_t> starts;       // RayStarts per tile

    void Build(const hbkDexelGrid& g, uint32_t firstSegment) {
        grid = &g;
        first = firstSegment;
        const int tiles = g.TileCount();
        tileBase.assign(static_cast<std::size_t>(tiles) + 1, 0);
        starts.resize(static_cast<std::size_t>(tiles) * (kTileRays + 1));
        for (int t = 0; t < tiles; ++t) {
            g.Tile(t).RayStarts(&starts[static_cast<std::size_t>(t) * (kTileRays + 1)]);
            tileBase[static_cast<std::size_t>(t) + 1] = tileBase[static_cast<std::size_t>(t)] + g.Tile(t).SegmentCount();
        }
    }
    uint32_t Total() const { return tileBase.back(); }
    // The segments of ray (i, j): tile, in-tile range [s0, s1).
    void Ray(int i, int j, int& tile, uint32_t& s0, uint32_t& s1) const {
        tile = i / kTileSide + grid->TilesU() * (j / kTileSide);
        const int rn = i % kTileSide + kTileSide * (j % kTileSide);
        const uint32_t* st = &starts[static_cast<std::size_t>(tile) * (kTileRays + 1)];
        s0 = st[rn];
        s1 = st[rn + 1];
    }
    uint32_t Number(int tile, uint32_t s) const { return first + tileBase[static_cast<std::size_t>(tile)] + s; }
};

// Joins the overlapping segments of two neighbouring rays.
void JoinRays(const GridIndex& g, int i, int j, int i2, int j2, UnionFind& sets) {
    int ta, tb;
    uint32_t a0, a1, b0, b1;
    g.Ray(i, j, ta, a0, a1);
    if (a0 == a1)
        return;
    g.Ray(i2, j2, tb, b0, b1);
    const hbkDexelTile& A = g.grid->Tile(ta);
    const hbkDexelTile& B = g.grid->Tile(tb);
    while (a0 < a1 && b0 < b1) {
        const float alo = A.Lo(a0), ahi = A.Hi(a0), blo = B.Lo(b0), bhi = B.Hi(b0);
        if (std::min(ahi, bhi) > std::max(alo, blo))
            sets.Join(g.Number(ta, a0), g.Number(tb, b0));
        if (ahi < bhi)
            ++a0;
        else
            ++b0;
    }
}

} // namespace

hbkChunkMap FindChunks(const hbkTriDexelStock& stock) {
    // z grid first, so that a set's smallest member is a z segment when it has one
    const int order[3] = {2, 0, 1};
    GridIndex index[3];
    uint32_t total = 0;
    for (int k : order) {
        index[k].Build(stock.Grid(k), total);
        total += index[k].Total();
    }
    UnionFind sets(total);
    for (int k = 0; k < 3; ++k) {
        const hbkDexelGrid& g = stock.Grid(k);
        for (int j = 0; j < g.RaysV(); ++j)
            for (int i = 0; i < g.RaysU(); ++i) {
                if (i + 1 < g.RaysU())
                    JoinRays(index[k], i, j, i + 1, j, sets);
                if (j + 1 < g.RaysV())
                    JoinRays(index[k], i, j, i, j + 1, sets);
            }
    }
    // x and y segments with the z segment at their middle: an x ray (i = y, j = z cell) meets
    // the z ray of (x cell, y = i); a y ray (i = z cell, j = x) the z ray of (x = j, y cell)
    const hbkDexelGrid& zGrid = stock.Grid(2);
    const double pitch = stock.Pitch();
    for (int k : {0, 1}) {
        const hbkDexelGrid& g = stock.Grid(k);
        for (int t = 0; t < g.TileCount(); ++t) {
            const hbkDexelTile& tile = g.Tile(t);
            if (tile.IsEmpty())
                continue;
            const uint32_t* st = &index[k].starts[static_cast<std::size_t>(t) * (kTileRays + 1)];
            const int ti = t % g.TilesU(), tj = t / g.TilesU();
            for (int rn = 0; rn < kTileRays; ++rn) {
                const int i = ti * kTileSide + rn % kTileSide, j = tj * kTileSide + rn / kTileSide;
                for (uint32_t s = st[rn]; s < st[rn + 1]; ++s) {
                    const double mid = 0.5 * (static_cast<double>(tile.Lo(s)) + tile.Hi(s));
                    const int cell = std::clamp(static_cast<int>(mid / pitch), 0, k == 0 ? zGrid.RaysU() - 1 : zGrid.RaysV() - 1);
                    const int zi = k == 0 ? cell : j;
                    const int zj = k == 0 ? i : cell;
                    const int zCell = k == 0 ? j : i;
                    const float depth = static_cast<float>((zCell + 0.5) * pitch);
                    int zt;
                    uint32_t z0, z1;
                    index[2].Ray(zi, zj, zt, z0, z1);
                    const hbkDexelTile& zTile = zGrid.Tile(zt);
                    for (uint32_t z = z0; z < z1; ++z)
                        if (zTile.Lo(z) <= depth && depth <= zTile.Hi(z)) {
                            sets.Join(index[k].Number(t, s), index[2].Number(zt, z));
                            break;
                        }
                }
            }
        }
    }
    hbkChunkMap map;
    map.stamp = stock.Stamp();
    // ids in the order of the roots, which are the sets' first z segments
    const uint32_t zTotal = index[2].Total();
    std::vector<uint32_t> idOfRoot(zTotal, 0);
    for (uint32_t s = 0; s < zTotal; ++s)
        if (sets.Find(s) == s)
            idOfRoot[s] = static_cast<uint32_t>(++map.count);
    map.volumes.assign(static_cast<std::size_t>(map.count), 0.0);
    for (int k = 0; k < 3; ++k) {
        const hbkDexelGrid& g = stock.Grid(k);
        map.tileBase[k] = index[k].tileBase;
        map.labels[k].assign(index[k].Total(), 0);
        for (int t = 0; t < g.TileCount(); ++t) {
            const hbkDexelTile& tile = g.Tile(t);
            for (uint32_t s = 0; s < tile.SegmentCount(); ++s) {
                const uint32_t root = sets.Find(index[k].Number(t, s));
                const uint32_t id = root < zTotal ? idOfRoot[root] : 0;
                map.labels[k][index[k].tileBase[static_cast<std::size_t>(t)] + s] = id;
                if (id != 0)
                    map.volumes[id - 1] += static_cast<double>(tile.Hi(s)) - tile.Lo(s);
            }
        }
    }
    for (double& v : map.volumes)
        v *= pitch * pitch / 3.0;
    return map;
}

hbkChunkSolid::hbkChunkSolid(const hbkTriDexelStock& stock, const hbkChunkMap* map, const std::vector<int>& ids)
    : m_stock(stock), m_map(map) {
    if (map) {
        m_chosen.assign(static_cast<std::size_t>(map->count) + 1, false);
        for (int id : ids)
            if (id >= 1 && id <= map->count)
                m_chosen[static_cast<std::size_t>(id)] = true;
    }
    for (int k = 0; k < 3; ++k) {
        const hbkDexelGrid& g = stock.Grid(k);
        m_starts[k].resize(static_cast<std::size_t>(g.TileCount()) * (kTileRays + 1));
        for (int t = 0; t < g.TileCount(); ++t)
            g.Tile(t).RayStarts(&m_starts[k][static_cast<std::size_t>(t) * (kTileRays + 1)]);
    }
}

namespace {

class ChunkCaster : public hbkRayCaster {
public:
    ChunkCaster(const hbkDexelGrid& grid, const uint32_t* starts, const hbkChunkMap* map,
                const std::vector<bool>& chosen)
        : m_grid(grid), m_starts(starts), m_map(map), m_chosen(chosen) {}
    void Cast(int i, int j, std::vector<hbkRaySpan>& out) const override {
        const int tile = i / kTileSide + m_grid.TilesU() * (j / kTileSide);
        const int rn = i % kTileSide + kTileSide * (j % kTileSide);
        const uint32_t* st = m_starts + static_cast<std::size_t>(tile) * (kTileRays + 1);
        const hbkDexelTile& t = m_grid.Tile(tile);
        for (uint32_t s = st[rn]; s < st[rn + 1]; ++s) {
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
    if (grid.RaysU() != own.RaysU() || grid.RaysV() != own.RaysV() || grid.Pitch() != own.Pitch())
        ThrowEngineError("a chunk's material can only go into a stock of the same grid box and pitch");
    return std::make_unique<ChunkCaster>(own, m_starts[k].data(), m_map, m_chosen);
}

} // namespace calvex
