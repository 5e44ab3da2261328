/*
 * Thins a polyline into a new one by a single forward pass that measures from the last point kept,
 * and rotates a polyline in place with one cosine and sine for all its points.
 */
#include "geometry/construction/hbPolyLineHelpers.h"

#include <cmath>

#include "geometry/hbMathKernels.h"

namespace cadcam {

namespace {

constexpr double radiansPerDegree = 0.017453292519943295;
constexpr double zeroAngle = 1e-12;

} // namespace

hb2dPolyLine<double> ThinPolyLine(const hb2dPolyLine<double>& polyLine, double minimumDistance) {
    const auto& points = polyLine.GetPoints();
    if (points.size() <= 2) {
        return hb2dPolyLine<double>(points);
    }
    hb2dPolyLine<double>::Points kept{points.front()};
    // Matters when minimumDistance is 0 or negative, as the distance test then lets repeated
    // points through.
    const auto appendUnlessCoincident = [&kept](const hbTPoint2d<double>& p) {
        if (SquaredDistance(kept.back(), p) > hbSquaredDistanceTolerance) {
            kept.push_back(p);
        }
    };
    const std::size_t last = points.size() - 1;
    for (std::size_t i = 1; i < last; ++i) {
        if (Distance(kept.back(), points[i]) >= minimumDistance) {
            appendUnlessCoincident(points[i]);
        }
    }
    // For x = 0, 1, 2, 2.5 with minimum 1, the point 2 is dropped and the result is 0, 1, 2.5.
    if (Distance(kept.back(), points[last]) < minimumDistance && kept.size() > 1) {
        kept.pop_back();
    }
    appendUnlessCoincident(points[last]);
    return hb2dPolyLine<double>(kept);
}

void RotatePolyLine(hb2dPolyLine<double>& polyLine, double angle) {
    if (std::abs(angle) <= zeroAngle || polyLine.GetPoints().empty()) {
        return;
    }
    const double radians = angle * radiansPerDegree;
    const double c = FastCos(radians);
    const double s = FastSin(radians);
    for (hbTPoint2d<double>& p : polyLine.GetPoints()) {
        // Both old coordinates are saved because p.x is overwritten before p.y is computed.
        const double x = p.x;
        const double y = p.y;
        p.x = x * c - y * s;
        p.y = y * c + x * s;
    }
}

} // namespace cadcam
