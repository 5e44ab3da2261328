#pragma once
// cadcam::hb2dPolygonOffseter<double, hbOffsetGenerator<double>>: the polygon offsetter, which
// offsets polylines to one side and trims the raw offset with cutters.
//
// Two offsetters, two sign conventions:
//  - contour offsetter (cadcam::OffsetContours, cadcam::OffsetContourSet, hbOffsetContours.h):
//    the material is what the closed input encloses by the even-odd rule, a positive distance
//    grows it and a negative one shrinks it; the orientation of the input is ignored.
//  - polygon offsetter (this class): the offset lies to the right of each polyline's direction
//    of travel when the positive side is set, to the left when it is clear; the distance is
//    never negative, and the result runs with the input. For a closed counterclockwise
//    polyline, the positive side is the outside.
//
// Contract of OffsetPolyLines(polylines, x), x >= 0 in model units:
//  - the result is one new contour of lines and arcs, made from all polylines, open and closed
//    alike; nothing decides inside or outside. Its members are the pieces of the raw offset
//    that come no closer than x to any cleaned polyline, in raw-offset order, so it is a chain
//    only where the raw offset stays whole;
//  - raw offset: each segment moved by x along its unit normal on the offset side, and, where
//    the offset side is convex (a turn away from it by m degrees with m < 179.999999999999), a
//    corner arc of radius x about the corner point joining the two moved segments; a closed
//    polyline (first point exactly equal to the last) also gets the arc of its closing corner,
//    after its last segment;
//  - cleaning before the offset: points nearer than e to the point kept before them are
//    dropped, and then points within e of the simplified chord (hbPolyLineSimplification.h);
//    e = 1e-8 times the smallest box diagonal among the non-empty input polylines, so the
//    tolerance is relative to the input's size. An empty polyline contributes nothing;
//  - trimming: one cutter per segment (a band of half-width x), then one disc of radius x per
//    vertex, in a bounding-box tree (hb2dCutterUtils.h gives the boundary rules);
//  - x <= 1e-12 is no offset: the result holds one line per pair of consecutive points of
//    every polyline, in order and in the polylines' own direction.
// Errors, in this order: trimming mode off, hbcadcamException 2180 ("Line crossover handling
// is not implemented yet"); x < 0, 2181 ("Negative offset distance not allowed"); x infinite
// or not a number, 2181 with "...: the offset distance is <x>; it must be a finite number" in
// its history; a segment of zero length after cleaning, 2189 ("Can't normalize null
// vector."); the errors of the cutters and of the trimming pass through. The inputs never
// change; on an error no contour is returned.
// One closed polyline is first offset by the fast path of hbPolygonOffsetByWinding.h (the
// raw offset noded once, its pieces kept by winding), which gives the same members; the
// trimming with cutters takes over where that path is undecided.
// Cost: O((n + k) log n) for n segments and k self-crossings of the raw offset on the fast
// path; the trimming is O(n log n) for n segments whose offsets do not crowd one another,
// since each raw offset piece meets only the cutters whose boxes overlap its own.
#include <vector>

#include "foundation/hbAutoPointer.h"
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dPolyLine.h"

namespace cadcam {

// Names the offset method of the polygon offsetter: moved segments joined by corner arcs.
template <class T>
class hbOffsetGenerator;

template <class T, class Generator>
class hb2dPolygonOffseter;

template <>
class hb2dPolygonOffseter<double, hbOffsetGenerator<double>> {
public:
    using ContourPointer = misc::hbAutoPointer<hb2dContour<double>>;

    // Trimming mode: self-crossings of the raw offset are removed by trimming with cutters; it
    // must be set, or the offsetter refuses to run. Positive side: set, the offset lies to the
    // right of the direction of travel; clear, to the left.
    hb2dPolygonOffseter(bool trimmingMode, bool positiveSide) : trimming(trimmingMode), positive(positiveSide) {}
    virtual ~hb2dPolygonOffseter() = default;

    bool IsTrimmingMode() const { return trimming; }
    bool IsPositiveSide() const { return positive; }

    // The polylines offset by x (see the top of the file). No polylines give an empty contour.
    // One closed polyline goes through the fast path (hbPolygonOffsetByWinding.h) and is
    // trimmed with the cutters only where that path leaves it undecided.
    ContourPointer OffsetPolyLines(const std::vector<hb2dPolyLine<double>>& polyLines, double x) const;

    // OffsetPolyLines with every raw offset trimmed with the cutters: the reference the fast
    // path is held to, with the same contract, errors and members.
    ContourPointer OffsetPolyLinesByCutters(const std::vector<hb2dPolyLine<double>>& polyLines, double x) const;

    // The one polyline offset by distance through OffsetPolyLines. The distance must not be
    // negative: a caller with a signed distance d sets the positive side when d > 1e-12 and
    // passes |d|.
    ContourPointer OffsetGeometryWithCutters(const hb2dPolyLine<double>& polyLine, double distance) const;

private:
    ContourPointer Offset(const std::vector<hb2dPolyLine<double>>& polyLines, double x, bool byWinding) const;

    bool trimming;
    bool positive;
};

} // namespace cadcam
