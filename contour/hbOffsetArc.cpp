#include "contour/hbOffsetArc.h"

#include "foundation/hbException.h"
#include "geometry/construction/hb2dPointArithmetic.h"
#include "geometry/construction/hbArcThroughThreePoints.h"

namespace intersect {

namespace {

using Point = cadcam::hbTPoint2d<double>;

constexpr double zeroRadius = 1e-12;

// The point on the ray from the centre through p at the given distance from the centre.
Point MoveOntoRadius(const Point& centre, const Point& p, double radius) {
    const Point unit = cadcam::Normalized(cadcam::hb2dPoint<double>(p - centre)).GetPoint();
    return centre + unit * radius;
}

} // namespace

void OffsetArc(cadcam::hb2dArc<double>& arc, double distance) {
    const double sweep = arc.GetSweepAngle();
    const double r = arc.GetRadius();
    const double R = sweep > 0 ? r - distance : r + distance;
    const Point centre = arc.GetCentre();
    if (R <= zeroRadius) {
        // Also a move past the centre: the offset curve has shrunk to the centre.
        arc = cadcam::hb2dArc<double>(centre, 0.0, arc.GetStartAngle(), sweep, centre, centre);
        return;
    }
    const Point start = MoveOntoRadius(centre, arc.GetStartPoint(), R);
    const Point middle = MoveOntoRadius(centre, arc.GetPointAtAngle(arc.GetStartAngle() + sweep / 2), R);
    const Point end = MoveOntoRadius(centre, arc.GetEndPoint(), R);
    if (middle == start || middle == end) {
        // An arc of sweep 0: the three-point arc would take start == end for a full circle of
        // radius 0 instead of refusing the coinciding points.
        throw misc::hbException(0, L"Impossible to create arc through three points where some points coincide.");
    }
    arc = *cadcam::CreateArcThroughThreePoints(start, middle, end);
}

} // namespace intersect
