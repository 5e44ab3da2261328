#include "engine/hbkSurfaceBlock.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "engine/hbkCellPatches.h"
#include "engine/hbkCellVertex.h"
#include "engine/hbkEngineError.h"
#include "engine/hbkNormalCode.h"

namespace calvex {

namespace {

// Most nodes per axis a block's window may hold: one bit each in a 64-bit row.
constexpr int kMaxWindowNodes = 64;
static_assert(kMaxBlockCells + 4 == kMaxWindowNodes);

// Most surface patches of one cell, each with its own vertex.
constexpr int kMaxPatches = 4;

// Inset of a cell vertex from its cell's faces, in pitches.
constexpr double kVertexInset = 1e-3;

// Edge n = a * 4 + du * 2 + dv of a cell (hbkCellPatches.h): its axis, its first corner's
// offset from the cell's lowest corner and the corner bits of its two ends.
struct hbkCellEdge {
    int axis;
    int d[3];
    unsigned bit0, bit1;
};

constexpr std::array<hbkCellEdge, 12> MakeCellEdges() {
    std::array<hbkCellEdge, 12> edges{};
    for (int a = 0; a < 3; ++a) {
        const int u = (a + 1) % 3, v = (a + 2) % 3;
        for (int du = 0; du < 2; ++du) {
            for (int dv = 0; dv < 2; ++dv) {
                hbkCellEdge& e = edges[static_cast<std::size_t>(a * 4 + du * 2 + dv)];
                e.axis = a;
                e.d[0] = e.d[1] = e.d[2] = 0;
                e.d[u] = du;
                e.d[v] = dv;
                e.bit0 = static_cast<unsigned>(e.d[0] + 2 * e.d[1] + 4 * e.d[2]);
                e.bit1 = e.bit0 + (1u << a);
            }
        }
    }
    return edges;
}

constexpr std::array<hbkCellEdge, 12> kCellEdges = MakeCellEdges();

// The segments of one ray, read in place from its packed tile.
struct PackedRay {
    const hbkDexelTile* tile = nullptr;
    uint32_t first = 0, last = 0; // segment numbers first .. last - 1
};

// The rays of one grid that a window overlaps: the overlapped tiles' ray starts.
class RayWindow {
public:
    void Load(const hbkDexelGrid& grid, int i0, int i1, int j0, int j1) {
        m_grid = &grid;
        m_ti0 = std::max(0, i0) / kTileSide;
        m_tj0 = std::max(0, j0) / kTileSide;
        const int ti1 = std::clamp(i1, 0, grid.RaysU() - 1) / kTileSide;
        const int tj1 = std::clamp(j1, 0, grid.RaysV() - 1) / kTileSide;
        m_tilesU = std::max(0, ti1 - m_ti0 + 1);
        const int tilesV = std::max(0, tj1 - m_tj0 + 1);
        const std::size_t needed = static_cast<std::size_t>(m_tilesU) * tilesV;
        if (m_tiles.size() < needed) {
            m_tiles.resize(needed);
        }
        for (int tj = 0; tj < tilesV; ++tj) {
            for (int ti = 0; ti < m_tilesU; ++ti) {
                Tile& t = m_tiles[ti + m_tilesU * tj];
                t.tile = &grid.Tile((m_ti0 + ti) + grid.TilesU() * (m_tj0 + tj));
                t.ready = false;
            }
        }
    }

