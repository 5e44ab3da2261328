#include "engine/hbkMeshSweep.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/hbkEngineError.h"

namespace calvex {

namespace {

bool Finite(const hbkVec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Twice the signed area of (x, y, p) in the plane of coordinates u, v: positive when p lies to
// the left of x -> y. Computed from the edge's two vertices in one order (the smaller first),
// so that both triangles of an edge get exactly opposite values.
double EdgeSide(const hbkVec3& x, const hbkVec3& y, double pu, double pv, int u, int v) {
    const bool forward = x[u] < y[u] || (x[u] == y[u] && x[v] < y[v]);
    const hbkVec3& a = forward ? x : y;
    const hbkVec3& b = forward ? y : x;
    const double side = (b[u] - a[u]) * (pv - a[v]) - (b[v] - a[v]) * (pu - a[u]);
    return forward ? side : -side;
}

// The top-left rule for an edge x -> y of a counter-clockwise projection: a point exactly on it
// belongs to the triangle when the edge runs down, or exactly across to the left. The other
// triangle of the edge runs it the other way and does not own it.
bool OwnsEdge(const hbkVec3& x, const hbkVec3& y, int u, int v) {
    const double du = y[u] - x[u], dv = y[v] - x[v];
    return dv < 0 || (dv == 0 && du < 0);
}

// Pieces that share a face (the prisms of two triangles along their common edge) compute it
// from different corners: a ray in that face may fall a rounding error outside both, and one
// across it may find a rounding error's gap between them. A ray that close still meets a piece,
// and spans that close are joined.
constexpr double kSlack = 1e-9;  // mm

struct Clip {
    double lo, hi;
    hbkVec3 nlo, nhi;
};

} // namespace

hbkMeshSweep::hbkMeshSweep(const std::vector<Triangle>& triangles, const hbkVec3& move) {
    if (triangles.empty())
        ThrowEngineError("A swept mesh has no triangle.");
    if (!Finite(move))
        ThrowEngineError("A swept mesh's move is not finite.");
    double scale = Length(move);
    for (const Triangle& t : triangles)
        for (const hbkVec3& p : t) {
            if (!Finite(p))
                ThrowEngineError("A swept mesh has a corner that is not finite.");
            scale = std::max({scale, std::abs(p.x), std::abs(p.y), std::abs(p.z)});
        }
    const double moved = Length(move);
    for (const Triangle& t : triangles) {
        const hbkVec3 cross = Cross(t[1] - t[0], t[2] - t[0]);
        const double area = Length(cross);
        if (!(area > 1e-24 * scale * scale))
            continue;
        const hbkVec3 n = (1 / area) * cross;
        m_faces.push_back({t, n});
        hbkBox3 box;
        for (const hbkVec3& p : t)
            box.Add(p, {});
        m_faceBoxes.push_back(box);
        m_box.Add(box);
        hbkBox3 end;
        for (const hbkVec3& p : t)
            end.Add(p + move, {});
        m_box.Add(end);
        // the prism T + [0, d]; none when d lies in T's plane
        const double rise = Dot(n, move);
        if (!(std::abs(rise) > 1e-12 * std::max(moved, 1e-300)) || moved == 0)
            continue;
        Prism prism;
        const double base = Dot(n, t[0]);
        prism.planes[0] = {n, std::max(base, base + rise)};
        prism.planes[1] = {-1.0 * n, -std::min(base, base + rise)};
        for (int i = 0; i < 3; ++i) {
            const hbkVec3& x = t[static_cast<std::size_t>(i)];
            const hbkVec3& y = t[static_cast<std::size_t>((i + 1) % 3)];
            const hbkVec3& z = t[static_cast<std::size_t>((i + 2) % 3)];
            hbkVec3 m = Normalized(Cross(y - x, move));
            if (Dot(m, z - x) > 0)
                m = -1.0 * m;
            prism.planes[static_cast<std::size_t>(2 + i)] = {m, Dot(m, x)};
        }
        m_prisms.push_back(prism);
        box.Add(end);
        m_prismBoxes.push_back(box);
    }
    if (m_faces.empty())
        ThrowEngineError("A swept mesh's triangles enclose no area.");
    for (int axis = 0; axis < 3; ++axis)
        MakeBins(axis);
}

void hbkMeshSweep::MakeBins(int axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    Bins& bins = m_bins[static_cast<std::size_t>(axis)];
    const std::size_t itemCount = m_faces.size() + m_prisms.size();
    const int across = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(itemCount))), 1, 64);
    const int c[2] = {u, v};
    for (int k = 0; k < 2; ++k) {
        bins.lo[k] = m_box.lo[c[k]];
        bins.count[k] = across;
        bins.size[k] = std::max((m_box.hi[c[k]] - m_box.lo[c[k]]) / across, 1e-300);
    }
    const auto cellRange = [&](const hbkBox3& box, int k, int& first, int& last) {
        first = std::clamp(static_cast<int>(std::floor((box.lo[c[k]] - bins.lo[k]) / bins.size[k])), 0, across - 1);
        last = std::clamp(static_cast<int>(std::floor((box.hi[c[k]] - bins.lo[k]) / bins.size[k])), 0, across - 1);
    };
    std::vector<std::vector<uint32_t>> cells(static_cast<std::size_t>(across * across));
    const auto add = [&](const hbkBox3& box, uint32_t item) {
        int u0, u1, v0, v1;
        cellRange(box, 0, u0, u1);
        cellRange(box, 1, v0, v1);
        for (int i = u0; i <= u1; ++i)
            for (int j = v0; j <= v1; ++j)
                cells[static_cast<std::size_t>(i * across + j)].push_back(item);
    };
    for (std::size_t k = 0; k < m_faces.size(); ++k)
        add(m_faceBoxes[k], static_cast<uint32_t>(2 * k));
    for (std::size_t k = 0; k < m_prisms.size(); ++k)
        add(m_prismBoxes[k], static_cast<uint32_t>(2 * k + 1));
    bins.start.assign(1, 0);
    for (const std::vector<uint32_t>& cell : cells) {
        bins.items.insert(bins.items.end(), cell.begin(), cell.end());
        bins.start.push_back(static_cast<uint32_t>(bins.items.size()));
    }
}

