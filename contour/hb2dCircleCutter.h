#pragma once
// intersect::hb2dCircleCutter<double>: the open disc of radius r (the offset) about a point c,
// the cutter that stands around a contour vertex.
//
// Boundary rule: a point P is inside when |P - c|^2 < r^2 - (r^2 + 1) 1e-12, so a point on
// the circle, or within that relative margin inside it, is outside. An arc with exactly the
// circle's centre and radius lies on the boundary and is kept whole. The box is c grown by r.
// The outline is one full circle (start angle 0, sweep 360). Intersection parameters are those
// of the visited geometry with that circle (cadcam::hbIsIntersect::IsIntersect for arcs,
// IsIntersectLines for lines). Lengths in model units; the offset must be finite and not
// negative.
#include "contour/hb2dGeometryInflatedCutter.h"

namespace intersect {

template <class T>
class hb2dCircleCutter;

template <>
class hb2dCircleCutter<double> : public hb2dGeometryInflatedCutter<double> {
public:
    hb2dCircleCutter(const cadcam::hbTPoint2d<double>& point, double offset);

    void CalculateBoundingBox() override;
    bool IsArcOnBoundary(const cadcam::hb2dArc<double>& arc) override;
    bool IsLineOnBoundary(const cadcam::hb2dLine<double>&) override { return false; }
    void BuildContour() override;
    std::vector<double> GetArcIntersectionParameters(const cadcam::hb2dArc<double>& arc) override;
    std::vector<double> GetLineIntersectionParameters(const cadcam::hb2dLine<double>& line) override;
    bool IsPointInside(const cadcam::hbTPoint2d<double>& point) override;
    // Apart when the probe's line, or its box, lies farther than the radius plus the slack
    // from the centre.
    bool IsClearlyApart(const hbCutterProbe& probe) const override;
    // The centre, reach the radius.
    hbCutterSource GetSource() override;

    double GetRadius() const { return radius; }
    const cadcam::hbTPoint2d<double>& GetCentre() const { return centre; }
    const cadcam::hb2dArc<double>& GetCircle() const { return circle; }

private:
    double radius;
    cadcam::hbTPoint2d<double> centre;
    cadcam::hb2dArc<double> circle;
};

} // namespace intersect
