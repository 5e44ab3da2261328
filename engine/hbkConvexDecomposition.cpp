/*
 * Cuts a simple polygon into counter-clockwise convex pieces. The outline is checked first, then
 * turned counter-clockwise, and a polygon that is already convex is returned at once. Otherwise
 * ears are clipped off a ring of corner indices, and the resulting triangles are merged across the
 * diagonals they share. Triangles and pieces hold indices into the oriented copy of the outline,
 * so shared edges are matched by exact index; coordinates are filled in only at the end.
 */
#include "engine/hbkConvexDecomposition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <string>
#include <utility>

#include "engine/hbkEngineError.h"

namespace calvex {

namespace {

// Shoelace sum, positive for a counter-clockwise loop. The unit square (0,0), (1,0), (1,1), (0,1)
// gives cross products 0, 1, 1, 0 and so an area of 1.
double SignedArea(const std::vector<hbkVec2>& v) {
    double area = 0;
    for (std::size_t i = 0; i < v.size(); ++i)
        area += Cross(v[i], v[(i + 1) % v.size()]);
    return 0.5 * area;
}

// a turn that is not clearly to the right: convex or straight
bool LeftOrStraight(const hbkVec2& a, const hbkVec2& b, const hbkVec2& c, double eps) {
    // Scaling by both lengths makes eps a bound on the sine of the turn, independent of the
    // polygon's size. An edge of zero length passes, as both sides are then 0.
    const hbkVec2 e0 = b - a, e1 = c - b;
    return Cross(e0, e1) >= -eps * Length(e0) * Length(e1);
}

// Looks only at the turn at each corner, so a loop winding round more than once would pass too;
// callers hand it loops from an outline already tested for crossings.
bool IsConvexLoop(const std::vector<hbkVec2>& p, const std::vector<int>& loop, double eps) {
    const std::size_t n = loop.size();
    for (std::size_t i = 0; i < n; ++i)
        if (!LeftOrStraight(p[loop[i]], p[loop[(i + 1) % n]], p[loop[(i + 2) % n]], eps))
            return false;
    return true;
}

// p inside or on the triangle (a, b, c), counter-clockwise
bool InTriangle(const hbkVec2& p, const hbkVec2& a, const hbkVec2& b, const hbkVec2& c) {
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Two edges that share no corner cross or touch.
bool EdgesMeet(const hbkVec2& a, const hbkVec2& b, const hbkVec2& c, const hbkVec2& d) {
    // d1 and d2 tell on which side of line ab the points c and d lie, d3 and d4 the same for a and
    // b against line cd. Strictly opposite signs in both pairs mean a proper crossing; a zero
    // means an endpoint on the other line, which counts only if it lies within that edge's box.
    const double d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
    const double d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    auto on = [](const hbkVec2& p, const hbkVec2& q, const hbkVec2& x, double side) {
        return side == 0 && x.x >= std::min(p.x, q.x) && x.x <= std::max(p.x, q.x) && x.y >= std::min(p.y, q.y) &&
               x.y <= std::max(p.y, q.y);
    };
    return on(a, b, c, d1) || on(a, b, d, d2) || on(c, d, a, d3) || on(c, d, b, d4);
}

} // namespace

std::vector<std::vector<hbkVec2>> ConvexDecomposition(const std::vector<hbkVec2>& outline) {
    if (outline.size() < 3)
        ThrowEngineError("A polygon to cut into convex pieces has " + std::to_string(outline.size()) +
                         " points; it needs three or more.");
    for (const hbkVec2& q : outline)
        if (!std::isfinite(q.x) || !std::isfinite(q.y))
            ThrowEngineError("A polygon to cut into convex pieces has a point that is not finite.");
    const double area = SignedArea(outline);
    // Written as a negated comparison so that a NaN area, from coordinates large enough to
    // overflow, is rejected as well.
    if (!(std::abs(area) > 0))
        ThrowEngineError("A polygon to cut into convex pieces encloses no area.");
    const std::size_t count = outline.size();
    // Starting at i + 2 skips the next edge, which shares a corner with edge i. This runs before
    // any reversal, so the edge numbers in the message follow the caller's order.
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = i + 2; j < count; ++j) {
            if (i == 0 && j + 1 == count)
                continue; // neighbours across the closing corner
            if (EdgesMeet(outline[i], outline[i + 1], outline[j], outline[(j + 1) % count]))
                ThrowEngineError("A polygon to cut into convex pieces crosses or touches itself: its edges " +
                                 std::to_string(i) + " and " + std::to_string(j) + " meet.");
        }
    std::vector<hbkVec2> p(outline);
    if (area < 0)
        std::reverse(p.begin(), p.end());
    const int n = static_cast<int>(p.size());
    constexpr double kStraight = 1e-12; // relative turn below which three points run straight
    std::vector<int> all(static_cast<std::size_t>(n));
    std::iota(all.begin(), all.end(), 0);
    if (IsConvexLoop(p, all, kStraight))
        return {p};

