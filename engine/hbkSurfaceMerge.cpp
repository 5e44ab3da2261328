#include "engine/hbkSurfaceMerge.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/hbkCellVertex.h"
#include "engine/hbkCurvedSimplification.h"
#include "engine/hbkPolygonTriangulation.h"

namespace calvex {

namespace {

class Merge {
public:
    Merge(const hbkSurfaceGroup& raw, const hbkBlockHalo& halo, double pitch, hbkMergeScratch& s, hbkSurfaceGroup& out,
          bool simplifyCurved)
        : m_raw(raw), m_halo(halo), m_pitch(pitch), m_tolerance(kFlatTolerance * pitch), m_s(s), m_out(out),
          m_simplifyCurved(simplifyCurved) {}

    void Run() {
        m_s.curvedDeferred = false;
        m_out.positions.clear();
        m_out.normals.clear();
        m_out.cells.clear();
        m_out.indices.clear();
        const std::size_t own = m_halo.ownTriangles;
        if (own == 0) {
            return;
        }
        m_s.shared.assign(Vertices(), -1);
        m_s.points.assign(m_raw.positions.begin(), m_raw.positions.end());
        MakeNormals();
        MakeTwins();
        MakeBorders();
        MarkVerticesThatGo();
        MakeRegions();
        // regions in the order of their first triangle
        m_s.flat.assign(Vertices(), -1);
        m_s.nextBorder.assign(Vertices(), -1);
        m_s.fixedTriangles.clear();
        m_s.curvedTriangles.clear();
        m_s.curvedOwn.assign(own, 0);
        std::size_t start = 0;
        while (start < own) {
            std::size_t end = start + 1;
            while (end < own && m_s.region[static_cast<std::size_t>(m_s.members[end])] ==
                                    m_s.region[static_cast<std::size_t>(m_s.members[start])]) {
                ++end;
            }
            EmitRegion(start, end);
            start = end;
        }
        SimplifyCurved();
    }

private:
    std::size_t Vertices() const { return m_raw.positions.size() / 3; }
    std::size_t Triangles() const { return m_raw.indices.size() / 3; }
    hbkVec3 Position(uint32_t v) const {
        const double* p = &m_s.points[3 * static_cast<std::size_t>(v)];
        return {p[0], p[1], p[2]};
    }
    hbkVec3 Normal(std::size_t t) const { return {m_s.normals[3 * t], m_s.normals[3 * t + 1], m_s.normals[3 * t + 2]}; }
    uint32_t Corner(std::size_t halfEdge) const { return m_raw.indices[halfEdge]; }
    // The end vertex of a half-edge (read from the table MakeTwins fills), and the corner of
    // its triangle across it.
    uint32_t EndOf(std::size_t halfEdge) const { return m_s.ends[halfEdge]; }
    uint32_t Opposite(std::size_t halfEdge) const { return m_s.ends[NextSide(halfEdge)]; }
    // The next and the previous side of a half-edge's triangle.
    static std::size_t NextSide(std::size_t halfEdge) { return halfEdge % 3 == 2 ? halfEdge - 2 : halfEdge + 1; }
    static std::size_t PrevSide(std::size_t halfEdge) { return halfEdge % 3 == 0 ? halfEdge + 2 : halfEdge - 1; }

    // Each triangle's unit normal, and for the own triangles also the cross product of their
    // sides it comes from (a region's normal is their sum).
    void MakeNormals() {
        m_s.normals.resize(3 * Triangles());
        m_s.crosses.resize(m_halo.ownTriangles);
        for (std::size_t t = 0; t < Triangles(); ++t) {
            const hbkVec3 a = Position(m_raw.indices[3 * t]), b = Position(m_raw.indices[3 * t + 1]),
                          c = Position(m_raw.indices[3 * t + 2]);
            const hbkVec3 cross = Cross(b - a, c - a);
            if (t < m_halo.ownTriangles) {
                m_s.crosses[t] = cross;
            }
            const hbkVec3 n = Normalized(cross);
            for (int k = 0; k < 3; ++k) {
                m_s.normals[3 * t + static_cast<std::size_t>(k)] = n[k];
            }
        }
    }

