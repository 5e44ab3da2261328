#pragma once
// cadcam::hb2dSelfIntersectionChecker: whether a polyline, or a set of polylines, crosses or
// touches itself anywhere but at the joints of consecutive segments.
//
// A polyline of n >= 2 points has the n - 1 segments from each point to the next; a closed
// polyline (first point equal to the last, exactly) joins its last segment to its first.
// Meeting end to end at a joint of two consecutive segments is allowed; every other common
// point is an intersection: a crossing, a vertex lying on another segment (a T-contact),
// two segments overlapping, a vertex shared by more than two segments (a figure eight), a
// segment retraced.
//
// Tolerances: two adjacent segments (or neighbours in the sweep) intersect only where the
// common point lies inside one of them by more than 1e-12 times the larger extent of the two
// (hbScaleCalculator), measured along that segment; other pairs are tested exactly.
//
// Route: sets of up to 54 segments are tested pair by pair (quadratic); from 55 segments on a
// left-to-right plane sweep (Shamos-Hoey) stops at the first intersection it finds
// (O(n log n)). Both routes answer alike for the shapes they share.
//
// Errors (misc::hbException, code 0): segment lengths out of range, a zero length included
// (ValidateGeometriesLengths), and a set that holds kinds other than lines and arcs
// ("hb2dSelfIntersectionChecker: Unsupported contour. Only Arc and Line geometries are
// supported."). The input is never changed.
#include <cstddef>
#include <vector>

#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hb2dPolyLine.h"

namespace cadcam {

class hb2dSelfIntersectionChecker {
public:
    // The set size from which the sweep replaces the pairwise test.
    static constexpr std::size_t sweepSegmentCount = 55;

    // False at once, unchecked, for fewer than 3 points; otherwise HasIntersections of the
    // polyline alone.
    static bool IsSelfIntersecting(const hb2dPolyLine<double>& polyLine);
    // True when some segment of the set crosses or touches another one other than at a
    // shared joint of consecutive segments of one polyline. Validates the set first.
    static bool HasIntersections(const std::vector<hb2dPolyLine<double>>& polyLines);

    // The two routes, unvalidated; HasIntersections picks one by the segment count.
    static bool PairwiseCheck(const std::vector<hb2dPolyLine<double>>& polyLines);
    static bool SweepLineCheck(const std::vector<hb2dPolyLine<double>>& polyLines);

    // The tolerant test of two segments that may share an end point: false when either has
    // length 0; true for four intersection records or more (an overlap); otherwise true when
    // a record lies inside a or inside b by more than the tolerance (see the top of the file).
    static bool SegmentsIntersect(const hb2dLine<double>& a, const hb2dLine<double>& b);
};

} // namespace cadcam
