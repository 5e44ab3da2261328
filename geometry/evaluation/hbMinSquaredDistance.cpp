/*
 * Finds the squared distance from a point to a geometry by reducing it to segments, arcs and
 * single points. Overloads for a known kind go straight to their routine, while the general one
 * lets the geometry dispatch to a visitor whose stored distance and parameter are read afterwards.
 * Contours run a visitor for each member, so a member that is itself a polyline or contour takes
 * the same path. Such parts also hand their nearest point upward, since their parameter has
 * meaning only inside the part.
 */
#include "geometry/evaluation/hbMinSquaredDistance.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/hbException.h"
#include "foundation/hbMeasures.h"
#include "geometry/evaluation/hbPointFromParameter.h"
#include "geometry/hbAngles2d.h"

namespace cadcam::hbMinSquaredDistance {

namespace {

using Point = hbTPoint2d<double>;
using Visitor = TSquaredDistanceCalculateVisitor<hb2dTraits<double>>;

// The start value of every search for the nearest element.
constexpr double farAway = 1e308;
// Bounds sweeps and angles in degrees and, in the choice between arc end points, a difference of
// squared distances.
constexpr double sweepTolerance = 1e-12;

[[noreturn]] void RaiseDistanceError(const wchar_t* message) {
    throw misc::hbException(0, std::wstring(L"cadcam::hbMinSquaredDistance::CalculateToGeometry: ") + message);
}

// The nearest point of a measured geometry: partNearest (found by a contour or polyline
// visit) when there is one, else the start point of a geometry of length 0, else the point at
// t.
Point NearestPointOf(const hb2dGeometry<double>& geometry, const std::optional<Point>& partNearest, double t) {
    // Here t belongs to one member or segment, so evaluating the whole geometry at t would give
    // another point.
    if (partNearest) {
        return *partNearest;
    }
    if (IsZeroLength(geometry, 0.0)) {
        return geometry.GetStartPoint();
    }
    return hbGeometryEvaluator::GetPointFromParameter(geometry, t);
}

// The members in list order, each with a fresh visitor; a strictly smaller distance replaces
// the best. An empty contour gives farAway, member = end and t unchanged. When q is given it
// receives the nearest point of the nearest member (untouched for an empty contour). The out
// values are written only when no member raised.
double MeasureMembers(const Point& p, const hb2dContour<double>& contour, hb2dContour<double>::ConstIterator& member,
                      double& t, Point* q) {
    double best = farAway;
    auto bestMember = contour.end();
    double bestT = t;
    std::optional<Point> bestPartNearest;
    for (auto it = contour.begin(); it != contour.end(); ++it) {
        const hb2dGeometry<double>& geometry = **it;
        // A line or arc visit does not clear the part's nearest point, so a reused visitor would
        // carry a polyline member's point over to the next member.
        Visitor visitor(p);
        geometry.Accept(visitor);
        if (visitor.GetSquaredDistance() < best) {
            best = visitor.GetSquaredDistance();
            bestMember = it;
            bestT = visitor.GetParameter();
            bestPartNearest = visitor.GetPartNearestPoint();
        }
    }
    // Evaluated before member and t are assigned, so an error raised here leaves both as they
    // were.
    if (q != nullptr && bestMember != contour.end()) {
        *q = NearestPointOf(**bestMember, bestPartNearest, bestT);
    }
    member = bestMember;
    t = bestT;
    return best;
}

} // namespace

double PointToSegment(const Point& p, const Point& a, const Point& b, double& t, Point& q) {
    const Point u = b - a;
    const Point w = p - a;
    // This is t times the squared length of AB. For A = (0,0), B = (4,0), P = (1,3) it is 4
    // against 16, so t = 0.25, q = (1,0) and the result is 9.
    const double dot = Dot(w, u);
    // Catches points behind A and also a segment of zero length, where u and the product are 0;
    // the division below therefore never sees a zero divisor.
    if (dot <= 0) {
        t = 0;
        q = a;
    } else {
        const double squaredLength = Dot(u, u);
        if (dot >= squaredLength) {
            t = 1;
            q = b;
        } else {
            t = dot / squaredLength;
            q = a + t * u;
        }
    }
    return SquaredDistance(p, q);
}

double PointToSegment(const Point& p, const Point& a, const Point& b) {
    double t = 0;
    Point q;
    return PointToSegment(p, a, b, t, q);
}

double ToGeometry(const Point& p, const hb2dLine<double>& line) {
    return PointToSegment(p, line.GetStartPoint(), line.GetEndPoint());
}

double ToGeometryWithClosestPoint(const Point& p, const hb2dLine<double>& line, double& t, Point& q) {
    return PointToSegment(p, line.GetStartPoint(), line.GetEndPoint(), t, q);
}

double ToGeometry(const Point& p, const hb2dArc<double>& arc) {
    double t = 0;
    Point q;
    return ToGeometryWithClosestPoint(p, arc, t, q);
}

double ToGeometryWithClosestPoint(const Point& p, const hb2dArc<double>& arc, double& t, Point& q) {
    const Point& start = arc.GetStartPoint();
    const Point& end = arc.GetEndPoint();
    const double sweep = arc.GetSweepAngle();
    // Answers a vanishing sweep early, because t is found further down by dividing by the sweep.
    if (std::abs(sweep) <= sweepTolerance) {
        t = 0;
        q = start;
        return SquaredDistance(start, p);
    }
    const double sign = sweep > 0 ? 1.0 : -1.0;
    const Point w = p - arc.GetCentre();
    const double a = GetDirectionAngle2d(w);
    const double s = arc.GetStartAngle();
    // The angle from the start to the point's direction, travelled in the sweep's sense.
    double relative = a - s;
    if (std::abs(sign - 1) <= sweepTolerance) {
        measures::NormalizeAngleDegrees(relative);
    } else {
        // A clockwise sweep is normalised as a positive turn and then negated, so that relative
        // has the sweep's sign. With start angle 90, sweep -90 and direction 45, opposite is 45,
        // relative is -45 and t = 0.5.
        double opposite = -(a - s);
        relative = -measures::NormalizeAngleDegrees(opposite);
    }
    // Multiplying by sign compares magnitudes for both senses. The tolerance admits points a hair
    // past the end, and the clamp then brings t back to 1.
    if (std::abs(sweep) >= relative * sign - sweepTolerance) {
        t = std::clamp(relative / sweep, 0.0, 1.0);
        q = hbGeometryEvaluator::GetPointFromParameter(arc, t);
        // Taken from the radius and not from q, so rounding in the evaluated point stays out of
        // the distance. With radius 5 and a point 3 from the centre, the result is 4.
        const double gap = arc.GetRadius() - Length(w);
        return gap * gap;
    }
    const double d0 = SquaredDistance(start, p);
    const double d1 = SquaredDistance(end, p);
    if (d0 < d1 - sweepTolerance) {
        t = 0;
        q = start;
        return d0;
    }
    t = 1;
    q = end;
    return d1;
}

double ToGeometry(const Point& p, const hb2dContour<double>& contour) {
    hb2dContour<double>::ConstIterator member;
    double t = 0;
    return CalculateToGeometry(p, contour, member, t);
}

double CalculateToGeometry(const Point& p, const hb2dContour<double>& contour,
                           hb2dContour<double>::ConstIterator& member, double& t) {
    // Must precede MeasureMembers, which answers an empty contour with the huge start value
    // instead of raising.
    if (contour.IsEmpty()) {
        RaiseDistanceError(L"Impossible to calculate distance to empty contour");
    }
    return MeasureMembers(p, contour, member, t, nullptr);
}

double CalculateToGeometry(const Point& p, const hb2dPolyLine<double>& polyLine, std::size_t& segment, double& t,
                           Point& q) {
    const hb2dPolyLine<double>::Points& points = polyLine.GetPoints();
    if (points.empty()) {
        RaiseDistanceError(L"Impossible to calculate distance to epmty polyline");
    }
    // These values are the full answer for a polyline of one point; with more points the search
    // below replaces them.
    segment = 0;
    t = 0;
    q = points.front();
    if (points.size() == 1) {
        return SquaredDistance(q, p);
    }
    double best = farAway;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        double segmentT = 0;
        Point segmentQ;
        const double distance = PointToSegment(p, points[i], points[i + 1], segmentT, segmentQ);
        // If the nearest point is the corner shared by segments 0 and 1, both give the same
        // distance and the answer stays segment 0 with t = 1.
        if (distance < best) {
            best = distance;
            segment = i;
            t = segmentT;
            q = segmentQ;
        }
    }
    return best;
}

