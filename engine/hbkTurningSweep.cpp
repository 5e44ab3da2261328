/*
 * Turns a tool's outline and its straight displacement into the region swept in the plane of axis
 * position (x) and signed radius (y), then finds where rays meet the solid that region makes when
 * revolved. The constructor checks its input and Build splits the region into polygons with
 * outward normals, which the queries only read. A ray along the axis becomes a line of constant
 * radius clipped against the pieces. A ray across it takes the radial section at its axis position
 * first, then turns radii into depths.
 */
#include "engine/hbkTurningSweep.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/hbkEngineError.h"

namespace calvex {

namespace {

using Interval = hbkTurningSweep::Interval;

double SignedArea(const std::vector<hbkVec2>& v) {
    double area = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        area += Cross(v[i], v[(i + 1) % v.size()]);
    }
    return 0.5 * area;
}

// Convex hull, counter-clockwise, without collinear points (monotone chain).
std::vector<hbkVec2> ConvexHull(std::vector<hbkVec2> p) {
    std::sort(p.begin(), p.end(), [](const hbkVec2& a, const hbkVec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<hbkVec2> h(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        // A zero cross product pops too, which removes collinear and repeated points, such as the
        // doubled ones a zero move brings.
        while (k >= 2 && Cross(h[k - 1] - h[k - 2], p[i] - h[k - 2]) <= 0) {
            --k;
        }
        h[k++] = p[i];
    }
    // The upper chain runs back from the last point, with t keeping its pops out of the lower
    // chain. It ends on the first point again, hence the k - 1 below.
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 1] - h[k - 2], p[i - 1] - h[k - 2]) <= 0) {
            --k;
        }
        h[k++] = p[i - 1];
    }
    h.resize(k > 0 ? k - 1 : 0);
    return h;
}

// Compares each corner's turn with the orientation of the whole polygon, so either winding is
// accepted. A repeated point gives a zero cross product, which does not count as concave.
bool IsConvexPolygon(const std::vector<hbkVec2>& v) {
    const double sign = SignedArea(v) > 0 ? 1.0 : -1.0;
    const std::size_t n = v.size();
    for (std::size_t i = 0; i < n; ++i) {
        const hbkVec2 e0 = v[(i + 1) % n] - v[i];
        const hbkVec2 e1 = v[(i + 2) % n] - v[(i + 1) % n];
        // a turn the wrong way beyond rounding makes it concave
        if (sign * Cross(e0, e1) < -1e-12 * Length(e0) * Length(e1)) {
            return false;
        }
    }
    return true;
}

// Sorts and merges overlapping intervals; the outer ends keep their normals.
void MergeIntervals(std::vector<Interval>& v, std::size_t from) {
    if (v.size() <= from + 1) {
        return;
    }
    std::sort(v.begin() + static_cast<std::ptrdiff_t>(from), v.end(),
              [](const Interval& a, const Interval& b) { return a.lo < b.lo; });
    std::size_t w = from;
    for (std::size_t r = from + 1; r < v.size(); ++r) {
        // Touching intervals join as well: [0, 2], [2, 5], [7, 8] become [0, 5], [7, 8], the upper
        // normal coming from the one that reaches farther.
        if (v[r].lo <= v[w].hi) {
            if (v[r].hi > v[w].hi) {
                v[w].hi = v[r].hi;
                v[w].nhi = v[r].nhi;
            }
        } else {
            v[++w] = v[r];
        }
    }
    if (v.size() > from) {
        v.resize(w + 1);
    }
}

hbkVec2 Mirror(const hbkVec2& n) { return {n.x, -n.y}; }

} // namespace

