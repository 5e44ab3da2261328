/*
 * Builds the closed outline of a groove insert from its type, corner radius and parameters A to E.
 * The numbers are checked first, because the drawing code divides by values derived from them.
 * Type 0 is drawn as a sharp polyline that is placed, turned and only then rounded, while types 1
 * to 4 are drawn with their arcs in place and then moved and turned as a contour. In both paths
 * the shift comes before the rotation: it puts the centre of one rounded corner on the origin, so
 * the turn for the holder type leaves that centre where it is.
 */
#include "tools/turning/hbGrooveInsertContour.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/hbException.h"
#include "foundation/hbNumberText.h"
#include "geometry/construction/hbPolyLineHelpers.h"
#include "geometry/hbMathKernels.h"
#include "geometry/hbMatrix3x3.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/transform/hbContourTransformation.h"
#include "geometry/transform/hbTranslator.h"
#include "tools/turning/hbPolylineCornerSmoother.h"
#include "tools/turning/hbTurningOutlinePoints.h"

namespace cadcam {
namespace {

using Point = hbTPoint2d<double>;

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kHalfPi = std::numbers::pi / 2.0;
// Serves both as the smallest accepted cosine of E and as the difference below which two widths
// count as equal.
constexpr double kTolerance = 1e-12;
constexpr const wchar_t* kBuildName =
    L"cadcam::`anonymous-namespace'::TypeExtrudedToolCuttingPartDefinitionGetter::BuildGrooveInsertContour: ";

[[noreturn]] void ThrowBuildError(const misc::hbString& text) {
    throw misc::hbException(0, misc::hbString(kBuildName) + text);
}

misc::hbString Number(double value) { return misc::ToString(value, 0); }

// Refuses the numbers for which the drawing of the groove type would divide by zero or give
// no outline.
void CheckGrooveNumbers(const hbGrooveInsertParameters& g) {
    // All six numbers must be finite, even those the type does not use, so a type 0 insert with a
    // NaN E is refused. This has to come before the width test below, since a comparison with NaN
    // is false and would let it through.
    const double values[] = {g.cornerRadius, g.A, g.B, g.C, g.D, g.E};
    for (double value : values) {
        if (!std::isfinite(value))
            ThrowBuildError(L"The groove insert's corner radius and parameters A to E must be finite numbers.");
    }
    const misc::hbString type = misc::ToString(g.grooveType);
    // Types 0 and 3 are exempt because their drawing never reads E; the others take its tangent or
    // divide by its cosine.
    if (g.grooveType != 0 && g.grooveType != 3 && !(FastCos(g.E * kDegree) > kTolerance)) {
        ThrowBuildError(L"A groove insert of type " + type + L" needs an angle E between -90 and 90 degrees (E is " +
                        Number(g.E) + L").");
    }
    // Types 3 and 4 divide by (B - D) / 2 to get the flank angle.
    if ((g.grooveType == 3 || g.grooveType == 4) && std::fabs(g.B - g.D) <= kTolerance) {
        ThrowBuildError(L"A groove insert of type " + type + L" needs a head width B different from the shank width D (both are " +
                        Number(g.B) + L").");
    }
}

// Collects the pieces in call order. It does not join them itself, so each call must start at the
// point where the previous one ended.
class ContourDrawing {
public:
    void Line(const Point& from, const Point& to) {
        contour.AddGeometry(misc::hbAutoPointer<hb2dGeometry<double>>(new hb2dLine<double>(from, to)));
    }
    // Counterclockwise about centre.
    void Arc(const Point& centre, const Point& from, const Point& to) {
        contour.AddGeometry(misc::hbAutoPointer<hb2dGeometry<double>>(new hb2dArc<double>(centre, from, to, false)));
    }

