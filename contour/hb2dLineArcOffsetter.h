#pragma once
// cadcam::hb2dLineArcOffsetter<double, boost::shared_ptr>: the offset of one line or arc once
// the offset's end points are known.
//
// The caller (the offset graph) computes the new end points by moving the geometry's ends
// along their right-hand normals by the signed distance d: d > 0 moves to the right of the
// direction of travel, d < 0 to the left. For a counter-clockwise arc the right-hand side is
// away from the centre, for a clockwise arc towards it.
//  - A line gives the line from the new start to the new end, unchecked.
//  - An arc gives the arc about the same centre from the new start to the new end, turning
//    the same way (clockwise when its sweep seen along its direction is negative). The new
//    radius sign(w) d + r (sign(w) = +1 for a sweep w > 0, else -1) must exceed 1e-12 and the
//    two new ends must differ; otherwise the arc collapses and the result stays empty. New
//    ends at different distances from the centre raise the arc constructor's
//    misc::hbException "Provided start/end points to Arc constructor are in different distance
//    from center.".
// Every other kind raises misc::hbException code 0 "Not implemented". Each visit replaces the
// result; only the result is allocated.
#include <boost/shared_ptr.hpp>

#include "geometry/planar/hb2dGeometryVisitorParam.h"

namespace cadcam {

template <class T, template <class> class P>
class hb2dLineArcOffsetter;

template <>
class hb2dLineArcOffsetter<double, boost::shared_ptr> : public hb2dGeometryConstVisitorParam<double> {
public:
    using SharedGeometry = boost::shared_ptr<hb2dGeometry<double>>;

    // distance: the signed offset distance (length units); start and end: the offset's ends.
    hb2dLineArcOffsetter(double offsetDistance, const hbTPoint2d<double>& offsetStart,
                         const hbTPoint2d<double>& offsetEnd)
        : hb2dGeometryConstVisitorParam<double>(&RaiseNotImplemented),
          distance(offsetDistance),
          start(offsetStart),
          end(offsetEnd) {}
    ~hb2dLineArcOffsetter() override = default;

    using hb2dGeometryConstVisitorParam<double>::Visit;
    void Visit(const hb2dArc<double>& arc) override;
    void Visit(const hb2dLine<double>& line) override;

    // The offset geometry; empty before a visit and after a collapsed arc.
    const SharedGeometry& GetResult() const { return result; }

private:
    double distance;
    hbTPoint2d<double> start;
    hbTPoint2d<double> end;
    SharedGeometry result;
};

} // namespace cadcam
