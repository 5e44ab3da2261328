/*
 * Answers the boundary, crossing and inside questions of the inflated cutter from a polygon. Every
 * answer goes through GetPolygon, so whichever question comes first triggers the build and later
 * ones reuse the same polygon.
 */
#include "contour/hb2dPolygonBasedCutter.h"

#include "contour/hb2dGeometryEqualityChecker.h"
#include "geometry/intersection/hbPolyLineIntersection.h"
#include "geometry/planar/hbIsInside.h"

namespace intersect {

namespace {

constexpr double boundaryTolerance = 1e-12;

} // namespace

const cadcam::hb2dPolyLine<double>& hb2dPolygonBasedCutter<double>::GetPolygon() {
    if (!polygon) {
        BuildPolygon();
    }
    return *polygon;
}

bool hb2dPolygonBasedCutter<double>::IsLineOnBoundary(const cadcam::hb2dLine<double>& line) {
    const auto& points = GetPolygon().GetPoints();
    // Segments join consecutive points only, so the closing edge is tested only if the first point
    // is repeated at the end. Writing i + 1 keeps an empty list from wrapping the unsigned size.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        hb2dGeometryEqualityChecker<const cadcam::hb2dLine<double>> checker(line);
        cadcam::hb2dLine<double>(points[i], points[i + 1]).Accept(checker);
        if (checker.GetResult()) {
            return true;
        }
    }
    return false;
}

std::vector<double> hb2dPolygonBasedCutter<double>::GetArcIntersectionParameters(const cadcam::hb2dArc<double>& arc) {
    std::vector<double> parameters = NewParameterList();
    cadcam::hbIsIntersect::IsIntersectPolyLines(arc, GetPolygon(), parameters);
    return FinishParameters(std::move(parameters));
}

std::vector<double> hb2dPolygonBasedCutter<double>::GetLineIntersectionParameters(const cadcam::hb2dLine<double>& line) {
    std::vector<double> parameters = NewParameterList();
    cadcam::hbIsIntersect::IsIntersectSegmentPolyLine(line, GetPolygon(), parameters);
    return FinishParameters(std::move(parameters));
}

bool hb2dPolygonBasedCutter<double>::IsPointInside(const cadcam::hbTPoint2d<double>& point) {
    // A stretch running along a polygon edge has its middle on the boundary, so it is kept even
    // when the line does not equal that edge.
    return cadcam::hbIsInside<double>::GetPointLocation(point, GetPolygon(), boundaryTolerance) ==
           cadcam::hbLocationInside;
}

} // namespace intersect
