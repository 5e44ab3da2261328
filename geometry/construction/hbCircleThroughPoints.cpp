/*
 * Locates the circle through three points, either by intersecting two perpendicular bisectors or
 * by weighting the triangle's corners. The first way raises when no intersection is found; the
 * second reports failure by its return value and writes its outputs only on success.
 */
#include "geometry/construction/hbCircleThroughPoints.h"

#include "foundation/hbException.h"
#include "geometry/intersection/hbLinesIntersection.h"
#include "geometry/planar/hb2dLine.h"

namespace cadcam {

namespace {

using Vector = hbTPoint2d<double>;

// The perpendicular bisector of ab, as the line from the midpoint to the midpoint plus ab
// turned clockwise.
hb2dLine<double> Bisector(const Vector& a, const Vector& b) {
    const Vector middle = (a + b) / 2.0;
    return hb2dLine<double>(middle, middle + Vector(b.y - a.y, -(b.x - a.x)));
}

} // namespace

Vector GetCircleCenter(const Vector& p1, const Vector& p2, const Vector& p3) {
    Vector centre;
    if (!hbIsIntersect::GetLinesIntersectionPoint(Bisector(p1, p2), Bisector(p1, p3), centre)) {
        throw misc::hbException(0, L"GetCircleCenter trough tree points failed.");
    }
    return centre;
}

bool CircumcircleOfTriangle(const Vector& p, const Vector& q, const Vector& r, Vector& centre, double& radius) {
    const Vector u = r - q;
    const Vector v = p - r;
    const double uu = Dot(u, u);
    const double vv = Dot(v, v);
    const double uv = Dot(u, v);
    // For p = (0, 0), q = (2, 0), r = (0, 2) h is -32, the weights are m = 0 and o = 0.5, and the
    // centre is (1, 1).
    const double h = -2 * (uu * vv - uv * uv);
    if (h == 0) {
        return false;
    }
    const Vector l = q - p;
    const double m = Dot(l, v) * uu / h;
    const double o = Dot(l, u) * vv / h;
    centre = m * p + o * q + (1 - m - o) * r;
    radius = Length(p - centre);
    return true;
}

} // namespace cadcam
