/*
 * Turns each convex outline piece, swept along the extrusion and the move, into a set of bounding
 * planes, then answers rays from those planes. The constructor does the costly work once: it
 * checks the input, collects candidate normals, keeps those that carry a facet, and stores planes
 * and a box per piece. RaySpans only reads that data: it clips the ray against each piece whose
 * box it meets and merges the resulting spans into a sorted, disjoint list.
 */
#include "engine/hbkPrismSweep.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/hbkEngineError.h"

namespace calvex {

namespace {

bool Finite(const hbkVec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The corners of P + [0, E] + [0, d] lie among these.
std::vector<hbkVec3> Corners(const std::vector<hbkVec3>& piece, const hbkVec3& e, const hbkVec3& d) {
    std::vector<hbkVec3> corners;
    corners.reserve(4 * piece.size());
    for (const hbkVec3& b : piece) {
        corners.push_back(b);
        corners.push_back(b + e);
        corners.push_back(b + d);
        corners.push_back(b + e + d);
    }
    return corners;
}

} // namespace

hbkPrismSweep::hbkPrismSweep(const std::vector<std::vector<hbkVec3>>& pieces, const hbkVec3& extrusion,
                             const hbkVec3& move) {
    if (pieces.empty())
        ThrowEngineError("A swept prism has no outline piece.");
    if (!Finite(extrusion) || !Finite(move))
        ThrowEngineError("A swept prism's extrusion or move is not finite.");
    for (const std::vector<hbkVec3>& piece : pieces) {
        if (piece.size() < 3)
            ThrowEngineError("A swept prism's outline piece has " + std::to_string(piece.size()) +
                             " corners; it needs three or more.");
        // The size of this piece's sweep; the tolerances below grow with it, so that large and
        // small outlines are judged alike.
        double scale = Length(extrusion) + Length(move);
        for (const hbkVec3& b : piece) {
            if (!Finite(b))
                ThrowEngineError("A swept prism's outline has a corner that is not finite.");
            scale = std::max(scale, Length(b - piece.front()));
        }
        // the piece's plane normal (Newell), its edges, E and d
        hbkVec3 plane;
        std::vector<hbkVec3> directions;
        for (std::size_t i = 0; i < piece.size(); ++i) {
            const hbkVec3& a = piece[i];
            const hbkVec3& b = piece[(i + 1) % piece.size()];
            // Taken relative to the first corner so that an outline far from the origin loses no
            // digits. The sum's length is twice the area: a unit square gives 2.
            plane = plane + Cross(a - piece.front(), b - piece.front());
            directions.push_back(b - a);
        }
        if (!(Length(plane) > 1e-12 * scale * scale))
            ThrowEngineError("A swept prism's outline piece encloses no area.");
        const hbkVec3 m = Normalized(plane);
        // The farther of the two displacements out of the piece's plane; one of them is enough to
        // give the sweep volume.
        const double thickness = std::max(std::abs(Dot(m, extrusion)), std::abs(Dot(m, move)));
        if (!(thickness > 1e-12 * scale)) {
            // E and d in the piece's plane: a solid without volume removes nothing
            for (const hbkVec3& x : Corners(piece, extrusion, move))
                m_box.Add(x, {});
            // No entry goes into m_pieces, so PieceCount() and the index of Planes() count the
            // pieces with volume only, while m_box still covers this one.
            continue;
        }
        directions.push_back(extrusion);
        directions.push_back(move);
        std::vector<hbkVec3> candidates{m};
        // Indices piece.size() and piece.size() + 1 are E and d. Two edges of the piece need no
        // pairing, as their cross product is parallel to m, already a candidate.
        for (std::size_t i = 0; i < piece.size(); ++i)
            for (std::size_t j : {piece.size(), piece.size() + 1}) {
                const hbkVec3 c = Cross(directions[i], directions[j]);
                // Parallel directions, or an E or d of zero length, span no plane and give no
                // normal.
                if (Length(c) > 1e-12 * Length(directions[i]) * Length(directions[j]) && Length(c) > 0)
                    candidates.push_back(Normalized(c));
            }
        {
            const hbkVec3 c = Cross(extrusion, move);
            if (Length(c) > 1e-12 * Length(extrusion) * Length(move) && Length(c) > 0)
                candidates.push_back(Normalized(c));
        }
        const std::vector<hbkVec3> corners = Corners(piece, extrusion, move);
        const double onPlane = 1e-9 * std::max(1.0, scale);
        Piece result;
        for (const hbkVec3& c : candidates) {
            // Each direction can bound the solid on both sides, so both signs are tried, each with
            // its own h.
            for (const hbkVec3& n : {c, -c}) {
                double h = -std::numeric_limits<double>::infinity();
                for (const hbkVec3& b : piece)
                    h = std::max(h, Dot(n, b));
                // E and d push the plane out only where they point along n. For the unit square at
                // the origin in xy with E = (0, 0, 2) and d = (3, 0, 0), n = +x gives 1 + 0 + 3 =
                // 4 and n = -x gives 0.
                h += std::max(0.0, Dot(n, extrusion)) + std::max(0.0, Dot(n, move));
                // a facet: corners on the plane that are not all on one line
                const hbkVec3* first = nullptr;
                const hbkVec3* second = nullptr;
                bool facet = false;
                for (const hbkVec3& x : corners) {
                    if (std::abs(Dot(n, x) - h) > onPlane)
                        continue;
                    if (!first) {
                        first = &x;
                    } else if (!second) {
                        // Corners can coincide, for instance when d is zero, so the second must
                        // stand clear of the first before the two define a line.
                        if (Length(x - *first) > onPlane)
                            second = &x;
                    } else if (Length(Cross(*second - *first, x - *first)) > onPlane * Length(*second - *first)) {
                        facet = true;
                        break;
                    }
                }
                // Parallel edges, such as opposite sides of a rectangle, yield the same normal
                // more than once; the plane is stored a single time.
                bool known = false;
                for (const Plane& q : result.planes)
                    known = known || (Dot(q.n, n) > 1 - 1e-15 && std::abs(q.h - h) <= onPlane);
                if (facet && !known)
                    result.planes.push_back({n, h});
            }
        }
        for (const hbkVec3& x : corners)
            result.box.Add(x, {});
        m_box.Add(result.box);
        m_pieces.push_back(std::move(result));
    }
}

void hbkPrismSweep::RaySpans(int axis, const hbkVec3& origin, double depthLo, double depthHi,
                             std::vector<hbkRaySpan>& out) const {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    // out may already hold spans of the caller; sorting and merging start at first and leave those
    // untouched.
    const std::size_t first = out.size();
    for (const Piece& piece : m_pieces) {
        // The ray runs along axis, so its other two coordinates are fixed and can rule out the
        // piece before a plane is tested.
        if (origin[u] < piece.box.lo[u] || origin[u] > piece.box.hi[u] || origin[v] < piece.box.lo[v] ||
            origin[v] > piece.box.hi[v])
            continue;
        double sIn = -std::numeric_limits<double>::infinity(), sOut = std::numeric_limits<double>::infinity();
        hbkVec3 nIn, nOut;
        bool missed = false;
        for (const Plane& q : piece.planes) {
            const double dist = Dot(q.n, origin) - q.h; // > 0 outside
            const double rate = q.n[axis];
            if (rate == 0) {
                if (dist > 0) {
                    missed = true;
                    break;
                }
                continue;
            }
            // s is the offset from origin along axis where the ray meets the plane. A negative
            // rate means it enters the half-space there, a positive one that it leaves, so the
            // largest entry and the smallest exit bound the span. With n = +x, h = 4 and an x ray
            // from x = 1, dist is -3, rate is 1 and the exit is at s = 3.
            const double s = -dist / rate;
            if (rate < 0) {
                if (s > sIn) {
                    sIn = s;
                    nIn = q.n;
                }
            } else if (s < sOut) {
                sOut = s;
                nOut = q.n;
            }
        }
        if (missed || !(sIn < sOut))
            continue;
        // An end cut by the depth window keeps the normal of the plane that bounds the piece on
        // that side.
        const double lo = std::max(sIn, depthLo), hi = std::min(sOut, depthHi);
        if (hi > lo)
            out.push_back({lo, hi, nIn, nOut});
    }
    if (out.size() <= first + 1)
        return;
    // the union of the pieces' spans, sorted; the outer ends keep their normals
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [](const hbkRaySpan& a, const hbkRaySpan& b) { return a.lo < b.lo; });
    // w is the last merged span and never passes r, so merging in place overwrites no unread span.
    // Touching spans join as well: [0, 2], [1, 5], [7, 8] become [0, 5], [7, 8].
    std::size_t w = first;
    for (std::size_t r = first + 1; r < out.size(); ++r) {
        if (out[r].lo <= out[w].hi) {
            if (out[r].hi > out[w].hi) {
                out[w].hi = out[r].hi;
                out[w].nhi = out[r].nhi;
            }
        } else {
            out[++w] = out[r];
        }
    }
    out.resize(w + 1);
}

} // namespace calvex
