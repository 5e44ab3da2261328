/*
 * Measures how far a geometry reaches from the origin along either axis, dispatching on its kind
 * through a visitor. GetGeometryScale uses a fresh visitor for each geometry, and a contour goes
 * through GetContourScale back into GetGeometryScale, so a contour inside a contour is measured
 * the same way. Each Visit overwrites the stored scale instead of accumulating.
 */
#include "geometry/planar/hbScaleCalculator.h"

#include <algorithm>
#include <cmath>

namespace cadcam {

namespace {

double PointScale(const hbTPoint2d<double>& p) { return std::max(std::abs(p.x), std::abs(p.y)); }

} // namespace

void hbScaleCalculator<double>::hb2dScaleVisitor::Visit(const hb2dPolyLine<double>& polyLine) {
    scale = 0.0;
    for (const hbTPoint2d<double>& p : polyLine.GetPoints()) {
        scale = std::max(scale, PointScale(p));
    }
}

void hbScaleCalculator<double>::hb2dScaleVisitor::Visit(const hb2dContour<double>& contour) {
    scale = GetContourScale(contour);
}

void hbScaleCalculator<double>::hb2dScaleVisitor::Visit(const hb2dArc<double>& arc) {
    // Centre (3, -4) with radius 2 gives 4 + 2 = 6, an upper limit that a short arc may not reach.
    scale = PointScale(arc.GetCentre()) + arc.GetRadius();
}

void hbScaleCalculator<double>::hb2dScaleVisitor::Visit(const hb2dLine<double>& line) {
    const hb2dBoundingBox<double>& box = line.GetBoundingBox();
    // Two opposite corners hold all four side coordinates: a box from (-5, 1) to (2, 3) gives
    // max(5, 3) = 5.
    scale = std::max(PointScale(box.min), PointScale(box.max));
}

void hbScaleCalculator<double>::hb2dScaleVisitor::Visit(const hb2dPoint<double>& point) {
    scale = PointScale(point.GetPoint());
}

double hbScaleCalculator<double>::GetGeometryScale(const hb2dGeometry<double>& geometry) {
    hb2dScaleVisitor visitor;
    geometry.Accept(visitor);
    return visitor.GetScale();
}

double hbScaleCalculator<double>::GetContourScale(const hb2dContour<double>& contour) {
    double scale = 0.0;
    for (const auto& member : contour) {
        scale = std::max(scale, GetGeometryScale(*member));
    }
    return scale;
}

} // namespace cadcam
