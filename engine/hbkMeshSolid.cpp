/*
 * Turns a triangle mesh into depth spans along the rays of a dexel grid. The mesh constructor
 * checks that indices, coordinates and edge balance hold, and the casters build on that without
 * checking again. Making a caster does the work once per grid: vertices are snapped to the
 * lattice, triangles projected along the ray axis, then sorted into tiles of rays. A cast then
 * looks only at its ray's tile, gathers the crossings with exact integer tests, sorts them by
 * depth and follows the winding number to open and close spans.
 */
#include "engine/hbkMeshSolid.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/hbkEngineError.h"

namespace calvex {

namespace {

using int128 = __int128;

// Half a step count, 2^19, is still an integer, so ray centres at odd multiples of it have exact
// lattice coordinates.
constexpr int kLatticeBits = 20; // lattice steps per pitch: 2^20

struct Point2 {
    int64_t u, v;
};

// Twice the signed area of p, q, x, positive when x lies left of p -> q. For p (0,0), q (4,0), x
// (0,4) it gives 4 * 4 - 0 = 16. Swapping p and q flips the sign exactly, which lets two triangles
// agree about their common edge.
int128 EdgeFunction(const Point2& p, const Point2& q, const Point2& x) {
    return static_cast<int128>(q.u - p.u) * (x.v - p.v) - static_cast<int128>(q.v - p.v) * (x.u - p.u);
}

// The tie rule: a point exactly on edge p -> q of a counter-clockwise triangle belongs to it
// when the edge runs down, or exactly across towards -u. The reversed edge never does.
bool ClaimsTies(const Point2& p, const Point2& q) { return q.v < p.v || (q.v == p.v && q.u < p.u); }

struct ProjectedTriangle {
    Point2 a, b, c;        // counter-clockwise
    double ka, kb, kc;     // depths of the three vertices
    double area;           // twice the projected area, > 0
    int winding;           // +1 when the rays enter the solid here, -1 when they leave
    hbkVec3 normal;        // unit, outward as the mesh is oriented
    int i0, i1, j0, j1;    // rays under the triangle
};

struct Hit {
    double depth;
    int winding;
    hbkVec3 normal;
};

class MeshCaster final : public hbkRayCaster {
public:
    // runs: told per run of triangles when given; Stopped() is then true when its observer
    // stopped the work (the caster is not usable).
    MeshCaster(const hbkMeshSolid& mesh, const hbkDexelGrid& grid, hbkProgressRuns* runs = nullptr) : m_grid(grid) {
        const int k = grid.Axis(), u = grid.AxisU(), v = grid.AxisV();
        const double unit = std::ldexp(grid.Pitch(), -kLatticeBits);
        // Below 2^60, coordinate differences stay under 2^61 and fit int64, and the products in
        // EdgeFunction stay under 2^122, so their difference fits int128. Raising this limit needs
        // that sum done again.
        const double limit = std::ldexp(1.0, 60);
        const std::vector<hbkVec3>& verts = mesh.Vertices();
        std::vector<Point2> lattice(verts.size());
        for (std::size_t n = 0; n < verts.size(); ++n) {
            const double qu = std::nearbyint((verts[n][u] - grid.Origin()[u]) / unit);
            const double qv = std::nearbyint((verts[n][v] - grid.Origin()[v]) / unit);
            // Written as negated comparisons so that a NaN is refused too; converting one to int64
            // would be undefined.
            if (!(std::fabs(qu) < limit) || !(std::fabs(qv) < limit)) {
                ThrowEngineError("Mesh vertex " + std::to_string(n) + " lies too far from the stock's grid.");
            }
            lattice[n] = {static_cast<int64_t>(qu), static_cast<int64_t>(qv)};
        }
        const std::vector<uint32_t>& idx = mesh.Indices();
        const int64_t half = int64_t{1} << (kLatticeBits - 1); // ray i sits at (2 i + 1) half
        auto firstRay = [&](int64_t q) { // smallest i with (2 i + 1) half >= q
            return static_cast<int>(std::max<int64_t>(0, (q - half + 2 * half - 1) >= 0 ? (q - half + 2 * half - 1) / (2 * half) : 0));
        };
        auto lastRay = [&](int64_t q, int count) { // largest i with (2 i + 1) half <= q
            // Integer division rounds towards zero, so without this branch q = 0 would give (0 -
            // 524288) / 1048576 = 0 and wrongly name ray 0. The -1 makes the range empty, and the
            // triangle is dropped below.
            if (q < half) {
                return -1;
            }
            return static_cast<int>(std::min<int64_t>(count - 1, (q - half) / (2 * half)));
        };
        const auto project = [&](std::size_t t) {
            ProjectedTriangle tri;
            const uint32_t ia = idx[t], ib = idx[t + 1], ic = idx[t + 2];
            Point2 a = lattice[ia], b = lattice[ib], c = lattice[ic];
            const int128 area = EdgeFunction(a, b, c);
            if (area == 0) {
                return; // seen edge-on: no ray crosses it
            }
            double ka = verts[ia][k], kb = verts[ib][k], kc = verts[ic][k];
            // (e_u, e_v, e_k) is right-handed: a counter-clockwise projection faces +k, where
            // rays leave the solid
            tri.winding = area > 0 ? -1 : 1;
            // The depths are swapped along with the corners so that each barycentric weight in
            // Cast still meets its own vertex. The winding was taken from the sign before this,
            // and the normal below uses the original index order, so neither is affected.
            if (area < 0) {
                std::swap(b, c);
                std::swap(kb, kc);
            }
            tri.a = a;
            tri.b = b;
            tri.c = c;
            // Depths count from the grid's origin along the ray axis, as the spans handed out by
            // Cast do.
            tri.ka = ka - grid.Origin()[k];
            tri.kb = kb - grid.Origin()[k];
            tri.kc = kc - grid.Origin()[k];
            tri.area = static_cast<double>(area > 0 ? area : -area);
            tri.normal = Normalized(Cross(verts[ib] - verts[ia], verts[ic] - verts[ia]));
            tri.i0 = firstRay(std::min({a.u, b.u, c.u}));
            tri.i1 = lastRay(std::max({a.u, b.u, c.u}), grid.RaysU());
            tri.j0 = firstRay(std::min({a.v, b.v, c.v}));
            tri.j1 = lastRay(std::max({a.v, b.v, c.v}), grid.RaysV());
            // A triangle that fits between ray centres crosses no ray. With u from 600000 to
            // 1000000, i0 is 1 and i1 is 0.
            if (tri.i1 < tri.i0 || tri.j1 < tri.j0) {
                return;
            }
            m_triangles.push_back(tri);
        };
        // in triangle order with or without runs, so that the caster is the same
        const std::size_t triangles = idx.size() / 3;
        const auto projectRun = [&](std::size_t first, std::size_t count) {
            for (std::size_t n = first; n < first + count; ++n) {
                project(3 * n);
            }
        };
        if (runs == nullptr) {
            projectRun(0, triangles);
        } else if (!runs->Run(triangles, projectRun)) {
            // The bins are still empty here, so Cast would index past them; MakeCasterInRuns
            // discards such a caster.
            m_stopped = true;
            return;
        }
        // bin the triangles into tiles (compressed rows)
        m_binStart.assign(static_cast<std::size_t>(grid.TileCount()) + 1, 0);
        // Visits each tile that the triangle's box of rays touches. The counting pass and the
        // filling pass must both go through it, or the slots counted would not match those
        // written.
        auto forTiles = [&](const ProjectedTriangle& tri, auto&& f) {
            for (int tj = tri.j0 / kTileSide; tj <= tri.j1 / kTileSide; ++tj) {
                for (int ti = tri.i0 / kTileSide; ti <= tri.i1 / kTileSide; ++ti) {
                    f(ti + grid.TilesU() * tj);
                }
            }
        };
        for (const ProjectedTriangle& tri : m_triangles) {
            // Counts go one place up so that the running sum turns them into start offsets: tiles
            // holding 2, 0 and 3 triangles give 0, 2, 0, 3 and then 0, 2, 2, 5. Tile n owns the
            // entries from m_binStart[n] up to m_binStart[n + 1].
            forTiles(tri, [&](int tile) { ++m_binStart[tile + 1]; });
        }
        for (std::size_t n = 1; n < m_binStart.size(); ++n) {
            m_binStart[n] += m_binStart[n - 1];
        }
        m_bins.resize(m_binStart.back());
        // A separate copy serves as write positions, since m_binStart must keep the starts for
        // Cast.
        std::vector<std::size_t> fill(m_binStart.begin(), m_binStart.end() - 1);
        for (std::size_t n = 0; n < m_triangles.size(); ++n) {
            forTiles(m_triangles[n], [&](int tile) { m_bins[fill[tile]++] = static_cast<uint32_t>(n); });
        }
    }

