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

#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dPolyLine.h"

namespace cadcam {

std::optional<hb2dContour<double>> OffsetClosedPolyLineByWinding(const hb2dPolyLine<double>& polyLine, double x);

} // namespace cadcam
