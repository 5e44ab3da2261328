/*
 * Turns a point lying on a geometry into its normalised parameter, 0 at the start and 1 at the
 * end. Lines and arcs test the point against the geometry, answer their ends directly and project
 * the rest. Contours and polylines divide the length travelled to the point by the total length,
 * using walks from either end. The contour walks call GetParameterFromPoint on the member that
 * holds the point, so the functions recurse through nested geometry. Nothing is kept between
 * calls; failures leave through RaiseEvaluatorError.
 */
#include "geometry/evaluation/hbParameterFromPoint.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>

#include "geometry/evaluation/hbEvaluatorErrors.h"
#include "geometry/evaluation/hbMinSquaredDistance.h"
#include "geometry/hbAngles2d.h"
#include "geometry/predicates/hbProjection.h"

namespace cadcam::hbGeometryEvaluator {

namespace {

using Point = hbTPoint2d<double>;

constexpr double onGeometryTolerance = 1e-12;

// Lengths are never negative; a NaN length counts as zero too.
bool HasZeroLength(double length) {
    return !(length > 0);
}

// (max(1, |x|, |y|) tolerance)^2: the squared distance within which the point lies on a
// geometry.
double SquaredOnGeometryLimit(const Point& point, double tolerance) {
    // The tolerance grows with the coordinates, as their rounding error does, but never drops
    // below the given value. For (2000, 5) and 1e-12 the allowed distance is 2e-9 and the limit
    // returned is 4e-18.
    const double scale = std::max({1.0, std::abs(point.x), std::abs(point.y)}) * tolerance;
    return scale * scale;
}

// The parameter of a point on the segment ab by the line rule: exact ends, else the
// projection parameter; 0 on a segment of zero length.
double SegmentParameter(const Point& a, const Point& b, const Point& point) {
    if (point == a) {
        return 0;
    }
    if (point == b) {
        return 1;
    }
    return GetProjectionParameter(a, b, point);
}

// The distance test comes first because projection alone would also give a parameter for a point
// off the geometry. The end test precedes projection, so the start point of a zero-length line or
// arc gives 0 instead of the zero-length error.
template <class Geometry>
double ParameterOnLineOrArc(const Geometry& geometry, const Point& point) {
    if (!IsPointOnGeometry(geometry, point, onGeometryTolerance)) {
        RaiseEvaluatorError(L"GetParameterFromPointTemplate", notOnGeometryMessage);
    }
    double parameter = 0;
    if (IsStartOrEndPoint(geometry, point, parameter)) {
        return parameter;
    }
    return GetProjectionPointParameter(geometry, point);
}

// The length passed in must be that of the walked geometry, since both walks are divided by it.
template <class Walked>
double ParameterFromLengths(const Walked& walked, const Point& point, double length) {
    if (HasZeroLength(length)) {
        RaiseEvaluatorError(L"GetParameterFromPointContourTemplate", zeroLengthMessage);
    }
    double parameter = 0;
    if (IsStartOrEndPoint(walked, point, parameter)) {
        return parameter;
    }
    const double fromStart = [&] {
        // The compile-time choice is needed because the two kinds have differently named walks
        // with different parameters; an ordinary if would have to compile both calls.
        if constexpr (std::is_same_v<Walked, hb2dPolyLine<double>>) {
            return GetPolyLengthFromStartOrEndToPointTemplate(walked, point, true);
        } else {
            return GetContourLengthFromStartToPointTemplate(walked, point);
        }
    }();
    // The second half is measured from the end, so the parameter comes from the shorter run. On
    // length 10, a point 2 from the start gives 0.2; one 9 from the start is measured again as 1
    // from the end, giving 1 - 0.1 = 0.9.
    if (fromStart / length < 0.5) {
        return fromStart / length;
    }
    const double fromEnd = [&] {
        if constexpr (std::is_same_v<Walked, hb2dPolyLine<double>>) {
            return GetPolyLengthFromStartOrEndToPointTemplate(walked, point, false);
        } else {
            return GetContourLengthFromEndToPointTemplate(walked, point);
        }
    }();
    return 1 - fromEnd / length;
}

} // namespace

double GetParameterFromPoint(const hb2dLine<double>& line, const Point& point) {
    return GetParameterFromPointTemplate(line, point);
}

double GetParameterFromPoint(const hb2dArc<double>& arc, const Point& point) {
    return GetParameterFromPointTemplate(arc, point);
}

double GetParameterFromPoint(const hb2dContour<double>& contour, const Point& point) {
    return GetParameterFromPointContourTemplate(contour, point, contour.GetLength());
}

// Zero length is rejected before the end test, so even the start point of such a geometry raises
// here. Walks over members must therefore handle zero-length members themselves.
double GetParameterFromPoint(const hb2dGeometry<double>& geometry, const Point& point) {
    if (HasZeroLength(geometry.GetLength())) {
        RaiseEvaluatorError(L"GetParameterFromPoint", zeroLengthMessage);
    }
    double parameter = 0;
    if (IsStartOrEndPoint(geometry, point, parameter)) {
        return parameter;
    }
    hb2dParamFromPointVisitor visitor(point);
    geometry.Accept(visitor);
    return visitor.GetResult();
}

double GetProjectionPointParameter(const hb2dLine<double>& line, const Point& point) {
    if (HasZeroLength(line.GetLength())) {
        RaiseEvaluatorError(L"GetProjectionPointParameter", zeroLengthMessage);
    }
    return GetProjectionParameter(line.GetStartPoint(), line.GetEndPoint(), point);
}

double GetProjectionPointParameter(const hb2dArc<double>& arc, const Point& point) {
    if (HasZeroLength(arc.GetLength())) {
        RaiseEvaluatorError(L"GetProjectionPointParameter", zeroLengthMessage);
    }
    double parameter = 0;
    if (IsStartOrEndPoint(arc, point, parameter)) {
        return parameter;
    }
    const double sweep = arc.GetSweepAngle();
    const double b = GetDirectionAngle2d(arc.GetStartPoint() - arc.GetCentre());
    double d = GetDirectionAngle2d(point - arc.GetCentre());
    // Whole turns are added or removed until d lies on the sweep's side of b. With b = 350, sweep
    // 40 and d = 10, d becomes 370 and the result is 20 / 40 = 0.5. With b = 10, sweep -40 and d =
    // 350, d becomes -10 and the result is again 0.5.
    if (sweep > 0) {
        while (d < b) {
            d += 360;
        }
    } else {
        while (d > b) {
            d -= 360;
        }
    }
    return (d - b) / sweep;
}

double GetParameterFromPointTemplate(const hb2dLine<double>& line, const Point& point) {
    return ParameterOnLineOrArc(line, point);
}

double GetParameterFromPointTemplate(const hb2dArc<double>& arc, const Point& point) {
    return ParameterOnLineOrArc(arc, point);
}

double GetParameterFromPointContourTemplate(const hb2dContour<double>& contour, const Point& point, double length) {
    return ParameterFromLengths(contour, point, length);
}

double GetParameterFromPointContourTemplate(const hb2dPolyLine<double>& polyLine, const Point& point, double length) {
    return ParameterFromLengths(polyLine, point, length);
}

double GetContourLengthFromStartToPointTemplate(const hb2dContour<double>& contour, const Point& point) {
    if (!IsPointOnGeometry(contour, point, onGeometryTolerance)) {
        RaiseEvaluatorError(L"GetContourLengthFromStartToPointTemplate", notOnGeometryMessage);
    }
    if (point == contour.GetStartPoint()) {
        return 0;
    }
    if (point == contour.GetEndPoint()) {
        return contour.GetLength();
    }
    double sum = 0;
    for (const auto& member : contour) {
        const hb2dGeometry<double>& geometry = *member;
        const double memberLength = geometry.GetLength();
        // The first member holding the point decides. At the joint of members with lengths 3 and 4
        // that is the first one, at its end, giving 3; the walk from the end stops in the second
        // and gives 4, and the two add up to the total of 7.
        if (IsPointOnGeometry(geometry, point, onGeometryTolerance)) {
            // Such a member adds no length, and asking it for a parameter would raise.
            if (HasZeroLength(memberLength)) {
                return sum;
            }
            return sum + GetParameterFromPoint(geometry, point) * memberLength;
        }
        sum += memberLength;
    }
    return sum;
}

double GetContourLengthFromEndToPointTemplate(const hb2dContour<double>& contour, const Point& point) {
    const wchar_t* operation = L"GetContourLengthFromEndToPointTemplate";
    const double length = contour.GetLength();
    // The walk from the start has no such test and returns 0 for the start point of a zero-length
    // contour; this one raises.
    if (HasZeroLength(length)) {
        RaiseEvaluatorError(operation, zeroLengthMessage);
    }
    if (!IsPointOnGeometry(contour, point, onGeometryTolerance)) {
        RaiseEvaluatorError(operation, notOnGeometryMessage);
    }
    if (point == contour.GetStartPoint()) {
        return length;
    }
    if (point == contour.GetEndPoint()) {
        return 0;
    }
    double sum = 0;
    for (auto it = contour.GetMembers().rbegin(); it != contour.GetMembers().rend(); ++it) {
        const hb2dGeometry<double>& geometry = **it;
        const double memberLength = geometry.GetLength();
        if (IsPointOnGeometry(geometry, point, onGeometryTolerance)) {
            // The member's ends are settled without computing a parameter. Zero-length members
            // leave here too, before GetParameterFromPoint could reject them.
            if (ArePointsCoincident(point, geometry.GetStartPoint())) {
                return sum + memberLength;
            }
            if (ArePointsCoincident(point, geometry.GetEndPoint()) || HasZeroLength(memberLength)) {
                return sum;
            }
            return sum + memberLength * (1 - GetParameterFromPoint(geometry, point));
        }
        sum += memberLength;
    }
    return sum;
}

double GetPolyLengthFromStartOrEndToPointTemplate(const hb2dPolyLine<double>& polyLine, const Point& point,
                                                  bool fromStart) {
    const wchar_t* operation = L"GetPolyLengthFromStartOrEndToPointTemplate";
    const double length = polyLine.GetLength();
    if (HasZeroLength(length)) {
        RaiseEvaluatorError(operation, zeroLengthMessage);
    }
    // In a closed polyline start and end are the same point; this test comes first, so that point
    // counts as 0 from the start and the full length from the end.
    if (point == polyLine.GetStartPoint()) {
        return fromStart ? 0 : length;
    }
    if (point == polyLine.GetEndPoint()) {
        return fromStart ? length : 0;
    }
    const hb2dPolyLine<double>::Points& points = polyLine.GetPoints();
    const std::size_t segments = points.size() - 1; // at least one: the length is positive
    const double limit = SquaredOnGeometryLimit(point, onGeometryTolerance);
    double sum = 0;
    for (std::size_t k = 0; k < segments; ++k) {
        // Backward, three segments are visited as 2, 1, 0; a and b keep the polyline's own order
        // in both directions.
        const std::size_t i = fromStart ? k : segments - 1 - k;
        const Point& a = points[i];
        const Point& b = points[i + 1];
        const double segmentLength = Distance(a, b);
        // Here the walk itself is the test that the point lies on the polyline, which is why the
        // error is raised only after the last segment.
        if (hbMinSquaredDistance::PointToSegment(point, a, b) <= limit) {
            if (HasZeroLength(segmentLength)) {
                return sum;
            }
            const double m = SegmentParameter(a, b, point);
            // The parameter m runs from a to b whichever way the walk goes, so the backward walk
            // takes the rest of the segment. With points at x = 0, 3, 7 and the query at 4, m is
            // 0.25: 3 + 1 = 4 from the start, 4 * 0.75 = 3 from the end.
            return sum + segmentLength * (fromStart ? m : 1 - m);
        }
        sum += segmentLength;
    }
    RaiseEvaluatorError(operation, notOnGeometryMessage);
}

// Both sides are squared, so no root is taken, and a point exactly at the limit counts as on the
// geometry. Errors from the distance calculation, such as for a polyline without points, pass
// through to the caller.
bool IsPointOnGeometry(const hb2dGeometry<double>& geometry, const Point& point, double tolerance) {
    return hbMinSquaredDistance::ToGeometry(point, geometry) <= SquaredOnGeometryLimit(point, tolerance);
}

bool IsStartOrEndPoint(const hb2dGeometry<double>& geometry, const Point& point, double& parameter) {
    // The start is tested first, so the shared point of a closed geometry gives 0 and not 1. When
    // neither end matches, parameter is left unchanged.
    if (point == geometry.GetStartPoint()) {
        parameter = 0;
        return true;
    }
    if (point == geometry.GetEndPoint()) {
        parameter = 1;
        return true;
    }
    return false;
}

template class ParamFromPointVisitor<double, hb2dGeometryConstVisitorParam<double>, hbTPoint2d<double>,
                                     hb2dLine<double>, hb2dArc<double>, hb2dPolyLine<double>, hb2dContour<double>>;

} // namespace cadcam::hbGeometryEvaluator
