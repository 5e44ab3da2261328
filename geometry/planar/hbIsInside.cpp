/*
 * Places a point or a polygon against a closed boundary by the parity of ray crossings. For a
 * polyline, GetPointLocation walks the segments itself and stops at the first one within the
 * tolerance. For sets of lines and arcs, a RightRayIntersectionChecker fills two counters, which
 * LocationFromCounts turns into a location. IsPolygonInsidePolygon starts from the location of one
 * inner point, then looks for crossing segments, and leaves touching polygons to a test of the cut
 * pieces. Nothing is kept between calls.
 */
#include "geometry/planar/hbIsInside.h"

#include <algorithm>
#include <cmath>

#include "foundation/hbException.h"
#include "geometry/construction/hbGeometryUtils.h"
#include "geometry/evaluation/hbMinSquaredDistance.h"
#include "geometry/planar/hbPolyLinePieceLocation.h"
#include "geometry/planar/hbRightRayIntersection.h"
#include "geometry/planar/hbWhereText.h"
#include "geometry/predicates/hbSegmentCrossTerms.h"
#include "geometry/predicates/hbSegmentIntersectionTests.h"

namespace cadcam {

namespace {

[[noreturn]] void ThrowIsInsideError(const wchar_t* operation, const wchar_t* text) {
    throw misc::hbException(0, WhereText<double>(L"hbIsInside", operation) + text);
}

// Contact with the boundary outranks parity: 3 crossings with no contact give 1 (inside), but 3
// crossings with one contact give 2.
int32_t LocationFromCounts(uint64_t crossings, uint64_t onBoundary) {
    return onBoundary > 0 ? hbLocationOnBoundary : static_cast<int32_t>(crossings & 1);
}

// 1 when the segment (p, q) crosses the ray from point towards +x, by the upper-end rule.
int32_t CountSegmentCrossing(const hbTPoint2d<double>& p, const hbTPoint2d<double>& q, const hbTPoint2d<double>& point) {
    const hbTPoint2d<double>& upper = p.y > q.y ? p : q;
    const hbTPoint2d<double>& lower = p.y > q.y ? q : p;
    // A vertex level with the point counts only for segments that end there from below. For point
    // (0,0) and vertex (1,0), the segment down to (1,-1) gives 1 and the segment up to (1,1) gives
    // 0, so passing through counts once.
    if (upper.y == point.y) {
        return upper.x > point.x ? 1 : 0;
    }
    if (upper.y < point.y || lower.y >= point.y) {
        return 0;
    }
    // Here lower.y < point.y < upper.y, so the divisor is not zero. With p (2,0), q (4,2) and
    // point (1,1), s is 0.5 and the crossing lies at x = 3, right of the point: 1.
    const double s = (point.y - p.y) / (q.y - p.y);
    return (0 <= s && s <= 1 && p.x + s * (q.x - p.x) >= point.x) ? 1 : 0;
}

} // namespace

int32_t hbIsInside<double>::GetPointLocation(const Point& point, const hb2dPolyLine<double>& polygon, double tolerance) {
    if (!polygon.IsClosed()) {
        ThrowIsInsideError(L"GetPointLocation", L"Open polylines not supported");
    }
    const auto& points = polygon.GetPoints();
    const double t = tolerance;
    if (points.size() == 1) {
        return SquaredDistance(point, points[0]) <= t * t ? hbLocationOnBoundary : hbLocationOutside;
    }
    int32_t crossings = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The last step joins the last point to the first: a segment of length 0.
        const Point& p = points[i];
        const Point& q = points[(i + 1) % points.size()];
        // A segment wholly above or below the band of half-height t can neither touch the point
        // nor meet its ray.
        if ((p.y < point.y - t && q.y < point.y - t) || (p.y > point.y + t && q.y > point.y + t)) {
            continue;
        }
        // For a nearly level segment that reaches the band, the x range widened by t decides
        // contact in place of the distance. The zero-length closing step also ends up here.
        if (std::abs(p.y - q.y) <= t) {
            if (point.x + t >= std::min(p.x, q.x) && std::max(p.x, q.x) + t >= point.x) {
                return hbLocationOnBoundary;
            }
            // An exactly level segment adds no crossing, since its neighbours account for its
            // ends; a slightly tilted one still goes on to be counted.
            if (p.y == q.y) {
                continue;
            }
        } else if (hbMinSquaredDistance::PointToSegment(point, p, q) <= t * t) {
            return hbLocationOnBoundary;
        }
        crossings += CountSegmentCrossing(p, q, point);
    }
    return crossings & 1;
}

