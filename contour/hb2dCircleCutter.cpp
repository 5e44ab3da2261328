/*
 * Answers a cutter's questions about a disc: whether a point lies inside, where a line or arc
 * crosses the rim, and whether a probe can be ruled out cheaply. The constructor fixes centre,
 * radius and a full-circle arc, and the methods here work from these without changing them.
 * CalculateBoundingBox and BuildContour store their results in inherited members, while the other
 * queries return theirs directly and need no earlier call.
 */
#include "contour/hb2dCircleCutter.h"

#include <algorithm>
#include <cmath>

#include "contour/hb2dGeometryEqualityChecker.h"
#include "contour/hbLeavesNearPoint.h"
#include "geometry/intersection/hbPolyLineIntersection.h"

namespace intersect {

namespace {

// Scaled by r^2 + 1, so it stays absolute for tiny discs: r = 10 gives the limit 100 - 1.01e-10,
// but r = 1e-6 or less gives a negative limit and no point is inside.
constexpr double insideMargin = 1e-12;

using Point = cadcam::hbTPoint2d<double>;

// The squared distance from p to the segment from a to b (a != b).
double SquaredDistanceToSegment(const Point& p, const Point& a, const Point& b) {
    const double ux = b.x - a.x;
    const double uy = b.y - a.y;
    // Clamping picks the nearer end when the foot of the perpendicular misses the segment: a =
    // (0,0), b = (10,0), p = (13,4) gives 1.3, cut to 1, and the result 9 + 16 = 25.
    const double t = std::clamp(((p.x - a.x) * ux + (p.y - a.y) * uy) / (ux * ux + uy * uy), 0.0, 1.0);
    const double dx = p.x - (a.x + t * ux);
    const double dy = p.y - (a.y + t * uy);
    return dx * dx + dy * dy;
}

} // namespace

// radius is declared first, so CheckCutterOffset runs before the circle is built from the same
// offset.
hb2dCircleCutter<double>::hb2dCircleCutter(const cadcam::hbTPoint2d<double>& point, double offset)
    : radius(CheckCutterOffset(offset, L"hb2dCircleCutter")), centre(point), circle(point, offset, 0.0, 360.0) {}

void hb2dCircleCutter<double>::CalculateBoundingBox() {
    boundingBox.SetFromPoints(centre, centre);
    boundingBox.Inflate(radius, radius);
    boundingBoxValid = true;
}

bool hb2dCircleCutter<double>::IsArcOnBoundary(const cadcam::hb2dArc<double>& arc) {
    hb2dGeometryEqualityChecker<const cadcam::hb2dArc<double>> checker(circle);
    arc.Accept(checker);
    return checker.GetResult();
}

void hb2dCircleCutter<double>::BuildContour() {
    contour.Reset(new cadcam::hb2dContour<double>());
    // The contour gets its own copy, so edits to it cannot disturb the circle used for
    // intersections.
    contour->AddGeometry(misc::hbAutoPointer<cadcam::hb2dGeometry<double>>(new cadcam::hb2dArc<double>(circle)));
}

std::vector<double> hb2dCircleCutter<double>::GetArcIntersectionParameters(const cadcam::hb2dArc<double>& arc) {
    std::vector<double> parameters = NewParameterList();
    cadcam::hbIsIntersect::IsIntersect(arc, circle, parameters);
    return FinishParameters(std::move(parameters));
}

std::vector<double> hb2dCircleCutter<double>::GetLineIntersectionParameters(const cadcam::hb2dLine<double>& line) {
    std::vector<double> parameters = NewParameterList();
    cadcam::hbIsIntersect::IsIntersectLines(line, circle, parameters);
    return FinishParameters(std::move(parameters));
}

bool hb2dCircleCutter<double>::IsClearlyApart(const hbCutterProbe& probe) const {
    const double magnitude = std::max({probe.magnitude, std::abs(centre.x), std::abs(centre.y)});
    // The slack grows with the coordinates, as their rounding error does.
    const double reach = radius + clearlyApartSlack * (1 + radius + magnitude);
    const double squared = probe.isLine ? SquaredDistanceToSegment(centre, probe.start, probe.end)
                                        : cadcam::SquaredDistanceToBox(centre, probe.box);
    return squared > reach * reach;
}

hbCutterSource hb2dCircleCutter<double>::GetSource() {
    hbCutterSource source;
    source.box.SetFromPoints(centre, centre);
    source.reach = radius;
    return source;
}

bool hb2dCircleCutter<double>::IsPointInside(const cadcam::hbTPoint2d<double>& point) {
    const double dx = point.x - centre.x;
    const double dy = point.y - centre.y;
    const double r2 = radius * radius;
    return dx * dx + dy * dy < r2 - (r2 + 1) * insideMargin;
}

} // namespace intersect
