/*
 * Builds closed outlines for round, diamond and drill-shaped lathe inserts from a few dimensions.
 * Each creator checks its input first, since the geometry divides by sines, cosines or tangents of
 * the given angles, then adds lines and arcs end to end and closes the contour. The diamond is
 * built with one corner at the origin and moved into its mounted position as the last step.
 */
#include "tools/conversion/hbLatheInsertContours.h"

#include <cmath>

#include "foundation/hbcadcamException.h"
#include "geometry/hbMatrix3x3.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/transform/hbContourTransformation.h"

namespace cadcam {
namespace {

using Point = hbTPoint2d<double>;
using GeometryPointer = hb2dContour<double>::GeometryPointer;

// Converts degrees to the radians that the standard trigonometric functions expect; the arcs and
// rotations here take degrees.
constexpr double degree = 3.141592653589793 / 180;

// Excludes 0 and 180 degrees, where the half-angle formulas divide by zero or degenerate. A NaN
// fails both comparisons and is refused too.
bool IsOpenAngle(double angle) { return angle > 1e-12 && angle < 179.999999999999; }

void AddLine(hb2dContour<double>& contour, const Point& from, const Point& to) {
    contour.AddGeometry(GeometryPointer(new hb2dLine<double>(from, to)));
}

// Adds the arc and returns it.
const hb2dArc<double>& AddArc(hb2dContour<double>& contour, const Point& centre, double radius, double start,
                              double sweep) {
    auto* arc = new hb2dArc<double>(centre, radius, start, sweep);
    // The contour takes the arc over here, so the returned reference may be used only while the
    // contour keeps it.
    contour.AddGeometry(GeometryPointer(arc));
    return *arc;
}

} // namespace

double CheckDiamondInsertParameters(double noseRadius, double inscribedCircleDiameter,
                                    const measures::hbAngleDegree<double>& noseAngle) {
    // Written as a negated comparison so that NaN is rejected as well. Zero is allowed and means
    // sharp corners.
    if (!(noseRadius >= -1e-12))
        throw hbcadcamException(2219);
    if (!(inscribedCircleDiameter > 1e-12))
        throw hbcadcamException(2220);
    if (!IsOpenAngle(noseAngle.GetValue()))
        throw hbcadcamException(2221);
    return noseAngle.GetValue();
}

double CheckDrillInsertParameters(double radius, double length, const measures::hbAngleDegree<double>& tipAngle) {
    if (!(radius > 1e-12))
        throw hbcadcamException(2222);
    if (!(length > 1e-12))
        throw hbcadcamException(2223);
    if (!IsOpenAngle(tipAngle.GetValue()))
        throw hbcadcamException(2224);
    const double tangent = std::tan(tipAngle.GetValue() / 2 * degree);
    // radius / tangent is the height of the tip. With radius 5 and a 90 degree tip the tangent is
    // 1 and the height 5, so the length must exceed 5 or no straight side would remain.
    if (length <= radius / tangent + 1e-12)
        throw hbcadcamException(2225);
    return tangent;
}

hb2dClosedContour<double> CreateCylinderLatheInsertContour(double diameter) {
    if (!(diameter > 1e-12))
        throw hbcadcamException(2217);
    hb2dClosedContour<double> contour;
    // The circle touches both axes: diameter 10 gives centre (5, 5) and radius 5.
    AddArc(contour, {diameter / 2, diameter / 2}, diameter / 2, 0, 360);
    contour.Close();
    return contour;
}

hb2dClosedContour<double> CreateDiamondLatheInsertContour(double noseRadius, double inscribedCircleDiameter,
                                                          const measures::hbAngleDegree<double>& noseAngle,
                                                          const measures::hbAngleDegree<double>& mountAngle, double dx,
                                                          double dy) {
    const double u = CheckDiamondInsertParameters(noseRadius, inscribedCircleDiameter, noseAngle);
    const double r = inscribedCircleDiameter / 2;
    // w and b are half the rhombus's width and height, chosen so that a circle of radius r touches
    // all four sides. For a diameter of 10 and a nose angle of 60 degrees, w is about 5.77 and b
    // is 10, which puts p2 at (0, 20).
    const double w = r / std::cos(u / 2 * degree);
    const double b = r / std::sin(u / 2 * degree);
    const Point p0{0, 0}, p1{w, b}, p2{0, 2 * b}, p3{-w, b};

    hb2dClosedContour<double> contour;
    // The corner points become arc centres, so the rounded outline runs noseRadius outside the
    // rhombus p0 to p3.
    if (noseRadius > 1e-12) {
        const double v = noseRadius;
        // The sweeps 180 - u and u alternate and add up to 360 degrees. For u = 90 the arcs start
        // at 225, 315, 45 and 135 degrees, each where the previous one ended, so the connecting
        // lines are tangent to them.
        const auto& a0 = AddArc(contour, p0, v, 270 - (180 - u) / 2, 180 - u);
        const Point a0End = a0.GetEndPoint();
        // These local arcs only supply end points: each line must be added before the arc it leads
        // to, and so needs that arc's start in advance.
        hb2dArc<double> a1(p1, v, 360 - u / 2, u);
        hb2dArc<double> a2(p2, v, 90 - (180 - u) / 2, 180 - u);
        hb2dArc<double> a3(p3, v, 180 - u / 2, u);
        AddLine(contour, a0End, a1.GetStartPoint());
        AddArc(contour, p1, v, 360 - u / 2, u);
        AddLine(contour, a1.GetEndPoint(), a2.GetStartPoint());
        AddArc(contour, p2, v, 90 - (180 - u) / 2, 180 - u);
        AddLine(contour, a2.GetEndPoint(), a3.GetStartPoint());
        AddArc(contour, p3, v, 180 - u / 2, u);
        AddLine(contour, a3.GetEndPoint(), a0.GetStartPoint());
    } else {
        AddLine(contour, p0, p1);
        AddLine(contour, p1, p2);
        AddLine(contour, p2, p3);
        AddLine(contour, p3, p0);
    }
    contour.Close();
    // The side from p0 to p1 stands at 90 - u / 2 degrees and is turned to the mount angle: with u
    // = 80 and mount angle 5 it goes from 50 by -45 to 5. p0 is the origin, so it lands on (dx,
    // dy).
    RotateAndTranslateContour(contour, measures::hbAngleDegree<double>(-(90 - u / 2 - mountAngle.GetValue())), dx, dy);
    return contour;
}

hb2dClosedContour<double> CreateDrillLatheInsertContour(double radius, double length,
                                                        const measures::hbAngleDegree<double>& tipAngle) {
    const double tangent = CheckDrillInsertParameters(radius, length, tipAngle);
    const double e = radius / tangent;
    hb2dClosedContour<double> contour;
    // Starts at the tip. Radius 5, length 20 and a 90 degree tip give e = 5 and the points (5, 0),
    // (10, 5), (10, 20), (0, 20) and (0, 5).
    AddLine(contour, {radius, 0}, {2 * radius, e});
    AddLine(contour, {2 * radius, e}, {2 * radius, length});
    AddLine(contour, {2 * radius, length}, {0, length});
    AddLine(contour, {0, length}, {0, e});
    contour.Close();
    return contour;
}

void RotateAndTranslateContour(hb2dClosedContour<double>& contour, const measures::hbAngleDegree<double>& angle,
                               double dx, double dy) {
    // The rotation acts first, about the origin, so dx and dy are not turned. Turning (1, 0) by 90
    // degrees with dx = 10 gives (10, 1); the opposite order would give (0, 11).
    const hbMatrix3x3<double> matrix = MakeTranslation3x3({dx, dy}) * MakeRotationZ3x3(angle.GetValue());
    contour = hb2dClosedContour<double>(TransformContour(contour, matrix));
}

} // namespace cadcam
