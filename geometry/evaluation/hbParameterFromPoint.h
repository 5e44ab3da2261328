#pragma once
// cadcam::hbGeometryEvaluator, second half: the parameter of a point that lies on a planar
// geometry, the length along a contour or polyline from either end to such a point, and the
// parameter of a point's projection onto a line or arc.
//
// Parameters are those of hbPointFromParameter.h: 0 at the start point, 1 at the end point,
// growing with the length travelled. A point equal in both coordinates to the start point
// (tested first) has parameter 0, one equal to the end point parameter 1 (exact comparison):
// the shared end point of a closed geometry therefore has parameter 0.
//
// Tolerances:
//  - A point lies on a geometry or member (IsPointOnGeometry) when its squared minimum
//    distance (hbMinSquaredDistance) is at most (max(1, |x|, |y|) tolerance)^2, x and y its
//    coordinates; the operations here use tolerance 1e-12.
//  - A point coincides with a member's end when their squared distance is at most 1e-24.
//  - A geometry has zero length when its length is not above 0; members and segments of zero
//    length contribute no length and parameter 0 to the walks.
//
// Errors are misc::hbException code 0, "cadcam::hbGeometryEvaluator::<operation>: <message>":
// "Point is not on the given geometry." and "Impossible to evaluate zero-length geometry.".
// The generic operation handles lines, arcs, polylines and contours; a point or a closed
// contour raises "Not implemented". Cost: O(1) for lines and arcs, linear in the members or
// segments for contours and polylines; nothing is allocated. No operation changes its
// arguments.
#include "geometry/planar/hb2dGeometryVisitorParam.h"

namespace cadcam::hbGeometryEvaluator {

// The point's parameter on a geometry it lies on (within the tolerance above), in [0, 1] up
// to that tolerance.
double GetParameterFromPoint(const hb2dLine<double>& line, const hbTPoint2d<double>& point);
double GetParameterFromPoint(const hb2dArc<double>& arc, const hbTPoint2d<double>& point);
double GetParameterFromPoint(const hb2dContour<double>& contour, const hbTPoint2d<double>& point);
double GetParameterFromPoint(const hb2dGeometry<double>& geometry, const hbTPoint2d<double>& point);

// The parameter of the point's projection, not clamped: on the line through a line's ends;
// for an arc the angle from the start to the point's direction, travelled in the sweep's
// sense, over the sweep, in [0, 360 / |sweep|) (above 1 outside the sweep).
double GetProjectionPointParameter(const hb2dLine<double>& line, const hbTPoint2d<double>& point);
double GetProjectionPointParameter(const hb2dArc<double>& arc, const hbTPoint2d<double>& point);

// The steps of the operations above.

// Parameter of a point on a line or arc: on the geometry, then exact ends, then the
// projection parameter.
double GetParameterFromPointTemplate(const hb2dLine<double>& line, const hbTPoint2d<double>& point);
double GetParameterFromPointTemplate(const hb2dArc<double>& arc, const hbTPoint2d<double>& point);
// Parameter of a point on a contour or polyline of total length `length`, from the length
// to the point measured from the nearer end.
double GetParameterFromPointContourTemplate(const hb2dContour<double>& contour, const hbTPoint2d<double>& point,
                                            double length);
double GetParameterFromPointContourTemplate(const hb2dPolyLine<double>& polyLine, const hbTPoint2d<double>& point,
                                            double length);
// Length along a contour from its start, or from its end, to a point on it. The first member
// (in walking order) that holds the point decides.
double GetContourLengthFromStartToPointTemplate(const hb2dContour<double>& contour, const hbTPoint2d<double>& point);
double GetContourLengthFromEndToPointTemplate(const hb2dContour<double>& contour, const hbTPoint2d<double>& point);
// Length along a polyline from the chosen end to a point on it.
double GetPolyLengthFromStartOrEndToPointTemplate(const hb2dPolyLine<double>& polyLine,
                                                  const hbTPoint2d<double>& point, bool fromStart);

// Squared minimum distance at most (max(1, |x|, |y|) tolerance)^2.
bool IsPointOnGeometry(const hb2dGeometry<double>& geometry, const hbTPoint2d<double>& point, double tolerance);
// True with parameter 0 when the point equals the start point exactly, else true with 1 when
// it equals the end point; false (parameter untouched) otherwise.
bool IsStartOrEndPoint(const hb2dGeometry<double>& geometry, const hbTPoint2d<double>& point, double& parameter);

// The visitor behind the generic operation: polylines, contours, arcs and lines; every other
// kind goes to Default, which raises "Not implemented".
template <class T, class VisitorBase, class Point, class Line, class Arc, class PolyLine, class Contour>
class ParamFromPointVisitor : public VisitorBase {
public:
    explicit ParamFromPointVisitor(const Point& query) : VisitorBase(&VisitorBase::RaiseNotImplemented), point(query) {}

    using VisitorBase::Visit;
    void Visit(const PolyLine& polyLine) override {
        result = GetParameterFromPointContourTemplate(polyLine, point, polyLine.GetLength());
    }
    void Visit(const Contour& contour) override {
        result = GetParameterFromPointContourTemplate(contour, point, contour.GetLength());
    }
    void Visit(const Arc& arc) override { result = GetParameterFromPointTemplate(arc, point); }
    void Visit(const Line& line) override { result = GetParameterFromPointTemplate(line, point); }

    T GetResult() const { return result; }

private:
    Point point;
    T result = 0;
};

using hb2dParamFromPointVisitor =
    ParamFromPointVisitor<double, hb2dGeometryConstVisitorParam<double>, hbTPoint2d<double>, hb2dLine<double>,
                          hb2dArc<double>, hb2dPolyLine<double>, hb2dContour<double>>;

extern template class ParamFromPointVisitor<double, hb2dGeometryConstVisitorParam<double>, hbTPoint2d<double>,
                                            hb2dLine<double>, hb2dArc<double>, hb2dPolyLine<double>,
                                            hb2dContour<double>>;

} // namespace cadcam::hbGeometryEvaluator