    // The half-edges leaving each vertex (firstOut, outgoing), then each half-edge's twin, the
    // half-edge the other way along its edge: -1 where there is none, or more than one, or the
    // half-edge itself is not the only one its way.
    void MakeTwins() {
        const std::size_t vertices = Vertices(), count = m_raw.indices.size();
        m_s.firstOut.assign(vertices + 1, 0);
        for (std::size_t h = 0; h < count; ++h) {
            ++m_s.firstOut[Corner(h) + 1];
        }
        for (std::size_t v = 0; v < vertices; ++v) {
            m_s.firstOut[v + 1] += m_s.firstOut[v];
        }
        m_s.outgoing.resize(count);
        m_s.outgoingEnd.resize(count);
        m_s.ends.resize(count);
        std::vector<int32_t>& fill = m_s.nextBorder; // as the next free slot per vertex
        fill.assign(m_s.firstOut.begin(), m_s.firstOut.end() - 1);
        for (std::size_t t = 0; t < count; t += 3) {
            const uint32_t corners[3] = {m_raw.indices[t], m_raw.indices[t + 1], m_raw.indices[t + 2]};
            for (std::size_t k = 0; k < 3; ++k) {
                const uint32_t end = corners[k == 2 ? 0 : k + 1];
                const std::size_t slot = static_cast<std::size_t>(fill[corners[k]]++);
                m_s.outgoing[slot] = static_cast<int32_t>(t + k);
                m_s.outgoingEnd[slot] = end;
                m_s.ends[t + k] = end;
            }
        }
        // a half-edge that is not the only one from its corner to its end has no twin: each
        // vertex's ends are marked with the vertex (seenFrom) and the slot that went there first
        m_s.notAlone.assign(count, 0);
        m_s.seenFrom.assign(vertices, -1);
        m_s.seenAt.resize(vertices);
        for (std::size_t v = 0; v < vertices; ++v) {
            const int32_t first = m_s.firstOut[v], last = m_s.firstOut[v + 1];
            for (int32_t a = first; a < last; ++a) {
                const uint32_t end = m_s.outgoingEnd[static_cast<std::size_t>(a)];
                if (m_s.seenFrom[end] != static_cast<int32_t>(v)) {
                    m_s.seenFrom[end] = static_cast<int32_t>(v);
                    m_s.seenAt[end] = a;
                    continue;
                }
                m_s.notAlone[static_cast<std::size_t>(m_s.outgoing[static_cast<std::size_t>(a)])] = 1;
                m_s.notAlone[static_cast<std::size_t>(m_s.outgoing[static_cast<std::size_t>(m_s.seenAt[end])])] = 1;
            }
        }
        // each edge's pair looked up once, from the half-edge leaving its lower vertex: the
        // first half-edge back from the end's list, when both are alone their way
        m_s.twin.assign(count, -1);
        for (std::size_t h = 0; h < count; ++h) {
            const uint32_t from = EndOf(h), to = Corner(h);
            if (from < to || m_s.notAlone[h]) {
                continue;
            }
            for (int32_t k = m_s.firstOut[from]; k < m_s.firstOut[from + 1]; ++k) {
                if (m_s.outgoingEnd[static_cast<std::size_t>(k)] == to) {
                    const int32_t g = m_s.outgoing[static_cast<std::size_t>(k)];
                    if (!m_s.notAlone[static_cast<std::size_t>(g)]) {
                        m_s.twin[h] = g;
                        m_s.twin[static_cast<std::size_t>(g)] = static_cast<int32_t>(h);
                    }
                    break;
                }
            }
        }
    }

