#pragma once
// intersect::hb2dPolygonBasedCutter<double>: a cutter whose boundary is a closed polyline, the
// polygon, made on first need by the concrete cutter (BuildPolygon) and kept.
//
// What the polygon gives every such cutter:
//  - no arc lies on the boundary (IsArcOnBoundary is false);
//  - a line lies on it when it equals one polygon segment exactly, in either direction
//    (hb2dGeometryEqualityChecker of lines);
//  - intersection parameters: those of cadcam::hbIsIntersect::IsIntersectPolyLines (arcs) and
//    IsIntersectSegmentPolyLine (lines), on the visited geometry;
//  - a point is inside when hbIsInside::GetPointLocation with tolerance 1e-12 finds it inside;
//    on the boundary within 1e-12 counts as outside.
// A concrete cutter may replace the point rule with its own. GetPolygon raises "Accessing
// HB_NULL pointer" when the build left the polygon empty.
#include "contour/hb2dGeometryInflatedCutter.h"
#include "geometry/planar/hb2dPolyLine.h"

namespace intersect {

template <class T>
class hb2dPolygonBasedCutter;

template <>
class hb2dPolygonBasedCutter<double> : public hb2dGeometryInflatedCutter<double> {
public:
    bool IsArcOnBoundary(const cadcam::hb2dArc<double>&) override { return false; }
    bool IsLineOnBoundary(const cadcam::hb2dLine<double>& line) override;
    std::vector<double> GetArcIntersectionParameters(const cadcam::hb2dArc<double>& arc) override;
    std::vector<double> GetLineIntersectionParameters(const cadcam::hb2dLine<double>& line) override;
    bool IsPointInside(const cadcam::hbTPoint2d<double>& point) override;

    // Fills the polygon, a closed polyline.
    virtual void BuildPolygon() = 0;

    // The polygon, built on first call.
    const cadcam::hb2dPolyLine<double>& GetPolygon();

protected:
    hb2dPolygonBasedCutter() = default;

    misc::hbAutoPointer<cadcam::hb2dPolyLine<double>> polygon;
};

} // namespace intersect
