#pragma once
// cadcam::hbGeometryEvaluator, first half: the point at a parameter of a planar geometry.
//
// The parameter t is normalised: 0 is the start point and 1 the end point as the geometry
// reports them (GetStartPoint, GetEndPoint, along its direction), and t grows with the length
// travelled, across the members of a contour and the segments of a polyline. t == 0 and
// t == 1 return the stored end points exactly, without arithmetic; other points are computed
// from the nearer end (t < 0.5 from the start, else from the end).
//
// Ranges and tolerances:
//  - A line or arc of non-zero length accepts any t and extrapolates (the line continues
//    straight, the arc keeps turning about its centre).
//  - The walks along contours and polylines accept t in [-1e-12, 1 + 1e-12]; else
//    "Param should be within [0, 1] range".
//  - A length position c lies in a member spanning [e, h] of the walk when
//    e <= c + 1e-12 and c <= h + 1e-12 (absolute, in length units); members and segments of
//    length 0 hold no position and are passed over.
//  - A geometry has zero length when its length is not above 0. Evaluating such a geometry
//    raises "Impossible to evaluate zero-length geometry."; a line or arc of zero length is
//    still evaluated (to its single point) while t lies in the accepted range.
//
// Errors are misc::hbException code 0, "cadcam::hbGeometryEvaluator::<operation>: <message>",
// <operation> being the name of the function below that detected the fault. The generic
// operation handles lines, arcs, polylines and contours; a point or a closed contour raises
// "Not implemented". Cost: O(1) for lines and arcs, linear in the members or segments for
// contours and polylines; nothing is allocated. No operation changes its arguments.
#include "geometry/planar/hb2dGeometryVisitorParam.h"

namespace cadcam::hbGeometryEvaluator {

// The accepted parameter range of the walks.
inline constexpr double parameterLowerBound = -1e-12;
inline constexpr double parameterUpperBound = 1.000000000001;

// (1 - t) S + t E.
hbTPoint2d<double> GetPointFromParameter(const hb2dLine<double>& line, double t);
// The start point turned about the centre by t times the signed sweep.
hbTPoint2d<double> GetPointFromParameter(const hb2dArc<double>& arc, double t);
// Any kind: lines and arcs as above, contours and polylines by the length travelled.
hbTPoint2d<double> GetPointFromParameter(const hb2dGeometry<double>& geometry, double t);

// The arc point at parameter u measured from the start (turning the start point by u times
// the sweep), or from the end (turning the end point back by u times the sweep).
hbTPoint2d<double> GetPointFromParameterFromStart(const hb2dArc<double>& arc, double u);
hbTPoint2d<double> GetPointFromParameterFromEnd(const hb2dArc<double>& arc, double u);

// Contour point at t, computed from the nearer end.
hbTPoint2d<double> GetContPointFromParameterTemplate(const hb2dContour<double>& contour, double t);
// Contour point at parameter u measured from the start (global parameter u) or from the end
// (global parameter 1 - u). A length position that no member holds (possible only for u a
// hair outside [0, 1]) raises "Calculation failed".
hbTPoint2d<double> GetContPointFromParameterFromStartTemplate(const hb2dContour<double>& contour, double u);
hbTPoint2d<double> GetContPointFromParameterFromEndTemplate(const hb2dContour<double>& contour, double u);

// Polyline point at t, computed from the nearer end.
hbTPoint2d<double> GetPolyPointFromParameterTemplate(const hb2dPolyLine<double>& polyLine, double t);
// Polyline point at parameter u measured from the start (fromStart) or from the end.
hbTPoint2d<double> GetPolyPointFromParameterFromStartOrEndTemplate(const hb2dPolyLine<double>& polyLine, double u,
                                                                   bool fromStart);

// The visitor behind the generic operation: polylines, contours, arcs and lines; every other
// kind goes to Default, which raises "Not implemented". The result is (0, 0) until a visit.
template <class T, class VisitorBase, class Point, class Line, class Arc, class PolyLine, class Contour>
class PointFromParameterVisitor : public VisitorBase {
public:
    explicit PointFromParameterVisitor(T t) : VisitorBase(&VisitorBase::RaiseNotImplemented), parameter(t) {}

    using VisitorBase::Visit;
    void Visit(const PolyLine& polyLine) override { result = GetPolyPointFromParameterTemplate(polyLine, parameter); }
    void Visit(const Contour& contour) override { result = GetContPointFromParameterTemplate(contour, parameter); }
    void Visit(const Arc& arc) override { result = GetPointFromParameter(arc, parameter); }
    void Visit(const Line& line) override { result = GetPointFromParameter(line, parameter); }

    const Point& GetResult() const { return result; }

private:
    T parameter;
    Point result{0, 0};
};

using hb2dPointFromParameterVisitor =
    PointFromParameterVisitor<double, hb2dGeometryConstVisitorParam<double>, hbTPoint2d<double>, hb2dLine<double>,
                              hb2dArc<double>, hb2dPolyLine<double>, hb2dContour<double>>;

extern template class PointFromParameterVisitor<double, hb2dGeometryConstVisitorParam<double>, hbTPoint2d<double>,
                                                hb2dLine<double>, hb2dArc<double>, hb2dPolyLine<double>,
                                                hb2dContour<double>>;

} // namespace cadcam::hbGeometryEvaluator
