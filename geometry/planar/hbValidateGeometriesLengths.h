#pragma once
// cadcam::ValidateGeometriesLengths: the segment lengths of a polyline set must lie within a
// ratio of 1e12 of each other, so that one relative tolerance serves all of them.
#include <vector>

#include "geometry/planar/hb2dPolyLine.h"

namespace cadcam {

// The smallest and the largest segment length of the set (1e308 and -1e308 when it has no
// segment), and whether every length is a finite number (a segment with an infinite or NaN
// coordinate has not).
struct hbSegmentLengthRange {
    double smallest = 1e308;
    double largest = -1e308;
    bool allFinite = true;
};
hbSegmentLengthRange GetSegmentLengthRange(const std::vector<hb2dPolyLine<double>>& polyLines);

// Returns when the set has fewer than 2 segments, or when no segment has length 0 and the
// largest length is at most 1e12 times the smallest (exactly 1e12 passes). Otherwise raises
// misc::hbException code 0 "cadcam::ValidateGeometriesLengths: hb2dSelfIntersectionChecker:
// Unsupported contour or polyline. There are too big and too small geometries together.".
// A segment whose length is infinite or NaN (a coordinate that is, or a length that
// overflows) raises the same lead followed by "A segment length is not a finite number.":
// the ordered sweep cannot sort such points.
void ValidateGeometriesLengths(const std::vector<hb2dPolyLine<double>>& polyLines);

} // namespace cadcam
