/*
 * Treats point geometries as plane vectors: each operator reads the coordinates, computes on them
 * and wraps the result in a new point, leaving its operands unchanged. Normalized is the only one
 * that can reject its input by its own test.
 */
#include "geometry/construction/hb2dPointArithmetic.h"

#include <cmath>

#include "foundation/hbcadcamException.h"

namespace cadcam {

namespace {

constexpr int32_t nullVectorError = 2189;

using Point = hb2dPoint<double>;
using Vector = hbTPoint2d<double>;

} // namespace

Point operator*(const Point& point, double s) {
    const Vector& p = point.GetPoint();
    return Point(Vector(s * p.x, s * p.y));
}

Point operator*(double s, const Point& point) { return point * s; }

Point operator+(const Point& a, const Point& b) { return Point(a.GetPoint() + b.GetPoint()); }

Point operator-(const Point& a, const Point& b) { return Point(a.GetPoint() - b.GetPoint()); }

Point Perpendicular(const Point& point) {
    const Vector& p = point.GetPoint();
    return Point(Vector(-p.y, p.x));
}

Point Normalized(const Point& point) {
    const Vector& p = point.GetPoint();
    // The test is exact, so (1e-200, 0) passes; its square underflows to 0, hypot then yields
    // 1e-200, and the result is (1, 0).
    if (p.x == 0 && p.y == 0) {
        throw hbcadcamException(nullVectorError);
    }
    double length = std::sqrt(p.x * p.x + p.y * p.y);
    if (length == 0 || std::isinf(length)) {
        // The squares under- or overflowed; the scaled form keeps the vector's direction.
        length = std::hypot(p.x, p.y);
    }
    return Point(Vector(p.x / length, p.y / length));
}

} // namespace cadcam