    // Appends the spans of ray (i, j) to out in increasing depth and leaves what out already
    // holds. The indices are not checked and must lie within the grid. The hit buffer is per
    // thread, so it is reused between calls without being shared by threads casting at once.
    void Cast(int i, int j, std::vector<hbkRaySpan>& out) const override {
        thread_local std::vector<Hit> hits;
        hits.clear();
        const int64_t half = int64_t{1} << (kLatticeBits - 1);
        const Point2 x{(2 * static_cast<int64_t>(i) + 1) * half, (2 * static_cast<int64_t>(j) + 1) * half};
        const int tile = i / kTileSide + m_grid.TilesU() * (j / kTileSide);
        for (std::size_t n = m_binStart[tile]; n < m_binStart[tile + 1]; ++n) {
            const ProjectedTriangle& t = m_triangles[m_bins[n]];
            if (i < t.i0 || i > t.i1 || j < t.j0 || j > t.j1) {
                continue;
            }
            const int128 wa = EdgeFunction(t.b, t.c, x);
            const int128 wb = EdgeFunction(t.c, t.a, x);
            const int128 wc = EdgeFunction(t.a, t.b, x);
            if (wa < 0 || wb < 0 || wc < 0) {
                continue;
            }
            // On a vertex two weights are zero, and both of those edges must claim the point for
            // the triangle to count.
            if ((wa == 0 && !ClaimsTies(t.b, t.c)) || (wb == 0 && !ClaimsTies(t.c, t.a)) ||
                (wc == 0 && !ClaimsTies(t.a, t.b))) {
                continue;
            }
            // The weights add up to the area, so this interpolates the corner depths. For a (0,0),
            // b (4,0), c (0,4) and x (1,1) the weights are 8, 4 and 4 out of 16; corner depths 0,
            // 4 and 8 give (0 + 16 + 32) / 16 = 3.
            const double depth =
                (static_cast<double>(wa) * t.ka + static_cast<double>(wb) * t.kb + static_cast<double>(wc) * t.kc) /
                t.area;
            hits.push_back({depth, t.winding, t.normal});
        }
        if (hits.empty()) {
            return;
        }
        // At equal depth, entries come before exits. Two outward-facing shells touching at depth
        // 5, one from 0 to 5 and one from 5 to 9, then wind 1, 2, 1, 0 and give one span from 0 to
        // 9 instead of two.
        std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
            return a.depth < b.depth || (a.depth == b.depth && a.winding > b.winding);
        });
        const int k = m_grid.Axis();
        int winding = 0;
        hbkRaySpan span;
        for (const Hit& h : hits) {
            const int before = winding;
            winding += h.winding;
            // Only a change from or to zero bounds the solid. Overlapping shells with hits +1, +1,
            // -1, -1 yield one span from the first to the last, and a reversed mesh starting with
            // -1 opens a span just the same.
            if (before == 0 && winding != 0) {
                span.lo = h.depth;
                span.nlo = h.normal[k] > 0 ? -h.normal : h.normal; // faces back along the ray
            } else if (before != 0 && winding == 0) {
                span.hi = h.depth;
                span.nhi = h.normal[k] < 0 ? -h.normal : h.normal;
                // Entry and exit at the same depth enclose nothing, so no span of zero length is
                // passed on.
                if (span.hi > span.lo) {
                    out.push_back(span);
                }
            }
        }
    }

