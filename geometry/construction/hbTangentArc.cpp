/*
 * Builds an arc between two lines in stages: find a centre, check it against both lines, construct
 * the arc, then compare its radius and fix its sense. CreateArcFromEndPointsAndRadius drives the
 * sequence, and both it and CreateConnectingArc resolve the centre through GetArcCenter, so a
 * missing centre is computed twice from the same lines. Empty pointers carry the results "no
 * centre" and "no arc", while failed checks throw.
 */
#include "geometry/construction/hbTangentArc.h"

#include <algorithm>
#include <cmath>

#include "foundation/hbException.h"
#include "geometry/construction/hb2dPointArithmetic.h"
#include "geometry/evaluation/hbMinSquaredDistance.h"
#include "geometry/intersection/hbLinesIntersection.h"

namespace cadcam {

namespace {

using Vector = hbTPoint2d<double>;
using Point = hb2dPoint<double>;

constexpr double parallelTolerance = 1e-12;
constexpr double clockwiseSweep = -1e-12;

Point Direction(const hb2dLine<double>& line) { return Point(line.GetEnd() - line.GetStart()); }

// Measures to the segment, not to its infinite extension: if the centre's foot falls beyond an end
// of the line, the distance to that end counts.
double DistanceToSegment(const Vector& point, const hb2dLine<double>& line) {
    return std::sqrt(std::max(0.0, hbMinSquaredDistance::ToGeometry(point, line)));
}

} // namespace

hb2dPointPointer GetTangentCircleCenter(const Point& d1, const Point& d2, const Point& P, const Point& Q) {
    // The directions keep the lengths of their lines, so this product grows with both lengths as
    // well as with the angle.
    if (std::abs(Cross(d1.GetPoint(), d2.GetPoint())) <= parallelTolerance) {
        if (std::abs(Dot(d1.GetPoint(), Q.GetPoint() - P.GetPoint())) <= parallelTolerance) {
            return hb2dPointPointer(new Point((P + Q) * 0.5));
        }
        return hb2dPointPointer();
    }
    // A tangent circle's centre lies on the normal at each touching point. With d1 = (1,0) at P =
    // (0,0) and d2 = (0,1) at Q = (1,1), the normals x = 0 and y = 1 meet at (0,1).
    const hb2dLine<double> normal1(P.GetPoint(), (P + Perpendicular(d1)).GetPoint());
    const hb2dLine<double> normal2(Q.GetPoint(), (Q + Perpendicular(d2)).GetPoint());
    Vector centre;
    if (!hbIsIntersect::GetLinesIntersectionPoint(normal1, normal2, centre)) {
        return hb2dPointPointer();
    }
    return hb2dPointPointer(new Point(centre));
}

hb2dPointPointer GetArcCenter(const hb2dPointPointer& centre, const hb2dLine<double>& line1,
                              const hb2dLine<double>& line2) {
    if (centre) {
        return centre;
    }
    hb2dPointPointer computed =
        GetTangentCircleCenter(Direction(line1), Direction(line2), Point(line1.GetEnd()), Point(line2.GetStart()));
    if (!computed) {
        throw misc::hbException(0, L"Arc creator - the center cannot be computed");
    }
    return computed;
}

hb2dArcPointer CreateConnectingArc(const hb2dLine<double>& line1, const hb2dLine<double>& line2,
                                   const hb2dPointPointer& centre) {
    const Vector& E = line1.GetEnd();
    const Vector& S = line2.GetStart();
    if (SquaredDistance(E, S) <= hbSquaredDistanceTolerance) {
        return hb2dArcPointer();
    }
    const Vector O = GetArcCenter(centre, line1, line2)->GetPoint();
    // For L1 running along +x to E = (0,0) and centre (0,1), E - O is (0,-1) and the product is
    // negative: counterclockwise. Centre (0,-1) makes it positive: clockwise.
    const bool clockwise = Cross(Direction(line1).GetPoint(), E - O) > 0;
    return hb2dArcPointer(new hb2dArc<double>(O, E, S, clockwise));
}

void CheckArcRadii(const hb2dLine<double>& line1, const hb2dLine<double>& line2, const hb2dPoint<double>& centre,
                   double tolerance) {
    const double r1 = DistanceToSegment(centre.GetPoint(), line1);
    const double r2 = DistanceToSegment(centre.GetPoint(), line2);
    if (std::abs(r1 - r2) > tolerance) {
        throw misc::hbException(0, L"Arc creator - computed radii are different");
    }
}

hb2dArcPointer CreateArcFromEndPointsAndRadius(const hb2dLine<double>& line1, const hb2dLine<double>& line2,
                                               double radius, double tolerance, const hb2dPointPointer& centre,
                                               bool allowClockwise) {
    // Comes before the arc is built, so an unusable centre raises even when E and S coincide and
    // no arc would result.
    CheckArcRadii(line1, line2, *GetArcCenter(centre, line1, line2), tolerance);
    hb2dArcPointer arc = CreateConnectingArc(line1, line2, centre);
    if (!arc) {
        return arc;
    }
    if (std::abs(arc->GetRadius() - radius) > tolerance) {
        throw misc::hbException(0, L"Arc creator - calculated and given radii are different");
    }
    if (!allowClockwise && arc->GetSweepAngle() < clockwiseSweep) {
        arc->Reverse();
    }
    return arc;
}

} // namespace cadcam
