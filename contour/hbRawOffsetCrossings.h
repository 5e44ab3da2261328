#pragma once
// The crossings of the elements of a polygon raw offset (hbPolygonRawOffset.h) with one
// another, for the classification of its pieces by winding.
//
// The elements form a chain (closed: the last element joins the first); neighbours in the
// chain meet at their shared end and are not compared. Every other pair whose boxes come
// within `near` of each other is intersected exactly once. The chain is cut into runs that are
// monotone in x and in y (an arc whose sweep passes an axis direction stands alone); a run
// never crosses itself, and a part of it has the box of its two end points. A tree of boxes
// over the runs in chain order (each inner node the halves of its range) is joined with
// itself, entering two nodes only when their boxes meet, and two runs whose boxes meet are
// halved until single elements remain. The raw offset runs along the outline, so a node's box
// meets only the nodes of the stretches next to it or crossing it.
//
// Each crossing is listed twice, once for each element, with its point, its position along
// that element (a line's parameter, an arc's angle from its start in radians) and its turn:
// -1 when the other element crosses from this one's right to its left, +1 the other way,
// which is what the winding number on this element's right changes by at the crossing.
// The list is sorted by element and position; the crossings of element i are
// crossings[first[i]] to crossings[first[i + 1] - 1].
//
// Undecided (decided = false, no crossings) as soon as a pair needs more than plain
// crossings: two elements touching or crossing within `near` of an end of either, nearly
// tangent or nearly parallel and within `near` of each other, arcs on one circle, or two
// crossings on one element within `near` of each other. `near` is an absolute length.
// Cost: O((n + k) log n) for n elements and k crossings on an outline whose stretches do not
// crowd one another.
#include <cstdint>
#include <vector>

#include "contour/hbPolygonRawOffset.h"

namespace cadcam {

struct hbRawOffsetCrossing {
    std::uint32_t element = 0;
    std::uint32_t other = 0;
    double along = 0;
    hbTPoint2d<double> point;
    int turn = 0;
};

struct hbRawOffsetCrossings {
    bool decided = true;
    std::vector<hbRawOffsetCrossing> crossings;
    std::vector<std::uint32_t> first;
};

// certainCorners: the two moved segments of a corner that turns right (a link between them)
// cross near their ends, x tan(theta / 2) before the corner for a turn theta; that crossing
// certainly exists and lies inside both, so it is recorded even within `near` of their ends
// (when it computes strictly inside both and they are not nearly parallel) instead of leaving
// the search undecided. Other pairs are decided as above.
//
// Fills result (its vectors are cleared and refilled, so a caller may keep one for many
// calls). The search's own buffers are kept by each thread between calls.
void FindRawOffsetCrossings(const std::vector<hbPolygonRawOffsetElement>& elements, bool closed, double near,
                            hbRawOffsetCrossings& result, bool certainCorners = false);

} // namespace cadcam