    bool Stopped() const { return m_stopped; }

private:
    // Held by reference, so the grid must outlive the caster. The mesh is needed only during
    // construction.
    const hbkDexelGrid& m_grid;
    bool m_stopped = false;
    std::vector<ProjectedTriangle> m_triangles;
    std::vector<std::size_t> m_binStart;
    std::vector<uint32_t> m_bins;
};

} // namespace

hbkMeshSolid::hbkMeshSolid(std::vector<hbkVec3> vertices, std::vector<uint32_t> triangleIndices)
    : m_vertices(std::move(vertices)), m_indices(std::move(triangleIndices)) {
    // Checked first because the edge loop below reads three indices at a time and would run past
    // the end.
    if (m_indices.size() % 3 != 0) {
        ThrowEngineError("A mesh needs three vertex indices per triangle; " + std::to_string(m_indices.size()) +
                         " indices were given.");
    }
    for (std::size_t n = 0; n < m_vertices.size(); ++n) {
        const hbkVec3& p = m_vertices[n];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            ThrowEngineError("Mesh vertex " + std::to_string(n) + " has a coordinate that is not a finite number.");
        }
    }
    // every directed edge must be matched by the reversed one
    std::unordered_map<uint64_t, int> balance;
    balance.reserve(m_indices.size());
    for (std::size_t t = 0; t < m_indices.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            const uint32_t a = m_indices[t + e];
            const uint32_t b = m_indices[t + (e + 1) % 3];
            if (a >= m_vertices.size() || b >= m_vertices.size()) {
                ThrowEngineError("Mesh triangle " + std::to_string(t / 3) + " uses vertex " +
                                 std::to_string(std::max(a, b)) + ", but the mesh has only " +
                                 std::to_string(m_vertices.size()) + " vertices.");
            }
            // A triangle that repeats a vertex needs no partner for this edge, and its other two
            // cancel: 5, 5, 7 adds 5 -> 7 and 7 -> 5.
            if (a == b) {
                continue;
            }
            // Both directions share one key, the smaller index in the upper 32 bits. Edge 3 -> 7
            // adds 1 and 7 -> 3 takes 1 away, so a matched pair ends at 0.
            const uint64_t key = (static_cast<uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
            balance[key] += a < b ? 1 : -1;
        }
    }
    // With several unbalanced edges, the one named depends on the map's order.
    for (const auto& [key, count] : balance) {
        if (count != 0) {
            ThrowEngineError("The mesh is not closed: the edge between vertices " + std::to_string(key >> 32) + " and " +
                             std::to_string(key & 0xFFFFFFFFu) + " is used " + std::to_string(std::abs(count)) +
                             " more time(s) in one direction than in the other.");
        }
    }
}

