/*
 * Cuts a triangle surface against axis-aligned boxes, keeping either what lies within one box or
 * what lies outside a whole list of them. Both ways start from a copy of the source vertices, so a
 * triangle that needs no cutting is passed on by its old indices. The others become polygons in
 * double precision, are split plane by plane and are appended as fans with vertices of their own.
 */
#include "engine/hbkRefineClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace calvex {

namespace {

struct Corner {
    double p[3];
    double n[3];
};

using Polygon = std::vector<Corner>;

// A plane of a box as f(x) = sign (x_k - bound): the box's side is f <= 0.
struct Plane {
    int k;
    double bound;
    double sign;
    double F(const Corner& c) const { return sign * (c.p[k] - bound); }
};

// Each axis gives its lower plane, then its upper one. With bounds 2 and 10, x = 5 gives f = -3
// and f = -5, both on the box's side.
void BoxPlanes(const hbkClipBox& box, Plane planes[6]) {
    for (int k = 0; k < 3; ++k) {
        planes[2 * k] = {k, box.lo[k], -1.0};
        planes[2 * k + 1] = {k, box.hi[k], 1.0};
    }
}

// Blending two unit normals shortens them, so the result is scaled back to unit length; opposite
// normals that cancel to zero stay zero rather than being divided by it.
Corner Between(const Corner& a, const Corner& b, double t) {
    Corner c;
    double length = 0;
    for (int i = 0; i < 3; ++i) {
        c.p[i] = a.p[i] + (b.p[i] - a.p[i]) * t;
        c.n[i] = a.n[i] + (b.n[i] - a.n[i]) * t;
        length += c.n[i] * c.n[i];
    }
    length = std::sqrt(length);
    for (int i = 0; i < 3 && length > 0; ++i)
        c.n[i] /= length;
    return c;
}

// Splits polygon at plane into the part on the box's side (inside) and the rest (outside),
// either of which may come out with fewer than three corners (nothing).
void Split(const Polygon& polygon, const Plane& plane, Polygon& inside, Polygon& outside) {
    inside.clear();
    outside.clear();
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Corner& a = polygon[i];
        const Corner& b = polygon[(i + 1) % n];
        const double fa = plane.F(a), fb = plane.F(b);
        (fa <= 0 ? inside : outside).push_back(a);
        // The ends lie on different sides, so fa - fb is never zero: fa = -1 and fb = 3 give t =
        // 0.25. The new corner goes to both parts, which therefore share the cut edge.
        if ((fa <= 0) != (fb <= 0)) {
            const Corner c = Between(a, b, fa / (fa - fb));
            inside.push_back(c);
            outside.push_back(c);
        }
    }
}

Polygon TrianglePolygon(const hbkSurfaceGroup& group, std::size_t t) {
    Polygon polygon(3);
    for (std::size_t c = 0; c < 3; ++c) {
        const std::size_t v = group.indices[3 * t + c];
        for (std::size_t i = 0; i < 3; ++i) {
            polygon[c].p[i] = group.positions[3 * v + i];
            polygon[c].n[i] = group.normals[3 * v + i];
        }
    }
    return polygon;
}

void TriangleBox(const hbkSurfaceGroup& group, std::size_t t, float lo[3], float hi[3]) {
    for (std::size_t i = 0; i < 3; ++i) {
        lo[i] = hi[i] = group.positions[3 * group.indices[3 * t] + i];
        for (std::size_t c = 1; c < 3; ++c) {
            const float x = group.positions[3 * group.indices[3 * t + c] + i];
            lo[i] = std::min(lo[i], x);
            hi[i] = std::max(hi[i], x);
        }
    }
}

// Appends the convex polygon, fanned from its first corner.
void Emit(const Polygon& polygon, hbkSurfaceGroup& out) {
    if (polygon.size() < 3)
        return;
    const auto first = static_cast<uint32_t>(out.positions.size() / 3);
    for (const Corner& c : polygon) {
        for (int i = 0; i < 3; ++i) {
            out.positions.push_back(static_cast<float>(c.p[i]));
            out.normals.push_back(static_cast<float>(c.n[i]));
        }
        out.cells.push_back(0);
    }
    // Fanning is valid because a triangle split by planes stays convex. Four corners starting at
    // vertex 10 give (10, 11, 12) and (10, 12, 13).
    for (uint32_t i = 1; i + 1 < polygon.size(); ++i)
        out.indices.insert(out.indices.end(), {first, first + i, first + i + 1});
}

