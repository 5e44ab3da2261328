/*
 * Computes insert outlines from a few dimensions and, for some shapes, the holder's type and
 * angles. The diamond and parallelogram list their corner points by hand, while the other polygons
 * come from RegularPolygonCalculator. Shapes with a cutting corner are first moved so that its arc
 * centre is at the origin, then turned, then rounded; the pentagon, hexagon and octagon are only
 * rounded about their own centre. The functions share no state. Turning angles are passed in
 * degrees, but start angles and the arguments of the sine, cosine and tangent kernels are in
 * radians.
 */
#include "tools/turning/hbTurningInsertContours.h"

#include <numbers>

#include "foundation/hbException.h"
#include "geometry/construction/hbPolyLineHelpers.h"
#include "geometry/hbMathKernels.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/transform/hbTranslator.h"
#include "tools/turning/hbPolylineCornerSmoother.h"
#include "tools/turning/hbRegularPolygonCalculator.h"
#include "tools/turning/hbTurningOutlinePoints.h"

namespace cadcam {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kHalfPi = std::numbers::pi / 2.0;
// 150 degrees in radians, five sixths of pi.
constexpr double kStartAngle150 = 2.6179938779914944;

// Being noreturn, it lets the switches below end in a default case without returning a value. The
// operation argument becomes the function name in the message.
[[noreturn]] void ThrowGetterError(const wchar_t* operation, const wchar_t* text) {
    throw misc::hbException(0, misc::hbString(L"cadcam::`anonymous-namespace'::TypeExtrudedToolCuttingPartDefinitionGetter::") +
                                   misc::hbString(operation) + L": " + misc::hbString(text));
}

// Moves the polyline by vector, turns it by angle degrees about the origin and rounds every
// corner with radius r.
hb2dContour<double> PlaceAndRound(const hb2dPolyLine<double>& polyline, const hbTPoint2d<double>& vector,
                                  double angle, double cornerRadius) {
    // The move must come before the turn: once the arc centre is at the origin, turning about the
    // origin leaves it there. In the other order the vector would no longer fit the turned corner.
    hb2dPolyLine<double> placed = hb2dTranslator::TranslatePolyLine(polyline, vector);
    RotatePolyLine(placed, angle);
    return SmoothPolylineCorners(placed, cornerRadius, {});
}

hb2dContour<double> CentredPolygon(double cornerRadius, double inscribedDiameter, double startAngle,
                                   uint64_t sides) {
    const RegularPolygonCalculator polygon(0.0, 0.0, inscribedDiameter / 2.0, startAngle, sides);
    return SmoothPolylineCorners(polygon.GetPolyline(), cornerRadius, {});
}

// The polygon whose vertex 0 (at startAngle) is the cutting corner, moved so that the centre
// of that corner's arc lies at the origin.
hb2dContour<double> CornerCentredPolygon(double cornerRadius, double inscribedDiameter, double startAngle,
                                         uint64_t sides, double angle) {
    const RegularPolygonCalculator polygon(0.0, 0.0, inscribedDiameter / 2.0, startAngle, sides);
    // The arc centre lies on the line from the polygon's centre to vertex 0, where a polygon with
    // its edges moved inwards by r would have its vertex. For a square with diameter 10 and r = 1
    // this is 4 / cos 45 = 5.657, against 7.071 for the sharp vertex.
    const double distance =
        (inscribedDiameter / 2.0 - cornerRadius) / FastCos(std::numbers::pi / static_cast<double>(sides));
    const hbTPoint2d<double> vector(-FastCos(startAngle) * distance, -FastSin(startAngle) * distance);
    return PlaceAndRound(polygon.GetPolyline(), vector, angle, cornerRadius);
}

} // namespace

// The diamond's nose points up, with its edges at half the nose angle either side of -y. Turning
// by 90 - x/2 lays the right-hand edge along +x, and F, G or D then tilts it clockwise. With x =
// 80 and F = 5 the turn is 90 - 40 - 5 = 45 degrees.
double GetRotatedAngle(const hbTurningHolderParameters& holder, double insertAngle) {
    switch (holder.holderType) {
    case 0:
    case 2:
        return 90.0 - insertAngle / 2.0 - holder.F;
    case 1:
    case 3:
    case 9:
        return 90.0 - insertAngle / 2.0 - holder.G;
    case 4:
    case 5:
    case 6:
        return 0.0;
    case 8:
        return 90.0 - insertAngle / 2.0 - holder.D;
    case 10:
        return 90.0;
    default:
        ThrowGetterError(L"GetRotatedAngle", L"Unexpected square insert holder type tool.");
    }
}

// One edge at the nose starts along -y, not the bisector, so the full nose angle is subtracted to
// bring the other edge onto +x. Types 4 to 6 turn the bisector onto -y and type 10 turns it onto
// +x, the same directions the diamond gets from 0 and 90.
double GetParallelogramRotatedAngle(double noseAngle, const hbTurningHolderParameters& holder) {
    switch (holder.holderType) {
    case 0:
    case 2:
        return 90.0 - noseAngle - holder.F;
    case 1:
    case 3:
    case 9:
        return 90.0 - noseAngle - holder.G;
    case 4:
    case 5:
    case 6:
        return -noseAngle / 2.0;
    case 8:
        return 90.0 - noseAngle - holder.D;
    case 10:
        return 90.0 - noseAngle / 2.0;
    default:
        ThrowGetterError(L"GetRotatedAngle", L"Unexpected parallelogam insert holder type tool.");
    }
}