// Copies both arrays, so the caller may release them afterwards; the constructor's checks apply
// here as well.
hbkMeshSolid hbkMeshSolid::FromArrays(const float* xyz, std::size_t vertexCount, const uint32_t* indices,
                                     std::size_t triangleCount) {
    std::vector<hbkVec3> v(vertexCount);
    for (std::size_t n = 0; n < vertexCount; ++n) {
        v[n] = {xyz[3 * n], xyz[3 * n + 1], xyz[3 * n + 2]};
    }
    return hbkMeshSolid(std::move(v), std::vector<uint32_t>(indices, indices + 3 * triangleCount));
}

std::unique_ptr<hbkRayCaster> hbkMeshSolid::MakeCaster(const hbkDexelGrid& grid) const {
    return std::make_unique<MeshCaster>(*this, grid);
}

// Must equal the item count that the MeshCaster constructor passes to Run, which is one per
// triangle, including those later dropped as edge-on or between rays.
std::size_t hbkMeshSolid::CasterWork(const hbkDexelGrid&) const { return m_indices.size() / 3; }

// Returns null when the observer stopped the work, so callers must test the result before casting.
std::unique_ptr<hbkRayCaster> hbkMeshSolid::MakeCasterInRuns(const hbkDexelGrid& grid, hbkProgressRuns& runs) const {
    auto caster = std::make_unique<MeshCaster>(*this, grid, &runs);
    if (caster->Stopped()) {
        return nullptr;
    }
    return caster;
}

} // namespace calvex
