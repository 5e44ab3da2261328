#pragma once
// Rounding chosen corners of a closed polyline by tangent arcs of one radius (lengths in the
// polyline's units).
//
// SmoothPolylineCorners (P, r, K), P = P0 ... Pn-1 closed (Pn-1 == P0), K the corner indices:
//  - |r| <= 1e-12: PolyLineToContour(P), one line per edge; K is ignored.
//  - otherwise Build(P, CreateArcs(P, r), K).
//
// Polyline2dCornerSmoother::CreateArcs (P, r): one arc pointer per point of P. For corner i
// (0 <= i <= n - 2; the corner before 0 is n - 2) with unit edge vectors a (towards the previous
// point) and b (towards the next), the corner gets no arc when |b.y a.x - b.x a.y| <= 1e-12
// (collinear edges, or edges folding back). Otherwise, with c the unit bisector of a and b,
// s = |c x a| (the sine of half the corner angle) and k = c . a, the arc has centre
// Pi + c r / s and runs from Pi + a r k / s to Pi + b r k / s, clockwise when c x a < 0, so it
// turns the way the polyline turns there and rounds the corner on the inside of its angle.
// Entry n - 1 shares the arc of entry 0. An empty polyline gives no arcs.
// Errors (misc::hbException code 0, "Polyline2dCornerSmoother::CreateArcs: " and the text):
// fewer than 3 points "Unexpected input polyline's points count.", first point != last point
// "Input polyline is not closed.", |r| <= 1e-12 "Corner radius must be greater than zero.";
// an edge or bisector of length zero raises hbcadcamException 2189.
//
// Polyline2dCornerSmoother::Build (P, arcs, K): K sorted (empty = every index 0 ... n - 1); for
// i = 1 ... n - 1 the arc of corner i - 1 (when i - 1 is in K) and then the line from the end of
// that arc (else from Pi-1) to the start of the arc of corner i (when i is in K, else to Pi),
// the line only when longer than 1e-12. With every corner in K the contour begins with the arc
// of corner 0 and ends with the line into it. The arcs are shared with the vector.
// Errors (misc::hbException code 0, "Polyline2dCornerSmoother::Build: " and the text): as many
// arcs as points are needed, "Can't build contour. Invalid input data."; a corner of K without
// an arc, "Unexpected arc found.".
#include <cstddef>
#include <vector>

#include "foundation/hbAutoPointer.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dPolyLine.h"

namespace cadcam {

struct Polyline2dCornerSmoother {
    using ArcPointer = misc::hbAutoPointer<hb2dArc<double>>;

    static std::vector<ArcPointer> CreateArcs(const hb2dPolyLine<double>& polyline, double cornerRadius);
    static hb2dContour<double> Build(const hb2dPolyLine<double>& polyline, const std::vector<ArcPointer>& arcs,
                                     std::vector<std::size_t> corners);
};

hb2dContour<double> SmoothPolylineCorners(const hb2dPolyLine<double>& polyline, double cornerRadius,
                                          const std::vector<std::size_t>& corners);

} // namespace cadcam
