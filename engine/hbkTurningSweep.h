#pragma once
// calvex::hbkTurningSweep: what one turning move removes. The stock turns about the rotary
// axis (the world x, y or z axis through the origin); the tool's cutting outline, a polygon in
// the half-plane of that axis (a = coordinate along the axis, r = signed distance from it),
// moves straight by (da, dr). The move removes the solid of revolution of the region the
// outline sweeps.
//
// Exact per ray: the swept region is the Minkowski sum of the outline and the move segment,
// a polygon (the convex hull of the outline at start and end for a convex outline; otherwise
// the union of the outline at both ends and of every edge swept along the move). Every grid ray
// is parallel or perpendicular to the rotary axis: a parallel ray at distance c from the axis
// is the line r = c (and r = -c) of the half-plane, a perpendicular ray the line a = const with
// r = sqrt(s'^2 + c^2) along it. Both are lines of the half-plane, so each ray's spans come from
// clipping one or two lines by the region, with the roots of that square root solved in closed
// form: a turned diameter is exact on every ray, only rounded to the stored float depths.
// Points of the region with r < 0 revolve as their mirror at -r.
//
// The outward normal of the solid at a span end is the region's edge normal (na, nr) turned
// into space: na e_axis + nr e_radial.
#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "engine/hbkRaySweep.h"
#include "engine/hbkVec3.h"

namespace calvex {

class hbkTurningSweep final : public hbkRaySweep {
public:
    // axis: 0 x, 1 y, 2 z. outline: a simple closed polygon (a, r) at the move's start, at
    // least three points, either orientation, without repeating the first point. move: (da,
    // dr). Throws misc::hbException for a bad axis, fewer than three points, non-finite values
    // or an outline without area.
    hbkTurningSweep(int axis, const std::vector<hbkVec2>& outline, const hbkVec2& move);

    hbkBox3 Box() const override { return m_box; }
    void RaySpans(int axis, const hbkVec3& origin, double depthLo, double depthHi,
                  std::vector<hbkRaySpan>& out) const override;

    // An interval of a line of the half-plane inside the region, in the line's parameter, with
    // the region's outward unit normals (a, r) at its ends.
    struct Interval {
        double lo, hi;
        hbkVec2 nlo, nhi;
    };
    // The sorted, disjoint intervals of the line p + t w inside the swept region.
    void ClipLine(const hbkVec2& p, const hbkVec2& w, std::vector<Interval>& out) const;

