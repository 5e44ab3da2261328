#pragma once
// calvex::hbkPrismSweep: what a flat insert removes when it moves straight without turning on a
// stock that stands still (a turning tool with the spindle in milling mode).
//
// The insert is a prism: its outline, a planar polygon B in space, extruded along a vector E
// (the outline at the far cap is B + E; E need not be square to B, a sheared prism). Over the
// move the prism runs by the vector d. The outline comes as convex pieces (hbkConvexDecomposition.h);
// each piece P sweeps the convex solid P + [0, E] + [0, d] (Minkowski sums), and the move
// removes their union.
//
// Exact per ray: a convex piece's solid is the intersection of half-spaces n . x <= h(n) whose
// normals n are the cross products of two of its edge directions (the piece's edges, E, d), the
// facets of a Minkowski sum of polygons and segments; h(n) is the sum's support value, the
// largest n . b over the piece's corners plus max(0, n . E) plus max(0, n . d). Only the
// normals that carry a facet (three or more corners of the solid, not on one line, on the
// plane) are kept. A ray is clipped by the planes in closed form; the span ends carry the
// facet's unit normal. A piece whose E and d both lie in its plane has no volume and removes
// nothing.
#include <vector>

#include "engine/hbkRaySweep.h"
#include "engine/hbkVec3.h"

namespace calvex {

class hbkPrismSweep final : public hbkRaySweep {
public:
    // pieces: convex planar polygons (three or more corners each, in one plane, either
    // orientation); extrusion: E; move: d. Throws misc::hbException for no piece, a piece with
    // fewer than three corners, non-finite values or a piece without area.
    hbkPrismSweep(const std::vector<std::vector<hbkVec3>>& pieces, const hbkVec3& extrusion, const hbkVec3& move);

    hbkBox3 Box() const override { return m_box; }
    void RaySpans(int axis, const hbkVec3& origin, double depthLo, double depthHi,
                  std::vector<hbkRaySpan>& out) const override;

    // The facets of piece k: unit outward normal and support value (tests).
    struct Plane {
        hbkVec3 n;
        double h;
    };
    const std::vector<Plane>& Planes(std::size_t k) const { return m_pieces[k].planes; }
    std::size_t PieceCount() const { return m_pieces.size(); }

private:
    struct Piece {
        std::vector<Plane> planes;
        hbkBox3 box;
    };
    std::vector<Piece> m_pieces;
    hbkBox3 m_box;
};

} // namespace calvex
