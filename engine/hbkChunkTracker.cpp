/*
 * Brings the chunk labels of a stock's z grid up to date while redoing tile work only where tiles
 * changed. Update chooses between a whole and a partial pass, LabelTile numbers the parts inside a
 * tile, LinkTiles lists the part pairs that touch across a border, and a last union turns parts
 * into chunks. LinkTiles reads the labels that LabelTile writes, so all labelling comes before any
 * linking. m_parent is shared work memory: it holds one tile's segments first and all tiles' parts
 * later.
 */
#include "engine/hbkChunkTracker.h"

#include <algorithm>
#include <numeric>

namespace calvex {

namespace {

// Path halving: each step points a at its grandparent, which shortens later walks. Parents are
// never larger than their children, so the walk runs down to the root and ends.
uint32_t Find(std::vector<uint32_t>& parent, uint32_t a) {
    while (parent[a] != a) {
        parent[a] = parent[parent[a]];
        a = parent[a];
    }
    return a;
}

// The smaller root stays root, so a set's root is its smallest member.
void Join(std::vector<uint32_t>& parent, uint32_t a, uint32_t b) {
    a = Find(parent, a);
    b = Find(parent, b);
    if (a < b)
        parent[b] = a;
    else if (b < a)
        parent[a] = b;
}

// Calls f(s, t) for every pair of overlapping segments s of ray a and t of ray b of one tile
// (a0 .. a1, b0 .. b1: the rays' segment ranges).
template <class F>
void ForOverlaps(const hbkDexelTile& ta, uint32_t a0, uint32_t a1, const hbkDexelTile& tb, uint32_t b0, uint32_t b1,
                 F&& f) {
    // Needs each ray's segments in ascending depth. The segment ending first cannot meet anything
    // later on the other ray, so it is the one passed over. With 0-2 and 5-6 on a and 1-5.5 on b,
    // the pairs are (0, 0) and (1, 0). Segments that only touch end to end do not count.
    while (a0 < a1 && b0 < b1) {
        const float ha = ta.Hi(a0), hb = tb.Hi(b0);
        if (std::min(ha, hb) > std::max(ta.Lo(a0), tb.Lo(b0)))
            f(a0, b0);
        if (ha < hb)
            ++a0;
        else
            ++b0;
    }
}

} // namespace

void hbkChunkTracker::LabelTile(const hbkDexelGrid& grid, int tile) {
    const hbkDexelTile& t = grid.Tile(tile);
    std::vector<uint32_t>& local = m_map.zLocal[static_cast<std::size_t>(tile)];
    const uint32_t n = t.SegmentCount();
    local.assign(n, 0);
    // Set before the early return, so a tile that has become empty adds no nodes to the union in
    // Update.
    m_parts[static_cast<std::size_t>(tile)] = 0;
    if (n == 0)
        return;
    uint32_t starts[kTileRays + 1];
    t.RayStarts(starts);
    m_parent.resize(n);
    std::iota(m_parent.begin(), m_parent.end(), 0u);
    for (int rn = 0; rn < kTileRays; ++rn) {
        if (starts[rn] == starts[rn + 1])
            continue;
        const auto join = [&](uint32_t s, uint32_t u) { Join(m_parent, s, u); };
        // Looking only right and up visits each pair of neighbours once. The last column and row
        // stop here; LinkTiles handles their outer neighbours.
        if (rn % kTileSide + 1 < kTileSide)
            ForOverlaps(t, starts[rn], starts[rn + 1], t, starts[rn + 1], starts[rn + 2], join);
        if (rn / kTileSide + 1 < kTileSide)
            ForOverlaps(t, starts[rn], starts[rn + 1], t, starts[rn + kTileSide], starts[rn + kTileSide + 1], join);
    }
    uint32_t parts = 0;
    for (uint32_t s = 0; s < n; ++s) {
        const uint32_t root = Find(m_parent, s);
        // A root is its set's smallest member, so its part number is already written when the
        // others ask for it: roots 0, 0, 2, 0, 2 give parts 0, 0, 1, 0, 1.
        local[s] = root == s ? parts++ : local[root];
    }
    m_parts[static_cast<std::size_t>(tile)] = parts;
}

void hbkChunkTracker::LinkTiles(const hbkDexelGrid& grid, int a, int b, bool right,
                                std::vector<std::pair<uint32_t, uint32_t>>& links) {
    // Cleared even when a tile is empty, or links to parts that no longer exist would stay.
    links.clear();
    const hbkDexelTile& ta = grid.Tile(a);
    const hbkDexelTile& tb = grid.Tile(b);
    if (ta.IsEmpty() || tb.IsEmpty())
        return;
    uint32_t sa[kTileRays + 1], sb[kTileRays + 1];
    ta.RayStarts(sa);
    tb.RayStarts(sb);
    const std::vector<uint32_t>& la = m_map.zLocal[static_cast<std::size_t>(a)];
    const std::vector<uint32_t>& lb = m_map.zLocal[static_cast<std::size_t>(b)];
    for (int c = 0; c < kTileSide; ++c) {
        // ray of a on its border and the ray of b beside it
        const int ra = right ? kTileSide - 1 + kTileSide * c : c + kTileSide * (kTileSide - 1);
        const int rb = right ? kTileSide * c : c;
        ForOverlaps(ta, sa[ra], sa[ra + 1], tb, sb[rb], sb[rb + 1],
                    [&](uint32_t s, uint32_t u) { links.emplace_back(la[s], lb[u]); });
    }
    // Two parts often touch along many rays; one pair is enough for the union.
    std::sort(links.begin(), links.end());
    links.erase(std::unique(links.begin(), links.end()), links.end());
}

const hbkChunkMap& hbkChunkTracker::Update(const hbkTriDexelStock& stock, uint64_t serial) {
    const hbkDexelGrid& g = stock.Grid(2);
    const int tiles = g.TileCount();
    // A stock stamp below the map's also forces a whole pass, because tile stamps can then no
    // longer tell what changed.
    const bool whole = !m_valid || serial != m_serial || g.TilesU() != m_tilesU || g.TilesV() != m_tilesV ||
                       g.RaysU() != m_raysU || g.RaysV() != m_raysV || stock.Pitch() != m_pitch ||
                       stock.Stamp() < m_map.stamp;
    m_relabelled = 0;
    if (!whole && stock.Stamp() == m_map.stamp)
        return m_map;
    const std::size_t n = static_cast<std::size_t>(tiles);
    if (whole) {
        m_map = hbkChunkMap();
        m_map.zLocal.assign(n, {});
        m_parts.assign(n, 0);
        m_rightLinks.assign(n, {});
        m_upLinks.assign(n, {});
        m_tilesU = g.TilesU();
        m_tilesV = g.TilesV();
        m_raysU = g.RaysU();
        m_raysV = g.RaysV();
        m_pitch = stock.Pitch();
        m_serial = serial;
    }
    m_changed.assign(n, whole ? 1 : 0);
    for (int t = 0; t < tiles; ++t) {
        if (!whole && stock.TileStamp(2, t) > m_map.stamp)
            m_changed[static_cast<std::size_t>(t)] = 1;
        if (m_changed[static_cast<std::size_t>(t)]) {
            LabelTile(g, t);
            ++m_relabelled;
        }
    }
    // A border is linked again when either side changed, since relabelling may renumber that
    // side's parts. Other borders keep their stored links.
    for (int t = 0; t < tiles; ++t) {
        const int tu = t % m_tilesU, tv = t / m_tilesU;
        if (tu + 1 < m_tilesU && (m_changed[static_cast<std::size_t>(t)] || m_changed[static_cast<std::size_t>(t) + 1]))
            LinkTiles(g, t, t + 1, true, m_rightLinks[static_cast<std::size_t>(t)]);
        if (tv + 1 < m_tilesV &&
            (m_changed[static_cast<std::size_t>(t)] || m_changed[static_cast<std::size_t>(t + m_tilesU)]))
            LinkTiles(g, t, t + m_tilesU, false, m_upLinks[static_cast<std::size_t>(t)]);
    }
    // the union over all tiles' parts
    m_map.zNodeBase.assign(n + 1, 0);
    // Running sums give each part a global node number: tiles with 2, 0 and 3 parts get bases 0,
    // 2, 2 and a total of 5.
    for (std::size_t t = 0; t < n; ++t)
        m_map.zNodeBase[t + 1] = m_map.zNodeBase[t] + m_parts[t];
    const uint32_t nodes = m_map.zNodeBase[n];
    m_parent.resize(nodes);
    std::iota(m_parent.begin(), m_parent.end(), 0u);
    for (std::size_t t = 0; t < n; ++t) {
        for (const auto& [a, b] : m_rightLinks[t])
            Join(m_parent, m_map.zNodeBase[t] + a, m_map.zNodeBase[t + 1] + b);
        for (const auto& [a, b] : m_upLinks[t])
            Join(m_parent, m_map.zNodeBase[t] + a, m_map.zNodeBase[t + static_cast<std::size_t>(m_tilesU)] + b);
    }
    m_map.zChunk.assign(nodes, 0);
    m_map.count = 0;
    for (uint32_t v = 0; v < nodes; ++v) {
        const uint32_t root = Find(m_parent, v);
        m_map.zChunk[v] = root == v ? static_cast<uint32_t>(++m_map.count) : m_map.zChunk[root];
    }
    // Stored only now, because the tile stamps above are compared with the previous update's
    // stamp.
    m_map.stamp = stock.Stamp();
    m_map.allGrids = false;
    m_valid = true;
    return m_map;
}

} // namespace calvex
