/*
 * Turns a normalised parameter into a point on a line, arc, contour or polyline. The generic
 * operation filters out zero length and the exact end parameters, then a visitor picks the routine
 * for the concrete kind. Contours and polylines choose the nearer end and walk from it, adding up
 * member lengths until one holds the wanted position, and hand the remaining fraction to that
 * member. Contour members go back through the generic operation, so a polyline inside a contour
 * starts a walk of its own. No state outlives a call.
 */
#include "geometry/evaluation/hbPointFromParameter.h"

#include <cstddef>
#include <numbers>

#include "geometry/evaluation/hbEvaluatorErrors.h"
#include "geometry/hbMathKernels.h"

namespace cadcam::hbGeometryEvaluator {

namespace {

using Point = hbTPoint2d<double>;

// Sweep angles are in degrees, while the turn below takes radians.
constexpr double radiansPerDegree = std::numbers::pi / 180.0;
// A length position may lie this far (absolute) outside the span of the member holding it.
constexpr double lengthPositionTolerance = 1e-12;

// Both comparisons are false for NaN, so a NaN parameter counts as out of range.
bool IsInAcceptedRange(double t) {
    return parameterLowerBound <= t && t <= parameterUpperBound;
}

// Lengths are never negative; a NaN length counts as zero too, so that it raises instead of
// producing NaN points.
bool HasZeroLength(double length) {
    return !(length > 0);
}

// A position on a joint fits both neighbours, and the walks take the first. With spans [0, 2] and
// [2, 8], c = 2 falls in whichever span is visited first.
bool HoldsLengthPosition(double c, double e, double h) {
    return e <= c + lengthPositionTolerance && c <= h + lengthPositionTolerance;
}

// from + (R(theta) v - v), v = from - centre: from turned about the centre by theta radians.
Point TurnAboutCentre(const Point& from, const Point& centre, double theta) {
    // Adding the displacement to from, instead of adding turned to centre, lets the result shrink
    // back to from itself as the turn goes to zero, free of the rounding in from - centre. For v =
    // (1, 0) and a quarter turn, turned is (0, 1) and from moves by (-1, 1).
    const double cosine = FastCos(theta);
    const double sine = FastSin(theta);
    const Point v = from - centre;
    const Point turned(v.x * cosine - v.y * sine, v.x * sine + v.y * cosine);
    return from + (turned - v);
}

// The walk of a contour from one end; operation names the caller in errors.
Point WalkContour(const hb2dContour<double>& contour, double u, bool fromStart, const wchar_t* operation) {
    const double length = contour.GetLength();
    if (HasZeroLength(length)) {
        RaiseEvaluatorError(operation, zeroLengthMessage);
    }
    if (!IsInAcceptedRange(u)) {
        RaiseEvaluatorError(operation, paramRangeMessage);
    }
    // The walk measures u from its own end, but the stored end points are named from the start, so
    // u is converted for these two tests only. Walking from the end with u = 1 gives 0 and thus
    // the start point.
    const double global = fromStart ? u : 1 - u;
    if (global == 0) {
        return contour.GetStartPoint();
    }
    if (global == 1) {
        return contour.GetEndPoint();
    }
    // c is the wanted position and e the length already passed, both measured from the end where
    // the walk begins.
    const double c = length * u;
    double e = 0;
    // Returns true once a member has supplied the point; otherwise it moves e past the member. The
    // zero-length test comes first because memberLength is the divisor below.
    auto visit = [&](const hb2dContour<double>::GeometryPointer& member, Point& result) {
        const hb2dGeometry<double>& geometry = *member;
        const double memberLength = geometry.GetLength();
        if (HasZeroLength(memberLength)) {
            return false;
        }
        const double h = e + memberLength;
        if (HoldsLengthPosition(c, e, h)) {
            // Members keep their own direction even when walked backwards, so the fraction is
            // flipped. For lengths 2 and 6 and u = 0.25 from the end, c = 2 lies in the last
            // member at 2/6, which is its parameter 2/3.
            const double fraction = (c - e) / memberLength;
            result = GetPointFromParameter(geometry, fromStart ? fraction : 1 - fraction);
            return true;
        }
        e = h;
        return false;
    };
    Point result;
    if (fromStart) {
        for (auto it = contour.begin(); it != contour.end(); ++it) {
            if (visit(*it, result)) {
                return result;
            }
        }
    } else {
        for (auto it = contour.GetMembers().rbegin(); it != contour.GetMembers().rend(); ++it) {
            if (visit(*it, result)) {
                return result;
            }
        }
    }
    // No return follows, so the walk relies on this call to throw.
    RaiseEvaluatorError(operation, calculationFailedMessage);
}

} // namespace

// With zero length both ends coincide, so only a t outside the accepted range is refused.
// Otherwise t is free: from (0, 0) to (4, 0), t = 1.5 gives (6, 0).
Point GetPointFromParameter(const hb2dLine<double>& line, double t) {
    if (HasZeroLength(line.GetLength()) && !IsInAcceptedRange(t)) {
        RaiseEvaluatorError(L"GetPointFromParameter", zeroLengthMessage);
    }
    const Point& s = line.GetStartPoint();
    const Point& e = line.GetEndPoint();
    if (t == 0) {
        return s;
    }
    if (t == 1) {
        return e;
    }
    return Point((1 - t) * s.x + t * e.x, (1 - t) * s.y + t * e.y);
}

Point GetPointFromParameter(const hb2dArc<double>& arc, double t) {
    if (HasZeroLength(arc.GetLength()) && !IsInAcceptedRange(t)) {
        RaiseEvaluatorError(L"GetPointFromParameter", zeroLengthMessage);
    }
    if (t == 0) {
        return arc.GetStartPoint();
    }
    if (t == 1) {
        return arc.GetEndPoint();
    }
    // On a 90 degree sweep, t = 0.75 turns the end point back by 22.5 degrees. For t above 1 the
    // second argument is negative, which turns the end point onwards past the end.
    return t < 0.5 ? GetPointFromParameterFromStart(arc, t) : GetPointFromParameterFromEnd(arc, 1 - t);
}

Point GetPointFromParameterFromStart(const hb2dArc<double>& arc, double u) {
    if (HasZeroLength(arc.GetLength()) && !IsInAcceptedRange(u)) {
        RaiseEvaluatorError(L"GetPointFromParameterFromStart", zeroLengthMessage);
    }
    if (u == 0) {
        return arc.GetStartPoint();
    }
    if (u == 1) {
        return arc.GetEndPoint();
    }
    return TurnAboutCentre(arc.GetStartPoint(), arc.GetCentre(), radiansPerDegree * arc.GetSweepAngle() * u);
}

Point GetPointFromParameterFromEnd(const hb2dArc<double>& arc, double u) {
    if (HasZeroLength(arc.GetLength()) && !IsInAcceptedRange(u)) {
        RaiseEvaluatorError(L"GetPointFromParameterFromEnd", zeroLengthMessage);
    }
    if (u == 0) {
        return arc.GetEndPoint();
    }
    if (u == 1) {
        return arc.GetStartPoint();
    }
    // The minus sign undoes the signed sweep, so clockwise and anticlockwise arcs are both
    // travelled backwards.
    return TurnAboutCentre(arc.GetEndPoint(), arc.GetCentre(), -(radiansPerDegree * arc.GetSweepAngle() * u));
}

// The zero-length test precedes everything else, so here a zero-length line or arc raises even for
// t = 0 or 1, unlike in the overloads for those types. Which rule applies depends on the static
// type of the argument.
Point GetPointFromParameter(const hb2dGeometry<double>& geometry, double t) {
    if (HasZeroLength(geometry.GetLength())) {
        RaiseEvaluatorError(L"GetPointFromParameter", zeroLengthMessage);
    }
    if (t == 0) {
        return geometry.GetStartPoint();
    }
    if (t == 1) {
        return geometry.GetEndPoint();
    }
    // Accept calls the Visit overload of the concrete kind, which stores the point in the visitor.
    hb2dPointFromParameterVisitor visitor(t);
    geometry.Accept(visitor);
    return visitor.GetResult();
}

Point GetContPointFromParameterTemplate(const hb2dContour<double>& contour, double t) {
    if (HasZeroLength(contour.GetLength())) {
        RaiseEvaluatorError(L"GetContPointFromParameterTemplate", zeroLengthMessage);
    }
    if (t == 0) {
        return contour.GetStartPoint();
    }
    if (t == 1) {
        return contour.GetEndPoint();
    }
    // Each walk covers at most half the length for t in [0, 1]. A t of 1.2 becomes u = -0.2, which
    // the walk from the end rejects under its own operation name.
    return t < 0.5 ? GetContPointFromParameterFromStartTemplate(contour, t)
                   : GetContPointFromParameterFromEndTemplate(contour, 1 - t);
}

Point GetContPointFromParameterFromStartTemplate(const hb2dContour<double>& contour, double u) {
    return WalkContour(contour, u, true, L"GetContPointFromParameterFromStartTemplate");
}

Point GetContPointFromParameterFromEndTemplate(const hb2dContour<double>& contour, double u) {
    return WalkContour(contour, u, false, L"GetContPointFromParameterFromEndTemplate");
}

Point GetPolyPointFromParameterTemplate(const hb2dPolyLine<double>& polyLine, double t) {
    if (HasZeroLength(polyLine.GetLength())) {
        RaiseEvaluatorError(L"GetPolyPointFromParameterTemplate", zeroLengthMessage);
    }
    if (t == 0) {
        return polyLine.GetStartPoint();
    }
    if (t == 1) {
        return polyLine.GetEndPoint();
    }
    return t < 0.5 ? GetPolyPointFromParameterFromStartOrEndTemplate(polyLine, t, true)
                   : GetPolyPointFromParameterFromStartOrEndTemplate(polyLine, 1 - t, false);
}

// Same walk as for contours, but over consecutive point pairs, with one loop serving both
// directions.
Point GetPolyPointFromParameterFromStartOrEndTemplate(const hb2dPolyLine<double>& polyLine, double u, bool fromStart) {
    const wchar_t* operation = L"GetPolyPointFromParameterFromStartOrEndTemplate";
    const double length = polyLine.GetLength();
    if (HasZeroLength(length)) {
        RaiseEvaluatorError(operation, zeroLengthMessage);
    }
    if (!IsInAcceptedRange(u)) {
        RaiseEvaluatorError(operation, paramRangeMessage);
    }
    const double global = fromStart ? u : 1 - u;
    if (global == 0) {
        return polyLine.GetStartPoint();
    }
    if (global == 1) {
        return polyLine.GetEndPoint();
    }
    const hb2dPolyLine<double>::Points& points = polyLine.GetPoints();
    const std::size_t segments = points.size() - 1; // at least one: the length is positive
    const double c = length * u;
    double e = 0;
    for (std::size_t k = 0; k < segments; ++k) {
        // Counting from the end visits the segments in reverse: with three segments, k = 0 gives i
        // = 2, the one between points[2] and points[3].
        const std::size_t i = fromStart ? k : segments - 1 - k;
        // The segment runs in the polyline's direction in both walks, hence the flipped fraction
        // below.
        const hb2dLine<double> segment(points[i], points[i + 1]);
        const double segmentLength = segment.GetLength();
        if (HasZeroLength(segmentLength)) {
            continue;
        }
        const double h = e + segmentLength;
        if (HoldsLengthPosition(c, e, h)) {
            const double fraction = (c - e) / segmentLength;
            // The line overload is called here, so a fraction a hair outside [0, 1], allowed by
            // the length tolerance, extrapolates slightly instead of raising.
            return GetPointFromParameter(segment, fromStart ? fraction : 1 - fraction);
        }
        e = h;
    }
    RaiseEvaluatorError(operation, calculationFailedMessage);
}

// Matches the extern template declaration in the header, which stops other units from
// instantiating the visitor themselves.
template class PointFromParameterVisitor<double, hb2dGeometryConstVisitorParam<double>, hbTPoint2d<double>,
                                         hb2dLine<double>, hb2dArc<double>, hb2dPolyLine<double>, hb2dContour<double>>;

} // namespace cadcam::hbGeometryEvaluator