// Orients the points counter-clockwise, so that (e.y, -e.x) points outward: a bottom edge running
// along +x gets the normal (0, -1). A zero-length edge gets a zero normal and so bounds nothing in
// a clip.
hbkTurningSweep::Polygon hbkTurningSweep::MakePolygon(std::vector<hbkVec2> points) {
    if (SignedArea(points) < 0) {
        std::reverse(points.begin(), points.end());
    }
    Polygon poly;
    poly.v = std::move(points);
    const std::size_t n = poly.v.size();
    poly.normal.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const hbkVec2 e = poly.v[(i + 1) % n] - poly.v[i];
        const double l = Length(e);
        poly.normal[i] = l > 0 ? hbkVec2{e.y / l, -e.x / l} : hbkVec2{};
    }
    poly.along.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const hbkVec2& nn = poly.normal[i];
        // For the line p = (0, c), w = (1, 0) the distance from the edge is k + normal.y * (c -
        // v.y); k and rate are the parts that do not depend on c.
        poly.along[i] = {nn.x * (0.0 - poly.v[i].x), nn.x * 1.0 + nn.y * 0.0};
    }
    // kind 0: rate 0; 1: rate < 0; 2: the rest (a NaN rate among them, as ClipConvex takes it)
    auto kind = [&](std::size_t i) {
        const double rate = poly.along[i].rate;
        return rate == 0 ? 0 : rate < 0 ? 1 : 2;
    };
    poly.alongEdges.reserve(n);
    // One pass per kind keeps the edges of a group in polygon order, which SameAlongEdges relies
    // on when it compares two groups position by position.
    for (int k = 0; k < 3; ++k) {
        for (std::size_t i = 0; i < n; ++i) {
            if (kind(i) == k) {
                poly.alongEdges.push_back({poly.along[i].k, poly.normal[i].y, poly.v[i].y, poly.along[i].rate, i});
            }
        }
        if (k == 0) {
            poly.alongLevel = poly.alongEdges.size();
        } else if (k == 1) {
            poly.alongEntering = poly.alongEdges.size() - poly.alongLevel;
        }
    }
    return poly;
}

hbkTurningSweep::hbkTurningSweep(int axis, const std::vector<hbkVec2>& outline, const hbkVec2& move)
    : m_axis(axis) {
    if (axis < 0 || axis > 2) {
        ThrowEngineError("The rotary axis " + std::to_string(axis) + " of a turning move is not 0, 1 or 2.");
    }
    if (outline.size() < 3) {
        ThrowEngineError("A turning tool's outline has " + std::to_string(outline.size()) +
                         " points; it needs three or more.");
    }
    for (const hbkVec2& p : outline) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            ThrowEngineError("A turning tool's outline has a point that is not finite.");
        }
    }
    if (!std::isfinite(move.x) || !std::isfinite(move.y)) {
        ThrowEngineError("A turning move's displacement is not finite.");
    }
    // Negated so that an area that overflowed to NaN is refused along with a zero one.
    if (!(std::abs(SignedArea(outline)) > 0)) {
        ThrowEngineError("A turning tool's outline encloses no area.");
    }
    m_convex = IsConvexPolygon(outline);
    m_outline = outline;
    m_move = move;
    // EndOutline reads m_outline and m_move, and Build reads m_convex, so all three have to be set
    // by now.
    Build(outline, EndOutline(), move);
}

std::vector<hbkVec2> hbkTurningSweep::EndOutline() const {
    std::vector<hbkVec2> moved(m_outline);
    for (hbkVec2& p : moved) {
        p = p + m_move;
    }
    return moved;
}

// A convex outline moved in a straight line sweeps the convex hull of its two end positions, so
// one piece is enough. A concave one is covered by its start and end copies plus the parallelogram
// swept by each edge not parallel to the move; these pieces may overlap, and ClipLine merges their
// intervals.
void hbkTurningSweep::Build(const std::vector<hbkVec2>& outline, const std::vector<hbkVec2>& moved,
                            const hbkVec2& move) {
    if (m_convex) {
        std::vector<hbkVec2> all(outline);
        all.insert(all.end(), moved.begin(), moved.end());
        m_convexPieces.push_back(MakePolygon(ConvexHull(all)));
    } else {
        m_simplePieces.push_back(MakePolygon(outline));
        m_simplePieces.push_back(MakePolygon(moved));
        if (Length(move) > 0) {
            for (std::size_t i = 0; i < outline.size(); ++i) {
                const hbkVec2& a = outline[i];
                const hbkVec2& b = outline[(i + 1) % outline.size()];
                if (std::abs(Cross(b - a, move)) > 0) {
                    m_convexPieces.push_back(MakePolygon({a, b, b + move, a + move}));
                }
            }
        }
    }
    double aMin = std::numeric_limits<double>::infinity(), aMax = -aMin, rMax = 0;
    m_rMin = std::numeric_limits<double>::infinity();
    m_rMax = -m_rMin;
    for (const std::vector<hbkVec2>* pts : {&outline, &moved}) {
        for (const hbkVec2& p : *pts) {
            aMin = std::min(aMin, p.x);
            aMax = std::max(aMax, p.x);
            // A point at r < 0 revolves at |r|, so the box takes absolute radii while m_rMin and
            // m_rMax keep the sign: radii -3 to 2 give a box of -3 to 3 across the axis.
            rMax = std::max(rMax, std::abs(p.y));
            m_rMin = std::min(m_rMin, p.y);
            m_rMax = std::max(m_rMax, p.y);
        }
    }
    m_onePiece = m_simplePieces.empty() && m_convexPieces.size() == 1;
    for (int k = 0; k < 3; ++k) {
        m_box.lo[k] = k == m_axis ? aMin : -rMax;
        m_box.hi[k] = k == m_axis ? aMax : rMax;
    }
}