    // Ray (i, j), which must lie in the window; false outside the grid. A tile's ray starts
    // are read at its first ray asked for (the windows across x and y mostly serve few rays).
    bool Ray(int i, int j, PackedRay& ray) {
        if (i < 0 || j < 0 || i >= m_grid->RaysU() || j >= m_grid->RaysV()) {
            return false;
        }
        Tile& t = m_tiles[(i / kTileSide - m_ti0) + m_tilesU * (j / kTileSide - m_tj0)];
        if (!t.ready) {
            t.tile->RayStarts(t.start);
            t.ready = true;
        }
        const int r = i % kTileSide + kTileSide * (j % kTileSide);
        ray.tile = t.tile;
        ray.first = t.start[r];
        ray.last = t.start[r + 1];
        return true;
    }

private:
    struct Tile {
        const hbkDexelTile* tile = nullptr;
        bool ready = false; // start read
        uint32_t start[kTileRays + 1];
    };
    const hbkDexelGrid* m_grid = nullptr;
    int m_ti0 = 0, m_tj0 = 0, m_tilesU = 0;
    std::vector<Tile> m_tiles;
};

} // namespace

struct hbkExtractionScratch::Impl {
    RayWindow windows[3];
    std::vector<uint64_t> rows;       // node states: bit ez - wn0[2] of row (ex - wn0[0]) wN[1] + ey - wn0[1]
    // window cell -> vertex of the group, -1 before it is made; a cell of several patches holds
    // -2 - n instead, its patches' vertices being patchVertex[kMaxPatches n + patch]
    std::vector<int32_t> cellVertex;
    // the entries of cellVertex set since it was last all -1: only these are reset for the
    // next block (most of a block's window cells hold no surface)
    std::vector<std::size_t> cellsSet;
    std::vector<int32_t> patchVertex;
    // crossings of window edges (axis, then node as for cellVertex with wN): each is found
    // once, not once per cell, and kept in crossings at the slot's index where the slot's mark
    // equals the block's generation (the few a block finds lie together in memory)
    struct CrossingSlot {
        uint32_t mark = 0, index = 0;
    };
    std::vector<CrossingSlot> crossingSlots;
    std::vector<hbkCrossing> crossings;
    uint32_t generation = 0;
    // the normal decoded last: neighbouring crossings of a face mostly share their code
    uint32_t lastCode = ~uint32_t{0};
    hbkVec3 lastNormal;
    const hbkVec3& Decoded(uint32_t code) {
        if (code != lastCode) {
            lastNormal = DecodeNormal(code);
            lastCode = code;
        }
        return lastNormal;
    }
};

hbkExtractionScratch::hbkExtractionScratch() : impl(std::make_unique<Impl>()) {}
hbkExtractionScratch::~hbkExtractionScratch() = default;

void LatticeCells(const hbkTriDexelStock& stock, int cells[3]) {
    cells[0] = stock.Grid(2).RaysU() + 1;
    cells[1] = stock.Grid(2).RaysV() + 1;
    cells[2] = stock.Grid(0).RaysV() + 1;
}

namespace {

// The block's triangles, then with halo those of the quadrilaterals owned by the cells one
// layer around it (hbkSurfaceBlock.h).
void ExtractBlock(const hbkTriDexelStock& stock, const int lo[3], const int hi[3], hbkExtractionScratch& scratch,
                  hbkSurfaceGroup& out, hbkBlockHalo* halo) {
    hbkExtractionScratch::Impl& s = *scratch.impl;
    out.positions.clear();
    out.normals.clear();
    out.cells.clear();
    out.indices.clear();
    if (halo) {
        halo->owners.clear();
        halo->ownTriangles = 0;
    }
    int cells[3];
    LatticeCells(stock, cells);
    int wn0[3], wN[3];
    for (int a = 0; a < 3; ++a) {
        if (!(lo[a] >= 0 && hi[a] > lo[a] && hi[a] <= cells[a] && hi[a] - lo[a] + 4 <= kMaxWindowNodes)) {
            ThrowEngineError("A surface block must lie inside the stock's lattice and span at most " +
                             std::to_string(kMaxBlockCells) + " cells per axis.");
        }
        // window nodes wn0 .. hi + 1, window cells wn0 .. hi: the cells around the block's
        // vertices and those of the quadrilaterals of the layer around it
        wn0[a] = lo[a] - 2;
        wN[a] = hi[a] - lo[a] + 4;
    }
    const double p = stock.Pitch();
    const hbkVec3 origin = stock.Grid(2).Origin();

    // a block whose window nodes are all outside, or all inside, has no surface: told from
    // the z tiles' summaries where possible, without decoding them
    {
        const hbkDexelGrid& g = stock.Grid(2);
        const int i0 = std::max(0, wn0[0] - 1), i1 = std::min(g.RaysU() - 1, wn0[0] + wN[0] - 2);
        const int j0 = std::max(0, wn0[1] - 1), j1 = std::min(g.RaysV() - 1, wn0[1] + wN[1] - 2);
        const double dA = (wn0[2] - 0.5) * p, dB = (wn0[2] + wN[2] - 1.5) * p; // first and last node depth
        // inside needs every window node on a real ray and at a depth inside the grid box
        bool allInside = wn0[0] >= 1 && wn0[0] + wN[0] - 1 <= cells[0] - 1 && wn0[1] >= 1 &&
                         wn0[1] + wN[1] - 1 <= cells[1] - 1 && wn0[2] >= 1 && wn0[2] + wN[2] - 1 <= cells[2] - 1;
        bool allOutside = true;
        for (int tj = j0 / kTileSide; tj <= j1 / kTileSide && (allInside || allOutside); ++tj) {
            for (int ti = i0 / kTileSide; ti <= i1 / kTileSide; ++ti) {
                const hbkDexelTile& tile = g.Tile(ti + g.TilesU() * tj);
                allOutside = allOutside && (tile.IsEmpty() || tile.MaxHi() <= dA || tile.MinLo() > dB);
                allInside = allInside && !tile.IsEmpty() && tile.CoverLo() <= dA && tile.CoverHi() > dB;
            }
        }
        if (allInside || allOutside) {
            return;
        }
    }

    // rays of every grid through the window's nodes (node e lies on ray e - 1)
    auto loadWindow = [&](int k) {
        const int u = (k + 1) % 3, v = (k + 2) % 3;
        s.windows[k].Load(stock.Grid(k), wn0[u] - 1, wn0[u] + wN[u] - 2, wn0[v] - 1, wn0[v] + wN[v] - 2);
    };
    loadWindow(2);

    // node states from the z rays: node t of a ray lies at depth (wn0[2] + t - 1/2) p and is
    // inside where a segment holds it (lo <= depth < hi); a segment sets the run of nodes from
    // the first at or above its lo to the last below its hi
    auto nodeDepth = [&](int t) { return (wn0[2] + t - 0.5) * p; };
    const double perPitch = 1.0 / p; // for the guess only: the comparisons decide
    auto firstNodeFrom = [&](double depth) { // the first node at or above depth, wN[2] when none
        // rounded up by hand (the comparisons below make any guess exact)
        const double guess = depth * perPitch - wn0[2] + 0.5;
        int t = 0;
        if (guess >= wN[2]) {
            t = wN[2];
        } else if (guess > 0) {
            t = static_cast<int>(guess);
            t += t < guess ? 1 : 0;
        }
        while (t > 0 && nodeDepth(t - 1) >= depth) { // the guess made exact by the comparisons
            --t;
        }
        while (t < wN[2] && nodeDepth(t) < depth) {
            ++t;
        }
        return t;
    };
    const double firstNode = nodeDepth(0);
    s.rows.assign(static_cast<std::size_t>(wN[0]) * wN[1], 0);
    for (int x = 0; x < wN[0]; ++x) {
        for (int y = 0; y < wN[1]; ++y) {
            PackedRay ray;
            if (!s.windows[2].Ray(wn0[0] + x - 1, wn0[1] + y - 1, ray)) {
                continue;
            }
            uint64_t row = 0;
            for (uint32_t seg = ray.first; seg != ray.last; ++seg) {
                const double hi = ray.tile->Hi(seg);
                if (hi <= firstNode) {
                    continue;
                }
                const int t0 = firstNodeFrom(ray.tile->Lo(seg));
                if (t0 >= wN[2]) {
                    break;
                }
                const int t1 = firstNodeFrom(hi);
                if (t1 > t0) {
                    const uint64_t run = t1 - t0 == 64 ? ~uint64_t{0} : (uint64_t{1} << (t1 - t0)) - 1;
                    row |= run << t0;
                }
                if (t1 >= wN[2]) {
                    break;
                }
            }
            s.rows[static_cast<std::size_t>(x) * wN[1] + y] = row;
        }
    }
    {
        // no two window nodes differ: no surface
        const uint64_t all = wN[2] == 64 ? ~uint64_t{0} : (uint64_t{1} << wN[2]) - 1;
        const uint64_t first = s.rows[0];
        bool uniform = first == 0 || first == all;
        for (std::size_t r = 1; uniform && r < s.rows.size(); ++r) {
            uniform = s.rows[r] == first;
        }
        if (uniform) {
            return;
        }
    }
    loadWindow(0);
    loadWindow(1);
    // the crossing on the edge along axis a from node e to e + 1
    auto crossing = [&](int a, const int e[3], bool insideLow) {
        static constexpr int kNext[3] = {1, 2, 0}, kAfterNext[3] = {2, 0, 1};
        const int u = kNext[a], v = kAfterNext[a];
        const double d0 = (e[a] - 0.5) * p, d1 = d0 + p;
        hbkCrossing c;
        c.point[u] = origin[u] + (e[u] - 0.5) * p;
        c.point[v] = origin[v] + (e[v] - 0.5) * p;
        PackedRay ray;
        if (s.windows[a].Ray(e[u] - 1, e[v] - 1, ray)) {
            for (uint32_t seg = ray.first; seg != ray.last; ++seg) {
                const double at = insideLow ? ray.tile->Hi(seg) : ray.tile->Lo(seg);
                if (at > d0 && at <= d1) {
                    c.point[a] = origin[a] + at;
                    c.normal = s.Decoded(insideLow ? ray.tile->NormalHi(seg) : ray.tile->NormalLo(seg));
                    return c;
                }
                if (ray.tile->Lo(seg) > d1) {
                    break;
                }
            }
        }
        // the ray disagrees with the node states: the midpoint, facing along the edge
        c.point[a] = origin[a] + e[a] * p;
        c.normal[a] = insideLow ? 1.0 : -1.0;
        return c;
    };

    const int wC[3] = {wN[0] - 1, wN[1] - 1, wN[2] - 1};
    for (const std::size_t c : s.cellsSet) {
        s.cellVertex[c] = -1;
    }
    s.cellsSet.clear();
    const std::size_t windowCells = static_cast<std::size_t>(wC[0]) * wC[1] * wC[2];
    if (s.cellVertex.size() < windowCells) {
        s.cellVertex.resize(windowCells, -1);
    }
    s.patchVertex.clear();
    const std::size_t edgeSlots = 3 * static_cast<std::size_t>(wN[0]) * wN[1] * wN[2];
    if (s.crossingSlots.size() < edgeSlots) {
        s.crossingSlots.assign(edgeSlots, {});
    }
    s.crossings.clear();
    if (++s.generation == 0) { // wrapped: no mark may look current
        std::fill(s.crossingSlots.begin(), s.crossingSlots.end(), hbkExtractionScratch::Impl::CrossingSlot{});
        s.generation = 1;
    }
    const double inset = kVertexInset * p;
    // offset of each cell edge's crossing slot from that of the cell's lowest corner
    std::size_t edgeOffset[12];
    for (int n = 0; n < 12; ++n) {
        const hbkCellEdge& edge = kCellEdges[n];
        edgeOffset[n] = ((static_cast<std::size_t>(edge.axis) * wN[0] + edge.d[0]) * wN[1] + edge.d[1]) * wN[2] + edge.d[2];
    }
    // the vertex of the patch of cell c that crosses the cell's edge `edge` (hbkCellPatches.h),
    // made where none is yet; cellSlot is the cell's entry of cellVertex
    auto makeVertex = [&](const int c[3], int edge, int32_t& cellSlot) -> uint32_t {
        if (cellSlot == -1) { // about to be set: reset before the next block
            s.cellsSet.push_back(static_cast<std::size_t>(&cellSlot - s.cellVertex.data()));
        }
        // the cell's corner states: bit dx + 2 dy + 4 dz
        unsigned corners = 0;
        for (int dx = 0; dx < 2; ++dx) {
            for (int dy = 0; dy < 2; ++dy) {
                const uint64_t row =
                    s.rows[static_cast<std::size_t>(c[0] + dx - wn0[0]) * wN[1] + (c[1] + dy - wn0[1])] >> (c[2] - wn0[2]);
                corners |= static_cast<unsigned>(row & 1u) << (dx + 2 * dy);
                corners |= static_cast<unsigned>((row >> 1) & 1u) << (dx + 2 * dy + 4);
            }
        }
        const hbkCellPatches& patches = CellPatches(corners);
        const int patch = patches.patch[edge];
        if (patches.count > 1 && cellSlot == -1) { // several patches: their vertices kept aside
            cellSlot = -2 - static_cast<int32_t>(s.patchVertex.size() / kMaxPatches);
            s.patchVertex.insert(s.patchVertex.end(), kMaxPatches, -1);
        }
        int32_t* slotOf = &cellSlot;
        if (patches.count > 1) {
            const std::size_t aside = static_cast<std::size_t>(-2 - cellSlot) * kMaxPatches;
            slotOf = &s.patchVertex[aside + static_cast<std::size_t>(patch)];
        }
        int32_t& slot = *slotOf;
        if (slot >= 0) {
            return static_cast<uint32_t>(slot);
        }
        uint32_t foundAt[12];
        int count = 0;
        const std::size_t cellKey = (static_cast<std::size_t>(c[0] - wn0[0]) * wN[1] + (c[1] - wn0[1])) * wN[2] +
                                    static_cast<std::size_t>(c[2] - wn0[2]);
        // the patch's crossed edges in ascending order
        for (unsigned edges = patches.edges[patch]; edges != 0; edges &= edges - 1) {
            const int n = std::countr_zero(edges);
            const hbkCellEdge& edge = kCellEdges[n];
            const bool in0 = (corners >> edge.bit0) & 1u;
            const std::size_t key = cellKey + edgeOffset[n];
            hbkExtractionScratch::Impl::CrossingSlot& at = s.crossingSlots[key];
            if (at.mark != s.generation) {
                at.mark = s.generation;
                at.index = static_cast<uint32_t>(s.crossings.size());
                const int e0[3] = {c[0] + edge.d[0], c[1] + edge.d[1], c[2] + edge.d[2]};
                s.crossings.push_back(crossing(edge.axis, e0, in0));
            }
            foundAt[count++] = at.index;
        }
        const hbkCrossing* found[12];
        for (int n = 0; n < count; ++n) {
            found[n] = &s.crossings[foundAt[n]];
        }
        hbkVec3 boxLo, boxHi;
        for (int a = 0; a < 3; ++a) {
            boxLo[a] = origin[a] + (c[a] - 0.5) * p;
            boxHi[a] = boxLo[a] + p;
        }
        hbkVec3 normal;
        const hbkVec3 x = PlaceCellVertex(found, count, boxLo, boxHi, inset, normal);
        slot = static_cast<int32_t>(out.cells.size());
        for (int a = 0; a < 3; ++a) {
            out.positions.push_back(static_cast<float>(x[a]));
            out.normals.push_back(static_cast<float>(normal[a]));
        }
        out.cells.push_back(((static_cast<uint64_t>(c[0]) * cells[1] + c[1]) * cells[2] + c[2]) * kMaxPatches +
                            static_cast<uint64_t>(patch));
        return static_cast<uint32_t>(slot);
    };
    // the same, answered at once where the cell has one patch and its vertex is made (most
    // of the four calls per quadrilateral)
    // (the cell's entry of cellVertex given: the four cells around an edge lie at fixed offsets
    // from its owner's)
    auto cellIndex = [&](const int c[3]) {
        return (static_cast<std::size_t>(c[0] - wn0[0]) * wC[1] + (c[1] - wn0[1])) * wC[2] + (c[2] - wn0[2]);
    };
    static constexpr int kAround[4][2] = {{-1, -1}, {0, -1}, {0, 0}, {-1, 0}};
    const std::ptrdiff_t stride[3] = {static_cast<std::ptrdiff_t>(wC[1]) * wC[2], wC[2], 1};
    std::ptrdiff_t aroundOffset[3][4];
    for (int a = 0; a < 3; ++a) {
        for (int m = 0; m < 4; ++m) {
            aroundOffset[a][m] = kAround[m][0] * stride[(a + 1) % 3] + kAround[m][1] * stride[(a + 2) % 3];
        }
    }
    // the vertex of the m-th cell around the edge along axis a from node e (of window cell
    // index) for that edge
    auto vertexOf = [&](int a, const int e[3], int m, std::size_t index) -> uint32_t {
        int32_t& cellSlot = s.cellVertex[index];
        if (cellSlot >= 0) {
            return static_cast<uint32_t>(cellSlot);
        }
        int c[3] = {e[0], e[1], e[2]};
        c[(a + 1) % 3] += kAround[m][0];
        c[(a + 2) % 3] += kAround[m][1];
        // the edge seen from that cell: offset -kAround[m] across it
        return makeVertex(c, a * 4 - kAround[m][0] * 2 - kAround[m][1], cellSlot);
    };

    auto area2 = [](const hbkVec3& pa, const hbkVec3& pb, const hbkVec3& pc) { // squared
        const hbkVec3 n = Cross(pb - pa, pc - pa);
        return Dot(n, n);
    };
    auto emitQuad = [&](int a, const int e[3], bool insideLow) {
        const std::size_t owner = cellIndex(e);
        uint32_t q[4];
        for (int m = 0; m < 4; ++m) {
            q[insideLow ? m : 3 - m] =
                vertexOf(a, e, m, static_cast<std::size_t>(static_cast<std::ptrdiff_t>(owner) + aroundOffset[a][m]));
        }
        hbkVec3 at[4]; // the float positions
        for (int m = 0; m < 4; ++m) {
            const float* P = out.positions.data() + 3 * static_cast<std::size_t>(q[m]);
            at[m] = hbkVec3{P[0], P[1], P[2]};
        }
        // the triangles of both splits, each with its squared area
        const double a012 = area2(at[0], at[1], at[2]), a023 = area2(at[0], at[2], at[3]);
        const double a013 = area2(at[0], at[1], at[3]), a123 = area2(at[1], at[2], at[3]);
        const double a0 = std::min(a012, a023);
        const double a1 = std::min(a013, a123);
        const uint32_t split[2][2][3] = {{{q[0], q[1], q[2]}, {q[0], q[2], q[3]}},
                                         {{q[0], q[1], q[3]}, {q[1], q[2], q[3]}}};
        const double areas[2][2] = {{a012, a023}, {a013, a123}};
        const int chosen = a0 >= a1 ? 0 : 1;
        for (int t = 0; t < 2; ++t) {
            if (areas[chosen][t] > 0) {
                const uint32_t* tri = split[chosen][t];
                out.indices.insert(out.indices.end(), {tri[0], tri[1], tri[2]});
            }
        }
    };

    // the edges whose ends differ owned by the cells [from, to), axis by axis; a cell inside
    // skip's box is left out
    auto emitOwned = [&](const int from[3], const int to[3], const int* skipLo, const int* skipHi) {
        for (int x = from[0]; x < to[0]; ++x) {
            for (int y = from[1]; y < to[1]; ++y) {
                const std::size_t r = static_cast<std::size_t>(x - wn0[0]) * wN[1] + (y - wn0[1]);
                const uint64_t row = s.rows[r];
                const uint64_t changes[3] = {row ^ s.rows[r + wN[1]], row ^ s.rows[r + 1], row ^ (row >> 1)};
                uint64_t mask = ((uint64_t{1} << (to[2] - from[2])) - 1) << (from[2] - wn0[2]);
                if (skipLo && x >= skipLo[0] && x < skipHi[0] && y >= skipLo[1] && y < skipHi[1]) {
                    mask &= ~(((uint64_t{1} << (skipHi[2] - skipLo[2])) - 1) << (skipLo[2] - wn0[2]));
                }
                for (int a = 0; a < 3; ++a) {
                    uint64_t bits = changes[a] & mask;
                    while (bits != 0) {
                        const int z = wn0[2] + std::countr_zero(bits);
                        bits &= bits - 1;
                        const int e[3] = {x, y, z};
                        const std::size_t before = out.indices.size();
                        emitQuad(a, e, (row >> (z - wn0[2])) & 1u);
                        if (skipLo) {
                            // the owner's block, seen from this one: 13 + dx + 3 dy + 9 dz
                            int owner = 13;
                            for (int k = 0, scale = 1; k < 3; ++k, scale *= 3) {
                                owner += scale * (e[k] < skipLo[k] ? -1 : e[k] >= skipHi[k] ? 1 : 0);
                            }
                            halo->owners.insert(halo->owners.end(), (out.indices.size() - before) / 3,
                                                static_cast<uint8_t>(owner));
                        }
                    }
                }
            }
        }
    };
    emitOwned(lo, hi, nullptr, nullptr);
    if (halo) {
        halo->ownTriangles = out.indices.size() / 3;
        halo->ownVertices = out.cells.size();
        halo->owners.assign(halo->ownTriangles, 13);
        int from[3], to[3];
        for (int a = 0; a < 3; ++a) {
            from[a] = std::max(0, lo[a] - 1);
            to[a] = std::min(cells[a], hi[a] + 1);
        }
        emitOwned(from, to, lo, hi);
    }
}

} // namespace

void ExtractSurfaceBlock(const hbkTriDexelStock& stock, const int lo[3], const int hi[3],
                         hbkExtractionScratch& scratch, hbkSurfaceGroup& out) {
    ExtractBlock(stock, lo, hi, scratch, out, nullptr);
}

void ExtractSurfaceBlock(const hbkTriDexelStock& stock, const int lo[3], const int hi[3],
                         hbkExtractionScratch& scratch, hbkSurfaceGroup& out, hbkBlockHalo& halo) {
    ExtractBlock(stock, lo, hi, scratch, out, &halo);
}

} // namespace calvex
