/*
 * Builds transformed copies of lines, arcs, polylines and contours from a 3x3 matrix.
 * TransformContour sends each member through a visitor, whose Visit methods call the function for
 * that kind and append the copy to the output. Nested contours lead back into TransformContour,
 * and polylines pass through it as contours of their segments. Kinds without a transformation
 * raise an error from their Visit.
 */
#include "geometry/transform/hbContourTransformation.h"

#include "foundation/hbThrow.h"
#include "geometry/hbAngles2d.h"
#include "geometry/planar/hb2dGeometryPolygonizer.h"
#include "geometry/planar/hbPolyLineToContour.h"

namespace cadcam {

namespace {

// Arc angles are in degrees, while Atan2 gives radians.
constexpr double degreesPerRadian = 57.29577951308232;

} // namespace

hbTPoint2d<double> TransformPoint2d(const hbTPoint2d<double>& point, const hbMatrix3x3<double>& matrix) {
    return {matrix[0][0] * point.x + matrix[0][1] * point.y + matrix[0][2],
            matrix[1][0] * point.x + matrix[1][1] * point.y + matrix[1][2]};
}

hb2dLine<double> TransformLine(const hb2dLine<double>& line, const hbMatrix3x3<double>& matrix) {
    return hb2dLine<double>(TransformPoint2d(line.GetStartPoint(), matrix), TransformPoint2d(line.GetEndPoint(), matrix));
}

hb2dArc<double> TransformArc(const hb2dArc<double>& arc, const hbMatrix3x3<double>& matrix) {
    const hbTPoint2d<double> centre = TransformPoint2d(arc.GetCentre(), matrix);
    const hbTPoint2d<double> start = TransformPoint2d(arc.GetStartPoint(), matrix);
    const hbTPoint2d<double> end = TransformPoint2d(arc.GetEndPoint(), matrix);
    // Measured after the transformation, so a uniform scaling by 2 turns radius 1 into 2 without
    // the factor being worked out.
    const double radius = Distance(centre, start);
    double startAngle = Atan2(start.y - centre.y, start.x - centre.x) * degreesPerRadian;
    // Brings a negative angle into the range up to 360: a start straight below the centre gives
    // -90 and becomes 270.
    if (startAngle < 0) {
        startAngle += 360;
    }
    double sweep = arc.GetSweepAngle();
    // True when the determinant is negative, that is, for a mirroring. With m00 = -1, m11 = 1 and
    // zeros beside them, 0 > -1 holds and a sweep of 90 becomes -90. Without this the sweep would
    // contradict the transformed end point.
    if (matrix[1][0] * matrix[0][1] > matrix[0][0] * matrix[1][1]) {
        sweep = -sweep;
    }
    return hb2dArc<double>(centre, radius, startAngle, sweep, start, end);
}

hb2dPolyLine<double> TransformPolyLine(const hb2dPolyLine<double>& polyLine, const hbMatrix3x3<double>& matrix) {
    hb2dPolyLine<double> result;
    // Going through a contour reuses the member handling, and Polygonize then joins the
    // transformed segments into one point list.
    const hb2dContour<double> transformed = TransformContour(PolyLineToContour(polyLine), matrix);
    Polygonize(transformed, result, hbTransformPolyLineChordTolerance);
    return result;
}

hb2dContour<double> TransformContour(const hb2dContour<double>& contour, const hbMatrix3x3<double>& matrix) {
    hb2dContour<double> result;
    hb2dContourTransformationVisitor<double> visitor(result, matrix);
    for (const auto& member : contour) {
        // Dereferencing an empty member pointer raises here, before anything is visited.
        const hb2dGeometry<double>& geometry = *member;
        geometry.Accept(visitor);
    }
    return result;
}

void hb2dContourTransformationVisitor<double>::Visit(const hb2dFreeFormCurve<double>&) {
    misc::ThrowNotImplemented();
}

void hb2dContourTransformationVisitor<double>::Visit(const hb2dPolyLine<double>& polyLine) {
    output->AddGeometry(hb2dContour<double>::GeometryPointer(new hb2dPolyLine<double>(TransformPolyLine(polyLine, matrix))));
}

// Reached for a closed contour as a member. One passed directly to TransformContour is not visited
// itself; its members are looped over.
void hb2dContourTransformationVisitor<double>::Visit(const hb2dClosedContour<double>&) {
    misc::ThrowNotImplemented();
}

void hb2dContourTransformationVisitor<double>::Visit(const hb2dContour<double>& contour) {
    // The inner call has its own result and visitor, so the nested members do not end up in the
    // outer contour.
    output->AddGeometry(hb2dContour<double>::GeometryPointer(new hb2dContour<double>(TransformContour(contour, matrix))));
}

void hb2dContourTransformationVisitor<double>::Visit(const hb2dArc<double>& arc) {
    output->AddGeometry(hb2dContour<double>::GeometryPointer(new hb2dArc<double>(TransformArc(arc, matrix))));
}

void hb2dContourTransformationVisitor<double>::Visit(const hb2dLine<double>& line) {
    output->AddGeometry(hb2dContour<double>::GeometryPointer(new hb2dLine<double>(TransformLine(line, matrix))));
}

void hb2dContourTransformationVisitor<double>::Visit(const hb2dPoint<double>&) {
    misc::ThrowNotImplemented();
}

} // namespace cadcam
