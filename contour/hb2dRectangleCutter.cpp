/*
 * Tests points, lines and boxes against the band around one line, and builds that band's outline
 * for trimming. The constructor rejects a bad offset or a zero-length line, so the later steps can
 * divide by the line's length. The two side lines are made on demand from the stored line and
 * offset; the polygon and the contour are both built from them. The point test, the bounding box,
 * the quick rejection and the source work straight from the stored line and need none of these
 * built first.
 */
#include "contour/hb2dRectangleCutter.h"

#include <algorithm>
#include <cmath>

#include "contour/hb2dGeometryEqualityChecker.h"
#include "foundation/hbcadcamException.h"
#include "geometry/construction/hb2dPointArithmetic.h"

namespace intersect {

namespace {

using Point = cadcam::hbTPoint2d<double>;
using GeometryPointer = misc::hbAutoPointer<cadcam::hb2dGeometry<double>>;

constexpr int32_t nullVectorError = 2189;
// The relative slack of the inside test; the literal is kept as it is (it is not 1e-15).
constexpr double K = 1.0000000474974513e-15;
// A squared length: corners up to 1e-12 apart count as one.
constexpr double coincidentSquaredDistance = 1e-24;

// Passes the line through so that the check can run inside the constructor's initializer list. The
// comparison is exact, so a very short line is still accepted.
const cadcam::hb2dLine<double>& CheckedLine(const cadcam::hb2dLine<double>& line) {
    if (line.GetStart() == line.GetEnd()) {
        throw hbcadcamException(nullVectorError);
    }
    return line;
}

// Compares with the last point kept only, not with the earlier ones. At offset 0 the right end
// equals the left end just added and is dropped.
void AppendUnlessCoincident(cadcam::hb2dPolyLine<double>& polyLine, const Point& p) {
    const auto& points = polyLine.GetPoints();
    if (points.empty() || cadcam::SquaredDistance(points.back(), p) > coincidentSquaredDistance) {
        polyLine.AddPoint(p);
    }
}

} // namespace

// The offset is declared before the line, so it is checked first, and its error is the one raised
// when both arguments are bad.
hb2dRectangleCutter<double>::hb2dRectangleCutter(const cadcam::hb2dLine<double>& source, double distance)
    : offset(CheckCutterOffset(distance, L"hb2dRectangleCutter")), line(CheckedLine(source)) {}

// The caller owns the returned line. For a line from (0,0) to (4,0), n is (0,1): distance 1 gives
// (0,1) to (4,1), and -1 gives (0,-1) to (4,-1).
cadcam::hb2dLine<double>* hb2dRectangleCutter<double>::MakeMovedLine(double distance) const {
    const Point d = line.GetEnd() - line.GetStart();
    const Point n = cadcam::Normalized(cadcam::Perpendicular(cadcam::hb2dPoint<double>(d))).GetPoint();
    return new cadcam::hb2dLine<double>(line.GetStart() + n * distance, line.GetEnd() + n * distance);
}

const misc::hbAutoPointer<cadcam::hb2dLine<double>>& hb2dRectangleCutter<double>::GetLeftSide() {
    if (!leftSide) {
        leftSide.Reset(MakeMovedLine(offset));
    }
    return leftSide;
}

const misc::hbAutoPointer<cadcam::hb2dLine<double>>& hb2dRectangleCutter<double>::GetRightSide() {
    if (!rightSide) {
        rightSide.Reset(MakeMovedLine(-offset));
    }
    return rightSide;
}

void hb2dRectangleCutter<double>::BuildPolygon() {
    const cadcam::hb2dLine<double>& left = *GetLeftSide();
    const cadcam::hb2dLine<double>& right = *GetRightSide();
    misc::hbAutoPointer<cadcam::hb2dPolyLine<double>> built(new cadcam::hb2dPolyLine<double>());
    built->GetPoints().reserve(5);  // four corners and the closing point
    AppendUnlessCoincident(*built, left.GetStart());
    AppendUnlessCoincident(*built, left.GetEnd());
    // The right side runs the same way as the left one, so it is walked backwards here to go round
    // the band without crossing it.
    AppendUnlessCoincident(*built, right.GetEnd());
    AppendUnlessCoincident(*built, right.GetStart());
    built->Close();
    // Handed over only once closed, so an exception on the way leaves the member as it was.
    polygon = built;
}

void hb2dRectangleCutter<double>::CalculateBoundingBox() {
    const Point& S = line.GetStart();
    const Point& E = line.GetEnd();
    boundingBox.SetFromPoints(S, E);
    double L = std::sqrt((E.x - S.x) * (E.x - S.x) + (E.y - S.y) * (E.y - S.y));
    if (L == 0 || std::isinf(L)) {
        // The squares under- or overflowed; the length without squaring keeps the box finite.
        L = std::hypot(E.x - S.x, E.y - S.y);
    }
    const double width = boundingBox.GetWidth();
    const double height = boundingBox.GetHeight();
    // The normal's components are height / L and width / L in size, which makes the box fit the
    // tilted band tightly. For d = (3,4) and offset 5, x grows by 4 and y by 3 on either side.
    boundingBox.Inflate(height * offset / L, width * offset / L);
    boundingBoxValid = true;
}

bool hb2dRectangleCutter<double>::IsLineOnBoundary(const cadcam::hb2dLine<double>& other) {
    hb2dGeometryEqualityChecker<const cadcam::hb2dLine<double>> checker(other);
    GetRightSide()->Accept(checker);
    if (checker.GetResult()) {
        return true;
    }
    GetLeftSide()->Accept(checker);
    return checker.GetResult();
}

void hb2dRectangleCutter<double>::BuildContour() {
    const cadcam::hb2dLine<double>& left = *GetLeftSide();
    const cadcam::hb2dLine<double>& right = *GetRightSide();
    misc::hbAutoPointer<cadcam::hb2dContour<double>> built(new cadcam::hb2dContour<double>());
    // The sides are copied because the contour takes its own members. Unlike in the polygon,
    // coincident corners are not merged.
    built->AddGeometry(GeometryPointer(new cadcam::hb2dLine<double>(left)));
    built->AddGeometry(GeometryPointer(new cadcam::hb2dLine<double>(left.GetEnd(), right.GetEnd())));
    built->AddGeometry(GeometryPointer(new cadcam::hb2dLine<double>(right.GetEnd(), right.GetStart())));
    built->AddGeometry(GeometryPointer(new cadcam::hb2dLine<double>(right.GetStart(), left.GetStart())));
    contour = built;
}

// h and q are the distances along and across the line multiplied by L, so nothing is divided. For
// (0,0) to (4,0) with offset 1, the point (2,1) gives h = 8 within 0 to 16 and q = 4 against a
// limit of 4, so it is inside; (2,1.5) gives q = 6 and is outside.
bool hb2dRectangleCutter<double>::IsPointInside(const Point& point) {
    const Point d = line.GetEnd() - line.GetStart();
    const Point v = point - line.GetStart();
    const double L2 = cadcam::Dot(d, d);
    const double L = std::sqrt(L2);
    const double h = cadcam::Dot(d, v);
    const double q = cadcam::Cross(d, v);
    const double x = std::abs(offset);
    return h >= -L2 * K && h <= L2 + L2 * K && std::abs(q) <= x * L * K + x * L;
}

hbCutterSource hb2dRectangleCutter<double>::GetSource() {
    // Inside: |q| <= x L (1 + K) is a distance of at most x (1 + K) from the line's extension,
    // and -L^2 K <= h <= L^2 (1 + K) at most L K beyond either end; so the region lies within
    // x + (x + L) K of the line. Four times that slack covers the rounding of L (whose squares
    // are summed unless they overflow).
    const Point& S = line.GetStart();
    const Point& E = line.GetEnd();
    double L = std::sqrt((E.x - S.x) * (E.x - S.x) + (E.y - S.y) * (E.y - S.y));
    if (std::isinf(L)) {
        L = std::hypot(E.x - S.x, E.y - S.y);
    }
    const double x = std::abs(offset);
    hbCutterSource source;
    source.box.SetFromPoints(S, E);
    source.reach = x + 4 * K * (x + L);
    return source;
}

// True is a proof of separation; false only means undecided. With the band of (0,0) to (4,0) and
// offset 1, a line from (5,0) to (2,5) misses the band but gives false, as no single side has both
// its ends beyond it.
bool hb2dRectangleCutter<double>::IsClearlyApart(const hbCutterProbe& probe) const {
    const Point& S = line.GetStart();
    const Point& E = line.GetEnd();
    const Point d = E - S;
    const double L2 = cadcam::Dot(d, d);
    const double L = std::sqrt(L2);
    const double x = std::abs(offset);
    const double magnitude =
        std::max({probe.magnitude, std::abs(S.x), std::abs(S.y), std::abs(E.x), std::abs(E.y)});
    // Subtracting large coordinates loses digits in proportion to their size, hence the magnitude;
    // the factor L brings the slack to the scale of h and q.
    const double slack = clearlyApartSlack * (1 + x + magnitude) * L;
    // The bounds of IsPointInside, each widened by the slack.
    const double side = x * L * K + x * L + slack;
    const double before = -L2 * K - slack;
    const double after = L2 + L2 * K + slack;
    const cadcam::hb2dBoundingBox<double>& box = probe.box;
    const Point corners[4] = {box.min, box.max, Point(box.min.x, box.max.y), Point(box.max.x, box.min.y)};
    const Point ends[2] = {probe.start, probe.end};
    // A half-plane holding both ends of a line holds the whole line, and one holding the four
    // corners holds everything in the box. A line uses its ends because its box may reach the band
    // where the line itself does not.
    const Point* points = probe.isLine ? ends : corners;
    const std::size_t count = probe.isLine ? 2 : 4;
    bool left = true;
    bool right = true;
    bool beforeStart = true;
    bool afterEnd = true;
    for (std::size_t i = 0; i < count; ++i) {
        const Point v = points[i] - S;
        const double h = cadcam::Dot(d, v);
        const double q = cadcam::Cross(d, v);
        // Each flag survives only while every point so far lies beyond that same side.
        left = left && q > side;
        right = right && q < -side;
        beforeStart = beforeStart && h < before;
        afterEnd = afterEnd && h > after;
    }
    return left || right || beforeStart || afterEnd;
}

} // namespace intersect