void hbkMeshSweep::Crossings(const Face& face, int axis, const hbkVec3& origin,
                             std::vector<std::pair<double, int>>& crossings) const {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const double facing = face.normal[axis];
    if (facing == 0)
        return;  // seen edge on
    // the corners in counter-clockwise order of the projection
    const hbkVec3& a = face.corners[0];
    const hbkVec3& b = facing > 0 ? face.corners[1] : face.corners[2];
    const hbkVec3& c = facing > 0 ? face.corners[2] : face.corners[1];
    const double pu = origin[u], pv = origin[v];
    const std::pair<const hbkVec3*, const hbkVec3*> edges[3] = {{&a, &b}, {&b, &c}, {&c, &a}};
    for (const auto& [x, y] : edges) {
        const double side = EdgeSide(*x, *y, pu, pv, u, v);
        if (side < 0 || (side == 0 && !OwnsEdge(*x, *y, u, v)))
            return;
    }
    const double s = (Dot(face.normal, a) - Dot(face.normal, origin)) / facing;
    // the ray leaves the body where the face looks along it
    crossings.emplace_back(s, facing > 0 ? -1 : 1);
}

void hbkMeshSweep::RaySpans(int axis, const hbkVec3& origin, double depthLo, double depthHi,
                            std::vector<hbkRaySpan>& out) const {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const Bins& bins = m_bins[static_cast<std::size_t>(axis)];
    const double cu = (origin[u] - bins.lo[0]) / bins.size[0], cv = (origin[v] - bins.lo[1]) / bins.size[1];
    if (!(cu >= 0 && cv >= 0 && cu <= bins.count[0] && cv <= bins.count[1]))
        return;
    const int i = std::min(static_cast<int>(cu), bins.count[0] - 1), j = std::min(static_cast<int>(cv), bins.count[1] - 1);
    const std::size_t cell = static_cast<std::size_t>(i * bins.count[1] + j);

    std::vector<Clip> clips;
    std::vector<std::pair<double, int>> crossings;
    std::vector<std::size_t> crossingFaces;
    for (uint32_t at = bins.start[cell]; at < bins.start[cell + 1]; ++at) {
        const uint32_t item = bins.items[at];
        const std::size_t k = item / 2;
        if (item % 2 == 0) {
            const hbkBox3& box = m_faceBoxes[k];
            if (origin[u] < box.lo[u] || origin[u] > box.hi[u] || origin[v] < box.lo[v] || origin[v] > box.hi[v])
                continue;
            const std::size_t before = crossings.size();
            Crossings(m_faces[k], axis, origin, crossings);
            if (crossings.size() > before)
                crossingFaces.push_back(k);
            continue;
        }
        const hbkBox3& box = m_prismBoxes[k];
        if (origin[u] < box.lo[u] || origin[u] > box.hi[u] || origin[v] < box.lo[v] || origin[v] > box.hi[v])
            continue;
        Clip clip{-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), {}, {}};
        bool empty = false;
        for (const Plane& plane : m_prisms[k].planes) {
            const double rate = plane.n[axis];
            const double room = plane.h - Dot(plane.n, origin);
            if (rate == 0) {
                empty = room < -kSlack;
            } else if (rate > 0) {
                const double s = room / rate;
                if (s < clip.hi)
                    clip.hi = s, clip.nhi = plane.n;
            } else {
                const double s = room / rate;
                if (s > clip.lo)
                    clip.lo = s, clip.nlo = plane.n;
            }
            if (empty || !(clip.lo < clip.hi)) {
                empty = true;
                break;
            }
        }
        clip.lo = std::max(clip.lo, depthLo);
        clip.hi = std::min(clip.hi, depthHi);
        if (!empty && clip.lo < clip.hi)
            clips.push_back(clip);
    }
    // the body's own spans: where the winding of the crossings is not zero
    if (!crossings.empty()) {
        std::vector<std::size_t> order(crossings.size());
        for (std::size_t k = 0; k < order.size(); ++k)
            order[k] = k;
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return crossings[a].first < crossings[b].first; });
        int winding = 0;
        Clip inside{};
        for (std::size_t k : order) {
            const int before = winding;
            winding += crossings[k].second;
            // the outward normal faces against the ray where it enters, along it where it leaves
            // (whichever way the mesh's triangles face)
            const hbkVec3& n = m_faces[crossingFaces[k]].normal;
            if (before == 0 && winding != 0) {
                inside.lo = crossings[k].first;
                inside.nlo = n[axis] < 0 ? n : -1.0 * n;
            } else if (before != 0 && winding == 0) {
                inside.hi = crossings[k].first;
                inside.nhi = n[axis] > 0 ? n : -1.0 * n;
                Clip c = inside;
                c.lo = std::max(c.lo, depthLo);
                c.hi = std::min(c.hi, depthHi);
                if (c.lo < c.hi)
                    clips.push_back(c);
            }
        }
    }
    if (clips.empty())
        return;
    std::sort(clips.begin(), clips.end(), [](const Clip& a, const Clip& b) { return a.lo < b.lo; });
    hbkRaySpan span{clips.front().lo, clips.front().hi, clips.front().nlo, clips.front().nhi};
    for (std::size_t k = 1; k < clips.size(); ++k) {
        const Clip& c = clips[k];
        if (c.lo <= span.hi + kSlack) {
            if (c.hi > span.hi)
                span.hi = c.hi, span.nhi = c.nhi;
            continue;
        }
        out.push_back(span);
        span = {c.lo, c.hi, c.nlo, c.nhi};
    }
    out.push_back(span);
}

} // namespace calvex
