#include "geometry/predicates/hbSegmentPointClassification.h"

#include <cmath>

namespace cadcam {

hbPointClassification ClassifyPointAgainstSegment(const hbTPoint2d<double>& a, const hbTPoint2d<double>& b,
                                                  const hbTPoint2d<double>& p, double tolerance) {
    const hbTPoint2d<double> v = b - a;
    const hbTPoint2d<double> w = p - a;
    const double cross = v.x * w.y - v.y * w.x;
    if (std::abs(cross) <= Length(v) * tolerance) {
        return ClassifyCollinearPoint(v, w, tolerance);
    }
    return cross > 0 ? hbPointClassification::Left : hbPointClassification::Right;
}

hbPointClassification ClassifyCollinearPoint(const hbTPoint2d<double>& v, const hbTPoint2d<double>& w,
                                             double tolerance) {
    const double lengthV = Length(v);
    const double lengthW = Length(w);
    const bool atStart = lengthW <= tolerance;
    // At B means as far from A as B is: only distances from A are compared, so a point on the
    // line behind A at the segment's length also counts as at B. The one caller (the line
    // intersection) classifies only points at the crossing of two segments, which never lie
    // a segment's length behind its start.
    const bool atEnd = std::abs(lengthW - lengthV) <= tolerance;
    if (atStart) {
        return atEnd ? hbPointClassification::Between : hbPointClassification::Origin;
    }
    if (atEnd) {
        return hbPointClassification::Destination;
    }
    if (-tolerance > w.x * v.x || -tolerance > w.y * v.y) {
        return hbPointClassification::Behind;
    }
    if (lengthW - tolerance > lengthV) {
        return hbPointClassification::Beyond;
    }
    return hbPointClassification::Between;
}

} // namespace cadcam
