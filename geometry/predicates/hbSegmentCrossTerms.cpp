/*
 * Computes where segment A meets the line through segment B, as a parameter along A.
 * GetSegmentLineCrossTerms supplies signed side values of A's ends against B, and
 * GetSegmentsIntersectionParameter combines them and limits the result to the stretch of A that B
 * projects onto.
 */
#include "geometry/predicates/hbSegmentCrossTerms.h"

#include <algorithm>

#include "geometry/predicates/hbProjection.h"

namespace cadcam {

namespace {

// (P - Q) x-style side value against the direction e: (P - Q).x e.y - (P - Q).y e.x.
double SideValue(const hbTPoint2d<double>& p, const hbTPoint2d<double>& q, const hbTPoint2d<double>& e) {
    const hbTPoint2d<double> d = p - q;
    return d.x * e.y - d.y * e.x;
}

} // namespace

hbSegmentLineCrossTerms GetSegmentLineCrossTerms(const hbTPoint2d<double>& a0, const hbTPoint2d<double>& a1,
                                                 const hbTPoint2d<double>& b0, const hbTPoint2d<double>& b1) {
    const hbTPoint2d<double> e = b1 - b0;
    const hbTPoint2d<double> f = a1 - a0;
    hbSegmentLineCrossTerms terms;
    terms.denominator = e.x * f.y - e.y * f.x;
    // Shared end points are matched exactly, and the terms are set so that the parameter formula
    // gives 1 when a1 is shared and 0 when a0 is, free of rounding in the side values.
    if (a1 == b0 || a1 == b1) {
        terms.startTerm = terms.denominator;
        terms.endTerm = 0;
    } else if (a0 == b0 || a0 == b1) {
        terms.startTerm = 0;
        terms.endTerm = -terms.denominator;
    } else {
        // Both ends of B give the same side value in exact arithmetic; averaging them treats b0
        // and b1 alike.
        terms.startTerm = 0.5 * (SideValue(a0, b0, e) + SideValue(a0, b1, e));
        terms.endTerm = 0.5 * (SideValue(a1, b0, e) + SideValue(a1, b1, e));
    }
    return terms;
}

double GetSegmentsIntersectionParameter(const hbTPoint2d<double>& a0, const hbTPoint2d<double>& a1,
                                        const hbTPoint2d<double>& b0, const hbTPoint2d<double>& b1) {
    const hbSegmentLineCrossTerms terms = GetSegmentLineCrossTerms(a0, a1, b0, b1);
    const double u = GetProjectionParameter(a0, a1, b0);
    const double v = GetProjectionParameter(a0, a1, b1);
    double lo = std::min(u, v);
    double hi = std::max(u, v);
    if (lo < 0) {
        lo = 0;
    }
    if (hi > 1) {
        hi = 1;
    }
    // Parallel segments have no single crossing, so the middle of the range is used. A from x = 0
    // to 10 and B from 4 to 20 on one line give 0.4 and 1, hence 0.7.
    if (terms.denominator == 0) {
        return (hi + lo) / 2;
    }
    // Since endTerm = startTerm - denominator in exact arithmetic, this averages two estimates of
    // t, one from each end of A. For A from (0, 0) to (4, 0) and B from (1, -1) to (1, 1) it is
    // (-2 - 8 + 6) / -16 = 0.25.
    const double t = (terms.startTerm + terms.denominator + terms.endTerm) / (2 * terms.denominator);
    if (lo > t) {
        return lo;
    }
    if (t > hi) {
        return hi;
    }
    return t;
}

} // namespace cadcam
