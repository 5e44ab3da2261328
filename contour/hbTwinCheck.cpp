/*
 * Decides whether two geometries are of the same kind and agree within rounding, by dispatching
 * twice. IsTwin sends a visitor holding the first geometry to the second; the Visit that answers
 * knows the second's type and calls Compare, which sends a visitor typed for it back to the first.
 * Only when both types match does a numeric test run. Contours call IsTwin again for each pair of
 * members, so nested contours are followed to any depth.
 */
#include "contour/hbTwinCheck.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "foundation/hbThrow.h"
#include "geometry/hbMathKernels.h"

namespace cadcam {

namespace {

using Point = hbTPoint2d<double>;

// Multiplied by the size of the geometry: coordinates around 1000 allow a difference of 1e-9.
constexpr double relativeTolerance = 1e-12;

double LargestAbsCoordinate(const hb2dBoundingBox<double>& box) {
    return std::max({std::abs(box.min.x), std::abs(box.min.y), std::abs(box.max.x), std::abs(box.max.y)});
}

// Inclusive, so equal points agree even when the tolerance is 0, as for geometry lying at the
// origin.
bool Agree(const Point& a, const Point& b, double tolerance) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

int SweepSign(double sweep) {
    return sweep > 0 ? 1 : (sweep < 0 ? -1 : 0);
}

// The circle's point at the middle angle of the arc. Start and sweep as seen along the arc's
// direction give the same angle (modulo 360) as the stored ones, so the point does not depend
// on the direction flag.
Point MiddlePoint(const hb2dArc<double>& arc) {
    const double middle = arc.GetStartAngle() + arc.GetSweepAngle() / 2;
    return arc.GetCentre() + arc.GetRadius() * Point(CosDeg(middle), SinDeg(middle));
}

// An upper bound for the coordinates on the full circle: centre (100, 0) with radius 5 gives 105.
double ArcSize(const hb2dArc<double>& arc) {
    return std::max(std::abs(arc.GetCentre().x), std::abs(arc.GetCentre().y)) + arc.GetRadius();
}

// Start is matched with start, so a line run the other way is a twin only if its two ends agree as
// well.
bool LinesAreTwins(const hb2dLine<double>& t, const hb2dLine<double>& v) {
    const double tolerance =
        relativeTolerance * std::max(LargestAbsCoordinate(t.GetBoundingBox()), LargestAbsCoordinate(v.GetBoundingBox()));
    return Agree(t.GetStart(), v.GetStart(), tolerance) && Agree(t.GetEnd(), v.GetEnd(), tolerance);
}

// The ends alone do not fix an arc: from (1, 0) to (0, 1), a sweep of 90 about (0, 0) and one of
// 270 about (1, 1) differ only in the middle point. Full circles of 360 and -360 from one start
// share all three points, and the sign separates them.
bool ArcsAreTwins(const hb2dArc<double>& t, const hb2dArc<double>& v) {
    const double tolerance = relativeTolerance * std::max(ArcSize(t), ArcSize(v));
    return Agree(t.GetStartPoint(), v.GetStartPoint(), tolerance) &&
           Agree(t.GetEndPoint(), v.GetEndPoint(), tolerance) && Agree(MiddlePoint(t), MiddlePoint(v), tolerance) &&
           SweepSign(t.GetSweepAngle()) == SweepSign(v.GetSweepAngle());
}

bool ContoursAreTwins(const hb2dContour<double>& t, const hb2dContour<double>& v) {
    if (t.GetMemberCount() != v.GetMemberCount()) {
        return false;
    }
    // Only iv is tested against its end; the equal counts checked above keep it in range. Members
    // are paired by position, so the same members starting elsewhere in the chain do not match.
    auto it = t.begin();
    for (auto iv = v.begin(); iv != v.end(); ++iv, ++it) {
        // Reached only while all earlier pairs are twins: a null member after a mismatch raises
        // nothing.
        if (!*it || !*iv) {
            misc::ThrowNullPointerAccess();
        }
        if (!IsTwin(**it, **iv)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool IsTwin(const hb2dGeometry<double>& a, const hb2dGeometry<double>& b) {
    TwinCheckVisitor<double> visitor(&a);
    b.Accept(visitor);
    return visitor.GetResult();
}

template <class T>
void IsTemplateGeometryWithinToleranceVisitor<T>::Visit(const hb2dContour<double>& contour) {
    // Has to be decided at compile time, since for another T the call with *geometry would not
    // compile.
    if constexpr (std::is_same_v<T, hb2dContour<double>>) {
        result = ContoursAreTwins(*geometry, contour);
    } else {
        result = false;
    }
}

template <class T>
void IsTemplateGeometryWithinToleranceVisitor<T>::Visit(const hb2dArc<double>& arc) {
    if constexpr (std::is_same_v<T, hb2dArc<double>>) {
        result = ArcsAreTwins(*geometry, arc);
    } else {
        result = false;
    }
}

template <class T>
void IsTemplateGeometryWithinToleranceVisitor<T>::Visit(const hb2dLine<double>& line) {
    if constexpr (std::is_same_v<T, hb2dLine<double>>) {
        result = LinesAreTwins(*geometry, line);
    } else {
        result = false;
    }
}

template <class T>
void IsTemplateGeometryWithinToleranceVisitor<T>::Visit(const hb2dPoint<double>&) {
    result = false;
}

template class IsTemplateGeometryWithinToleranceVisitor<hb2dPoint<double>>;
template class IsTemplateGeometryWithinToleranceVisitor<hb2dLine<double>>;
template class IsTemplateGeometryWithinToleranceVisitor<hb2dArc<double>>;
template class IsTemplateGeometryWithinToleranceVisitor<hb2dContour<double>>;

template <class T>
void TwinCheckVisitor<double>::Compare(const T& second) {
    // The second geometry becomes t in the tests above and the first becomes v; the tests treat
    // both alike, so the swap does not matter.
    IsTemplateGeometryWithinToleranceVisitor<T> check(&second);
    first->Accept(check);
    result = check.GetResult();
}

void TwinCheckVisitor<double>::Visit(const hb2dContour<double>& contour) { Compare(contour); }
void TwinCheckVisitor<double>::Visit(const hb2dArc<double>& arc) { Compare(arc); }
void TwinCheckVisitor<double>::Visit(const hb2dLine<double>& line) { Compare(line); }
void TwinCheckVisitor<double>::Visit(const hb2dPoint<double>& point) { Compare(point); }

} // namespace cadcam
