/*
 * Decides whether segments meet by comparing cross terms, without computing the meeting point.
 * IsIntersectSegments runs the box test first, then the line test twice with the segments' roles
 * exchanged. Collinear segments with a gap pass both line tests, so the box test is what rejects
 * them.
 */
#include "geometry/predicates/hbSegmentIntersectionTests.h"

#include <algorithm>

#include "geometry/predicates/hbSegmentCrossTerms.h"

namespace cadcam::hbIsIntersect {

namespace {

// The closed ranges [min(a0, a1), max(a0, a1)] and [min(b0, b1), max(b0, b1)] overlap.
bool RangesOverlap(double a0, double a1, double b0, double b1) {
    return !(std::min(b0, b1) > std::max(a0, a1) || std::min(a0, a1) > std::max(b0, b1));
}

} // namespace

bool IsSegmentBoxesOverlap(const hbTPoint2d<double>& a0, const hbTPoint2d<double>& a1, const hbTPoint2d<double>& b0,
                           const hbTPoint2d<double>& b1) {
    return RangesOverlap(a0.x, a1.x, b0.x, b1.x) && RangesOverlap(a0.y, a1.y, b0.y, b1.y);
}

bool IsSegmentCrossingLine(const hbTPoint2d<double>& l0, const hbTPoint2d<double>& l1, const hbTPoint2d<double>& s0,
                           const hbTPoint2d<double>& s1) {
    const hbSegmentLineCrossTerms terms = GetSegmentLineCrossTerms(s0, s1, l0, l1);
    const double den = terms.denominator;
    const double s = terms.startTerm;
    // In exact arithmetic s + e = den, so the meeting point lies on S when both are between 0 and
    // den. For L (0,0)-(2,0) and S (1,-1)-(1,1), den = 4 and s = e = 2.
    const double e = -terms.endTerm;
    // Parallel input has den = 0 and passes just when s and e are both 0.
    if (den >= 0) {
        return 0 <= s && s <= den && 0 <= e && e <= den;
    }
    return den <= s && s <= 0 && den <= e && e <= 0;
}

bool IsIntersectSegments(const hbTPoint2d<double>& a0, const hbTPoint2d<double>& a1, const hbTPoint2d<double>& b0,
                         const hbTPoint2d<double>& b1) {
    return IsSegmentBoxesOverlap(a0, a1, b0, b1) && IsSegmentCrossingLine(a0, a1, b0, b1) &&
           IsSegmentCrossingLine(b0, b1, a0, a1);
}

} // namespace cadcam::hbIsIntersect