    // Whether the fourth corner of each triangle lies within the tolerance of the other's
    // plane, measured from their shared corner of the lower cell number (the same numbers in
    // every block that sees the two).
    bool Coplanar(std::size_t h, std::size_t twin) const {
        const std::size_t t1 = h / 3, t2 = twin / 3;
        const uint32_t a = Corner(h), b = EndOf(h);
        const uint32_t base = m_raw.cells[a] < m_raw.cells[b] ? a : b;
        const hbkVec3 n1 = Normal(t1), n2 = Normal(t2);
        if (!(Dot(n1, n2) > 0.5)) {
            return false;
        }
        const hbkVec3 o = Position(base);
        return std::fabs(Dot(n1, Position(Opposite(twin)) - o)) <= m_tolerance &&
               std::fabs(Dot(n2, Position(Opposite(h)) - o)) <= m_tolerance;
    }

    void MakeBorders() {
        const std::size_t count = m_raw.indices.size();
        m_s.special.assign(count, 1);
        for (std::size_t h = 0; h < count; ++h) {
            const int32_t twin = m_s.twin[h];
            if (twin < 0 || static_cast<std::size_t>(twin) < h) {
                continue;
            }
            const bool border = m_halo.owners[h / 3] != m_halo.owners[static_cast<std::size_t>(twin) / 3] ||
                                !Coplanar(h, static_cast<std::size_t>(twin));
            m_s.special[h] = m_s.special[static_cast<std::size_t>(twin)] = border ? 1 : 0;
        }
    }

    void MarkVerticesThatGo() {
        const std::size_t vertices = Vertices();
        m_s.nextBorder.assign(vertices, -1); // back to its use as the border's next half-edge
        m_s.goes.assign(vertices, 0);
        // only the block's own vertices matter: those its own triangles use
        for (std::size_t h = 0; h < 3 * m_halo.ownTriangles; ++h) {
            const uint32_t v = Corner(h);
            if (m_s.goes[v] == 0) {
                m_s.goes[v] = Goes(v) ? 2 : 1;
            }
        }
        for (char& g : m_s.goes) {
            g = g == 2 ? 1 : 0;
        }
    }

    bool Goes(uint32_t v) const {
        const int32_t first = m_s.firstOut[v], last = m_s.firstOut[v + 1];
        int border[2];
        int borders = 0;
        for (int32_t k = first; k < last; ++k) {
            const std::size_t h = static_cast<std::size_t>(m_s.outgoing[static_cast<std::size_t>(k)]);
            if (m_s.twin[h] < 0) {
                return false; // an open fan: the halo's rim, or a non-manifold edge
            }
            if (m_s.special[h]) {
                if (borders == 2) {
                    return false;
                }
                border[borders++] = static_cast<int>(h);
            }
        }
        // one fan around the vertex: turning from one triangle to the next visits them all
        {
            const std::size_t start = static_cast<std::size_t>(m_s.outgoing[static_cast<std::size_t>(first)]);
            std::size_t h = start;
            int32_t steps = 0;
            do {
                const std::size_t in = PrevSide(h); // the triangle's side into v
                h = static_cast<std::size_t>(m_s.twin[in]);
                ++steps;
            } while (h != start && steps <= last - first);
            if (h != start || steps != last - first) {
                return false;
            }
        }
        if (borders == 0) {
            return true;
        }
        if (borders != 2) {
            return false;
        }
        uint32_t w1 = EndOf(static_cast<std::size_t>(border[0])), w2 = EndOf(static_cast<std::size_t>(border[1]));
        if (m_raw.cells[w2] < m_raw.cells[w1]) {
            std::swap(w1, w2);
        }
        const hbkVec3 p = Position(v), a = Position(w1), b = Position(w2);
        const hbkVec3 along = b - a;
        const double length = Length(along);
        if (!(length > 0) || !(Dot(a - p, b - p) < 0)) {
            return false;
        }
        return Length(Cross(along, p - a)) / length <= m_tolerance;
    }