    // ear clipping: triangles as corner indices
    std::vector<std::array<int, 3>> triangles;
    std::vector<int> ring(all);
    while (ring.size() > 3) {
        const std::size_t m = ring.size();
        bool cut = false;
        for (std::size_t i = 0; i < m && !cut; ++i) {
            const int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
            const hbkVec2 &a = p[ia], &b = p[ib], &c = p[ic];
            // Strictly left turns only: this skips reflex and straight corners, and gives
            // InTriangle the counter-clockwise triangle it relies on.
            if (!(Cross(b - a, c - b) > 0))
                continue;
            bool empty = true;
            for (std::size_t j = 0; j < m && empty; ++j) {
                const int k = ring[j];
                if (k == ia || k == ib || k == ic)
                    continue;
                const hbkVec2& q = p[k];
                const bool corner = (q.x == a.x && q.y == a.y) || (q.x == b.x && q.y == b.y) ||
                                    (q.x == c.x && q.y == c.y);
                // InTriangle includes the border, so a corner lying on the new diagonal also
                // blocks the ear.
                empty = corner || !InTriangle(q, a, b, c);
            }
            if (!empty)
                continue;
            triangles.push_back({ia, ib, ic});
            // Each pass of the outer loop removes one corner or throws, so it ends.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
        }
        if (cut)
            continue;
        // no ear with area: a corner on a straight run carries none
        for (std::size_t i = 0; i < m && !cut; ++i) {
            const hbkVec2 &a = p[ring[(i + m - 1) % m]], &b = p[ring[i]], &c = p[ring[(i + 1) % m]];
            const hbkVec2 e0 = b - a, e1 = c - b;
            // The dot product must not be negative: a corner where the outline folds back on
            // itself is not taken for a straight one.
            if (std::abs(Cross(e0, e1)) <= kStraight * Length(e0) * Length(e1) && Dot(e0, e1) >= 0) {
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                cut = true;
            }
        }
        if (!cut)
            ThrowEngineError("A polygon to cut into convex pieces cannot be cut into triangles: its outline "
                             "crosses or touches itself.");
    }
    if (Cross(p[ring[1]] - p[ring[0]], p[ring[2]] - p[ring[1]]) > 0)
        triangles.push_back({ring[0], ring[1], ring[2]});

    // join neighbours across their shared diagonal while convex
    std::vector<std::vector<int>> pieces;
    std::vector<int> owner;
    std::map<std::pair<int, int>, std::vector<int>> byEdge; // undirected diagonal -> triangles
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        pieces.push_back({triangles[t][0], triangles[t][1], triangles[t][2]});
        owner.push_back(static_cast<int>(t));
        for (int e = 0; e < 3; ++e) {
            const int u = triangles[t][e], v = triangles[t][(e + 1) % 3];
            byEdge[{std::min(u, v), std::max(u, v)}].push_back(static_cast<int>(t));
        }
    }
    // Follows the links left by earlier joins to the piece that now holds triangle t.
    auto find = [&](int t) {
        while (owner[static_cast<std::size_t>(t)] != t)
            t = owner[static_cast<std::size_t>(t)];
        return t;
    };
    for (const auto& [edge, users] : byEdge) {
        if (users.size() != 2)
            continue; // an edge of the outline
        const int pa = find(users[0]), pb = find(users[1]);
        if (pa == pb)
            continue;
        std::vector<int>& A = pieces[static_cast<std::size_t>(pa)];
        std::vector<int>& B = pieces[static_cast<std::size_t>(pb)];
        // A runs i -> j and B j -> i across the diagonal {i, j}
        auto at = [](const std::vector<int>& loop, int v) {
            return static_cast<std::size_t>(std::find(loop.begin(), loop.end(), v) - loop.begin());
        };
        const std::size_t ai = at(A, edge.first), aj = at(A, edge.second);
        int i = edge.first, j = edge.second;
        if ((ai + 1) % A.size() != aj)
            std::swap(i, j);
        // A from j round to i, then B from after i round to before j
        std::vector<int> joined;
        // With A = {0, 1, 2}, B = {0, 2, 3} and the diagonal {0, 2}, A runs 2 -> 0, so i = 2 and j
        // = 0. A contributes 0, 1, 2 and B only 3, giving {0, 1, 2, 3}.
        const std::size_t sa = at(A, j);
        for (std::size_t k = 0; k < A.size(); ++k)
            joined.push_back(A[(sa + k) % A.size()]);
        const std::size_t sb = at(B, i);
        for (std::size_t k = 1; k + 1 < B.size(); ++k)
            joined.push_back(B[(sb + k) % B.size()]);
        // Each diagonal is tried once; a refused join leaves both pieces as they were.
        if (!IsConvexLoop(p, joined, kStraight))
            continue;
        A = std::move(joined);
        B.clear();
        // pb's list is now empty, and its triangles are reached through pa from here on.
        owner[static_cast<std::size_t>(pb)] = pa;
    }
    std::vector<std::vector<hbkVec2>> result;
    for (std::size_t t = 0; t < pieces.size(); ++t) {
        if (owner[t] != static_cast<int>(t) || pieces[t].empty())
            continue;
        std::vector<hbkVec2> piece;
        for (int k : pieces[t])
            piece.push_back(p[static_cast<std::size_t>(k)]);
        result.push_back(std::move(piece));
    }
    return result;
}

} // namespace calvex