    hb2dContour<double> contour;
};

// The stepped outline has its shank along y = 0 and its cutting edge at y = A. Shifting and
// turning leave the vertex order alone, so corner indices chosen before placement still hold when
// the corners are rounded.
hb2dContour<double> DrawType0(const hbGrooveInsertParameters& g, double angle) {
    const double A = g.A, B = g.B, C = g.C, D = g.D;
    hb2dPolyLine<double> polyline;
    for (const Point& p : {Point(0, 0), Point(D, 0), Point(D, A - C), Point(B, A - C), Point(B, A), Point(0, A)})
        AppendDistinctPoint(polyline, p);
    polyline.Close();
    // The corners (B, A) and (0, A); one index lower when (B, A - C) fell on (D, A - C).
    const std::vector<std::size_t> corners =
        std::fabs(D - B) <= kTolerance ? std::vector<std::size_t>{3, 4} : std::vector<std::size_t>{4, 5};
    hb2dPolyLine<double> placed =
        hb2dTranslator::TranslatePolyLine(polyline, hbTypedExtrudedToolConverterHelper::GetTranslatePoint(g));
    RotatePolyLine(placed, angle);
    return SmoothPolylineCorners(placed, g.cornerRadius, corners);
}

// Draws counterclockwise from (0, 0), with the shank from x = 0 to D and the head's top at y = A.
// C is measured from the shank end in types 1, 3 and 4, but back from the top in type 2, where the
// shoulder lies at A - C.
hb2dContour<double> DrawTypes1To4(const hbGrooveInsertParameters& g) {
    const double r = g.cornerRadius, A = g.A, B = g.B, C = g.C, D = g.D;
    const double e = g.E * kDegree;
    const double sinE = FastSin(e);
    const double cosE = FastCos(e);
    ContourDrawing draw;
    draw.Line({0, 0}, {D, 0});
    switch (g.grooveType) {
    case 1: {
        // o is the sideways run of a flank over the height A - C. The arc centres stand B apart,
        // so the head reaches r beyond B on both sides. F and P mirror each other about x = D / 2.
        const double o = (A - C) * FastTan(e);
        const double F = r + (D + B) / 2 + o;
        const Point s1((D + B) / 2 + r * cosE, A - r + r * sinE);
        const Point s2((D - B) / 2 - r * cosE, A - r + r * sinE);
        const double P = (D - B) / 2 - o - r;
        draw.Line({D, 0}, {D, C});
        draw.Line({D, C}, {F, C});
        draw.Line({F, C}, s1);
        draw.Arc({(D + B) / 2, A - r}, s1, {(D + B) / 2, A});
        draw.Line({(D + B) / 2, A}, {(D - B) / 2, A});
        draw.Arc({(D - B) / 2, A - r}, {(D - B) / 2, A}, s2);
        draw.Line(s2, {P, C});
        draw.Line({P, C}, {0, C});
        draw.Line({0, C}, {0, 0});
        break;
    }
    case 2: {
        // The top edge slopes at angle E and touches the arc at s; y0 is its height at x = 0. With
        // A = 10, B = 4, r = 0.2 and E = 45, O is about 0.283, y0 about 6.283 and s about (3.659,
        // 9.941), which gives the slope of 1 that 45 degrees requires.
        const double O = r + FastTan(kHalfPi - e) * (r / cosE - r);
        const double y0 = A - (B - O) * FastTan(e);
        const Point s(B - r - r * sinE, A - r + r * cosE);
        draw.Line({D, 0}, {D, A - C});
        draw.Line({D, A - C}, {B, A - C});
        draw.Line({B, A - C}, {B, A - r});
        draw.Arc({B - r, A - r}, {B, A - r}, s);
        draw.Line(s, {0, y0});
        draw.Line({0, y0}, {0, 0});
        break;
    }
    case 3: {
        // Angle of the line from the shank corner (D, C) to the unrounded head corner ((B + D) /
        // 2, A). For A = 10, C = 8, B = 8 and D = 4 it is atan(2 / 2), or 45 degrees.
        const double a = std::atan((A - C) / ((B - D) / 2));
        const Point s1((B + D) / 2 - r + r * FastSin(a), A - r - r * FastCos(a));
        const Point s2((D - B) / 2 + r - r * FastSin(a), A - r - r * FastCos(a));
        draw.Line({D, 0}, {D, C});
        draw.Line({D, C}, s1);
        draw.Arc({(B + D) / 2 - r, A - r}, s1, {(B + D) / 2 - r, A});
        draw.Line({(B + D) / 2 - r, A}, {(D - B) / 2 + r, A});
        draw.Arc({(D - B) / 2 + r, A - r}, {(D - B) / 2 + r, A}, s2);
        draw.Line(s2, {0, C});
        draw.Line({0, C}, {0, 0});
        break;
    }
    default: {  // 4
        const double a = std::atan((A - C) / ((B - D) / 2));
        // Same construction as the sloped top of type 2, but the head now spans (D - B) / 2 to (B
        // + D) / 2, so y0 is the height at its left side.
        const double O = r + FastTan(kHalfPi - e) * (r / cosE - r);
        const double y0 = A - (B - O) * FastTan(e);
        const Point s1((B + D) / 2 - r + r * FastSin(a), A - r - r * FastCos(a));
        const Point s2((B + D) / 2 - r - r * sinE, A - r + r * cosE);
        draw.Line({D, 0}, {D, C});
        draw.Line({D, C}, s1);
        // One arc runs from the flank straight into the sloped top, as there is no side edge
        // between them.
        draw.Arc({(B + D) / 2 - r, A - r}, s1, s2);
        draw.Line(s2, {(D - B) / 2, y0});
        draw.Line({(D - B) / 2, y0}, {0, C});
        draw.Line({0, C}, {0, 0});
        break;
    }
    }
    return draw.contour;
}

} // namespace

// Returns the negated centre of one corner arc: the left one for types 0, 1 and 3, the right one
// for types 2 and 4. For type 2 with A = 10, B = 4 and r = 0.2 the centre (3.8, 9.8) gives (-3.8,
// -9.8). A change to an arc centre in the drawing code must be repeated here, or the outline no
// longer sits on the origin.
hbTPoint2d<double> hbTypedExtrudedToolConverterHelper::GetTranslatePoint(const hbGrooveInsertParameters& g) {
    const double r = g.cornerRadius;
    switch (g.grooveType) {
    case 0:
        return {-r, r - g.A};
    case 1:
        return {(g.B - g.D) / 2, r - g.A};
    case 2:
        return {r - g.B, r - g.A};
    case 3:
        return {(g.B - g.D) / 2 - r, r - g.A};
    case 4:
        return {r - (g.B + g.D) / 2, r - g.A};
    default:
        throw misc::hbException(
            0, L"cadcam::hbTypedExtrudedToolConverterHelper::GetTranslatePoint: Unexpected groove turning tool type.");
    }
}

// The angle is in degrees; holder type 2 is the only one that turns the insert.
double GetGrooveRotatedAngle(int32_t holderType) { return holderType == 2 ? 90.0 : 0.0; }

hb2dContour<double> BuildGrooveInsertContour(const hbGrooveInsertParameters& groove, int32_t holderType) {
    // Must precede the drawing, whose default branch would treat an unknown type as type 4.
    if (groove.grooveType < 0 || groove.grooveType > 4)
        ThrowBuildError(L"Unexpected groove tool insert type.");
    CheckGrooveNumbers(groove);
    const double angle = GetGrooveRotatedAngle(holderType);
    if (groove.grooveType == 0)
        return DrawType0(groove, angle);
    const hb2dContour<double> moved = hb2dTranslator::TranslateContour(
        DrawTypes1To4(groove), hbTypedExtrudedToolConverterHelper::GetTranslatePoint(groove));
    return TransformContour(moved, MakeRotationZ3x3(angle));
}

} // namespace cadcam
