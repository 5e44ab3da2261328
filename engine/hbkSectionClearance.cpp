/*
 * Answers proximity queries between a convex region and the edges of a section's loops. The
 * constructor flattens the loops into one edge list and files the edge numbers in bins along x,
 * the axis direction; the geometry stays fixed after that. Near tests one folded point by ray
 * parity, then hands the region and, where needed, its mirror to NearEdges, which narrows by bin,
 * by bounding box and at last by segment distance. SweptHull stands apart and builds regions that
 * Near can take. Near is const but writes m_seen and m_query, so calls on one object must not
 * overlap in time.
 */
#include "engine/hbkSectionClearance.h"

#include <algorithm>
#include <cmath>

namespace calvex {

namespace {

// Bounds the bin arrays and the number of bins a long edge is entered in; up to this count there
// is one bin per edge.
constexpr int kMostBins = 4096;

// Projects x onto the line pq and clamps the parameter to the segment. With p = (0, 0), q = (4, 0)
// and x = (6, 1), t is 1.5, clamped to 1, and the result is 4 + 1 = 5. A segment of no length
// takes t = 0 and gives the distance to p.
double PointSegmentSquared(const hbkVec2& x, const hbkVec2& p, const hbkVec2& q) {
    const hbkVec2 d = q - p;
    const double length = Dot(d, d);
    double t = length > 0 ? Dot(x - p, d) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    const hbkVec2 off = x - (p + t * d);
    return Dot(off, off);
}

// 1 when x lies left of the line from p to q, -1 when right, 0 on it. There is no tolerance, and p
// equal to q gives 0 for any x.
int Side(const hbkVec2& p, const hbkVec2& q, const hbkVec2& x) {
    const double c = Cross(q - p, x - p);
    return (c > 0) - (c < 0);
}

// Whether segments pq and uv share a point (touching counts).
bool SegmentsCross(const hbkVec2& p, const hbkVec2& q, const hbkVec2& u, const hbkVec2& v) {
    const int s1 = Side(p, q, u), s2 = Side(p, q, v), s3 = Side(u, v, p), s4 = Side(u, v, q);
    // Strictly opposite sides both ways mean a proper crossing; a zero side makes its product 0
    // and leaves the case to the touching tests below.
    if (s1 * s2 < 0 && s3 * s4 < 0)
        return true;
    // Used only for a point already found collinear with ab, where lying in their box is the same
    // as lying on the segment. Collinear overlap is covered too, since an end of one segment then
    // lies on the other.
    const auto on = [](const hbkVec2& a, const hbkVec2& b, const hbkVec2& x) {
        return std::min(a.x, b.x) <= x.x && x.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= x.y &&
               x.y <= std::max(a.y, b.y);
    };
    return (s1 == 0 && on(p, q, u)) || (s2 == 0 && on(p, q, v)) || (s3 == 0 && on(u, v, p)) ||
           (s4 == 0 && on(u, v, q));
}

// Two segments that do not meet are closest at an end of one of them, so four point distances
// suffice. The crossing test has to come first: the diagonals of a large square meet, yet all four
// ends are far from the other diagonal.
bool SegmentsNear(const hbkVec2& p, const hbkVec2& q, const hbkVec2& u, const hbkVec2& v, double margin2) {
    if (SegmentsCross(p, q, u, v))
        return true;
    return std::min({PointSegmentSquared(p, u, v), PointSegmentSquared(q, u, v), PointSegmentSquared(u, p, q),
                     PointSegmentSquared(v, p, q)}) <= margin2;
}

// Whether x lies in the convex polygon (either orientation; on its boundary counts).
bool InConvex(const std::vector<hbkVec2>& polygon, const hbkVec2& x) {
    // Seen from an inside point all edges turn the same way, whichever way round the polygon runs;
    // only sides of both signs put x outside.
    bool left = false, right = false;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const int s = Side(polygon[i], polygon[(i + 1) % polygon.size()], x);
        left = left || s > 0;
        right = right || s < 0;
    }
    return !(left && right);
}

// Whether segment pq comes within margin of the convex polygon.
bool SegmentNearConvex(const hbkVec2& p, const hbkVec2& q, const std::vector<hbkVec2>& polygon, double margin2) {
    if (polygon.size() == 1)
        return PointSegmentSquared(polygon[0], p, q) <= margin2;
    // Testing p alone is enough: if only q is inside, pq crosses the boundary and the loop below
    // finds it. Two-point polygons skip this test, which would accept points on their line beyond
    // the ends.
    if (polygon.size() > 2 && InConvex(polygon, p))
        return true;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        if (SegmentsNear(p, q, polygon[i], polygon[(i + 1) % polygon.size()], margin2))
            return true;
        // The second edge of a two-point polygon is the first one reversed.
        if (polygon.size() == 2)
            break;
    }
    return false;
}

} // namespace