// The result is in radians while F is in degrees, hence the conversion: F = 30 gives 120 degrees,
// or 2.094.
double GetStartAngle(const hbTurningHolderParameters& holder) {
    switch (holder.holderType) {
    case 0:
    case 8:
        return kStartAngle150;
    case 1:
    case 2:
        return kHalfPi;
    case 3:
        return kStartAngle150 - holder.F * kDegree;
    default:
        ThrowGetterError(L"GetStartAngle", L"Unexpected triangle insert holder type tool.");
    }
}

hb2dContour<double> BuildDiamondInsertContour(double cornerRadius, double inscribedDiameter, double noseAngle,
                                              const hbTurningHolderParameters& holder) {
    // Half the nose angle, in radians. The nose angle must lie strictly between 0 and 180, because
    // h divides by the sine and e by the cosine. With 60 degrees and diameter 10, h is 10 and e is
    // 5.774.
    const double d = noseAngle / 2.0 * kDegree;
    const double h = inscribedDiameter / 2.0 / FastSin(d);
    const double e = inscribedDiameter / 2.0 / FastCos(d);
    hb2dPolyLine<double> polyline;
    for (const hbTPoint2d<double>& p : {hbTPoint2d<double>(0, 0), hbTPoint2d<double>(-e, -h),
                                        hbTPoint2d<double>(0, -2 * h), hbTPoint2d<double>(e, -h)})
        AppendDistinctPoint(polyline, p);
    polyline.Close();
    const double angle = GetRotatedAngle(holder, noseAngle);
    // Before the move the arc centre is r / sin d below the nose: 2 for r = 1 and a 60 degree
    // nose.
    return PlaceAndRound(polyline, {0.0, cornerRadius / FastSin(d)}, angle, cornerRadius);
}

hb2dContour<double> BuildParallelogramInsertContour(double cornerRadius, double noseAngle, double width,
                                                    double length, const hbTurningHolderParameters& holder) {
    // The drop of the slanted edge across the width. It is 5.774 for width 10 and 60 degrees,
    // about zero at 90 degrees, and negative for an obtuse nose.
    const double c = width * FastTan(kHalfPi - noseAngle * kDegree);
    hb2dPolyLine<double> polyline;
    for (const hbTPoint2d<double>& p : {hbTPoint2d<double>(0, 0), hbTPoint2d<double>(0, -length),
                                        hbTPoint2d<double>(width, -length - c), hbTPoint2d<double>(width, -c)})
        AppendDistinctPoint(polyline, p);
    polyline.Close();
    const double angle = GetParallelogramRotatedAngle(noseAngle, holder);
    // The nose arc touches the edge on x = 0, so its centre is r to the right and r / tan(N/2)
    // down. For r = 1 and 60 degrees that is (1, -1.732), and the vector is its negative.
    const hbTPoint2d<double> vector(-cornerRadius, cornerRadius / FastTan(noseAngle / 2.0 * kDegree));
    return PlaceAndRound(polyline, vector, angle, cornerRadius);
}

hb2dContour<double> BuildSquareInsertContour(double inscribedDiameter, double cornerRadius,
                                             const hbTurningHolderParameters& holder) {
    // A square with a vertex on +y is a diamond with a 90 degree nose, so it shares the diamond's
    // turn.
    const double angle = GetRotatedAngle(holder, 90.0);
    return CornerCentredPolygon(cornerRadius, inscribedDiameter, kHalfPi, 4, angle);
}

hb2dContour<double> BuildTriangleInsertContour(double cornerRadius, double inscribedDiameter,
                                               const hbTurningHolderParameters& holder) {
    // The turn is 0 because the start angle already holds the holder's orientation; another turn
    // would count it twice.
    return CornerCentredPolygon(cornerRadius, inscribedDiameter, GetStartAngle(holder), 3, 0.0);
}

hb2dContour<double> BuildPentagonalInsertContour(double cornerRadius, double inscribedDiameter) {
    return CentredPolygon(cornerRadius, inscribedDiameter, kHalfPi, 5);
}

hb2dContour<double> BuildHexagonalInsertContour(double cornerRadius, double inscribedDiameter) {
    return CentredPolygon(cornerRadius, inscribedDiameter, kHalfPi, 6);
}

hb2dContour<double> BuildOctagonalInsertContour(double cornerRadius, double inscribedDiameter) {
    // Vertices are 45 degrees apart, so starting at 45 also puts vertices on both axes.
    return CentredPolygon(cornerRadius, inscribedDiameter, std::numbers::pi / 4.0, 8);
}

hb2dContour<double> BuildRoundInsertContour(double diameter) {
    hb2dContour<double> contour;
    // The arc's angles are in degrees, unlike the polygons' start angles. A full circle has no
    // corners, so no rounding follows.
    contour.AddGeometry(misc::hbAutoPointer<hb2dGeometry<double>>(
        new hb2dArc<double>(hbTPoint2d<double>(0, 0), diameter / 2.0, 0.0, 360.0)));
    return contour;
}

} // namespace cadcam
