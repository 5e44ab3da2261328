/*
 * Derives an inner and an outer arc from the source arc at construction and answers every later
 * query from them. The box and the boundary tests go through the outline contour, while the
 * intersection queries use the two arcs and the caps directly. The inside test needs no outline
 * either: it compares the point's direction with the arc's span and its distances with the two
 * radii.
 */
#include "contour/hb2dArcStripCutter.h"

#include <algorithm>
#include <cmath>

#include "contour/hb2dGeometryEqualityChecker.h"
#include "contour/hbOffsetArc.h"
#include "geometry/hbAngles2d.h"
#include "geometry/intersection/hbPolyLineIntersection.h"

namespace intersect {

namespace {

using Point = cadcam::hbTPoint2d<double>;
using GeometryPointer = misc::hbAutoPointer<cadcam::hb2dGeometry<double>>;

constexpr double tolerance = 1e-12;

cadcam::hb2dArc<double> MovedArc(const cadcam::hb2dArc<double>& arc, double distance) {
    cadcam::hb2dArc<double> moved(arc);
    OffsetArc(moved, distance);
    return moved;
}

// The arc moved towards its centre by the offset, or the radius-0 arc at the centre when the
// offset reaches the radius.
cadcam::hb2dArc<double> MakeInnerArc(const cadcam::hb2dArc<double>& arc, double offset) {
    const double w = arc.GetSweepAngle();
    // With radius 5, offsets of 5 and 7 both end here. Start and end are then the centre itself,
    // so the caps become full radii of the outer arc.
    if (offset >= arc.GetRadius() - tolerance) {
        const Point& c = arc.GetCentre();
        return cadcam::hb2dArc<double>(c, 0.0, arc.GetStartAngle(), w, c, c);
    }
    // The centre lies to the left of a counterclockwise arc and to the right of a clockwise one,
    // so the sign of the distance follows the sweep. The constructor uses the opposite signs for
    // the outer arc.
    return MovedArc(arc, w > 0 ? offset : -offset);
}

// The exact comparison works because MakeInnerArc stores a literal 0.0 for the collapsed arc.
bool IsZeroRadius(const cadcam::hb2dArc<double>& arc) { return arc.GetRadius() == 0; }

} // namespace

// Members are initialised in the order of their declaration, so offset must stay declared before
// innerArc and outerArc, which read it.
hb2dArcStripCutter<double>::hb2dArcStripCutter(const cadcam::hb2dArc<double>& source, double distance)
    : offset(CheckCutterOffset(distance, L"hb2dArcStripCutter")),
      arc(source),
      innerArc(MakeInnerArc(source, offset)),
      outerArc(MovedArc(source, source.GetSweepAngle() > 0 ? -offset : offset)) {}

cadcam::hb2dLine<double> hb2dArcStripCutter<double>::GetStartCap() const {
    return cadcam::hb2dLine<double>(innerArc.GetStartPoint(), outerArc.GetStartPoint());
}

cadcam::hb2dLine<double> hb2dArcStripCutter<double>::GetEndCap() const {
    return cadcam::hb2dLine<double>(innerArc.GetEndPoint(), outerArc.GetEndPoint());
}

void hb2dArcStripCutter<double>::BuildContour() {
    // Filled through a local pointer and assigned last, so an exception on the way leaves the
    // previous contour in place.
    misc::hbAutoPointer<cadcam::hb2dContour<double>> built(new cadcam::hb2dContour<double>());
    built->AddGeometry(GeometryPointer(new cadcam::hb2dArc<double>(innerArc)));
    built->AddGeometry(GeometryPointer(new cadcam::hb2dLine<double>(GetEndCap())));
    built->AddGeometry(GeometryPointer(new cadcam::hb2dArc<double>(outerArc)));
    built->AddGeometry(GeometryPointer(new cadcam::hb2dLine<double>(GetStartCap())));
    contour = built;
}

void hb2dArcStripCutter<double>::CalculateBoundingBox() {
    boundingBox = GetContour().GetBoundingBox();
    // Set only after the box has been computed, so a failure does not mark an old box as valid.
    boundingBoxValid = true;
}

bool hb2dArcStripCutter<double>::IsArcOnBoundary(const cadcam::hb2dArc<double>& other) {
    hb2dGeometryEqualityChecker<const cadcam::hb2dArc<double>> checker(other);
    for (const auto& element : GetContour()) {
        element->Accept(checker);
        if (checker.GetResult()) {
            return true;
        }
    }
    return false;
}

bool hb2dArcStripCutter<double>::IsLineOnBoundary(const cadcam::hb2dLine<double>& other) {
    hb2dGeometryEqualityChecker<const cadcam::hb2dLine<double>> checker(other);
    for (const auto& element : GetContour()) {
        element->Accept(checker);
        if (checker.GetResult()) {
            return true;
        }
    }
    return false;
}

std::vector<double> hb2dArcStripCutter<double>::GetArcIntersectionParameters(const cadcam::hb2dArc<double>& other) {
    std::vector<double> parameters = NewParameterList();
    // The caps start at the collapsed point and are tested below, so a hit there is still found
    // through them.
    if (!IsZeroRadius(innerArc)) {
        cadcam::hbIsIntersect::IsIntersect(other, innerArc, parameters);
    }
    cadcam::hbIsIntersect::IsIntersect(other, outerArc, parameters);
    cadcam::hbIsIntersect::IsIntersect(other, GetStartCap(), parameters);
    cadcam::hbIsIntersect::IsIntersect(other, GetEndCap(), parameters);
    return FinishParameters(std::move(parameters));
}

std::vector<double> hb2dArcStripCutter<double>::GetLineIntersectionParameters(const cadcam::hb2dLine<double>& line) {
    std::vector<double> parameters = NewParameterList();
    if (!IsZeroRadius(innerArc)) {
        cadcam::hbIsIntersect::IsIntersectLines(line, innerArc, parameters);
    }
    cadcam::hbIsIntersect::IsIntersectLines(line, outerArc, parameters);
    cadcam::hbIsIntersect::IsIntersect(line, GetStartCap(), parameters);
    cadcam::hbIsIntersect::IsIntersect(line, GetEndCap(), parameters);
    return FinishParameters(std::move(parameters));
}

bool hb2dArcStripCutter<double>::IsPointInside(const Point& point) {
    const double s = arc.GetStartAngle();
    const double w = arc.GetSweepAngle();
    // The span is measured upwards from its lower end whichever way the arc turns. Start 30 with
    // sweep -100 gives -70, brought to 290, and hi becomes 390.
    double lo = std::fmod(s + std::min(w, 0.0), 360.0);
    // fmod keeps the sign of its first argument, so a negative angle needs one more turn.
    if (lo < 0) {
        lo += 360.0;
    }
    const double hi = lo + std::abs(w);
    double a = cadcam::GetDirectionAngle2d(point - arc.GetCentre());
    // Lifts the direction into the turn that begins at lo. With the span 290 to 390, direction 10
    // becomes 370 and is inside, while 100 becomes 460 and is outside. The tolerance keeps a
    // direction a hair below lo from being lifted past the span.
    while (a < lo - tolerance) {
        a += 360.0;
    }
    if (a > hi + tolerance) {
        return false;
    }
    if (cadcam::Distance(point, outerArc.GetCentre()) > outerArc.GetRadius() + tolerance) {
        return false;
    }
    // For a collapsed inner arc the limit is -1e-12, which no distance falls below, so the strip
    // then reaches to the centre.
    if (cadcam::Distance(point, innerArc.GetCentre()) < innerArc.GetRadius() - tolerance) {
        return false;
    }
    return true;
}

} // namespace intersect