// Tells whether next starts where this move ends, both going the same way purely along the axis.
// Radii must match exactly, because AlongRun compares them bit for bit; axis positions may differ
// by 1e-9. Both regions must stay off the axis, so the mirrored line r = -c misses them.
bool hbkTurningSweep::ContinuedAlongBy(const hbkTurningSweep& next, double step) const {
    if (!(m_axis == next.m_axis && m_onePiece && next.m_onePiece && m_convex && next.m_convex &&
          m_outline.size() == next.m_outline.size() && m_move.y == 0 && next.m_move.y == 0 &&
          std::abs(m_move.x) >= step && std::abs(next.m_move.x) >= step && (m_move.x > 0) == (next.m_move.x > 0) &&
          m_rMin > 0 && next.m_rMin > 0)) {
        return false;
    }
    const std::vector<hbkVec2> end = EndOutline();
    for (std::size_t i = 0; i < end.size(); ++i) {
        if (!(next.m_outline[i].y == end[i].y && std::abs(next.m_outline[i].x - end[i].x) <= 1e-9)) {
            return false;
        }
    }
    return true;
}

// Compares two groups of prepared edges exactly, since equal terms give equal clips. For level
// edges the axis positions are left out: a line parallel to such an edge is tested on its radius
// alone, so a longer or shifted edge acts the same.
bool hbkTurningSweep::SameAlongEdges(const Polygon& a, std::size_t aFrom, std::size_t aTo, const Polygon& b,
                                     std::size_t bFrom, std::size_t bTo, bool level) {
    if (aTo - aFrom != bTo - bFrom) {
        return false;
    }
    for (std::size_t k = 0; k < aTo - aFrom; ++k) {
        const auto& ea = a.alongEdges[aFrom + k];
        const auto& eb = b.alongEdges[bFrom + k];
        const hbkVec2 &na = a.normal[ea.edge], &nb = b.normal[eb.edge];
        const hbkVec2 &va = a.v[ea.edge], &vb = b.v[eb.edge];
        if (!(ea.ny == eb.ny && ea.vy == eb.vy && ea.rate == eb.rate && na.y == nb.y && va.y == vb.y)) {
            return false;
        }
        if (!level && !(ea.k == eb.k && na.x == nb.x && va.x == vb.x)) {
            return false;
        }
    }
    return true;
}

// Returns the joined region, or null when its edges would not clip lines along the axis exactly as
// the end moves do. Both sweeps must be a single convex piece, which ContinuedAlongBy requires of
// the moves it accepts.
std::unique_ptr<hbkTurningSweep> hbkTurningSweep::AlongRun(const hbkTurningSweep& first, const hbkTurningSweep& last) {
    std::unique_ptr<hbkTurningSweep> run(new hbkTurningSweep(first.m_axis));
    run->m_outline = first.m_outline;
    run->m_move = last.m_outline.front() + last.m_move - first.m_outline.front();
    // The end outline is passed as last computes it; adding the run's move to first's points could
    // round differently and spoil the exact comparison below.
    run->Build(first.m_outline, last.EndOutline(), run->m_move);
    // Entries belong to the move lying lowest on the axis. For moves from 10 to 8 and 8 to 6 that
    // is the last one, so its entering edges and the first one's leaving edges must reappear in
    // the run.
    const bool down = first.m_move.x < 0;
    const hbkTurningSweep& leading = down ? last : first;
    const hbkTurningSweep& trailing = down ? first : last;
    const Polygon& p = run->m_convexPieces.front();
    const std::size_t level = p.alongLevel, entering = level + p.alongEntering, all = p.alongEdges.size();
    for (const hbkTurningSweep* end : {&first, &last}) {
        const Polygon& q = end->m_convexPieces.front();
        if (!SameAlongEdges(p, 0, level, q, 0, q.alongLevel, true)) {
            return nullptr;
        }
    }
    const Polygon& in = leading.m_convexPieces.front();
    const Polygon& out = trailing.m_convexPieces.front();
    const std::size_t inEntering = in.alongLevel + in.alongEntering, outEntering = out.alongLevel + out.alongEntering;
    if (!run->m_onePiece || !SameAlongEdges(p, level, entering, in, in.alongLevel, inEntering, false) ||
        !SameAlongEdges(p, entering, all, out, outEntering, out.alongEdges.size(), false) ||
        !(run->m_rMin == first.m_rMin && run->m_rMax == first.m_rMax && run->m_rMin == last.m_rMin &&
          run->m_rMax == last.m_rMax)) {
        return nullptr;
    }
    return run;
}

