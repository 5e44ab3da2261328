#pragma once
// The polygon offsetter's fast path for one closed polyline: the raw offset is noded once and
// its pieces are kept by the winding number carried along it, instead of trimming every piece
// with the cutters of the segments and vertices near it.
//
// Input: a cleaned polyline that is closed (first point equal to the last, at least three
// segments), offset by x > 1e-12 to its right. The raw offset (hbPolygonRawOffset.h), closed
// by its links, winds about every point at more than x from the polyline as the polyline
// does: a point of the raw offset lies at x from the polyline exactly where the winding number
// on its right is the polyline's winding number on its right-hand side far from it (0 for a
// counterclockwise polyline, whose right is the outside, -1 for a clockwise one). That number
// changes only where the raw offset crosses itself, so after the crossings are found
// (hbRawOffsetCrossings.h) one walk along the offset, started from the count of one
// horizontal ray, classifies every piece.
//
// Result: the kept pieces of the lines and arcs in raw-offset order, each built from its end
// points as the trimming builds it (hb2dSubGeometryCalculator: the whole element's end points
// where nothing cuts it, the crossing points elsewhere), pieces no longer than the trimming's
// length threshold left out: the members the trimming with cutters gives, within 1e-12.
//
// Undecided (std::nullopt), for the caller to trim with the cutters instead, when the answer
// would rest on tolerances: the polyline touches or crosses itself or turns back, the raw
// offset's crossings are undecided (touching, tangent or coincident elements, crossings at or
// near element ends or near each other), the ray meets an element near an end or near its
// start, a link lies on the kept side, or a kept piece is about as short as the threshold.
// "Near" is 1e-9 max(1, M + x), M the largest absolute coordinate of the polyline.
// Errors: a segment of zero length raises hbcadcamException 2189, as the raw offset does.
// Cost: O((n + k) log n) for n segments and k self-crossings of the raw offset.
#include <optional>
#include <vector>

#include "contour/hbPolygonRawOffset.h"
#include "contour/hbRawOffsetCrossings.h"
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dPolyLine.h"

namespace cadcam {

// The classification both fast paths share: the raw offset of the closed polyline by x to its
// right, its crossings, and the winding number on the right of each element's first piece
// (startWinding[i]; it changes by each crossing's turn along the element). A piece lies at x
// from the polyline exactly where its winding number is `kept` (0 for a counterclockwise
// polyline, -1 for a clockwise one). `near` is the tolerance of the decisions,
// 1e-9 max(1, M + x). The vectors are refilled, so a caller may keep one for many calls.
struct hbRawOffsetWinding {
    std::vector<hbPolygonRawOffsetElement> elements;
    hbRawOffsetCrossings noded;
    std::vector<int> startWinding;
    int kept = 0;
    double near = 0;
};

// Fills wound; false (undecided) in the cases listed above that precede the pieces: not
// closed or fewer than three segments, zero area, a polyline that touches, crosses or turns
// back on itself, undecided crossings, no ray count away from elements' ends, or a winding
// that does not come back to its start. Errors: 2189 for a segment of zero length.
// certainCorners: as FindRawOffsetCrossings's (hbRawOffsetCrossings.h).
bool WindRawOffset(const hb2dPolyLine<double>& polyLine, double x, hbRawOffsetWinding& wound,
                   bool certainCorners = false);

std::optional<hb2dContour<double>> OffsetClosedPolyLineByWinding(const hb2dPolyLine<double>& polyLine, double x);

} // namespace cadcam