std::vector<hbkVec2> SweptHull(const std::vector<hbkVec2>& outline, const hbkVec2& move) {
    std::vector<hbkVec2> points;
    points.reserve(2 * outline.size());
    for (const hbkVec2& p : outline) {
        points.push_back(p);
        points.push_back(p + move);
    }
    std::sort(points.begin(), points.end(), [](const hbkVec2& u, const hbkVec2& v) {
        return u.x < v.x || (u.x == v.x && u.y < v.y);
    });
    // Reached with an outline of at most one point: the result is empty or the two ends of the
    // move.
    if (points.size() < 3)
        return points;
    // Andrew's monotone chain: the lower then the upper chain, counter-clockwise
    std::vector<hbkVec2> hull(2 * points.size());
    std::size_t k = 0;
    // Popping at <= 0 also removes collinear and repeated points. A unit square moved by (2, 0)
    // gives eight points, of which the four corners of the 3 by 1 rectangle remain.
    for (const hbkVec2& p : points) {
        while (k >= 2 && Cross(hull[k - 1] - hull[k - 2], p - hull[k - 2]) <= 0)
            --k;
        hull[k++] = p;
    }
    // Starts at the last point but one, since the last already ends the lower chain; lower keeps
    // the pops from eating into that chain.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 1] - hull[k - 2], points[i] - hull[k - 2]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The upper chain ends on the first point again, which is dropped here.
    hull.resize(k - 1);
    return hull;
}

hbkSectionClearance::hbkSectionClearance(const std::vector<hbkLoop2>& loops) {
    double aLo = INFINITY, aHi = -INFINITY;
    for (const hbkLoop2& loop : loops) {
        for (std::size_t i = 0; i < loop.size(); ++i) {
            const hbkVec2& p = loop[i];
            const hbkVec2& q = loop[(i + 1) % loop.size()];
            m_edges.push_back({p, q, std::min(p.y, q.y), std::max(p.y, q.y)});
            aLo = std::min(aLo, p.x);
            aHi = std::max(aHi, p.x);
        }
    }
    // m_bins stays 0, which Near and Inside take as no material.
    if (m_edges.empty())
        return;
    m_bins = static_cast<int>(std::clamp<std::size_t>(m_edges.size(), 1, kMostBins));
    m_a0 = aLo;
    m_binWidth = aHi > aLo ? (aHi - aLo) / m_bins : 1.0;
    // counted, then placed: each edge in every bin from its least to its greatest a
    m_binStart.assign(static_cast<std::size_t>(m_bins) + 1, 0);
    m_binRLo.assign(static_cast<std::size_t>(m_bins), INFINITY);
    m_binRHi.assign(static_cast<std::size_t>(m_bins), -INFINITY);
    const auto binsOf = [&](const Edge& e) {
        return std::pair{BinOf(std::min(e.p.x, e.q.x)), BinOf(std::max(e.p.x, e.q.x))};
    };
    // Counts are stored one slot ahead so that the running sum turns them into starts: counts 2,
    // 1, 3 stand as 0, 2, 1, 3 and become 0, 2, 3, 6.
    for (const Edge& e : m_edges) {
        const auto [from, to] = binsOf(e);
        for (int b = from; b <= to; ++b) {
            ++m_binStart[static_cast<std::size_t>(b) + 1];
            m_binRLo[static_cast<std::size_t>(b)] = std::min(m_binRLo[static_cast<std::size_t>(b)], e.rLo);
            m_binRHi[static_cast<std::size_t>(b)] = std::max(m_binRHi[static_cast<std::size_t>(b)], e.rHi);
        }
    }
    for (std::size_t b = 0; b < static_cast<std::size_t>(m_bins); ++b)
        m_binStart[b + 1] += m_binStart[b];
    m_binEdges.resize(m_binStart.back());
    std::vector<uint32_t> at(m_binStart.begin(), m_binStart.end() - 1);
    for (std::size_t k = 0; k < m_edges.size(); ++k) {
        const auto [from, to] = binsOf(m_edges[k]);
        for (int b = from; b <= to; ++b)
            m_binEdges[at[static_cast<std::size_t>(b)]++] = static_cast<uint32_t>(k);
    }
    m_seen.assign(m_edges.size(), 0);
}