// Clips the line p + t w by each edge's half-plane: the largest t among entering edges starts the
// interval, the smallest among leaving edges ends it. For the rectangle x 0..2, y 1..3 with p =
// (0, 2) and w = (1, 0) the left edge gives 0 and the right one 2. A line that only touches a
// corner yields nothing.
void hbkTurningSweep::ClipConvex(const Polygon& poly, const hbkVec2& p, const hbkVec2& w, std::vector<Interval>& out) {
    double tIn = -std::numeric_limits<double>::infinity(), tOut = std::numeric_limits<double>::infinity();
    hbkVec2 nIn, nOut;
    const std::size_t n = poly.v.size();
    for (std::size_t i = 0; i < n; ++i) {
        const hbkVec2& nn = poly.normal[i];
        const double dist = Dot(nn, p - poly.v[i]); // > 0 outside the edge's line
        const double rate = Dot(nn, w);
        // A parallel line outside this edge misses the piece. One lying exactly on the edge counts
        // as inside, so a section taken at the very end of a region still has its interval.
        if (rate == 0) {
            if (dist > 0) {
                return;
            }
            continue;
        }
        const double t = -dist / rate;
        if (rate < 0) {
            if (t > tIn) {
                tIn = t;
                nIn = nn;
            }
        } else if (t < tOut) {
            tOut = t;
            nOut = nn;
        }
    }
    if (tIn < tOut) {
        out.push_back({tIn, tOut, nIn, nOut});
    }
}

void hbkTurningSweep::ClipSimple(const Polygon& poly, const hbkVec2& p, const hbkVec2& w, std::vector<Interval>& out) {
    // crossings with the edges, paired even-odd along the line (w is a unit axis direction)
    struct Crossing {
        double t;
        hbkVec2 n;
    };
    Crossing c[64];
    std::vector<Crossing> many;
    std::size_t count = 0;
    const std::size_t n = poly.v.size();
    const hbkVec2 across{-w.y, w.x};
    for (std::size_t i = 0; i < n; ++i) {
        const hbkVec2& a = poly.v[i];
        const hbkVec2& b = poly.v[(i + 1) % n];
        const double da = Dot(a - p, across);
        const double db = Dot(b - p, across);
        // A point on the line counts as not above it, so a vertex there is not counted twice for
        // one passage and the crossings stay even in number. It also keeps da - db from being
        // zero: da = 3 and db = -1 give f = 0.75.
        if ((da > 0) == (db > 0)) {
            continue;
        }
        const double f = da / (da - db);
        const hbkVec2 x = a + f * (b - a);
        const Crossing cr{Dot(x - p, w), poly.normal[i]};
        if (count < 64) {
            c[count++] = cr;
        } else {
            // The 65th crossing moves the first 64 to the vector; count then stays at 64, so later
            // ones follow it there.
            if (many.empty()) {
                many.assign(c, c + 64);
            }
            many.push_back(cr);
        }
    }
    Crossing* first = many.empty() ? c : many.data();
    const std::size_t total = many.empty() ? count : many.size();
    std::sort(first, first + total, [](const Crossing& x, const Crossing& y) { return x.t < y.t; });
    for (std::size_t k = 0; k + 1 < total; k += 2) {
        if (first[k + 1].t > first[k].t) {
            out.push_back({first[k].t, first[k + 1].t, first[k].n, first[k + 1].n});
        }
    }
}

// Appends the union of the pieces' intervals, merging only what this call added. t is measured
// from p, and the callers pass 0 for the running coordinate, so results are axis positions or
// signed radii directly.
void hbkTurningSweep::ClipLine(const hbkVec2& p, const hbkVec2& w, std::vector<Interval>& out) const {
    const std::size_t from = out.size();
    for (const Polygon& poly : m_convexPieces) {
        ClipConvex(poly, p, w, out);
    }
    for (const Polygon& poly : m_simplePieces) {
        ClipSimple(poly, p, w, out);
    }
    MergeIntervals(out, from);
}

