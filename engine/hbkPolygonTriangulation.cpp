#include "engine/hbkPolygonTriangulation.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace calvex {

namespace {

// Twice the signed area of a, b, c: positive when they turn counter-clockwise.
double Cross(const hbkPoint2& a, const hbkPoint2& b, const hbkPoint2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool Same(const hbkPoint2& a, const hbkPoint2& b) { return a.x == b.x && a.y == b.y; }

// The corners of the polygon being clipped as a ring of nodes; a bridge adds a second node for
// each of its two corners.
struct Node {
    uint32_t point;
    hbkPoint2 at;
    int prev, next;
};

// This thread's work memory, kept between polygons: a merged block triangulates many small
// regions, whose allocations would cost about what their triangulation does. Out of line, so
// that the thread-local address is asked for once per polygon.
struct Scratch {
    std::vector<Node> nodes;
    std::vector<std::pair<double, int>> holes;
    std::vector<int> waiting;
    std::vector<std::pair<uint32_t, uint32_t>> fixed;
    std::vector<uint32_t> corners;
    std::vector<int32_t> lastSide;    // per point: the last side from it, -1 for none
    std::vector<int32_t> sideBefore;  // per side: the side before it from the same corner
    std::vector<uint32_t> sideEnd;    // per side: its end corner
    std::vector<std::pair<uint32_t, int32_t>> ends;
    std::vector<char> touched;
};

[[gnu::noinline]] Scratch& ThreadScratch() {
    thread_local Scratch scratch;
    return scratch;
}

class Clipper {
public:
    Clipper(const std::vector<hbkPoint2>& points, std::vector<Node>& nodes) : m_points(points), m_nodes(nodes) {
        m_nodes.clear();
    }

    // A ring of the loop's corners in its order; the number of one of its nodes.
    int Ring(const std::vector<uint32_t>& loop) {
        const int first = static_cast<int>(m_nodes.size());
        const int n = static_cast<int>(loop.size());
        for (int k = 0; k < n; ++k) {
            m_nodes.push_back({loop[static_cast<std::size_t>(k)], m_points[loop[static_cast<std::size_t>(k)]],
                               first + (k + n - 1) % n, first + (k + 1) % n});
        }
        return first;
    }

    // Joins the hole's ring (through its node hole) to the ring of outer; false when no corner
    // of outer's ring is seen from the hole's corner.
    bool Bridge(int outer, int hole, const std::vector<int>& otherRings) {
        const hbkPoint2 h = m_nodes[static_cast<std::size_t>(hole)].at;
        int best = -1;
        double bestDistance = std::numeric_limits<double>::infinity();
        int m = outer;
        do {
            const hbkPoint2 a = m_nodes[static_cast<std::size_t>(m)].at;
            const double d = (a.x - h.x) * (a.x - h.x) + (a.y - h.y) * (a.y - h.y);
            if (d < bestDistance && !Same(a, h) && LocallyInside(m, h) && LocallyInside(hole, a) &&
                Clear(h, a, outer) && Clear(h, a, hole) && std::all_of(otherRings.begin(), otherRings.end(), [&](int r) {
                    return Clear(h, a, r);
                })) {
                best = m;
                bestDistance = d;
            }
            m = Next(m);
        } while (m != outer);
        if (best < 0) {
            return false;
        }
        // best -> hole ... hole's last -> hole copy -> best copy -> best's next
        const Node a = m_nodes[static_cast<std::size_t>(best)], b = m_nodes[static_cast<std::size_t>(hole)];
        const int a2 = static_cast<int>(m_nodes.size()), b2 = a2 + 1;
        m_nodes.push_back({a.point, a.at, b2, a.next});
        m_nodes.push_back({b.point, b.at, b.prev, a2});
        m_nodes[static_cast<std::size_t>(a.next)].prev = a2;
        m_nodes[static_cast<std::size_t>(b.prev)].next = b2;
        m_nodes[static_cast<std::size_t>(best)].next = hole;
        m_nodes[static_cast<std::size_t>(hole)].prev = best;
        return true;
    }

    // Clips ears off the ring through start until three corners are left.
    bool Clip(int start, std::vector<uint32_t>& triangles) {
        int ear = start, stop = start;
        while (Prev(ear) != Next(ear)) {
            const int prev = Prev(ear), next = Next(ear);
            if (IsEar(ear)) {
                triangles.insert(triangles.end(), {m_nodes[static_cast<std::size_t>(prev)].point,
                                                   m_nodes[static_cast<std::size_t>(ear)].point,
                                                   m_nodes[static_cast<std::size_t>(next)].point});
                m_nodes[static_cast<std::size_t>(prev)].next = next;
                m_nodes[static_cast<std::size_t>(next)].prev = prev;
                if (Prev(next) == Next(next)) {
                    return true; // two corners left
                }
                ear = stop = next;
                continue;
            }
            ear = next;
            if (ear == stop) {
                return false; // no ear in a whole round
            }
        }
        return true;
    }

    double X(int n) const { return m_nodes[static_cast<std::size_t>(n)].at.x; }

    int Leftmost(int ring) const {
        int best = ring, n = ring;
        do {
            const hbkPoint2 &a = m_nodes[static_cast<std::size_t>(n)].at, &b = m_nodes[static_cast<std::size_t>(best)].at;
            if (a.x < b.x || (a.x == b.x && a.y < b.y)) {
                best = n;
            }
            n = Next(n);
        } while (n != ring);
        return best;
    }

private:
    int Prev(int n) const { return m_nodes[static_cast<std::size_t>(n)].prev; }
    int Next(int n) const { return m_nodes[static_cast<std::size_t>(n)].next; }
    const hbkPoint2& At(int n) const { return m_nodes[static_cast<std::size_t>(n)].at; }

    bool IsEar(int ear) const {
        const hbkPoint2 &a = At(Prev(ear)), &b = At(ear), &c = At(Next(ear));
        if (!(Cross(a, b, c) > 0)) {
            return false;
        }
        // no other corner in the triangle or on its sides (copies of its corners aside)
        for (int n = Next(Next(ear)); n != Prev(ear); n = Next(n)) {
            const hbkPoint2& q = At(n);
            if (Same(q, a) || Same(q, b) || Same(q, c)) {
                continue;
            }
            if (Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0) {
                return false;
            }
        }
        return true;
    }

    // Whether the segment from node n's corner towards b starts into the polygon.
    bool LocallyInside(int n, const hbkPoint2& b) const {
        const hbkPoint2 &p = At(Prev(n)), &a = At(n), &q = At(Next(n));
        if (Cross(p, a, q) > 0) { // convex corner
            return Cross(a, b, q) < 0 && Cross(a, p, b) < 0;
        }
        return Cross(a, b, p) > 0 || Cross(a, q, b) > 0;
    }

    // Whether the open segment a..b meets no side of the ring through r (sides at a or b aside)
    // and passes through none of its corners.
    bool Clear(const hbkPoint2& a, const hbkPoint2& b, int r) const {
        int n = r;
        do {
            const hbkPoint2 &c = At(n), &d = At(Next(n));
            n = Next(n);
            const bool touches = Same(c, a) || Same(c, b) || Same(d, a) || Same(d, b);
            if (!touches) {
                const double c1 = Cross(a, b, c), c2 = Cross(a, b, d), c3 = Cross(c, d, a), c4 = Cross(c, d, b);
                if (((c1 > 0 && c2 < 0) || (c1 < 0 && c2 > 0)) && ((c3 > 0 && c4 < 0) || (c3 < 0 && c4 > 0))) {
                    return false;
                }
            }
            // a corner on the open segment
            if (!Same(c, a) && !Same(c, b) && Cross(a, b, c) == 0 &&
                (c.x - a.x) * (b.x - a.x) + (c.y - a.y) * (b.y - a.y) > 0 &&
                (c.x - b.x) * (a.x - b.x) + (c.y - b.y) * (a.y - b.y) > 0) {
                return false;
            }
        } while (n != r);
        return true;
    }

    const std::vector<hbkPoint2>& m_points;
    std::vector<Node>& m_nodes;
};

// Twice the signed area of a loop.
double LoopArea(const std::vector<hbkPoint2>& points, const std::vector<uint32_t>& loop) {
    double area = 0;
    for (std::size_t k = 0; k < loop.size(); ++k) {
        const hbkPoint2 &a = points[loop[k]], &b = points[loop[(k + 1) % loop.size()]];
        area += a.x * b.y - a.y * b.x;
    }
    return area;
}

// Whether d lies inside the circumcircle of the counter-clockwise a, b, c, by more than
// rounding can tell.
bool InCircle(const hbkPoint2& a, const hbkPoint2& b, const hbkPoint2& c, const hbkPoint2& d) {
    const double ax = a.x - d.x, ay = a.y - d.y, bx = b.x - d.x, by = b.y - d.y, cx = c.x - d.x, cy = c.y - d.y;
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const double det = a2 * (bx * cy - by * cx) - b2 * (ax * cy - ay * cx) + c2 * (ax * by - ay * bx);
    const double scale = std::max({a2, b2, c2});
    return det > 1e-12 * scale * scale;
}

// The two triangles of a loop of four distinct corners (most merged regions): their shared side
// is the one diagonal, flipped as the passes below flip it (one flip a pass, from the side's
// lower corner) while it is not Delaunay.
void FlipPair(const std::vector<hbkPoint2>& points, std::vector<uint32_t>& tris, std::size_t first, std::size_t passes) {
    uint32_t* t = tris.data() + first;
    for (std::size_t pass = 0; pass < passes; ++pass) {
        // side k1 of the first triangle runs back along side k2 of the second
        int k1 = -1, k2 = -1;
        for (int i = 0; i < 3 && k1 < 0; ++i) {
            for (int j = 0; j < 3; ++j) {
                if (t[i] == t[3 + (j + 1) % 3] && t[(i + 1) % 3] == t[3 + j]) {
                    k1 = i;
                    k2 = j;
                    break;
                }
            }
        }
        if (k1 < 0) {
            return;
        }
        // the side from the lower corner a to b, its triangle's other corner c, d the twin's
        const bool firstHolds = t[k1] < t[(k1 + 1) % 3];
        const int one = firstHolds ? 0 : 3, two = firstHolds ? 3 : 0;
        const int kOne = firstHolds ? k1 : k2, kTwo = firstHolds ? k2 : k1;
        const uint32_t a = t[one + kOne], b = t[one + (kOne + 1) % 3];
        const uint32_t c = t[one + (kOne + 2) % 3], d = t[two + (kTwo + 2) % 3];
        if (!InCircle(points[a], points[b], points[c], points[d]) || !(Cross(points[c], points[a], points[d]) > 0) ||
            !(Cross(points[d], points[b], points[c]) > 0)) {
            return;
        }
        const uint32_t flippedOne[3] = {c, a, d}, flippedTwo[3] = {d, b, c};
        std::copy(flippedOne, flippedOne + 3, t + one);
        std::copy(flippedTwo, flippedTwo + 3, t + two);
    }
}

// Flips diagonals (sides not on a loop) until the triangulation is Delaunay within the loops.
// Each pass visits the diagonals in ascending order of their corners, as laid out at the
// pass's start, and flips each one whose two triangles no earlier flip of the pass touched.
// Where two triangles hold the same directed side, the later one's stands for it.
void FlipToDelaunay(const std::vector<hbkPoint2>& points, const std::vector<std::vector<uint32_t>>& loops,
                    std::vector<uint32_t>& tris, std::size_t first, Scratch& scratch) {
    const std::size_t count = (tris.size() - first) / 3;
    if (count < 2) {
        return; // one triangle: no diagonal
    }
    if (count == 2 && loops.size() == 1 && loops[0].size() == 4) {
        const std::vector<uint32_t>& l = loops[0];
        if (l[0] != l[1] && l[0] != l[2] && l[0] != l[3] && l[1] != l[2] && l[1] != l[3] && l[2] != l[3]) {
            FlipPair(points, tris, first, 4 * count + 8);
            return;
        }
    }
    std::vector<std::pair<uint32_t, uint32_t>>& fixed = scratch.fixed;
    fixed.clear();
    std::vector<uint32_t>& corners = scratch.corners;
    corners.clear();
    for (const std::vector<uint32_t>& loop : loops) {
        for (std::size_t k = 0; k < loop.size(); ++k) {
            const uint32_t a = loop[k], b = loop[(k + 1) % loop.size()];
            fixed.push_back({std::min(a, b), std::max(a, b)});
        }
        corners.insert(corners.end(), loop.begin(), loop.end());
    }
    std::sort(fixed.begin(), fixed.end());
    // the triangles' corners are the loops' (ear clipping adds none)
    std::sort(corners.begin(), corners.end());
    corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
    // sides by their first corner: lastSide[a], then sideBefore down to -1, later sides first
    std::vector<int32_t>& lastSide = scratch.lastSide;
    if (lastSide.size() < points.size()) {
        lastSide.resize(points.size(), -1);
    }
    std::vector<int32_t>& sideBefore = scratch.sideBefore;
    std::vector<uint32_t>& sideEnd = scratch.sideEnd;
    sideBefore.resize(3 * count);
    sideEnd.resize(3 * count);
    std::vector<std::pair<uint32_t, int32_t>>& ends = scratch.ends;
    std::vector<char>& touched = scratch.touched;
    touched.resize(count);
    for (std::size_t pass = 0; pass < 4 * count + 8; ++pass) {
        // (entries of other points are never read: an earlier polygon's may stand)
        for (const uint32_t a : corners) {
            lastSide[a] = -1;
        }
        for (std::size_t t = 0; t < count; ++t) {
            for (std::size_t k = 0; k < 3; ++k) {
                const std::size_t side = 3 * t + k;
                const uint32_t a = tris[first + side];
                sideEnd[side] = tris[first + 3 * t + (k + 1) % 3];
                sideBefore[side] = lastSide[a];
                lastSide[a] = static_cast<int32_t>(side);
            }
        }
        std::fill(touched.begin(), touched.end(), 0);
        bool flipped = false;
        for (const uint32_t a : corners) {
            // the sides from a to a later corner, the last one of each end, by end
            ends.clear();
            for (int32_t side = lastSide[a]; side >= 0; side = sideBefore[static_cast<std::size_t>(side)]) {
                const uint32_t b = sideEnd[static_cast<std::size_t>(side)];
                if (b > a && std::none_of(ends.begin(), ends.end(), [b](const auto& e) { return e.first == b; })) {
                    ends.push_back({b, side});
                }
            }
            std::sort(ends.begin(), ends.end());
            for (const auto& [b, side] : ends) {
                int32_t twin = -1;
                for (int32_t other = lastSide[b]; other >= 0; other = sideBefore[static_cast<std::size_t>(other)]) {
                    if (sideEnd[static_cast<std::size_t>(other)] == a) {
                        twin = other;
                        break;
                    }
                }
                // a side of a loop has no twin inside the polygon, unless it touches itself there
                if (twin < 0 || std::binary_search(fixed.begin(), fixed.end(), std::pair<uint32_t, uint32_t>{a, b})) {
                    continue;
                }
                const std::size_t at = static_cast<std::size_t>(side), twinAt = static_cast<std::size_t>(twin);
                const std::size_t t1 = at / 3, t2 = twinAt / 3;
                if (touched[t1] || touched[t2]) {
                    continue;
                }
                const uint32_t c = tris[first + 3 * t1 + (at % 3 + 2) % 3];
                const uint32_t d = tris[first + 3 * t2 + (twinAt % 3 + 2) % 3];
                // a, b, c and b, a, d counter-clockwise; d in the circle of a, b, c: c, d replaces a, b
                if (!InCircle(points[a], points[b], points[c], points[d]) || !(Cross(points[c], points[a], points[d]) > 0) ||
                    !(Cross(points[d], points[b], points[c]) > 0)) {
                    continue;
                }
                const uint32_t one[3] = {c, a, d}, two[3] = {d, b, c};
                std::copy(one, one + 3, tris.begin() + static_cast<std::ptrdiff_t>(first + 3 * t1));
                std::copy(two, two + 3, tris.begin() + static_cast<std::ptrdiff_t>(first + 3 * t2));
                touched[t1] = touched[t2] = 1;
                flipped = true;
            }
        }
        if (!flipped) {
            return;
        }
    }
}

} // namespace

bool TriangulatePolygon(const std::vector<hbkPoint2>& points, const std::vector<std::vector<uint32_t>>& loops,
                        std::vector<uint32_t>& triangles) {
    if (loops.empty()) {
        return false;
    }
    std::size_t corners = 0;
    for (std::size_t l = 0; l < loops.size(); ++l) {
        const double area = LoopArea(points, loops[l]);
        if (loops[l].size() < 3 || (l == 0 ? !(area > 0) : !(area < 0))) {
            return false;
        }
        corners += loops[l].size();
    }
    Scratch& scratch = ThreadScratch();
    Clipper clipper(points, scratch.nodes);
    const int outer = clipper.Ring(loops[0]);
    // holes joined in the order of their leftmost corners: the leftward ray from a hole's
    // leftmost corner meets the outer loop or a hole joined to it before, so some corner of
    // the joined ring is seen from it
    std::vector<std::pair<double, int>>& holes = scratch.holes;
    holes.clear();
    for (std::size_t l = 1; l < loops.size(); ++l) {
        const int corner = clipper.Leftmost(clipper.Ring(loops[l]));
        holes.push_back({clipper.X(corner), corner});
    }
    std::stable_sort(holes.begin(), holes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int>& waiting = scratch.waiting;
    waiting.clear();
    for (const auto& h : holes) {
        waiting.push_back(h.second);
    }
    while (!waiting.empty()) {
        const int hole = waiting.front();
        waiting.erase(waiting.begin());
        if (!clipper.Bridge(outer, hole, waiting)) {
            return false;
        }
    }
    const std::size_t first = triangles.size();
    if (!clipper.Clip(outer, triangles) || triangles.size() - first != 3 * (corners + 2 * (loops.size() - 1) - 2)) {
        triangles.resize(first);
        return false;
    }
    FlipToDelaunay(points, loops, triangles, first, scratch);
    return true;
}

} // namespace calvex
