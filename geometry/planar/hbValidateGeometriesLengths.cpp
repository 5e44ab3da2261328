/*
 * Rejects polyline sets whose segment lengths differ too widely for one relative tolerance.
 * ValidateGeometriesLengths first counts segments from the point counts and leaves early when
 * there is nothing to compare; only then does GetSegmentLengthRange walk the segments and collect
 * the extremes.
 */
#include "geometry/planar/hbValidateGeometriesLengths.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/hbException.h"

namespace cadcam {

hbSegmentLengthRange GetSegmentLengthRange(const std::vector<hb2dPolyLine<double>>& polyLines) {
    hbSegmentLengthRange range;
    for (const hb2dPolyLine<double>& polyLine : polyLines) {
        for (auto segment = polyLine.SegmentBegin(); segment != polyLine.SegmentEnd(); ++segment) {
            const double length = segment->GetLength();
            // Finiteness needs its own flag because std::min and std::max, with the argument order
            // used here, keep the old value when length is NaN.
            range.allFinite = range.allFinite && std::isfinite(length);
            range.smallest = std::min(range.smallest, length);
            range.largest = std::max(range.largest, length);
        }
    }
    return range;
}

void ValidateGeometriesLengths(const std::vector<hb2dPolyLine<double>>& polyLines) {
    std::size_t segments = 0;
    for (const hb2dPolyLine<double>& polyLine : polyLines) {
        // The empty case is separate because size() - 1 is unsigned and would wrap around at 0.
        segments += polyLine.GetPoints().empty() ? 0 : polyLine.GetPoints().size() - 1;
    }
    if (segments < 2) {
        return;
    }
    const std::wstring lead =
        L"cadcam::ValidateGeometriesLengths: hb2dSelfIntersectionChecker: Unsupported contour or polyline. ";
    const hbSegmentLengthRange range = GetSegmentLengthRange(polyLines);
    if (!range.allFinite) {
        throw misc::hbException(0, lead + L"A segment length is not a finite number.");
    }
    // The zero test comes first and keeps the division from having a zero divisor. Lengths 0.001
    // and 1e10 have a ratio of 1e13 and raise.
    if (range.smallest == 0.0 || range.largest / range.smallest > 1e12) {
        throw misc::hbException(0, lead + L"There are too big and too small geometries together.");
    }
}

} // namespace cadcam