void hbkTurningSweep::RaySpans(int axis, const hbkVec3& origin, double depthLo, double depthHi,
                               std::vector<hbkRaySpan>& out) const {
    thread_local std::vector<Interval> cut;
    if (axis == m_axis) {
        AlongSpans(origin, depthLo, depthHi, cut, out);
        return;
    }
    // the ray runs across the axis: a fixed a, radius sqrt((q + s)^2 + c^2) along it
    const int m = 3 - m_axis - axis; // the third axis
    if (std::abs(origin[m]) > std::max(m_rMax, -m_rMin)) {
        return;
    }
    FoldedAt(origin[m_axis], cut);
    AcrossSpans(cut, axis, origin, depthLo, depthHi, out);
}

double hbkTurningSweep::AlongDistance(int axis, const hbkVec3& origin) {
    return std::hypot(origin[(axis + 1) % 3], origin[(axis + 2) % 3]);
}

void hbkTurningSweep::AlongSpans(const hbkVec3& origin, double depthLo, double depthHi, std::vector<Interval>& cut,
                                 std::vector<hbkRaySpan>& out) const {
    const double c = AlongDistance(m_axis, origin);
    ForAlongSpans(origin, c, depthLo, depthHi, cut, [&](double lo, double hi, const hbkVec2& nlo, const hbkVec2& nhi) {
        out.push_back({lo, hi, AlongNormal(origin, c, nlo), AlongNormal(origin, c, nhi)});
    });
}

// Passes each span to visit as depths from origin, with normals still in the plane of axis and
// radius; an end cut by the depth range keeps the normal of the region's own end.
template <class Visit>
void hbkTurningSweep::ForAlongSpans(const hbkVec3& origin, double c, double depthLo, double depthHi,
                                    std::vector<Interval>& cut, Visit&& visit) const {
    // the ray is the line r = c of the half-plane, and its mirror r = -c
    // the region reaches neither r = c nor r = -c
    const bool upper = c >= m_rMin && c <= m_rMax, lower = -c >= m_rMin && -c <= m_rMax;
    if (!upper && !lower) {
        return;
    }
    const double a0 = origin[m_axis];
    if (AlongOnePiece(c)) {
        // one convex piece and one line: its interval as ClipLine gives it
        Interval iv;
        if (ClipConvexAlong(m_convexPieces[0], c, iv)) {
            const double lo = std::max(iv.lo - a0, depthLo);
            const double hi = std::min(iv.hi - a0, depthHi);
            if (hi > lo) {
                visit(lo, hi, iv.nlo, iv.nhi);
            }
        }
        return;
    }
    cut.clear();
    if (upper) {
        ClipLine({0, c}, {1, 0}, cut);
    }
    const std::size_t mirrored = cut.size();
    // At c = 0 both lines are the same, so one clip is enough. A region across the axis can meet
    // both: for radii -2 to 5, c = 1 meets the two lines and c = 3 only the upper one.
    if (c > 0 && lower) {
        ClipLine({0, -c}, {1, 0}, cut);
        for (std::size_t k = mirrored; k < cut.size(); ++k) {
            cut[k].nlo = Mirror(cut[k].nlo);
            cut[k].nhi = Mirror(cut[k].nhi);
        }
        MergeIntervals(cut, 0);
    }
    for (const Interval& iv : cut) {
        const double lo = std::max(iv.lo - a0, depthLo);
        const double hi = std::min(iv.hi - a0, depthHi);
        if (hi > lo) {
            visit(lo, hi, iv.nlo, iv.nhi);
        }
    }
}

void hbkTurningSweep::AlongSpansAny(const hbkVec3& origin, double c, double depthLo, double depthHi,
                                   std::vector<Interval>& cut, std::vector<Interval>& out) const {
    ForAlongSpans(origin, c, depthLo, depthHi, cut, [&](double lo, double hi, const hbkVec2& nlo, const hbkVec2& nhi) {
        out.push_back({lo, hi, nlo, nhi});
    });
}

// True only for exactly one span. With none, span is left as it was; with several it holds the
// first although the answer is false.
bool hbkTurningSweep::AlongSpanAny(const hbkVec3& origin, double c, double depthLo, double depthHi,
                                   std::vector<Interval>& cut, Interval& span) const {
    // the spans counted, the first kept: no list
    int count = 0;
    ForAlongSpans(origin, c, depthLo, depthHi, cut, [&](double lo, double hi, const hbkVec2& nlo, const hbkVec2& nhi) {
        if (++count == 1) {
            span = {lo, hi, nlo, nhi};
        }
    });
    return count == 1;
}

