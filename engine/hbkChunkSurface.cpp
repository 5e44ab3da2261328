/*
 * Finds which chunk a lattice node, a triangle or a position belongs to, and filters surface
 * triangles by it. AtNode is the base: it reads the label of the z segment that holds a node.
 * OfTriangle and AtPosition ask it about nearby nodes and keep the nearest labelled one, while
 * NodeOf searches the other way, from a label to a node. Ray starts are cached per tile and never
 * refreshed, so a lookup holds only while the stock's dexels stay as they were.
 * RayTriangleDistance stands apart and uses none of this.
 */
#include "engine/hbkChunkSurface.h"

#include <cmath>
#include <limits>

namespace calvex {

hbkChunkLookup::hbkChunkLookup(const hbkTriDexelStock& stock, const hbkChunkMap& map)
    : m_stock(stock), m_map(map), m_rayStarts(static_cast<std::size_t>(stock.Grid(2).TileCount())) {
    // The cell counts are needed later to take cell identities apart in OfTriangle.
    LatticeCells(stock, m_cells);
}

int hbkChunkLookup::AtNode(int ex, int ey, int ez) {
    // node e lies on ray e - 1 of the z grid, at depth (e - 1/2) pitch
    const hbkDexelGrid& g = m_stock.Grid(2);
    const int i = ex - 1, j = ey - 1;
    // Nodes on the rim of the lattice, such as ex = 0, have no ray and count as outside all
    // chunks.
    if (i < 0 || j < 0 || i >= g.RaysU() || j >= g.RaysV() || !m_map.HasZLabels())
        return 0;
    const int ti = i / kTileSide, tj = j / kTileSide, tile = ti + g.TilesU() * tj;
    const hbkDexelTile& dexels = g.Tile(tile);
    if (dexels.IsEmpty())
        return 0;
    std::vector<uint32_t>& starts = m_rayStarts[static_cast<std::size_t>(tile)];
    // Empty means not read yet. The extra entry lets the last ray find its end like the others.
    if (starts.empty()) {
        starts.resize(kTileRays + 1);
        dexels.RayStarts(starts.data());
    }
    const int rn = (i - ti * kTileSide) + kTileSide * (j - tj * kTileSide);
    const double depth = (ez - 0.5) * g.Pitch();
    for (uint32_t s = starts[static_cast<std::size_t>(rn)]; s < starts[static_cast<std::size_t>(rn) + 1]; ++s)
        if (dexels.Lo(s) <= depth && depth < dexels.Hi(s))
            return static_cast<int>(m_map.Label(2, tile, s));
    return 0;
}

bool hbkChunkLookup::NodeOf(int chunk, int node[3]) {
    const hbkDexelGrid& g = m_stock.Grid(2);
    if (!m_map.HasZLabels())
        return false;
    uint32_t starts[kTileRays + 1];
    for (int tile = 0; tile < g.TileCount(); ++tile) {
        const hbkDexelTile& dexels = g.Tile(tile);
        if (dexels.IsEmpty())
            continue;
        dexels.RayStarts(starts);
        const int i0 = (tile % g.TilesU()) * kTileSide, j0 = (tile / g.TilesU()) * kTileSide;
        for (int rn = 0; rn < kTileRays; ++rn)
            for (uint32_t s = starts[rn]; s < starts[rn + 1]; ++s) {
                if (static_cast<int>(m_map.Label(2, tile, s)) != chunk)
                    continue;
                // the first node depth (e - 1/2) pitch in [lo, hi)
                const double e = std::ceil(dexels.Lo(s) / g.Pitch() + 0.5);
                // With pitch 1, a segment from 1.2 gives e = 2 at depth 1.5; if it ends at 1.4 it
                // holds no node and the search goes on.
                if ((e - 0.5) * g.Pitch() >= dexels.Hi(s))
                    continue;
                node[0] = i0 + rn % kTileSide + 1;
                node[1] = j0 + rn / kTileSide + 1;
                node[2] = static_cast<int>(e);
                // Rounding in the division may put e just below the segment, so the node is
                // confirmed by the same test that callers will use.
                if (AtNode(node[0], node[1], node[2]) == chunk)
                    return true;
            }
    }
    return false;
}

int hbkChunkLookup::OfTriangle(const hbkSurfaceGroup& group, std::size_t t) {
    const double p = m_stock.Pitch();
    const hbkVec3 origin = m_stock.Grid(2).Origin();
    hbkVec3 centroid;
    for (int c = 0; c < 3; ++c) {
        const uint32_t v = group.indices[3 * t + static_cast<std::size_t>(c)];
        centroid = centroid + (1.0 / 3.0) * hbkVec3{group.positions[3 * v], group.positions[3 * v + 1],
                                                    group.positions[3 * v + 2]};
    }
    int best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int c = 0; c < 3; ++c) {
        // cell identity: 4 ((cx cellsY + cy) cellsZ + cz) + patch
        uint64_t cell = group.cells[group.indices[3 * t + static_cast<std::size_t>(c)]] / 4;
        // With 10 cells in y and 20 in z, identity 2741 gives 685 without its patch, then cz = 5,
        // cy = 4 and cx = 3.
        const int cz = static_cast<int>(cell % static_cast<uint64_t>(m_cells[2]));
        cell /= static_cast<uint64_t>(m_cells[2]);
        const int cy = static_cast<int>(cell % static_cast<uint64_t>(m_cells[1]));
        const int cx = static_cast<int>(cell / static_cast<uint64_t>(m_cells[1]));
        for (int corner = 0; corner < 8; ++corner) {
            const int ex = cx + (corner & 1), ey = cy + ((corner >> 1) & 1), ez = cz + ((corner >> 2) & 1);
            const hbkVec3 node{origin.x + (ex - 0.5) * p, origin.y + (ey - 0.5) * p, origin.z + (ez - 0.5) * p};
            const double distance = Length(node - centroid);
            // Tested before AtNode to spare the lookup; on a tie the node found first stays.
            if (distance >= bestDistance)
                continue;
            const int chunk = AtNode(ex, ey, ez);
            if (chunk != 0) {
                best = chunk;
                bestDistance = distance;
            }
        }
    }
    return best;
}

