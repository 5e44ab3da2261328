/*
 * Builds copies of planar geometry moved by a vector. TranslateGeometry lets a visitor find the
 * kind of a geometry, calls the matching function and returns the new object. TranslateContour
 * calls TranslateGeometry for its members, so the two recurse through nested contours. Kinds the
 * visitor does not override end in ThrowNotImplemented.
 */
#include "geometry/transform/hbTranslator.h"

#include "foundation/hbThrow.h"

namespace cadcam::hb2dTranslator {

namespace {

using GeometryPointer = misc::hbAutoPointer<hb2dGeometry<double>>;

// The parameter is unused but needed: the visitor's base class takes a handler with this
// signature.
void ThrowNotImplemented(const hb2dGeometry<double>&) {
    misc::ThrowNotImplemented();
}

} // namespace

hb2dLine<double> TranslateLine(const hb2dLine<double>& line, const hbTPoint2d<double>& vector) {
    return hb2dLine<double>(line.GetStartPoint() + vector, line.GetEndPoint() + vector);
}

hb2dArc<double> TranslateArc(const hb2dArc<double>& arc, const hbTPoint2d<double>& vector) {
    // A move changes neither radius nor angles, so these are passed on as they are and must agree
    // with the moved end points.
    return hb2dArc<double>(arc.GetCentre() + vector, arc.GetRadius(), arc.GetStartAngle(), arc.GetSweepAngle(),
                           arc.GetStartPoint() + vector, arc.GetEndPoint() + vector);
}

hb2dPolyLine<double> TranslatePolyLine(const hb2dPolyLine<double>& polyLine, const hbTPoint2d<double>& vector) {
    hb2dPolyLine<double> result;
    hb2dPolyLine<double>::Points& points = result.GetPoints();
    for (const hbTPoint2d<double>& point : polyLine.GetPoints()) {
        const hbTPoint2d<double> moved = point + vector;
        // The test for an empty list must come first, since back() needs an element. The distance
        // is taken from the last point kept, so tiny steps add up: with a zero vector, x values 0,
        // 0.6e-12 and 1.2e-12 lose the second but keep the third.
        if (points.empty() || !ArePointsCoincident(moved, points.back())) {
            points.push_back(moved);
        }
    }
    return result;
}

hb2dContour<double> TranslateContour(const hb2dContour<double>& contour, const hbTPoint2d<double>& vector) {
    hb2dContour<double> result;
    for (const auto& member : contour) {
        // An error in one member ends the whole call, and the copies made so far are dropped with
        // the local result.
        result.AddGeometry(TranslateGeometry(*member, vector));
    }
    return result;
}

GeometryPointer TranslateGeometry(const hb2dGeometry<double>& geometry, const hbTPoint2d<double>& vector) {
    // A new visitor for each call keeps the results of nested calls apart.
    hbTranslateGeometryVisitor visitor(vector);
    geometry.Accept(visitor);
    return visitor.GetResult();
}

// The handler given to the base class deals with the kinds that have no Visit here.
hbTranslateGeometryVisitor::hbTranslateGeometryVisitor(const hbTPoint2d<double>& v)
    : hb2dGeometryConstVisitorParam<double>(&ThrowNotImplemented), vector(v) {}

void hbTranslateGeometryVisitor::Visit(const hb2dPolyLine<double>& polyLine) {
    result = GeometryPointer(new hb2dPolyLine<double>(TranslatePolyLine(polyLine, vector)));
}

void hbTranslateGeometryVisitor::Visit(const hb2dContour<double>& contour) {
    // Keeps a nested contour as one object instead of merging its members into the outer one.
    result = GeometryPointer(new hb2dContour<double>(TranslateContour(contour, vector)));
}

void hbTranslateGeometryVisitor::Visit(const hb2dArc<double>& arc) {
    result = GeometryPointer(new hb2dArc<double>(TranslateArc(arc, vector)));
}

void hbTranslateGeometryVisitor::Visit(const hb2dLine<double>& line) {
    result = GeometryPointer(new hb2dLine<double>(TranslateLine(line, vector)));
}

} // namespace cadcam::hb2dTranslator