hbkVec3 hbkTurningSweep::AlongNormal(const hbkVec3& origin, double c, const hbkVec2& n) const {
    const int u = (m_axis + 1) % 3, v = (m_axis + 2) % 3;
    hbkVec3 eAxis, eRadial;
    eAxis[m_axis] = 1.0;
    // On the axis itself there is no radial direction, and c would be a zero divisor.
    if (c > 0) {
        eRadial[u] = origin[u] / c;
        eRadial[v] = origin[v] / c;
    }
    return Normalized(n.x * eAxis + n.y * eRadial);
}

// Bounds the entry and exit for every ray whose distance from the axis lies in cLo..cHi, using
// clips at a few knots. The results are axis positions until Shift turns them into depths. When it
// returns false, out may already be partly written.
bool hbkTurningSweep::AlongBounds(double cLo, double cHi, AlongBound& out) const {
    // the path AlongSpansLazy takes for every c in the range: one convex piece, the line r = c
    // met and its mirror r = -c not
    if (!m_simplePieces.empty() || m_convexPieces.size() != 1 || !(m_rMin > 0) || !(cLo >= m_rMin) ||
        !(cHi <= m_rMax) || !(cLo <= cHi)) {
        return false;
    }
    const Polygon& poly = m_convexPieces[0];
    Interval atLo, atHi;
    if (!ClipConvexAlong(poly, cLo, atLo) || !ClipConvexAlong(poly, cHi, atHi)) {
        return false;
    }
    // the rounding of a clip's value -(k + ny (c - vy)) / rate: a few units in the last place
    // of its terms; taken about a hundred times over
    double scale = 0;
    const std::size_t n = poly.v.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double rate = poly.along[i].rate;
        if (rate != 0) {
            const double terms = std::abs(poly.along[i].k) +
                                 std::abs(poly.normal[i].y) * (std::abs(cHi) + std::abs(poly.v[i].y));
            scale = std::max(scale, terms / std::abs(rate));
        }
    }
    const double err = 2 * (scale * 1e-14 + 1e-300);
    if (!std::isfinite(err)) {
        return false;
    }
    // within the range the entry is convex in c and the exit concave (the region is convex):
    // between two knots (the ends and the vertices between) the entry is straight and the
    // exit at or above its chord; where more vertices lie between than knots hold, the entry
    // lies at or below its chord over the whole range and at or above the least of its values
    // at the ends and the vertices
    double between[AlongBound::kMostKnots];
    int count = 0;
    double loLeast = std::min(atLo.lo, atHi.lo);
    out.straight = true;
    for (const hbkVec2& v : poly.v) {
        if (v.y > cLo && v.y < cHi) {
            // Taken before repeated radii and overfull lists are skipped, since each vertex in the
            // range has to count. Vertices on the exit side do no harm: they lie at or beyond the
            // entry at their own radius.
            loLeast = std::min(loLeast, v.x);
            if (std::find(between, between + count, v.y) != between + count) {
                continue;
            }
            // Two knots are kept free for cLo and cHi. Once the others are used up, straight turns
            // false and the ends alone serve as knots.
            if (count + 2 < AlongBound::kMostKnots) {
                between[count++] = v.y;
            } else {
                out.straight = false;
            }
        }
    }
    for (int k = 1; k < count; ++k) { // a few: sorted by insertion
        for (int at = k; at > 0 && between[at] < between[at - 1]; --at) {
            std::swap(between[at], between[at - 1]);
        }
    }
    out.loLeast = loLeast;
    out.knots = 0;
    auto knot = [&](double c, const Interval& at) {
        out.c[out.knots] = c;
        out.lo[out.knots] = at.lo;
        out.hi[out.knots] = at.hi;
        ++out.knots;
    };
    knot(cLo, atLo);
    if (out.straight) {
        for (int k = 0; k < count; ++k) {
            const double c = between[k];
            Interval at;
            if (!ClipConvexAlong(poly, c, at)) {
                return false;
            }
            knot(c, at);
        }
    }
    // A range of one radius gets a single knot, so no knot spacing in perC is zero.
    if (cHi > cLo) {
        knot(cHi, atHi);
    }
    for (int k = 0; k < out.knots; ++k) {
        out.perC[k] = k + 1 < out.knots ? 1 / (out.c[k + 1] - out.c[k]) : 0.0;
    }
    out.e = 2 * err + 1e-12 * (1 + 4 * out.Magnitude());
    return true;
}

double hbkTurningSweep::AlongBound::Magnitude() const {
    double magnitude = std::abs(loLeast);
    for (int k = 0; k < knots; ++k) {
        magnitude = std::max({magnitude, std::abs(lo[k]), std::abs(hi[k])});
    }
    return magnitude;
}

