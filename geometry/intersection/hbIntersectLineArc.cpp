/*
 * Intersects a segment with an arc by putting the segment's parametric form into the circle
 * equation and solving the quadratic. Roots are filtered first by the segment's range and then by
 * the arc's sweep. If nothing survives, a second attempt tests the point of the line nearest the
 * centre, to recover a tangency lost to rounding.
 */
#include "geometry/intersection/hbIntersectLineArc.h"

#include <algorithm>
#include <cmath>

#include "geometry/evaluation/hbMinSquaredDistance.h"
#include "geometry/evaluation/hbParameterFromPoint.h"
#include "geometry/evaluation/hbPointFromParameter.h"
#include "geometry/predicates/hbProjection.h"
#include "geometry/predicates/hbQuadraticEquation.h"

namespace cadcam {

namespace {

using Vector = hbTPoint2d<double>;

// 2^-52, the spacing of doubles at 1.
constexpr double touchTolerance = 2.220446049250313e-16;

} // namespace

hbIntersectionList IntersectLineArc(const hb2dLine<double>& line, const hb2dArc<double>& arc) {
    const Vector& S = line.GetStart();
    const Vector& E = line.GetEnd();
    const Vector& M = arc.GetCentre();
    const double r = arc.GetRadius();
    hbQuadraticEquation equation;
    // S = (-5,0), E = (5,0), M = (0,3) and r = 5 give a = 100, b = -100 and c = 9 + 25 - 25 = 9.
    // The roots are 0.1 and 0.9, that is the points (-4,0) and (4,0).
    equation.a = (E.y - S.y) * (E.y - S.y) + (E.x - S.x) * (E.x - S.x);
    equation.b = 2 * ((S.y - M.y) * (E.y - S.y) + (S.x - M.x) * (E.x - S.x));
    equation.c = (S.y - M.y) * (S.y - M.y) + (S.x - M.x) * (S.x - M.x) - r * r;
    equation.discriminant = -1.0;
    equation.absoluteError = 0;
    equation.relativeError = 0;
    double x1 = 0;
    double x2 = 0;
    const hbQuadraticEquation::Result result = equation.Solve(x1, x2);

    hbIntersectionList records;
    if (result == hbQuadraticEquation::TwoRoots || result == hbQuadraticEquation::OneRoot) {
        for (const double x : {x1, x2}) {
            if (0 <= x && x <= 1) {
                const Vector p = hbGeometryEvaluator::GetPointFromParameter(line, x);
                const double s = hbGeometryEvaluator::GetProjectionPointParameter(arc, p);
                if (0 <= s && s <= 1) {
                    records.reserve(2);  // room for both roots at the first
                    records.push_back({x, s, p});
                }
            }
        }
    }
    // This also runs when roots existed but were all filtered out, so the distances to the bounded
    // segment and the arc itself must both pass. Since the list is empty here, the foot cannot
    // repeat a root's record.
    if (records.empty()) {
        const Vector F = ProjectPointOnLine(S, E, M);
        const double tolerance = touchTolerance * std::max({std::abs(F.x), std::abs(F.y), std::abs(M.x), std::abs(M.y)});
        double t1 = 0;
        double t2 = 0;
        Vector nearest;
        // The clamp to 0 keeps a squared distance that rounding made negative from turning into
        // NaN, which would fail the comparison below.
        const double d1 =
            std::sqrt(std::max(0.0, hbMinSquaredDistance::ToGeometryWithClosestPoint(F, line, t1, nearest)));
        const double d2 =
            std::sqrt(std::max(0.0, hbMinSquaredDistance::ToGeometryWithClosestPoint(F, arc, t2, nearest)));
        if (d1 <= tolerance && d2 <= tolerance) {
            records.push_back({t1, t2, F});
        }
    }
    return records;
}

} // namespace cadcam
