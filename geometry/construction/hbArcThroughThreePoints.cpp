/*
 * Builds an arc through three points, or a line where the points are nearly straight. The strict
 * function raises on coinciding points, whereas the tolerant one sorts out closed and collinear
 * cases first and calls the strict one only for what remains.
 */
#include "geometry/construction/hbArcThroughThreePoints.h"

#include <algorithm>
#include <cmath>

#include "foundation/hbException.h"
#include "geometry/construction/hbCircleThroughPoints.h"
#include "geometry/planar/hb2dLine.h"

namespace cadcam {

namespace {

using Vector = hbTPoint2d<double>;
using GeometryPointer = misc::hbAutoPointer<hb2dGeometry<double>>;

constexpr double collinearityTolerance = 1e-12;
// An arc whose radius exceeds this multiple of the largest coordinate is taken as a line.
constexpr double largestRadiusFactor = 1000;

double LargestAbsoluteCoordinate(const Vector& p1, const Vector& p2, const Vector& p3) {
    return std::max({std::abs(p1.x), std::abs(p1.y), std::abs(p2.x), std::abs(p2.y), std::abs(p3.x), std::abs(p3.y)});
}

GeometryPointer NewLine(const Vector& start, const Vector& end) {
    return GeometryPointer(new hb2dLine<double>(start, end));
}

} // namespace

misc::hbAutoPointer<hb2dArc<double>> CreateArcThroughThreePoints(const Vector& p1, const Vector& p2, const Vector& p3) {
    if (p1 == p3) {
        return misc::hbAutoPointer<hb2dArc<double>>(
            new hb2dArc<double>((p1 + p2) / 2.0, Length(p1 - p2) / 2, 0, 360));
    }
    if (p2 == p1 || p2 == p3) {
        throw misc::hbException(0, L"Impossible to create arc through three points where some points coincide.");
    }
    const Vector centre = GetCircleCenter(p1, p2, p3);
    // For (1, 0), (0, 1), (-1, 0) the product is (2, 0) x (1, 1) = 2, so the arc runs
    // counterclockwise over the top.
    const bool clockwise = Cross(p1 - p3, p2 - p3) < 0;
    return misc::hbAutoPointer<hb2dArc<double>>(new hb2dArc<double>(centre, p1, p3, clockwise));
}

GeometryPointer CreateLineOrArcThroughThreePoints(const Vector& p1, const Vector& p2, const Vector& p3) {
    if (p1 == p3) {
        if (p2 == p1) {
            return GeometryPointer();
        }
        return GeometryPointer(CreateArcThroughThreePoints(p1, p2, p3));
    }
    const double s = LargestAbsoluteCoordinate(p1, p2, p3);
    // A cross product grows with the square of the coordinates, hence s * s; the added 1 keeps the
    // tolerance above zero near the origin.
    const double tau = (s * s + 1) * collinearityTolerance;
    const Vector chord = p3 - p1;
    if (std::abs(Cross(chord, p2 - p1)) <= tau) {
        // With p1 = (0, 0), p2 = (5, 0), p3 = (3, 0) the second dot product is -6, so p2 lies
        // beyond p3 and the result is empty. A p2 equal to one end passes and gives the line.
        if (Dot(chord, p2 - p1) >= -tau && Dot(chord, p3 - p2) >= -tau) {
            return NewLine(p1, p3);
        }
        return GeometryPointer();
    }
    misc::hbAutoPointer<hb2dArc<double>> arc = CreateArcThroughThreePoints(p1, p2, p3);
    // s is not zero here, because p1 and p3 differ.
    if (std::abs(arc->GetRadius() / s) > largestRadiusFactor) {
        return NewLine(p1, p3);
    }
    return GeometryPointer(arc);
}

} // namespace cadcam
