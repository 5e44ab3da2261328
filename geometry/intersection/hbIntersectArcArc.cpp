/*
 * Intersects the two full circles first, then keeps the points that lie on both sweeps. The early
 * returns leave a nonzero centre distance, which the divisions after them rely on.
 */
#include "geometry/intersection/hbIntersectArcArc.h"

#include <algorithm>
#include <cmath>

#include "geometry/evaluation/hbParameterFromPoint.h"

namespace cadcam {

namespace {

using Vector = hbTPoint2d<double>;

constexpr double relativeTolerance = 1e-12;
// A squared half chord at most this counts as a touch.
constexpr double touchTolerance = 1e-12;

double Extent(const Vector& centre, double radius) { return std::max(std::abs(centre.x), std::abs(centre.y)) + radius; }

} // namespace

hbIntersectionList IntersectArcArc(const hb2dArc<double>& arc1, const hb2dArc<double>& arc2) {
    const Vector& C1 = arc1.GetCentre();
    const Vector& C2 = arc2.GetCentre();
    const double r1 = arc1.GetRadius();
    const double r2 = arc2.GetRadius();
    const double tolerance = relativeTolerance * std::max(Extent(C1, r1), Extent(C2, r2));
    hbIntersectionList records;
    const double d = Length(C1 - C2);
    if (d > r1 + r2 + tolerance || std::abs(r1 - r2) - tolerance > d) {
        return records;
    }
    if (std::abs(d) <= tolerance) {
        return records;
    }
    // a runs from C1 along the centre line to the common chord, and h is half that chord. Centres
    // (0,0) and (6,0) with radii 5 give a = 36 / 12 = 3, h2 = 25 - 9 = 16 and h = 4: points (3,4),
    // then (3,-4).
    const double a = (d * d + r1 * r1 - r2 * r2) / (2 * d);
    const double h2 = r1 * r1 - a * a;
    // Circles just apart within the tolerance make h2 negative; this test keeps such values out of
    // the square root.
    const double h = h2 <= touchTolerance ? 0.0 : std::sqrt(h2);
    const Vector u = (C2 - C1) / Length(C2 - C1);
    const Vector n(-u.y, u.x);
    const Vector foot = C1 + a * u;
    for (const Vector& p : {foot + h * n, foot - h * n}) {
        const double t1 = hbGeometryEvaluator::GetProjectionPointParameter(arc1, p);
        const double t2 = hbGeometryEvaluator::GetProjectionPointParameter(arc2, p);
        if (0 <= t1 && t1 <= 1 && 0 <= t2 && t2 <= 1) {
            records.reserve(2);  // room for both points at the first
            records.push_back({t1, t2, p});
        }
    }
    return records;
}

} // namespace cadcam