// Turns axis positions into depths from a0. The slack grows first, while Magnitude still sees the
// unshifted values: a magnitude of 100 and a0 = 50 add 1.51e-13.
void hbkTurningSweep::AlongBound::Shift(double a0) {
    // each value less a0 rounds by at most an ulp of the larger
    e += (1 + Magnitude() + std::abs(a0)) * 1e-15;
    for (int k = 0; k < knots; ++k) {
        lo[k] -= a0;
        hi[k] -= a0;
    }
    loLeast -= a0;
}

// Works from the chord between the first and last knots: the entry lies at or below its chord, the
// exit at or above its own. With c from 10 to 12, entries 1 and 3 and cRay = 11, t is 0.5 and
// entryHi is 2 + e. A single knot gives t = 0.
void hbkTurningSweep::AlongBound::BoundsAcross(double cRay, double& entryLo, double& entryHi, double& exitLo) const {
    const int last = knots - 1;
    const double t = last > 0 ? std::clamp((cRay - c[0]) / (c[last] - c[0]), 0.0, 1.0) : 0.0;
    entryHi = lo[0] + (lo[last] - lo[0]) * t + e;
    entryLo = loLeast - e;
    exitLo = hi[0] + (hi[last] - hi[0]) * t - e;
}

void hbkTurningSweep::FoldedAt(double a, std::vector<Interval>& cut) const {
    cut.clear();
    ClipLine({a, 0}, {0, 1}, cut);
    // fold r < 0 onto r > 0
    for (Interval& iv : cut) {
        if (iv.lo >= 0) {
            continue;
        }
        // Wholly below the axis, [-5, -2] becomes [2, 5], the ends changing places along with
        // their normals.
        if (iv.hi <= 0) {
            iv = {-iv.hi, -iv.lo, Mirror(iv.nhi), Mirror(iv.nlo)};
        } else if (-iv.lo > iv.hi) {
            // An interval across the axis folds to one starting at 0, where there is no surface
            // and so no normal. The longer side sets the far end: [-4, 3] gives [0, 4].
            iv = {0, -iv.lo, {}, Mirror(iv.nlo)};
        } else {
            iv.lo = 0;
            iv.nlo = {};
        }
    }
    MergeIntervals(cut, 0);
}

void hbkTurningSweep::AcrossSpans(const std::vector<Interval>& cut, int axis, const hbkVec3& origin, double depthLo,
                                  double depthHi, std::vector<hbkRaySpan>& out) const {
    thread_local std::vector<AcrossSpan> spans;
    spans.clear();
    AcrossSpansLazy(cut, axis, origin, depthLo, depthHi, spans);
    for (const AcrossSpan& span : spans) {
        // Normals are taken at slo and shi, the unclipped crossings, since a depth limit may have
        // moved lo or hi off the surface.
        out.push_back({span.lo, span.hi, AcrossNormal(axis, origin, span.nlo, span.slo),
                       AcrossNormal(axis, origin, span.nhi, span.shi)});
    }
}

// Solves r^2 = (q + s)^2 + c^2 for the depth s. With q = 2, c = 12 and radii 13 to 20, inner is 5
// and outer 16, giving [-18, -7] and [3, 14]. Radii 10 to 20 reach below c, so the ray does not
// enter the hole and one span [-18, 14] results. Nested rings interleave their spans, hence the
// sort at the end.
void hbkTurningSweep::AcrossSpansLazy(const std::vector<Interval>& cut, int axis, const hbkVec3& origin,
                                      double depthLo, double depthHi, std::vector<AcrossSpan>& out) const {
    const std::size_t first = out.size();
    const int m = 3 - m_axis - axis; // the third axis
    const double q = origin[axis];
    const double c = std::abs(origin[m]);
    // a span [s0, s1] with the normals nlo at s0 and nhi at s1, clipped to the depths asked
    auto push = [&](double s0, double s1, const hbkVec2& nlo, const hbkVec2& nhi) {
        const double lo = std::max(s0, depthLo);
        const double hi = std::min(s1, depthHi);
        if (hi > lo) {
            out.push_back({lo, hi, nlo, nhi, s0, s1});
        }
    };
    for (const Interval& iv : cut) {
        if (!(iv.hi > c)) {
            continue;
        }
        const double outer = std::sqrt(iv.hi * iv.hi - c * c);
        if (iv.lo <= c) {
            push(-q - outer, -q + outer, iv.nhi, iv.nhi);
            continue;
        }
        const double inner = std::sqrt(iv.lo * iv.lo - c * c);
        push(-q - outer, -q - inner, iv.nhi, iv.nlo);
        push(-q + inner, -q + outer, iv.nlo, iv.nhi);
    }
    // by lo, equal ones kept in order: for a few spans an insertion sort, the order std::sort
    // gives them too
    const auto less = [](const AcrossSpan& x, const AcrossSpan& y) { return x.lo < y.lo; };
    if (out.size() - first > 16) {
        std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), less);
        return;
    }
    for (std::size_t k = first + 1; k < out.size(); ++k) {
        const AcrossSpan v = out[k];
        std::size_t at = k;
        while (at > first && less(v, out[at - 1])) {
            out[at] = out[at - 1];
            --at;
        }
        out[at] = v;
    }
}