int hbkChunkLookup::AtPosition(const float* position) {
    const double p = m_stock.Pitch();
    const hbkVec3 origin = m_stock.Grid(2).Origin();
    // node e lies at origin + (e - 1/2) pitch
    double e[3];
    int first[3];
    for (int k = 0; k < 3; ++k) {
        // Inverts the node formula: 1.2 pitches from the origin give e = 1.7, between nodes 1 and
        // 2. Distances below are therefore in pitches.
        e[k] = (position[k] - origin[k]) / p + 0.5;
        first[k] = static_cast<int>(std::floor(e[k]));
    }
    // First the 8 nodes around the position, then, if none carries a label, the 64 of the block
    // one node wider on all sides.
    for (int reach = 0; reach <= 1; ++reach) {
        int best = 0;
        double bestDistance = std::numeric_limits<double>::infinity();
        for (int ex = first[0] - reach; ex <= first[0] + 1 + reach; ++ex)
            for (int ey = first[1] - reach; ey <= first[1] + 1 + reach; ++ey)
                for (int ez = first[2] - reach; ez <= first[2] + 1 + reach; ++ez) {
                    const double dx = ex - e[0], dy = ey - e[1], dz = ez - e[2];
                    const double distance = dx * dx + dy * dy + dz * dz;
                    if (distance >= bestDistance)
                        continue;
                    const int chunk = AtNode(ex, ey, ez);
                    if (chunk != 0) {
                        best = chunk;
                        bestDistance = distance;
                    }
                }
        if (best != 0)
            return best;
    }
    return 0;
}

std::size_t DropHiddenTriangles(hbkChunkLookup& lookup, const std::vector<bool>& hidden,
                                const hbkSurfaceGroup& group, hbkSurfaceGroup& out) {
    // Vertices are copied whole so that the kept indices stay valid, even if some vertices end up
    // unused. out must not be group itself, as its indices are cleared before group's are read.
    out.positions = group.positions;
    out.normals = group.normals;
    out.cells = group.cells;
    out.indices.clear();
    std::size_t dropped = 0;
    for (std::size_t t = 0; t < group.TriangleCount(); ++t) {
        const int chunk = lookup.OfTriangle(group, t);
        // Triangles without a chunk (0) and chunks beyond the end of hidden are kept.
        if (chunk > 0 && static_cast<std::size_t>(chunk) < hidden.size() && hidden[static_cast<std::size_t>(chunk)]) {
            ++dropped;
            continue;
        }
        out.indices.insert(out.indices.end(), group.indices.begin() + static_cast<std::ptrdiff_t>(3 * t),
                           group.indices.begin() + static_cast<std::ptrdiff_t>(3 * t + 3));
    }
    return dropped;
}

double RayTriangleDistance(const hbkVec3& origin, const hbkVec3& direction, const hbkVec3& a, const hbkVec3& b,
                           const hbkVec3& c) {
    // Moeller and Trumbore: origin + s direction = a + u (b - a) + v (c - a)
    const hbkVec3 e1 = b - a, e2 = c - a;
    const hbkVec3 q = Cross(direction, e2);
    const double det = Dot(e1, q);
    // The determinant vanishes when the ray runs parallel to the plane or the triangle has no
    // area. Its sign is not tested, so both faces can be hit.
    if (std::abs(det) < 1e-300)
        return -1;
    const double inv = 1.0 / det;
    const hbkVec3 r = origin - a;
    const double u = Dot(r, q) * inv;
    if (u < 0 || u > 1)
        return -1;
    const hbkVec3 w = Cross(r, e1);
    const double v = Dot(direction, w) * inv;
    if (v < 0 || u + v > 1)
        return -1;
    // The result counts in lengths of direction and is negative for a triangle behind the origin,
    // so any negative value means no hit ahead.
    return Dot(e2, w) * inv;
}

} // namespace calvex
