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

    bool IsConvex() const { return m_convex; }
    int RotaryAxis() const { return m_axis; }

private:
    struct Polygon {
        std::vector<hbkVec2> v;      // counter-clockwise
        std::vector<hbkVec2> normal; // outward unit normal of edge v[i] -> v[i + 1]
    };
    static Polygon MakePolygon(std::vector<hbkVec2> points);
    static void ClipConvex(const Polygon& poly, const hbkVec2& p, const hbkVec2& w, std::vector<Interval>& out);
    static void ClipSimple(const Polygon& poly, const hbkVec2& p, const hbkVec2& w, std::vector<Interval>& out);

    int m_axis;
    bool m_convex;
    std::vector<Polygon> m_convexPieces; // the hull, or the swept edges (general outline)
    std::vector<Polygon> m_simplePieces; // the outline at start and end (general outline)
    hbkBox3 m_box;
    double m_rMin = 0, m_rMax = 0; // the region's range of r (signed)
};

} // namespace calvex