    int32_t Root(int32_t t) {
        while (m_s.region[static_cast<std::size_t>(t)] != t) {
            const int32_t up = m_s.region[static_cast<std::size_t>(m_s.region[static_cast<std::size_t>(t)])];
            m_s.region[static_cast<std::size_t>(t)] = up;
            t = up;
        }
        return t;
    }

    // Each own triangle's region (the smallest triangle number in it), and the own triangles
    // listed region by region.
    void MakeRegions() {
        const std::size_t own = m_halo.ownTriangles;
        m_s.region.resize(own);
        for (std::size_t t = 0; t < own; ++t) {
            m_s.region[t] = static_cast<int32_t>(t);
        }
        for (std::size_t h = 0; h < 3 * own; ++h) {
            // an edge inside the region joins two own triangles: taken from its first side
            const int32_t twin = m_s.twin[h];
            if (m_s.special[h] || twin < static_cast<int32_t>(h)) {
                continue;
            }
            const int32_t a = Root(static_cast<int32_t>(h / 3)), b = Root(twin / 3);
            if (a != b) {
                m_s.region[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
            }
        }
        for (std::size_t t = 0; t < own; ++t) {
            m_s.region[t] = Root(static_cast<int32_t>(t));
        }
        // by region, in triangle order within each (a counting sort on the roots)
        std::vector<int32_t>& start = m_s.regionStart;
        start.assign(own + 1, 0);
        for (std::size_t t = 0; t < own; ++t) {
            ++start[static_cast<std::size_t>(m_s.region[t]) + 1];
        }
        for (std::size_t r = 0; r < own; ++r) {
            start[r + 1] += start[r];
        }
        m_s.members.resize(own);
        for (std::size_t t = 0; t < own; ++t) {
            m_s.members[static_cast<std::size_t>(start[static_cast<std::size_t>(m_s.region[t])]++)] =
                static_cast<int32_t>(t);
        }
    }

    // The output vertex of v: with its own normal, or with the region's (normal given).
    uint32_t OutputVertex(uint32_t v, const float* regionNormal) {
        std::vector<int32_t>& map = regionNormal ? m_s.flat : m_s.shared;
        int32_t& slot = map[v];
        if (slot < 0) {
            slot = static_cast<int32_t>(m_out.cells.size());
            if (regionNormal) {
                m_s.flatSet.push_back(static_cast<int32_t>(v));
            }
            const float* p = &m_raw.positions[3 * static_cast<std::size_t>(v)];
            const float* n = regionNormal ? regionNormal : &m_raw.normals[3 * static_cast<std::size_t>(v)];
            m_out.positions.insert(m_out.positions.end(), p, p + 3);
            m_out.normals.insert(m_out.normals.end(), n, n + 3);
            m_out.cells.push_back(m_raw.cells[v]);
        }
        return static_cast<uint32_t>(slot);
    }

    // The curved triangles simplified within kCurvedBound pitches (hbkCurvedSimplification.h):
    // a vertex may go when it lies off the block's border and flat regions, and only curved
    // triangles surround it.
    void SimplifyCurved() {
        if (m_s.curvedTriangles.empty()) {
            return;
        }
        const std::size_t vertices = Vertices(), own = m_halo.ownTriangles;
        m_s.border.assign(vertices, 0);
        for (std::size_t h = 3 * own; h < m_raw.indices.size(); ++h) {
            m_s.border[Corner(h)] = 1;
        }
        m_s.free.assign(vertices, 0);
        for (const uint32_t v : m_s.curvedTriangles) {
            if (m_s.border[v] || m_s.goes[v] || m_s.free[v]) {
                continue;
            }
            bool curved = true;
            for (int32_t k = m_s.firstOut[v]; k < m_s.firstOut[v + 1] && curved; ++k) {
                const std::size_t t = static_cast<std::size_t>(m_s.outgoing[static_cast<std::size_t>(k)]) / 3;
                curved = t < own && m_s.curvedOwn[t];
            }
            m_s.free[v] = curved ? 1 : 0;
        }
        // without a free vertex the simplification gives the curved triangles as they are
        const bool anyFree = std::find(m_s.free.begin(), m_s.free.end(), 1) != m_s.free.end();
        const std::vector<uint32_t>* curved = &m_s.curvedTriangles;
        if (anyFree && m_simplifyCurved) {
            const hbkCurvedMesh mesh{&m_raw.positions, &m_s.fixedTriangles, &m_s.curvedTriangles, &m_s.free, &m_s.border};
            SimplifyCurvedTriangles(mesh, kCurvedBound * m_pitch, m_s.curved, m_s.triangles);
            curved = &m_s.triangles;
        }
        m_s.curvedDeferred = anyFree && !m_simplifyCurved;
        for (const uint32_t v : *curved) {
            m_out.indices.push_back(OutputVertex(v, nullptr));
        }
    }

    void EmitRegion(std::size_t start, std::size_t end) {
        if (end - start == 1) {
            const std::size_t t = static_cast<std::size_t>(m_s.members[start]);
            if (!m_s.goes[m_raw.indices[3 * t]] && !m_s.goes[m_raw.indices[3 * t + 1]] &&
                !m_s.goes[m_raw.indices[3 * t + 2]]) {
                // a curved triangle: simplified with the others once the flat regions are made
                m_s.curvedOwn[t] = 1;
                m_s.curvedTriangles.insert(m_s.curvedTriangles.end(), m_raw.indices.begin() + static_cast<std::ptrdiff_t>(3 * t),
                                           m_raw.indices.begin() + static_cast<std::ptrdiff_t>(3 * t + 3));
                return;
            }
        }
        if (!Retriangulate(start, end)) {
            RemoveOneByOne(start, end);
        }
    }

    // The region's triangles with the vertices that go taken out one at a time, each one's
    // triangles replaced by those of the polygon around it (where the region's border loops
    // could not be triangulated whole: it touches itself at a vertex). A vertex whose polygon
    // cannot be triangulated stays, and the region is counted as kept.
    void RemoveOneByOne(std::size_t start, std::size_t end) {
        std::vector<uint32_t> tris;
        hbkVec3 sum;
        for (std::size_t m = start; m < end; ++m) {
            const std::size_t t = static_cast<std::size_t>(m_s.members[m]);
            tris.insert(tris.end(), m_raw.indices.begin() + static_cast<std::ptrdiff_t>(3 * t),
                        m_raw.indices.begin() + static_cast<std::ptrdiff_t>(3 * t + 3));
            sum = sum + m_s.crosses[t];
        }
        int u, w;
        PlaneAxes(sum, u, w);
        std::vector<uint32_t> going;
        for (const uint32_t v : tris) {
            if (m_s.goes[v]) {
                going.push_back(v);
            }
        }
        std::sort(going.begin(), going.end());
        going.erase(std::unique(going.begin(), going.end()), going.end());
        bool all = true;
        for (const uint32_t v : going) {
            // the triangles around v as v, a, b: the sides a -> b turn about v
            std::vector<std::size_t> fan;
            std::vector<std::pair<uint32_t, uint32_t>> link;
            for (std::size_t t = 0; t < tris.size(); t += 3) {
                for (std::size_t k = 0; k < 3; ++k) {
                    if (tris[t + k] == v) {
                        fan.push_back(t);
                        link.push_back({tris[t + (k + 1) % 3], tris[t + (k + 2) % 3]});
                    }
                }
            }
            // the polygon around v: from the side that no other continues (v on the border)
            uint32_t first = link[0].first;
            for (const auto& [a, b] : link) {
                if (std::none_of(link.begin(), link.end(), [&](const auto& l) { return l.second == a; })) {
                    first = a;
                }
            }
            std::vector<uint32_t> loop{first};
            while (loop.size() <= link.size()) {
                const auto next = std::find_if(link.begin(), link.end(), [&](const auto& l) { return l.first == loop.back(); });
                if (next == link.end() || next->second == first) {
                    break;
                }
                loop.push_back(next->second);
            }
            std::vector<hbkPoint2> points;
            std::vector<std::vector<uint32_t>> loops(1);
            for (const uint32_t a : loop) {
                const hbkVec3 p = Position(a);
                loops[0].push_back(static_cast<uint32_t>(points.size()));
                points.push_back({p[u], p[w]});
            }
            std::vector<uint32_t> made;
            const bool around = loop.size() == link.size() || loop.size() == link.size() + 1;
            if (!around || !TriangulatePolygon(points, loops, made)) {
                all = false;
                continue;
            }
            for (auto t = fan.rbegin(); t != fan.rend(); ++t) {
                tris.erase(tris.begin() + static_cast<std::ptrdiff_t>(*t), tris.begin() + static_cast<std::ptrdiff_t>(*t + 3));
            }
            for (const uint32_t point : made) {
                tris.push_back(loop[point]);
            }
        }
        if (!all) {
            ++m_s.keptRegions;
        }
        EmitTriangles(tris, Normalized(sum));
    }

    // The plane across the largest component of normal, its axes u, w counter-clockwise seen
    // from the normal's side.
    static void PlaneAxes(const hbkVec3& normal, int& u, int& w) {
        int k = 0;
        for (int a = 1; a < 3; ++a) {
            if (std::fabs(normal[a]) > std::fabs(normal[k])) {
                k = a;
            }
        }
        u = (k + 1) % 3;
        w = (k + 2) % 3;
        if (normal[k] < 0) {
            std::swap(u, w);
        }
    }

    // Appends triangles of the region whose unit normal is n, given by their vertices.
    void EmitTriangles(const std::vector<uint32_t>& vertices, const hbkVec3& n) {
        const float regionNormal[3] = {static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)};
        static const double cosSmooth = std::cos(kSmoothAngleDegrees * std::numbers::pi / 180);
        m_s.fixedTriangles.insert(m_s.fixedTriangles.end(), vertices.begin(), vertices.end());
        for (const uint32_t v : vertices) {
            const float* own = &m_raw.normals[3 * static_cast<std::size_t>(v)];
            const bool smooth = own[0] * n.x + own[1] * n.y + own[2] * n.z >= cosSmooth;
            m_out.indices.push_back(OutputVertex(v, smooth ? nullptr : regionNormal));
        }
        for (const int32_t v : m_s.flatSet) {
            m_s.flat[static_cast<std::size_t>(v)] = -1;
        }
        m_s.flatSet.clear();
    }