    // The folded intervals (0 <= lo) of the line a = const across the axis inside the region:
    // the radii there that the solid holds. The spans of a ray across the axis through a are
    // AcrossSpans of them; RaySpans is the two in turn.
    void FoldedAt(double a, std::vector<Interval>& cut) const;
    // AcrossSpans with the normals left to make: the span [lo, hi] clipped from [slo, shi],
    // whose normal at an end is AcrossNormal(axis, origin, n, s) of that end's n and s.
    struct AcrossSpan {
        double lo, hi;
        hbkVec2 nlo, nhi;
        double slo, shi;
    };
    void AcrossSpansLazy(const std::vector<Interval>& cut, int axis, const hbkVec3& origin, double depthLo,
                         double depthHi, std::vector<AcrossSpan>& out) const;
    hbkVec3 AcrossNormal(int axis, const hbkVec3& origin, const hbkVec2& n, double s) const;
    // RaySpans of a ray parallel to the axis, cut the scratch for its line's intervals.
    void AlongSpans(const hbkVec3& origin, double depthLo, double depthHi, std::vector<Interval>& cut,
                    std::vector<hbkRaySpan>& out) const;
    // AlongSpans with the normals left to make: the spans in depth with the region's normals
    // (a, r) at their ends, whose normal in space is AlongNormal(origin, c, n). c is the ray's
    // distance from the axis, AlongDistance(origin).
    static double AlongDistance(int axis, const hbkVec3& origin);
    // Inline: one convex piece (the common case) clipped here, any other region out of line.
    void AlongSpansLazy(const hbkVec3& origin, double c, double depthLo, double depthHi, std::vector<Interval>& cut,
                        std::vector<Interval>& out) const;
    // The one span AlongSpansLazy gives, for a caller that needs exactly one and no list:
    // false when it gives none or several.
    bool AlongSpanLazy(const hbkVec3& origin, double c, double depthLo, double depthHi, std::vector<Interval>& cut,
                       Interval& span) const;
    hbkVec3 AlongNormal(const hbkVec3& origin, double c, const hbkVec2& n) const;
    // Bounds of what AlongSpansLazy computes for the rays parallel to the axis at distances c
    // in [cLo, cHi] from it: the region's entry lo(c) and exit hi(c) along the axis as its clip
    // rounds them. False when one of these rays may take another path (several pieces, the
    // mirrored line) or miss the region. Bounds(c) gives them for one such ray.
    struct AlongBound {
        // knots: the range's ends and the region's vertices between, with lo and hi there;
        // lo is straight between knots, hi concave
        static constexpr int kMostKnots = 8;
        int knots = 0;
        double c[kMostKnots], lo[kMostKnots], hi[kMostKnots], perC[kMostKnots];
        bool straight;  // every vertex between is a knot (else loLeast bounds lo from below)
        double loLeast; // the least lo over the range
        double e;       // the rounding of a clip's value at a ray and at the knots, and the chord's
        // the region's entry at c lies in [entryLo, entryHi], its exit at or above exitLo
        void Bounds(double cRay, double& entryLo, double& entryHi, double& exitLo) const {
            if (!straight) {
                BoundsAcross(cRay, entryLo, entryHi, exitLo);
                return;
            }
            int k = 0;
            while (k + 2 < knots && cRay > c[k + 1]) {
                ++k;
            }
            const int n = k + 1 < knots ? k + 1 : k;
            const double t = std::clamp((cRay - c[k]) * perC[k], 0.0, 1.0);
            const double entry = lo[k] + (lo[n] - lo[k]) * t;
            entryHi = entry + e;
            entryLo = entry - e;
            exitLo = hi[k] + (hi[n] - hi[k]) * t - e;
        }
        // a bound of the magnitudes of the values
        double Magnitude() const;
        // The same bounds less a0 (depths along a ray whose origin lies at a0 on the axis):
        // the subtraction's rounding taken into e.
        void Shift(double a0);

    private:
        // one chord over the whole range: an upper bound of the entry, a lower one of the exit
        void BoundsAcross(double cRay, double& entryLo, double& entryHi, double& exitLo) const;
    };
    bool AlongBounds(double cLo, double cHi, AlongBound& out) const;
    void AcrossSpans(const std::vector<Interval>& cut, int axis, const hbkVec3& origin, double depthLo,
                     double depthHi, std::vector<hbkRaySpan>& out) const;

    // The solid between the planes a = a0 and a = a1 (a0 < a1) square to the axis: the least
    // and greatest distance of its points from the axis (rLo > rHi when it has none there).
    struct Slab {
        double rLo, rHi;
    };
    Slab SlabOf(double a0, double a1) const;
    // A bound on the distance from the axis of the material between the planes a0 and a1,
    // lowered by what the sweep clears there: when one convex piece of the region holds every
    // radius from some L (at least margin below the bound and margin wide) up to the bound for
    // every a in [a0, a1], the bound becomes L + margin.
    double Cleared(double a0, double a1, double bound, double margin) const;

    const hbkTurningSweep* AsTurning() const override { return this; }

    bool IsConvex() const { return m_convex; }
    int RotaryAxis() const { return m_axis; }
    // The outline at the move's start as given, and the move (da, dr).
    const std::vector<hbkVec2>& Outline() const { return m_outline; }
    const hbkVec2& Move() const { return m_move; }

