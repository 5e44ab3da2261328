#pragma once
// intersect::hb2dSubGeometryCalculator<double>: rebuilds the stretch of a line or an arc between
// two of its points P and Q (P before Q along the geometry) as a new geometry.
//
//  - A line gives the line from P to Q.
//  - An arc: a and b are the projection parameters of P and Q on it (a point P at the arc's
//    start, within 1e-12, that projects beyond 1 counts as 0; a point Q at the arc's end,
//    within 1e-12, that projects to at most a counts as 1, as the end of a full circle
//    projects to its start); M is the point of the arc's circle at angle s + w (a + b) / 2
//    (s, w the start angle and sweep as seen along the arc's direction, degrees). When
//    |(M - P) x (M - Q)| <= 1e-12 the three points count as collinear and the result is the
//    line from P to Q; otherwise it is the arc through P, M and Q
//    (cadcam::CreateArcThroughThreePoints), running from P to Q. The whole of a full circle
//    (a = 0, b = 1, P == Q) is a copy of the arc.
// The result is empty until a visit; every visit replaces it. Other kinds raise
// misc::hbException code 0 "Not implemented"; errors of the projection and of the three-point
// arc pass through.
#include "foundation/hbAutoPointer.h"
#include "geometry/planar/hb2dGeometryVisitorParam.h"

namespace intersect {

template <class T>
class hb2dSubGeometryCalculator;

template <>
class hb2dSubGeometryCalculator<double> : public cadcam::hb2dGeometryConstVisitorParam<double> {
public:
    using GeometryPointer = misc::hbAutoPointer<cadcam::hb2dGeometry<double>>;

    hb2dSubGeometryCalculator(const cadcam::hbTPoint2d<double>& start, const cadcam::hbTPoint2d<double>& end)
        : cadcam::hb2dGeometryConstVisitorParam<double>(&RaiseNotImplemented), P(start), Q(end) {}

    using cadcam::hb2dGeometryConstVisitorParam<double>::Visit;
    void Visit(const cadcam::hb2dArc<double>& arc) override;
    void Visit(const cadcam::hb2dLine<double>& line) override;

    const GeometryPointer& GetResult() const { return result; }

private:
    cadcam::hbTPoint2d<double> P;
    cadcam::hbTPoint2d<double> Q;
    GeometryPointer result;
};

} // namespace intersect
