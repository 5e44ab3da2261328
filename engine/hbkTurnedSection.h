#pragma once
// calvex::hbkTurnedSection: a stock that is a solid of revolution about a world axis through the
// origin, kept as its section by the half-plane of that axis, and turning moves taken away from
// it as regions of that half-plane.
//
// The half-plane is that of hbkRotationalSection.h: a point (a, r) lies at a along the axis and
// r >= 0 away from it, towards e_(axis+2) (z for x, x for y, y for z) at angle 0. A turning move
// removes the solid of revolution of the region its outline sweeps (the outline moved straight by
// (da, dr): the outline at both ends and every edge swept along the move); points of the region
// with r < 0 revolve as their mirror, so the region and its mirror are taken away. The polygons
// are Boost.Geometry's, in double precision.
//
// Loops() gives the section as closed loops (first point not repeated), material on the left:
// outer loops counter-clockwise in (a, r), holes clockwise; the surface of the stock is their
// revolution (hbkRevolvedSurface.h). Volume() is the solid's (Pappus: 2 pi times the section's
// first moment about the axis).
#include <memory>
#include <vector>

#include "engine/hbkRotationalSection.h"
#include "engine/hbkVec3.h"

namespace calvex {

class hbkTurnedSection {
public:
    // A tube (a bar when rInner is 0) about the axis (0 x, 1 y, 2 z): a in [a0, a1], r in
    // [rInner, rOuter]. Raises hbkEngineRefusal for a bad axis, values that are not finite, a0 >=
    // a1, rInner < 0 or rInner >= rOuter.
    hbkTurnedSection(int axis, double a0, double a1, double rInner, double rOuter);
    ~hbkTurnedSection();
    hbkTurnedSection(const hbkTurnedSection&);
    hbkTurnedSection& operator=(const hbkTurnedSection&);

    int Axis() const { return m_axis; }

    // Takes away what a turning move removes: outline (a, r) at the move's start, a simple
    // polygon of at least three points (either orientation, first point not repeated), moved by
    // move. Raises hbkEngineRefusal for fewer than three points, values that are not finite, or an
    // outline without area; the section is then unchanged.
    void SubtractMove(const std::vector<hbkVec2>& outline, const hbkVec2& move);
    // Takes away moves in order, as SubtractMove each would (their regions united first, then
    // taken away at once: the same set, within Boost.Geometry's rounding of the points where
    // regions cross); every outline is checked first, and on a refusal the section is
    // unchanged. The regions and their unions are made on up to threads threads (the engine's
    // workers), with the same result on any count.
    struct Move {
        std::vector<hbkVec2> outline;
        hbkVec2 move;
    };
    void SubtractMoves(const std::vector<Move>& moves, int threads = 1);

    std::vector<hbkLoop2> Loops() const;
    // The section's area (mm^2) and the volume of its solid of revolution (mm^3).
    double Area() const;
    double Volume() const;
    bool Empty() const;

private:
    struct Shape;
    void Subtract(const std::vector<hbkVec2>& outline, const hbkVec2& move);
    // Takes region (and its mirror, where it lies below the axis) away.
    void SubtractRegion(Shape& region);
    int m_axis;
    std::unique_ptr<Shape> m_shape;
};

} // namespace calvex
