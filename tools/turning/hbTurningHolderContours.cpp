/*
 * Reduces the size numbers of each insert kind to the few lengths that the shared holder profiles
 * need, then turns the resulting polyline into a contour. Four-sided inserts pass edge lengths
 * measured between corner arc centres, and round and many-sided ones pass two distances from the
 * insert's centre. Triangle and groove inserts hand over their own numbers, and a contour holder
 * skips the profiles altogether.
 */
#include "tools/turning/hbTurningHolderContours.h"

#include <numbers>

#include "foundation/hbException.h"
#include "geometry/hbMathKernels.h"
#include "geometry/planar/hbPolyLineToContour.h"
#include "tools/turning/hbTurningHolderProfiles.h"

namespace cadcam {
namespace {

using Converter = TypedExtrudedToolHolderSolidDefinitionConverter;

constexpr double kDegree = std::numbers::pi / 180.0;

double SinDeg(double degrees) { return FastSin(degrees * kDegree); }
double CosDeg(double degrees) { return FastCos(degrees * kDegree); }
double TanDeg(double degrees) { return FastTan(degrees * kDegree); }

// The distance from the centre of a regular n-gon with rounded corners to a corner's outermost
// point.
double RoundedCornerDistance(double cornerRadius, double inscribedDiameter, int sides) {
    const double n = sides;
    // The sharp corner's distance less the tip removed by rounding: diameter 10, radius 1, 6 sides
    // give 5.774 - 0.155 = 5.619. Radius 0 leaves the sharp corner.
    return inscribedDiameter / 2 / CosDeg(180.0 / n) - (cornerRadius / SinDeg((n - 2) * 90.0 / n) - cornerRadius);
}

} // namespace

hb2dContour<double> BuildDiamondHolderContour(const hbTurningHolderParameters& holder, double cornerRadius,
                                              double inscribedDiameter, double noseAngle) {
    // The arc centres form a smaller rhombus with inscribed radius IC/2 - r. Diameter 10, radius 1
    // and angle 90 give 4 / 0.5 = 8, the same as the square builder. The angle must lie strictly
    // between 0 and 180, or the divisor is 0.
    const double h = (inscribedDiameter / 2 - cornerRadius) / (CosDeg(noseAngle / 2) * SinDeg(noseAngle / 2));
    return PolyLineToContour(Converter::ParallelogramHolderProfile(holder, h, h, noseAngle));
}

hb2dContour<double> BuildParallelogramHolderContour(const hbTurningHolderParameters& holder, double cornerRadius,
                                                    double noseAngle, double width, double length) {
    // Each side loses one tangent length at its sharp corner and one at its blunt corner: radius 1
    // and angle 60 give 1.732 + 0.577 = 2.309.
    const double k = cornerRadius / TanDeg(noseAngle / 2) + cornerRadius / TanDeg((180.0 - noseAngle) / 2);
    // The width is measured square to the long sides, so dividing by the sine gives the slanted
    // side: width 5 at 60 degrees is 5.774, less 2.309 leaves 3.464.
    return PolyLineToContour(
        Converter::ParallelogramHolderProfile(holder, length - k, width / SinDeg(noseAngle) - k, noseAngle));
}

hb2dContour<double> BuildSquareHolderContour(const hbTurningHolderParameters& holder, double inscribedDiameter,
                                             double cornerRadius) {
    const double side = inscribedDiameter - 2 * cornerRadius;
    return PolyLineToContour(Converter::ParallelogramHolderProfile(holder, side, side, 90.0));
}

hb2dContour<double> BuildTriangleHolderContour(const hbTurningHolderParameters& holder, double cornerRadius,
                                               double inscribedDiameter) {
    // The braces fill the struct by position: corner radius first, then diameter.
    return PolyLineToContour(Converter::Convert(holder, hbTriangleInsertSize{cornerRadius, inscribedDiameter}));
}

hb2dContour<double> BuildRoundHolderContour(const hbTurningHolderParameters& holder, double diameter) {
    // The two distances only matter for holder type 8, the one case of RoundHolderProfile that
    // reads them.
    return PolyLineToContour(Converter::RoundHolderProfile(holder, diameter / 2, diameter / 2));
}

hb2dContour<double> BuildPentagonalHolderContour(const hbTurningHolderParameters& holder, double cornerRadius,
                                                 double inscribedDiameter) {
    // Sideways reach with one corner pointing along y: the neighbouring arc centre lies 18 degrees
    // off the x axis. Diameter 10 and radius 1 give 1 + 0.951 * 4.944 = 5.702.
    const double a = cornerRadius + CosDeg(18.0) * (inscribedDiameter / 2 - cornerRadius) / CosDeg(36.0);
    return PolyLineToContour(
        Converter::RoundHolderProfile(holder, a, RoundedCornerDistance(cornerRadius, inscribedDiameter, 5)));
}

hb2dContour<double> BuildHexagonalHolderContour(const hbTurningHolderParameters& holder, double cornerRadius,
                                                double inscribedDiameter) {
    // Flat sides face along x, hence half the diameter there, while corners point along y.
    return PolyLineToContour(Converter::RoundHolderProfile(
        holder, inscribedDiameter / 2, RoundedCornerDistance(cornerRadius, inscribedDiameter, 6)));
}

hb2dContour<double> BuildOctagonalHolderContour(const hbTurningHolderParameters& holder, double cornerRadius,
                                                double inscribedDiameter) {
    // Corners point along both axes, so one distance serves twice.
    const double c8 = RoundedCornerDistance(cornerRadius, inscribedDiameter, 8);
    return PolyLineToContour(Converter::RoundHolderProfile(holder, c8, c8));
}

hb2dContour<double> BuildGrooveHolderContour(const hbTurningHolderParameters& holder,
                                             const hbGrooveInsertParameters& groove) {
    return PolyLineToContour(Converter::Convert(holder, groove));
}

hb2dContour<double> BuildContourHolderContour(const hbContourTurningSolidDefinition<double>& holder) {
    hb2dContour<double> contour = holder.GetContour();
    // Tested here so that a holder without geometry raises an error instead of yielding an empty
    // outline.
    if (contour.IsEmpty()) {
        throw misc::hbException(
            0, L"cadcam::`anonymous-namespace'::TypedExtrudedToolHolderConverter::Visit: Solid can't be empty!");
    }
    return contour;
}

} // namespace cadcam