    // Whether next continues this move straight along the axis: both outlines convex, off the
    // axis (every r > 0) and of the same points, next's start outline this one's end outline
    // (the same r bit for bit, a within 1e-9 mm), both moves along the axis alone (dr == 0) the
    // same way, each by at least step.
    bool ContinuedAlongBy(const hbkTurningSweep& next, double step) const;
    // The region of a run of moves from first to last, each continuing the one before
    // (ContinuedAlongBy): the hull of first's start outline and last's end outline, whose clips
    // of every line along the axis (r = c) are, bit for bit, the entries of the run's leading
    // move and the exits of its trailing one, with their normals (the leading move is last
    // for a run towards -a, first towards +a). Null when its edges do not give those clips.
    static std::unique_ptr<hbkTurningSweep> AlongRun(const hbkTurningSweep& first, const hbkTurningSweep& last);

private:
    struct Polygon {
        std::vector<hbkVec2> v;      // counter-clockwise
        std::vector<hbkVec2> normal; // outward unit normal of edge v[i] -> v[i + 1]
        // per edge, the parts of ClipConvex's sums that a line r = c along a does not change
        struct AlongTerms {
            double k;    // normal.x (0 - v.x)
            double rate; // Dot(normal, (1, 0))
        };
        std::vector<AlongTerms> along;
        // the same terms per edge for ClipConvexAlong, the edges sorted by the sign of their
        // rate (each kind in edge order): square to the line first, then those it enters
        // through, then the rest
        struct AlongEdge {
            double k, ny, vy, rate;
            std::size_t edge;
        };
        std::vector<AlongEdge> alongEdges;
        std::size_t alongLevel = 0, alongEntering = 0; // how many of the first two kinds
    };
    // ClipConvex of the line r = c along a, the same values; false when it misses.
    static bool ClipConvexAlong(const Polygon& poly, double c, Interval& out);
    // Whether the ray along the axis at distance c takes the path of one convex piece: the line
    // r = c meets the region, its mirror r = -c does not (or is the same line), and the region
    // is one convex piece.
    bool AlongOnePiece(double c) const {
        const bool upper = c >= m_rMin && c <= m_rMax, lower = -c >= m_rMin && -c <= m_rMax;
        return upper && !(c > 0 && lower) && m_onePiece;
    }
    // AlongSpansLazy and AlongSpanLazy for every other ray
    void AlongSpansAny(const hbkVec3& origin, double c, double depthLo, double depthHi, std::vector<Interval>& cut,
                       std::vector<Interval>& out) const;
    bool AlongSpanAny(const hbkVec3& origin, double c, double depthLo, double depthHi, std::vector<Interval>& cut,
                      Interval& span) const;
    explicit hbkTurningSweep(int axis) : m_axis(axis), m_convex(true) {}
    static Polygon MakePolygon(std::vector<hbkVec2> points);
    // The pieces, box and range of r of the region the outline sweeps to moved (outline + move).
    void Build(const std::vector<hbkVec2>& outline, const std::vector<hbkVec2>& moved, const hbkVec2& move);
    // Whether the edges [aFrom, aTo) of a's clip terms along the axis equal b's [bFrom, bTo), bit
    // for bit, with their vertices and normals; level edges (square to the line r = c) only by
    // what the clips read of them (their r and normal), not by where they end.
    static bool SameAlongEdges(const Polygon& a, std::size_t aFrom, std::size_t aTo, const Polygon& b,
                               std::size_t bFrom, std::size_t bTo, bool level);
    // The outline at the move's end, as the region takes it.
    std::vector<hbkVec2> EndOutline() const;
    static void ClipConvex(const Polygon& poly, const hbkVec2& p, const hbkVec2& w, std::vector<Interval>& out);
    static void ClipSimple(const Polygon& poly, const hbkVec2& p, const hbkVec2& w, std::vector<Interval>& out);
    // The spans AlongSpansLazy gives, each to visit(lo, hi, nlo, nhi) in increasing depth.
    template <class Visit>
    void ForAlongSpans(const hbkVec3& origin, double c, double depthLo, double depthHi, std::vector<Interval>& cut,
                       Visit&& visit) const;

