#include "contour/hbPolygonRawOffset.h"

#include <cmath>
#include <numbers>

#include "foundation/hbMeasures.h"
#include "geometry/construction/hb2dPointArithmetic.h"
#include "geometry/hbAngles2d.h"
#include "geometry/planar/hb2dPoint.h"

namespace cadcam {

namespace {

using Point = hbTPoint2d<double>;
using Element = hbPolygonRawOffsetElement;

constexpr double zeroDistance = 1e-12;
constexpr double angleTolerance = 1e-12;
// A corner whose offset side turns by this much or more is a reversal and gets no arc.
constexpr double reversalAngle = 179.999999999999;
constexpr double radiansPerDegree = std::numbers::pi / 180;
constexpr double degreesPerRadian = 180 / std::numbers::pi;
// The factor of GetAngleBetweenVectors2d (hbAngles2d.cpp).
constexpr double anglesDegreesPerRadian = 57.29577951308232;

// The unit normal on the right of the segment from a to b, as Normalized gives it; 2189 when
// a == b.
Point RightNormal(const Point& a, const Point& b) {
    const Point n(b.y - a.y, a.x - b.x);
    const double length = std::sqrt(n.x * n.x + n.y * n.y);
    if (length == 0 || std::isinf(length)) {
        return Normalized(hb2dPoint<double>(n)).GetPoint();
    }
    return Point(n.x / length, n.y / length);
}

// The element of the corner q between a segment of direction d1, whose offset ends at from, and
// the next of direction d2, whose offset starts at to: the arc of radius x about q where the
// right side is convex (a left turn short of a reversal, the arc longer than 1e-12), otherwise
// a link. False when from == to and no arc is made.
bool CornerElement(const Point& q, const Point& d1, const Point& d2, double x, const Point& from, const Point& to,
                   Element& corner) {
    corner.kind = Element::Kind::link;
    corner.start = from;
    corner.end = to;
    // A right turn, a straight run or a reversal: the counterclockwise angle m from d1 to d2 is
    // at least 180 degrees.
    const double cross = Cross(d1, d2);
    if (!(cross > 0)) {
        return from != to;
    }
    // m in (0, 180) as GetAngleBetweenVectors2d gives it, from the one arc tangent that also
    // gives the sweep.
    const double turn = Atan2(cross, Dot(d1, d2));
    const double r = -anglesDegreesPerRadian * turn;
    const double m = 360 - (r >= 0 ? r : r + 360);
    if (m >= reversalAngle || m * radiansPerDegree * x <= zeroDistance) {
        return from != to;
    }
    double theta = turn * degreesPerRadian;
    if (std::abs(theta + 180) <= angleTolerance) {
        theta = 180;
    }
    if (std::abs(theta) <= angleTolerance || std::abs(theta * radiansPerDegree * x) <= zeroDistance || theta <= 0) {
        return from != to;
    }
    double start = GetDirectionAngle2d(d1) - 90;
    measures::NormalizeAngleDegrees(start);
    corner.kind = Element::Kind::arc;
    corner.centre = q;
    corner.radius = x;
    corner.startAngle = start;
    corner.sweep = theta;
    return true;
}

} // namespace

std::vector<hbPolygonRawOffsetElement> MakePolygonRawOffset(const hb2dPolyLine<double>& polyLine, double x) {
    std::vector<Element> elements;
    MakePolygonRawOffset(polyLine, x, elements);
    return elements;
}

void MakePolygonRawOffset(const hb2dPolyLine<double>& polyLine, double x, std::vector<hbPolygonRawOffsetElement>& elements) {
    const hb2dPolyLine<double>::Points& p = polyLine.GetPoints();
    elements.clear();
    if (p.size() < 2) {
        return;
    }
    const std::size_t segments = p.size() - 1;
    // The moved segments' ends in buffers the thread keeps.
    thread_local std::vector<Point> starts;
    thread_local std::vector<Point> ends;
    starts.resize(segments);
    ends.resize(segments);
    for (std::size_t k = 0; k < segments; ++k) {
        const Point n = RightNormal(p[k], p[k + 1]);
        starts[k] = p[k] + x * n;
        ends[k] = p[k + 1] + x * n;
    }
    const bool closed = p.front() == p.back();
    elements.reserve(2 * segments);
    for (std::size_t k = 0; k < segments; ++k) {
        Element line;
        line.start = starts[k];
        line.end = ends[k];
        elements.push_back(line);
        const bool last = k + 1 == segments;
        if (last && !closed) {
            break;
        }
        const std::size_t next = last ? 0 : k + 1;
        Element corner;
        if (CornerElement(p[k + 1], p[k + 1] - p[k], p[next + 1] - p[next], x, ends[k], starts[next], corner)) {
            elements.push_back(corner);
        }
    }
}

} // namespace cadcam