double ToGeometry(const Point& p, const hb2dGeometry<double>& geometry) {
    double t = 0;
    Point q;
    return ToGeometryWithClosestPoint(p, geometry, t, q);
}

double ToGeometryWithClosestPoint(const Point& p, const hb2dGeometry<double>& geometry, double& t, Point& q) {
    Visitor visitor(p);
    geometry.Accept(visitor);
    // Held in a local because finding it can raise; t and q are written only after it has
    // succeeded.
    const Point nearest = NearestPointOf(geometry, visitor.GetPartNearestPoint(), visitor.GetParameter());
    t = visitor.GetParameter();
    q = nearest;
    return visitor.GetSquaredDistance();
}

// The segment index is dropped here, so the nearest point has to be stored: the parameter alone
// could not recover it.
template <class Traits>
void TSquaredDistanceCalculateVisitor<Traits>::Visit(const typename Traits::PolyLine& polyLine) {
    std::size_t segment = 0;
    Point q;
    squaredDistance = CalculateToGeometry(point, polyLine, segment, parameter, q);
    partNearestPoint = q;
}

template <class Traits>
void TSquaredDistanceCalculateVisitor<Traits>::Visit(const typename Traits::Contour& contour) {
    // MeasureMembers leaves the parameter alone for an empty contour, so without this reset the
    // initial -1 would remain.
    parameter = 0;
    typename Traits::Contour::ConstIterator member;
    Point q;
    squaredDistance = MeasureMembers(point, contour, member, parameter, &q);
    if (member != contour.end()) {
        partNearestPoint = q;
    }
}

// The nearest point is discarded and partNearestPoint stays empty; NearestPointOf derives the
// point again from the parameter. The line visit works the same way.
template <class Traits>
void TSquaredDistanceCalculateVisitor<Traits>::Visit(const typename Traits::Arc& arc) {
    Point q;
    squaredDistance = ToGeometryWithClosestPoint(point, arc, parameter, q);
}

template <class Traits>
void TSquaredDistanceCalculateVisitor<Traits>::Visit(const typename Traits::Line& line) {
    Point q;
    squaredDistance = PointToSegment(point, line.GetStartPoint(), line.GetEndPoint(), parameter, q);
}

template <class Traits>
void TSquaredDistanceCalculateVisitor<Traits>::Visit(const typename Traits::PointGeometry& pointGeometry) {
    parameter = 0;
    squaredDistance = SquaredDistance(point, pointGeometry.GetPoint());
}

// The visit bodies are defined in this file and the header declares this instantiation extern, so
// another traits type would need its own instantiation here.
template class TSquaredDistanceCalculateVisitor<hb2dTraits<double>>;

} // namespace cadcam::hbMinSquaredDistance
