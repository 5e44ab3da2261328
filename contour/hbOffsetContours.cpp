/*
 * Routes contours and polylines to the contour offsetter. Polylines become contours of lines and
 * then take the same path as contours, so both inputs end in one offsetter call. Distances too
 * small to count are answered with plain conversions.
 */
#include "contour/hbOffsetContours.h"

#include <cmath>

#include "contour/hb2dContourOffsetter.h"
#include "contour/hbPolyLineSimplification.h"
#include "geometry/planar/hbGeometryCopy.h"
#include "geometry/planar/hbPolyLineToContour.h"

namespace cadcam {

namespace {

constexpr double zeroDistance = 1e-12;
constexpr double simplificationTolerance = 1e-7;

} // namespace

std::vector<hb2dContour<double>> OffsetContours(const std::vector<hb2dContour<double>>& contours, double d) {
    if (std::abs(d) <= zeroDistance) {
        return ToContours(contours);
    }
    return hb2dContourOffsetter::Offset(contours, d);
}

std::vector<hb2dContour<double>> OffsetContourSet(const std::vector<hb2dPolyLine<double>>& polyLines, double d) {
    if (std::abs(d) <= zeroDistance || polyLines.empty()) {
        return PolyLinesToContours(polyLines);
    }
    // Simplification works in place, so it runs on copies and the caller's polylines stay as
    // given.
    std::vector<hb2dPolyLine<double>> simplified(polyLines);
    for (hb2dPolyLine<double>& polyLine : simplified) {
        SimplifyPolyLineInPlace(polyLine, simplificationTolerance, false);
    }
    return OffsetContours(PolyLinesToContours(simplified), d);
}

} // namespace cadcam