bool hbIsInside<double>::IsPolygonInsidePolygon(const hb2dPolyLine<double>& outer, const hb2dPolyLine<double>& inner) {
    const auto& outerPoints = outer.GetPoints();
    const auto& innerPoints = inner.GetPoints();
    if (outerPoints.empty()) {
        return false;
    }
    if (innerPoints.empty()) {
        ThrowIsInsideError(L"IsPolygonInsidePolygon", L"IsPolygonInsidePolygon: empty inner polygon isn't supported.");
    }
    if (!outer.IsClosed()) {
        ThrowIsInsideError(L"IsPolygonInsidePolygon", L"IsPolygonInsidePolygon: provided outer polygon is open.");
    }
    if (outerPoints.size() == 1) {
        return innerPoints == outerPoints;
    }
    // Tolerance 0 makes this an exact test; one inner point outside already settles the answer.
    const int32_t firstLocation = GetPointLocation(innerPoints.front(), outer, 0.0);
    if (firstLocation == hbLocationOutside) {
        return false;
    }
    if (innerPoints.size() == 1) {
        return true;
    }
    // Parameters this close to 0 or 1 count as touching at a segment end, which is allowed.
    constexpr double low = 1e-12;
    constexpr double high = 0.999999999999;
    const hb2dBoundingBox<double>& outerBox = outer.GetBoundingBox();
    bool contact = false;
    for (std::size_t i = 1; i < innerPoints.size(); ++i) {
        const Point& a = innerPoints[i - 1];
        const Point& b = innerPoints[i];
        hb2dBoundingBox<double> segmentBox;
        segmentBox.SetFromPoints(a, b);
        // A segment whose box misses the outer box has to lie outside the polygon, so no pair
        // tests are needed.
        if (!segmentBox.IsOverlapping(outerBox, 0.0)) {
            return false;
        }
        for (std::size_t j = 1; j < outerPoints.size(); ++j) {
            const Point& g = outerPoints[j - 1];
            const Point& q = outerPoints[j];
            // Crossing parameters are only meaningful for segments that meet.
            if (!hbIsIntersect::IsIntersectSegments(a, b, g, q)) {
                continue;
            }
            // Set before the parallel test, so that edges running along each other still lead to
            // the piece test at the end.
            contact = true;
            if (std::abs(Cross(b - a, q - g)) <= 1e-12) {
                continue;  // nearly parallel: settled by the pieces below
            }
            const double u = GetSegmentsIntersectionParameter(a, b, g, q);
            const double v = GetSegmentsIntersectionParameter(g, q, a, b);
            // Inner (1,1)-(3,1) against outer (2,0)-(2,2) gives u = v = 0.5, so the inner polygon
            // leaves the outer one there.
            if (low < u && u < high && low < v && v < high) {
                return false;  // a proper crossing inside both segments
            }
        }
    }
    // Without any contact the inner polygon cannot change sides, so the location of its first
    // point holds for the whole of it.
    if (contact || firstLocation == hbLocationOnBoundary) {
        return !hbIsIntersect::IsSomeOfPolyLineOutside(inner, outer);
    }
    return true;
}

void hbIsInside<double>::CountRightRayIntersection(const Point& point, const SharedGeometries& geometries,
                                                   double tolerance, uint64_t& crossings, uint64_t& onBoundary) {
    // Checked before the counters are reset, so they keep their old values when this raises.
    if (!hbGeometryUtils::AllBoxesDefinedByEndpoints(geometries)) {
        ThrowIsInsideError(L"CountRightRayIntersection",
                           L"Bad input geomteries. Extremum points of every geometry must be in the endpoints.");
    }
    // The checker accumulates into these two variables, so they must start at zero.
    crossings = 0;
    onBoundary = 0;
    RightRayIntersectionChecker<double, boost::shared_ptr> checker(point, tolerance, crossings, onBoundary);
    for (const auto& geometry : geometries) {
        checker.Process(geometry);
    }
}

int32_t hbIsInside<double>::GetPointLocationByRayCount(const Point& point, const SharedGeometries& geometries,
                                                       double tolerance) {
    uint64_t crossings = 0;
    uint64_t onBoundary = 0;
    CountRightRayIntersection(point, geometries, tolerance, crossings, onBoundary);
    return LocationFromCounts(crossings, onBoundary);
}

void hbIsInside<double>::CountRightRayIntersectionInTree(const Point& point, const SharedTree& tree, double tolerance,
                                                         uint64_t& crossings, uint64_t& onBoundary) {
    crossings = 0;
    onBoundary = 0;
    RightRayIntersectionChecker<double, boost::shared_ptr> checker(point, tolerance, crossings, onBoundary);
    tree.Traverse(1, checker);
}

// Returns a location code (0, 1 or 2), not a number of crossings, unlike the overload that fills
// two counters.
int32_t hbIsInside<double>::CountRightRayIntersectionInTree(const Point& point, const AutoTree& tree, double tolerance) {
    uint64_t crossings = 0;
    uint64_t onBoundary = 0;
    RightRayIntersectionChecker<double, misc::hbAutoPointer> checker(point, tolerance, crossings, onBoundary);
    tree.Traverse(1, checker);
    return LocationFromCounts(crossings, onBoundary);
}

} // namespace cadcam