    int m_axis;
    bool m_convex;
    bool m_onePiece = false; // one convex piece, no simple ones: the rays along the axis clip it alone
    std::vector<Polygon> m_convexPieces; // the hull, or the swept edges (general outline)
    std::vector<Polygon> m_simplePieces; // the outline at start and end (general outline)
    hbkBox3 m_box;
    std::vector<hbkVec2> m_outline; // at the move's start, as given
    hbkVec2 m_move;
    double m_rMin = 0, m_rMax = 0; // the region's range of r (signed)
};

// inlined into the spans of each ray along the axis: no call, the interval kept in registers
[[gnu::always_inline]] inline bool hbkTurningSweep::ClipConvexAlong(const Polygon& poly, double c, Interval& out) {
    // ClipConvex with p = (0, c) and w = (1, 0): Dot(nn, p - v) = k + nn.y (c - v.y); the edges
    // by kind, each kind in edge order, keep its first greatest entry and first least exit
    const Polygon::AlongEdge* e = poly.alongEdges.data();
    const Polygon::AlongEdge* const level = e + poly.alongLevel;
    for (; e != level; ++e) {
        if (e->k + e->ny * (c - e->vy) > 0) {
            return false;
        }
    }
    double tIn = -std::numeric_limits<double>::infinity(), tOut = std::numeric_limits<double>::infinity();
    const Polygon::AlongEdge* in = nullptr;
    const Polygon::AlongEdge* const entering = level + poly.alongEntering;
    for (; e != entering; ++e) {
        const double t = -(e->k + e->ny * (c - e->vy)) / e->rate;
        if (t > tIn) {
            tIn = t;
            in = e;
        }
    }
    const Polygon::AlongEdge* outEdge = nullptr;
    const Polygon::AlongEdge* const end = poly.alongEdges.data() + poly.alongEdges.size();
    for (; e != end; ++e) {
        const double t = -(e->k + e->ny * (c - e->vy)) / e->rate;
        if (t < tOut) {
            tOut = t;
            outEdge = e;
        }
    }
    if (tIn < tOut) {
        // an edge that gives an end has a rate (normal.x + normal.y 0) other than 0: the rate is
        // its normal's x, bit for bit, and the normal (rate, ny) is read from the edge at hand
        out = {tIn, tOut, in ? hbkVec2{in->rate, in->ny} : hbkVec2{},
               outEdge ? hbkVec2{outEdge->rate, outEdge->ny} : hbkVec2{}};
        return true;
    }
    return false;
}

inline void hbkTurningSweep::AlongSpansLazy(const hbkVec3& origin, double c, double depthLo, double depthHi,
                                            std::vector<Interval>& cut, std::vector<Interval>& out) const {
    if (!AlongOnePiece(c)) {
        AlongSpansAny(origin, c, depthLo, depthHi, cut, out);
        return;
    }
    // one convex piece and one line: its interval as ClipLine gives it
    Interval iv;
    if (ClipConvexAlong(m_convexPieces[0], c, iv)) {
        const double a0 = origin[m_axis];
        const double lo = std::max(iv.lo - a0, depthLo);
        const double hi = std::min(iv.hi - a0, depthHi);
        if (hi > lo) {
            out.push_back({lo, hi, iv.nlo, iv.nhi});
        }
    }
}

inline bool hbkTurningSweep::AlongSpanLazy(const hbkVec3& origin, double c, double depthLo, double depthHi,
                                           std::vector<Interval>& cut, Interval& span) const {
    if (!AlongOnePiece(c)) {
        return AlongSpanAny(origin, c, depthLo, depthHi, cut, span);
    }
    Interval iv;
    if (!ClipConvexAlong(m_convexPieces[0], c, iv)) {
        return false;
    }
    const double a0 = origin[m_axis];
    const double lo = std::max(iv.lo - a0, depthLo);
    const double hi = std::min(iv.hi - a0, depthHi);
    span = {lo, hi, iv.nlo, iv.nhi};
    return hi > lo;
}

} // namespace calvex
