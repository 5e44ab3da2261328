/*
 * Tests one line or arc against a rightward ray and adds to counters owned by the caller, so
 * repeated calls accumulate over a boundary. CountRightRayLeaf settles what it can from the end
 * points and the distance, and sends the visitor only when the point lies between the geometry's x
 * limits. The boundary tests return first, so one call never raises both counters.
 */
#include "geometry/planar/hbRightRayIntersection.h"

#include <algorithm>
#include <cmath>

#include "foundation/hbMeasures.h"
#include "geometry/evaluation/hbMinSquaredDistance.h"

namespace cadcam {

void RightRayIntersectionCalculatorVisitor<double>::Visit(const hb2dLine<double>& line) {
    const hbTPoint2d<double>& s = line.GetStart();
    const hbTPoint2d<double>& e = line.GetEnd();
    // The divisor is non-zero when called from CountRightRayLeaf, which has already required
    // lower.y < point.y <= upper.y.
    crossingX = s.x + (point.y - s.y) * (e.x - s.x) / (e.y - s.y);
}

void RightRayIntersectionCalculatorVisitor<double>::Visit(const hb2dArc<double>& arc) {
    const hbTPoint2d<double>& centre = arc.GetCentre();
    const double r = arc.GetRadius();
    const double h = r * r - (point.y - centre.y) * (point.y - centre.y);
    // Rounding can leave h slightly negative where the ray touches the circle's top or bottom; the
    // crossing is then at centre.x.
    const double b = h > 0 ? std::sqrt(h) : 0.0;
    double middle = arc.GetStartAngle() + arc.GetSweepAngle() / 2;
    measures::NormalizeAngleDegrees(middle);
    crossingX = (90 <= middle && middle <= 270) ? centre.x - b : centre.x + b;
}

void CountRightRayLeaf(const hb2dGeometry<double>& geometry, const hbTPoint2d<double>& point, double tolerance,
                       uint64_t& crossings, uint64_t& onBoundary) {
    hbTPoint2d<double> lower = geometry.GetStartPoint();
    hbTPoint2d<double> upper = geometry.GetEndPoint();
    if (upper.y < lower.y || (upper.y == lower.y && upper.x < lower.x)) {
        std::swap(lower, upper);
    }
    // The end points bound an arc in x only because arcs arrive monotone.
    const double xMin = std::min(lower.x, upper.x);
    const double xMax = std::max(lower.x, upper.x);
    if (lower.y == point.y && upper.y == point.y && xMin <= point.x && point.x <= xMax) {
        ++onBoundary;
        return;
    }
    if (lower.y - tolerance <= point.y && point.y <= upper.y + tolerance) {
        const double distance = std::sqrt(std::max(0.0, hbMinSquaredDistance::ToGeometry(point, geometry)));
        if (distance <= tolerance) {
            ++onBoundary;
            return;
        }
    }
    // With point.y = 1, a segment from y = 0 to 1 passes and its neighbour from 1 to 2 does not,
    // so their shared vertex counts once.
    if (!(lower.y < point.y && point.y <= upper.y)) {
        return;
    }
    if (point.x - 1e-12 > xMax) {
        return;
    }
    if (xMin - 1e-12 > point.x) {
        ++crossings;
        return;
    }
    RightRayIntersectionCalculatorVisitor<double> calculator(point);
    geometry.Accept(calculator);
    if (calculator.GetCrossingX() > point.x + tolerance) {
        ++crossings;
    }
}

} // namespace cadcam