// The indices are copied unchanged, which holds only because StartFrom put the group's vertices at
// the front of out in the same order.
void CopyTriangle(const hbkSurfaceGroup& group, std::size_t t, hbkSurfaceGroup& out) {
    out.indices.insert(out.indices.end(), group.indices.begin() + static_cast<std::ptrdiff_t>(3 * t),
                       group.indices.begin() + static_cast<std::ptrdiff_t>(3 * t + 3));
}

// out must be a different object from group, as clearing its indices would empty the source. Cells
// are padded to one per vertex so that those Emit appends stay aligned with their vertices.
void StartFrom(const hbkSurfaceGroup& group, hbkSurfaceGroup& out) {
    out.positions = group.positions;
    out.normals = group.normals;
    out.cells = group.cells;
    out.cells.resize(group.positions.size() / 3, 0);
    out.indices.clear();
}

bool Contains(const hbkClipBox& box, const float lo[3], const float hi[3]) {
    for (int k = 0; k < 3; ++k)
        if (lo[k] < box.lo[k] || hi[k] > box.hi[k])
            return false;
    return true;
}

} // namespace

void ClipInside(const hbkSurfaceGroup& group, const hbkClipBox& box, hbkSurfaceGroup& out) {
    StartFrom(group, out);
    Plane planes[6];
    BoxPlanes(box, planes);
    Polygon polygon, inside, outside;
    for (std::size_t t = 0; t < group.TriangleCount(); ++t) {
        float lo[3], hi[3];
        TriangleBox(group, t, lo, hi);
        if (!box.Overlaps(lo, hi))
            continue;
        // Bounds are inclusive, so a triangle lying on a face of the box is kept whole.
        if (Contains(box, lo, hi)) {
            CopyTriangle(group, t, out);
            continue;
        }
        polygon = TrianglePolygon(group, t);
        for (const Plane& plane : planes) {
            Split(polygon, plane, inside, outside);
            // Only the inside part meets the next plane; what is left after all six lies within
            // the box.
            polygon.swap(inside);
            if (polygon.size() < 3)
                break;
        }
        Emit(polygon, out);
    }
}

// Each box in turn replaces the pieces of a triangle by their parts outside it, so what remains at
// the end is outside every box.
void ClipOutside(const hbkSurfaceGroup& group, const std::vector<hbkClipBox>& boxes, hbkSurfaceGroup& out) {
    StartFrom(group, out);
    std::vector<Polygon> pieces, next;
    Polygon inside, outside;
    for (std::size_t t = 0; t < group.TriangleCount(); ++t) {
        float lo[3], hi[3];
        TriangleBox(group, t, lo, hi);
        bool touched = false;
        pieces.clear();
        for (const hbkClipBox& box : boxes) {
            if (!box.Overlaps(lo, hi))
                continue;
            // The polygon is made only at the first box that overlaps the triangle's bounds; later
            // boxes cut the pieces already there.
            if (!touched) {
                touched = true;
                pieces.push_back(TrianglePolygon(group, t));
            }
            Plane planes[6];
            BoxPlanes(box, planes);
            next.clear();
            for (Polygon& rest : pieces) {
                // what lies outside a plane is outside the box; the rest goes on to the next plane
                for (const Plane& plane : planes) {
                    Split(rest, plane, inside, outside);
                    if (outside.size() >= 3)
                        next.push_back(outside);
                    // Each plane hands its outer part to next and passes on the remainder. What
                    // survives all six planes is inside the box and is dropped by not being
                    // stored.
                    rest.swap(inside);
                    if (rest.size() < 3)
                        break;
                }
            }
            pieces.swap(next);
            // Nothing is left to cut: the boxes cover the triangle. touched stays true, so it is
            // not copied whole below.
            if (pieces.empty())
                break;
        }
        if (!touched) {
            CopyTriangle(group, t, out);
            continue;
        }
        for (const Polygon& piece : pieces)
            Emit(piece, out);
    }
}

} // namespace calvex
