#pragma once
// Where a segment A0A1 meets the line through B0 and B1, and the parameter on A0A1 of its
// meeting with the segment B0B1.
//
// Parameters on A0A1 are those of A0 + t (A1 - A0): 0 at A0, 1 at A1.
#include "geometry/hbTPoint2d.h"

namespace cadcam {

// With e = B1 - B0, f = A1 - A0: denominator = e x f, and the side values of A0 and A1
// against the line B0B1, each averaged over both ends of B0B1. In exact arithmetic
// denominator = startTerm - endTerm and A0A1 meets the line at t = startTerm / denominator;
// a shared end point gives exactly t = 1 (A1 equal to B0 or B1: startTerm = denominator,
// endTerm = 0) or t = 0 (A0 equal to B0 or B1: startTerm = 0, endTerm = -denominator).
struct hbSegmentLineCrossTerms {
    double denominator = 0;
    double startTerm = 0;
    double endTerm = 0;
};

hbSegmentLineCrossTerms GetSegmentLineCrossTerms(const hbTPoint2d<double>& a0, const hbTPoint2d<double>& a1,
                                                 const hbTPoint2d<double>& b0, const hbTPoint2d<double>& b1);

// The parameter on A0A1 where it meets B0B1, kept inside the part [lo, hi] of [0, 1] over
// which B0B1 projects onto A0A1: the symmetric form (startTerm + denominator + endTerm) /
// (2 denominator), clamped to [lo, hi]; for parallel segments (denominator exactly 0) the
// middle of [lo, hi]. Meant for segments known to meet (hbIsIntersect::IsIntersectSegments).
double GetSegmentsIntersectionParameter(const hbTPoint2d<double>& a0, const hbTPoint2d<double>& a1,
                                        const hbTPoint2d<double>& b0, const hbTPoint2d<double>& b1);

} // namespace cadcam