// The radial direction is that of the point at depth s, so s has to be the surface crossing
// itself. Components 3 and 4 across the axis give the direction (0.6, 0.8).
hbkVec3 hbkTurningSweep::AcrossNormal(int axis, const hbkVec3& origin, const hbkVec2& n, double s) const {
    const int m = 3 - m_axis - axis;
    hbkVec3 eAxis, radial;
    eAxis[m_axis] = 1.0;
    radial[axis] = origin[axis] + s;
    radial[m] = origin[m];
    return Normalized(n.x * eAxis + n.y * Normalized(radial));
}

// Finds the least and greatest radius the region reaches between axis positions a0 and a1; gaps
// between pieces do not show in it. A slab that meets no piece gives {1, 0}, with near above far.
hbkTurningSweep::Slab hbkTurningSweep::SlabOf(double a0, double a1) const {
    // the extremes of r over a polygon within the slab lie at its vertices inside the slab or
    // where its edges cross the slab's planes
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    auto visit = [&](const Polygon& poly) {
        const std::size_t n = poly.v.size();
        for (std::size_t i = 0; i < n; ++i) {
            const hbkVec2& p = poly.v[i];
            const hbkVec2& q = poly.v[(i + 1) % n];
            if (p.x >= a0 && p.x <= a1) {
                lo = std::min(lo, p.y);
                hi = std::max(hi, p.y);
            }
            for (double a : {a0, a1}) {
                // The ends must lie strictly on either side, so the divisor is not zero; a vertex
                // on the plane is taken by the test above. The edge from (0, 2) to (4, 10) crosses
                // a = 1 at r = 4.
                if ((p.x - a) * (q.x - a) < 0) {
                    const double r = p.y + (q.y - p.y) * ((a - p.x) / (q.x - p.x));
                    lo = std::min(lo, r);
                    hi = std::max(hi, r);
                }
            }
        }
    };
    for (const Polygon& poly : m_convexPieces) {
        visit(poly);
    }
    for (const Polygon& poly : m_simplePieces) {
        visit(poly);
    }
    if (lo > hi) {
        return {1, 0};
    }
    // folded: points at r < 0 revolve at -r
    const double far = std::max(std::abs(lo), std::abs(hi));
    const double near = lo <= 0 && hi >= 0 ? 0.0 : std::min(std::abs(lo), std::abs(hi));
    return {near, far};
}

// Lowers bound to the inner radius, plus margin, of a piece that covers the whole slab, and
// returns it unchanged when none qualifies. Only convex pieces are tried, once and in order, so
// the result can stay higher than the full region would allow.
double hbkTurningSweep::Cleared(double a0, double a1, double bound, double margin) const {
    thread_local std::vector<Interval> at0, at1;
    for (const Polygon& poly : m_convexPieces) {
        at0.clear();
        at1.clear();
        ClipConvex(poly, {a0, 0}, {0, 1}, at0);
        ClipConvex(poly, {a1, 0}, {0, 1}, at1);
        if (at0.empty() || at1.empty()) {
            continue;
        }
        // a convex piece holds, for every a between, the interval between those at a0 and a1
        const double lo = std::max(at0[0].lo, at1[0].lo);
        const double hi = std::min(at0[0].hi, at1[0].hi);
        if (!(hi > lo)) {
            continue;
        }
        double from = lo, to = hi; // folded
        if (hi <= 0) {
            from = -hi;
            to = -lo;
        } else if (lo < 0) {
            from = 0;
            to = std::max(hi, -lo);
        }
        // The piece must reach the present bound, or a layer would remain between them, and be at
        // least margin thick. With bound 50, margin 0.1 and radii 42 to 55 the bound becomes 42.1.
        if (to >= bound && from + margin < bound && to - from >= margin) {
            bound = from + margin;
        }
    }
    return bound;
}

} // namespace calvex