// Values outside the edges' extent go to the first or last bin, and the comparison is made in
// double before the cast so that a large value cannot overflow int. Edges and queries must both
// use this function: being monotone, it gives an edge and a query that overlap along the axis a
// common bin.
int hbkSectionClearance::BinOf(double a) const {
    const double b = std::floor((a - m_a0) / m_binWidth);
    if (!(b > 0))
        return 0;
    return b >= m_bins - 1 ? m_bins - 1 : static_cast<int>(b);
}

bool hbkSectionClearance::Inside(const hbkVec2& x) const {
    if (m_bins == 0)
        return false;
    // crossings of the line a = x.a above x: every edge that crosses that line lies in its bin
    const std::size_t b = static_cast<std::size_t>(BinOf(x.x));
    bool inside = false;
    for (uint32_t k = m_binStart[b]; k < m_binStart[b + 1]; ++k) {
        const Edge& e = m_edges[m_binEdges[k]];
        // The half-open test counts a vertex on the line once where the loop passes through, and
        // skips edges along the line, which would divide by zero below. For material between r = 2
        // and r = 5, a point at r = 3 has one crossing above it and is inside; at r = 1 it has two
        // and is outside.
        if ((e.p.x <= x.x) == (e.q.x <= x.x))
            continue;
        const double r = e.p.y + (x.x - e.p.x) * (e.q.y - e.p.y) / (e.q.x - e.p.x);
        if (r > x.y)
            inside = !inside;
    }
    return inside;
}

bool hbkSectionClearance::NearEdges(const std::vector<hbkVec2>& region, double margin) const {
    double aLo = INFINITY, aHi = -INFINITY, rLo = INFINITY, rHi = -INFINITY;
    for (const hbkVec2& p : region) {
        aLo = std::min(aLo, p.x);
        aHi = std::max(aHi, p.x);
        rLo = std::min(rLo, p.y);
        rHi = std::max(rHi, p.y);
    }
    aLo -= margin, aHi += margin, rLo -= margin, rHi += margin;
    // When the counter wraps to 0, old stamps could equal new query numbers, so they are cleared
    // and counting restarts at 1; 0 stays the mark of an untested edge.
    if (++m_query == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_query = 1;
    }
    const double margin2 = margin * margin;
    for (int b = BinOf(aLo), last = BinOf(aHi); b <= last; ++b) {
        const std::size_t bin = static_cast<std::size_t>(b);
        if (m_binRHi[bin] < rLo || m_binRLo[bin] > rHi)
            continue;
        for (uint32_t k = m_binStart[bin]; k < m_binStart[bin + 1]; ++k) {
            const uint32_t id = m_binEdges[k];
            if (m_seen[id] == m_query)
                continue;
            m_seen[id] = m_query;
            const Edge& e = m_edges[id];
            if (e.rHi < rLo || e.rLo > rHi || std::max(e.p.x, e.q.x) < aLo || std::min(e.p.x, e.q.x) > aHi)
                continue;
            if (SegmentNearConvex(e.p, e.q, region, margin2))
                return true;
        }
    }
    return false;
}

bool hbkSectionClearance::Near(const std::vector<hbkVec2>& region, double margin) const {
    if (m_bins == 0 || region.empty())
        return false;
    // A folded region that meets the material without an edge within margin of it or of its
    // mirror lies wholly inside the material (it is connected: both halves touch the axis
    // along the same stretch), so one of its points tells.
    if (Inside({region.front().x, std::abs(region.front().y)}))
        return true;
    if (NearEdges(region, margin))
        return true;
    // the mirror lies below -margin where the region lies above margin: no edge near it
    if (std::all_of(region.begin(), region.end(), [&](const hbkVec2& p) { return p.y > margin; }))
        return false;
    // The mirror runs the other way round, which InConvex accepts.
    std::vector<hbkVec2> mirror(region);
    for (hbkVec2& p : mirror)
        p.y = -p.y;
    return NearEdges(mirror, margin);
}

} // namespace calvex