    bool Retriangulate(std::size_t start, std::size_t end) {
        const bool done = TryRetriangulate(start, end);
        if (done) {
            return true; // its loops were walked whole, which takes every border entry back
        }
        // the border's entries back to none, for the next region
        for (std::size_t m = start; m < end; ++m) {
            const std::size_t t = static_cast<std::size_t>(m_s.members[m]);
            for (std::size_t h = 3 * t; h < 3 * t + 3; ++h) {
                m_s.nextBorder[Corner(h)] = -1;
            }
        }
        return false;
    }

    bool TryRetriangulate(std::size_t start, std::size_t end) {
        // the region's border half-edges, each vertex starting at most one
        hbkVec3 sum;
        std::vector<int32_t>& next = m_s.nextBorder;
        std::size_t borderCount = 0;
        for (std::size_t m = start; m < end; ++m) {
            const std::size_t t = static_cast<std::size_t>(m_s.members[m]);
            sum = sum + m_s.crosses[t];
            for (std::size_t h = 3 * t; h < 3 * t + 3; ++h) {
                if (!m_s.special[h]) {
                    continue;
                }
                int32_t& slot = next[Corner(h)];
                if (slot >= 0) {
                    return false; // the region touches itself at a vertex
                }
                slot = static_cast<int32_t>(h);
                ++borderCount;
            }
        }
        // the loops, without the vertices that go (in m_s.loops' first loopCount entries,
        // whose memory stays for the next region)
        std::size_t loopCount = 0;
        std::size_t walked = 0;
        for (std::size_t m = start; m < end; ++m) {
            const std::size_t t = static_cast<std::size_t>(m_s.members[m]);
            for (std::size_t h = 3 * t; h < 3 * t + 3; ++h) {
                if (!m_s.special[h] || next[Corner(h)] < 0) {
                    continue;
                }
                if (m_s.loops.size() == loopCount) {
                    m_s.loops.emplace_back();
                }
                std::vector<uint32_t>& loop = m_s.loops[loopCount];
                loop.clear();
                uint32_t v = Corner(h);
                while (next[v] >= 0) {
                    const std::size_t e = static_cast<std::size_t>(next[v]);
                    next[v] = -1;
                    ++walked;
                    if (!m_s.goes[v]) {
                        loop.push_back(v);
                    }
                    v = EndOf(e);
                }
                if (v != Corner(h)) {
                    return false; // an open chain
                }
                if (loop.size() < 3) {
                    return false;
                }
                ++loopCount;
            }
        }
        if (walked != borderCount || loopCount == 0) {
            return false;
        }
        // in the plane across the normal's largest component, counter-clockwise from outside
        int u, w;
        PlaneAxes(sum, u, w);
        std::vector<hbkPoint2>& points = m_s.planePoints;
        std::vector<uint32_t>& vertexOf = m_s.planeVertices;
        std::vector<std::vector<uint32_t>>& loops = m_s.planeLoops;
        points.clear();
        vertexOf.clear();
        loops.resize(loopCount);
        int outer = -1;
        for (std::size_t l = 0; l < loopCount; ++l) {
            std::vector<uint32_t>& loop = loops[l];
            loop.clear();
            double area = 0;
            for (std::size_t i = 0; i < m_s.loops[l].size(); ++i) {
                const hbkVec3 p = Position(m_s.loops[l][i]), q = Position(m_s.loops[l][(i + 1) % m_s.loops[l].size()]);
                area += p[u] * q[w] - p[w] * q[u];
                loop.push_back(static_cast<uint32_t>(points.size()));
                points.push_back({p[u], p[w]});
                vertexOf.push_back(m_s.loops[l][i]);
            }
            if (area > 0) {
                if (outer >= 0) {
                    return false;
                }
                outer = static_cast<int>(l);
            }
        }
        if (outer < 0) {
            return false;
        }
        std::swap(loops[0], loops[static_cast<std::size_t>(outer)]);
        m_s.triangles.clear();
        if (!TriangulatePolygon(points, loops, m_s.triangles)) {
            return false;
        }
        std::vector<uint32_t>& made = m_s.triangles;
        for (uint32_t& point : made) {
            point = vertexOf[point];
        }
        EmitTriangles(made, Normalized(sum));
        return true;
    }

    const hbkSurfaceGroup& m_raw;
    const hbkBlockHalo& m_halo;
    const double m_pitch;
    const double m_tolerance;
    hbkMergeScratch& m_s;
    hbkSurfaceGroup& m_out;
    const bool m_simplifyCurved;
};

} // namespace

void MergeFlatRegions(const hbkSurfaceGroup& raw, const hbkBlockHalo& halo, double pitch, hbkMergeScratch& scratch,
                      hbkSurfaceGroup& out, bool simplifyCurved) {
    Merge(raw, halo, pitch, scratch, out, simplifyCurved).Run();
}

} // namespace calvex
