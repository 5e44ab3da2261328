#pragma once
// cadcam::hbMinSquaredDistance: the point of a planar geometry nearest to a query point.
//
// Distances are returned squared, in squared length units; callers compare them with squared
// tolerances or take the root themselves. The parameter t reported beside a distance is the
// normalised parameter (0 start, 1 end, along the geometry's direction) of the nearest point
// on the element that holds it: the line or arc itself, the nearest member of a contour or
// the nearest segment of a polyline; the member or segment is reported beside it.
//
// Ties: the first of equally near members or segments wins (a later one must be strictly
// nearer). For a point outside an arc's sweep the nearer end point is taken, and end
// distances within 1e-12 of each other give the end point (t = 1). An arc with
// |sweep| <= 1e-12 is measured as its start point.
//
// Errors are misc::hbException code 0 with the where-text
// "cadcam::hbMinSquaredDistance::CalculateToGeometry: ": an empty contour ("Impossible to
// calculate distance to empty contour", raised by the contour operations below) and a polyline
// without points ("Impossible to calculate distance to epmty polyline", by every operation).
// A closed contour, a free-form curve or any kind without a handler raises "Not implemented";
// a null member of a contour raises "Accessing HB_NULL pointer". Nothing is changed when an
// error is raised. No state is kept between calls; geometries fill their caches lazily, so
// one geometry is measured by one thread at a time.
#include <cstddef>
#include <optional>

#include "geometry/planar/hb2dTraits.h"

namespace cadcam::hbMinSquaredDistance {

// The nearest point Q of segment AB to P and its parameter t (0 at A, 1 at B); returns
// |Q - P|^2. A zero-length segment gives t = 0 and Q = A.
double PointToSegment(const hbTPoint2d<double>& p, const hbTPoint2d<double>& a, const hbTPoint2d<double>& b,
                      double& t, hbTPoint2d<double>& q);
double PointToSegment(const hbTPoint2d<double>& p, const hbTPoint2d<double>& a, const hbTPoint2d<double>& b);

double ToGeometry(const hbTPoint2d<double>& p, const hb2dLine<double>& line);
double ToGeometryWithClosestPoint(const hbTPoint2d<double>& p, const hb2dLine<double>& line, double& t,
                                  hbTPoint2d<double>& q);

// Inside the arc's sweep the distance is (r - |P - centre|)^2, from the radius; outside it
// the distance to the nearer end point.
double ToGeometry(const hbTPoint2d<double>& p, const hb2dArc<double>& arc);
double ToGeometryWithClosestPoint(const hbTPoint2d<double>& p, const hb2dArc<double>& arc, double& t,
                                  hbTPoint2d<double>& q);

// Raises on a contour without members.
double ToGeometry(const hbTPoint2d<double>& p, const hb2dContour<double>& contour);
// The nearest member (its position in the member list) and the parameter within it. Raises on
// a contour without members.
double CalculateToGeometry(const hbTPoint2d<double>& p, const hb2dContour<double>& contour,
                           hb2dContour<double>::ConstIterator& member, double& t);

// The nearest segment (the index of its first point), the parameter within it and the nearest
// point. A polyline of one point is measured as that point (segment 0, t = 0).
double CalculateToGeometry(const hbTPoint2d<double>& p, const hb2dPolyLine<double>& polyLine, std::size_t& segment,
                           double& t, hbTPoint2d<double>& q);

// Any kind through the distance visitor. The nearest point Q is the geometry's point at t for
// a line or an arc, the start point of a geometry of length exactly 0, and for a contour or
// polyline the nearest point of its nearest member or segment (t is the parameter within
// that member or segment). Through this path an empty contour raises hbcadcamException 2229
// (it has no start point).
double ToGeometry(const hbTPoint2d<double>& p, const hb2dGeometry<double>& geometry);
double ToGeometryWithClosestPoint(const hbTPoint2d<double>& p, const hb2dGeometry<double>& geometry, double& t,
                                  hbTPoint2d<double>& q);

// The double-dispatch visitor behind the operations on any kind. Squared distance and
// parameter are -1 until a visit has run. A contour visit measures its members (an empty
// contour gives 1e308 and parameter 0); a polyline visit raises on a polyline without points.
template <class Traits>
class TSquaredDistanceCalculateVisitor : public Traits::ConstVisitorParam {
public:
    using Point = typename Traits::Point;
    using Coordinate = typename Traits::Coordinate;

    explicit TSquaredDistanceCalculateVisitor(const Point& query)
        : Traits::ConstVisitorParam(&Traits::ConstVisitorParam::RaiseNotImplemented), point(query) {}

    using Traits::ConstVisitorParam::Visit;
    void Visit(const typename Traits::PolyLine& polyLine) override;
    void Visit(const typename Traits::Contour& contour) override;
    void Visit(const typename Traits::Arc& arc) override;
    void Visit(const typename Traits::Line& line) override;
    void Visit(const typename Traits::PointGeometry& pointGeometry) override;

    Coordinate GetSquaredDistance() const { return squaredDistance; }
    Coordinate GetParameter() const { return parameter; }
    // The nearest point found by a contour or polyline visit; empty after other visits.
    const std::optional<Point>& GetPartNearestPoint() const { return partNearestPoint; }

private:
    Point point;
    Coordinate squaredDistance = -1.0;
    Coordinate parameter = -1.0;
    std::optional<Point> partNearestPoint;
};

extern template class TSquaredDistanceCalculateVisitor<hb2dTraits<double>>;

} // namespace cadcam::hbMinSquaredDistance
