/*
 * Reverses planar contours, tests and fixes their orientation, clips them to the side where x is
 * positive, and builds a scaling matrix. Reversal and clipping send each member through a visitor
 * that makes new geometry for a new contour, and nested contours are handled by recursion. The
 * orientation fix joins the signed-area test with the reversal. Both visitors raise an exception
 * for free-form curves, and the clipper also does so for single points.
 */
#include "tools/solids/hbProfileContourOperations.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/hbException.h"
#include "geometry/construction/hbPolyLineArea.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dGeometryPolygonizer.h"
#include "geometry/planar/hb2dClosedContour.h"
#include "geometry/planar/hb2dFreeFormCurve.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hb2dPoint.h"
#include "geometry/planar/hb2dPolyLine.h"

namespace cadcam {
namespace {

using Point = hbTPoint2d<double>;
using GeometryPointer = hb2dContour<double>::GeometryPointer;

// The polygon whose area decides the orientation (the single-precision 0.01).
constexpr double kOrientationChordTolerance = static_cast<double>(0.01f);
// Crossings closer than this to a member's end do not cut it.
constexpr double kEndTolerance = 1e-6;
// Both ends of a line must be this close to x = 0 for the line to count as lying on the axis.
constexpr double kOnAxis = 1e-12;

[[noreturn]] void ThrowNotImplemented() { throw misc::hbException(0, L"Not implemented"); }

// An angle brought into [0, 360).
double NormalizedAngle(double degrees) {
    // std::fmod keeps the sign of its argument, so -90 stays -90 and needs the added turn to
    // become 270.
    double angle = std::fmod(degrees, 360.0);
    if (angle < 0)
        angle += 360.0;
    // Adding 360 to a tiny negative angle can round to exactly 360, which lies outside the range
    // and is therefore mapped to 0.
    return angle >= 360.0 ? 0.0 : angle;
}

// The arc from the angle over the sweep, as seen (a forward arc).
GeometryPointer MakeArc(const Point& centre, double radius, double startAngle, double sweep) {
    return GeometryPointer(new hb2dArc<double>(centre, radius, NormalizedAngle(startAngle), sweep));
}

// New members, each reversed; the caller reverses their order.
class Reverser : public hb2dGeometryConstVisitor<double> {
public:
    GeometryPointer result;

    void Visit(const hb2dFreeFormCurve<double>&) override { ThrowNotImplemented(); }
    void Visit(const hb2dPolyLine<double>& polyLine) override {
        auto* copy = new hb2dPolyLine<double>(polyLine);
        // The pointer takes the copy before Reverse runs, so the copy is released if Reverse
        // throws.
        result.Reset(copy);
        copy->Reverse();
    }
    void Visit(const hb2dClosedContour<double>& contour) override { VisitContour(contour); }
    void Visit(const hb2dContour<double>& contour) override { VisitContour(contour); }
    void Visit(const hb2dArc<double>& arc) override {
        auto* copy = new hb2dArc<double>(arc);
        result.Reset(copy);
        copy->Reverse();
    }
    void Visit(const hb2dLine<double>& line) override {
        result.Reset(new hb2dLine<double>(line.GetEndPoint(), line.GetStartPoint()));
    }
    void Visit(const hb2dPoint<double>& point) override { result.Reset(new hb2dPoint<double>(point)); }

private:
    void VisitContour(const hb2dContour<double>& contour);
};

// Goes back through ReversedContour, so the members of a nested contour change both order and
// direction. A closed contour comes back as a plain hb2dContour.
void Reverser::VisitContour(const hb2dContour<double>& contour) {
    result.Reset(new hb2dContour<double>(ReversedContour(contour)));
}

// The pieces right of the axis x = 0 (see the header).
class AxisClipper : public hb2dGeometryConstVisitor<double> {
public:
    explicit AxisClipper(hb2dContour<double>& target) : m_target(target) {}

    void Visit(const hb2dFreeFormCurve<double>&) override { ThrowNotImplemented(); }
    void Visit(const hb2dPolyLine<double>& polyLine) override {
        const auto& points = polyLine.GetPoints();
        // Each segment is clipped as a line of its own, so the polyline arrives in the target as
        // separate lines; with fewer than two points it adds nothing.
        for (std::size_t i = 1; i < points.size(); ++i)
            Visit(hb2dLine<double>(points[i - 1], points[i]));
    }
    void Visit(const hb2dClosedContour<double>& contour) override { VisitMembers(contour); }
    void Visit(const hb2dContour<double>& contour) override { VisitMembers(contour); }
    void Visit(const hb2dPoint<double>&) override { throw misc::hbException(0, L"Unable to split a point"); }

    void Visit(const hb2dLine<double>& line) override {
        const Point& s = line.GetStartPoint();
        const Point& e = line.GetEndPoint();
        if (std::fabs(s.x) <= kOnAxis && std::fabs(e.x) <= kOnAxis) { // cannot be split: kept
            m_target.AddGeometry(GeometryPointer(new hb2dLine<double>(s, e)));
            return;
        }
        // The strict signs leave out a line that only touches the axis with one end, and they keep
        // the divisor below from being zero.
        if ((s.x < 0 && e.x > 0) || (s.x > 0 && e.x < 0)) {
            // From (2, 0) to (-2, 4), t is 2 / 4 = 0.5 and the crossing is (0, 2); the piece kept
            // is (2, 0) to (0, 2).
            const double t = s.x / (s.x - e.x);
            const Point x{0, s.y + t * (e.y - s.y)};
            if (Distance(x, s) > kEndTolerance && Distance(x, e) > kEndTolerance) {
                if (s.x > 0)
                    m_target.AddGeometry(GeometryPointer(new hb2dLine<double>(s, x)));
                else
                    m_target.AddGeometry(GeometryPointer(new hb2dLine<double>(x, e)));
                return;
            }
        }
        // Decides for the whole line when there is no usable crossing. A line from x = -1e-7 to x
        // = 5 at constant y crosses too close to its start to be cut, so it is kept entire, with
        // its tiny part left of the axis.
        if ((s.x + e.x) / 2 > 0)
            m_target.AddGeometry(GeometryPointer(new hb2dLine<double>(s, e)));
    }

    void Visit(const hb2dArc<double>& arc) override {
        const Point& centre = arc.GetCentre();
        const double r = arc.GetRadius();
        const double start = arc.GetStartAngle();
        const double sweep = arc.GetSweepAngle();
        // Angles (from the start, along the arc, in degrees) where the arc crosses the axis
        // more than the end tolerance from its ends.
        std::vector<double> cuts;
        // Circles that only touch the axis are excluded, and the condition also keeps the acos
        // argument strictly between -1 and 1.
        if (std::fabs(centre.x) < r) {
            // Solves centre.x + r * cos(angle) = 0: a centre at x = 5 with radius 10 gives the
            // cosine -0.5, so the crossings are at 120 and 240 degrees.
            const double half = std::acos(-centre.x / r) * 57.29577951308232; // crossings at +-half
            for (double angle : {half, 360 - half}) {
                // Measured in the arc's own direction, so forward and backward arcs share the
                // range test below. With start 200 and sweep 90, the crossing at 240 lies 40 along
                // and counts, while the one at 120 lies 280 along and is skipped.
                double along = NormalizedAngle(sweep >= 0 ? angle - start : start - angle);
                if (along <= 0 || along >= std::fabs(sweep))
                    continue;
                const Point crossing = arc.GetPointAtAngle(angle);
                if (Distance(crossing, arc.GetStartPoint()) > kEndTolerance &&
                    Distance(crossing, arc.GetEndPoint()) > kEndTolerance)
                    cuts.push_back(along);
            }
        }
        // The crossings are found in order of angle, not of travel: a full circle starting at 200
        // yields 280 before 40. Unsorted cuts would give pieces that run backwards.
        std::sort(cuts.begin(), cuts.end());
        if (cuts.empty()) {
            if (IsRight(arc, start, sweep))
                m_target.AddGeometry(GeometryPointer(new hb2dArc<double>(arc)));
            return;
        }
        const double direction = sweep >= 0 ? 1 : -1;
        double from = 0;
        // The arc's end serves as the last stop, so the loop also covers the piece after the final
        // crossing. Cuts 40 and 280 on a full circle give the pieces 0 to 40, 40 to 280 and 280 to
        // 360.
        cuts.push_back(std::fabs(sweep));
        for (double to : cuts) {
            const double pieceStart = start + direction * from;
            const double pieceSweep = direction * (to - from);
            if (IsRight(arc, pieceStart, pieceSweep))
                m_target.AddGeometry(MakeArc(centre, r, pieceStart, pieceSweep));
            from = to;
        }
    }

private:
    void VisitMembers(const hb2dContour<double>& contour) {
        for (const GeometryPointer& member : contour)
            member->Accept(*this);
    }

    // One sample at the middle is enough, because a piece has no crossing inside it apart from
    // those within the end tolerance. A middle exactly on the axis counts as not right.
    static bool IsRight(const hb2dArc<double>& arc, double start, double sweep) {
        return arc.GetPointAtAngle(start + sweep / 2).x > 0;
    }

    // Not owned: the target must outlive the clipper, which appends pieces in the order it visits
    // them.
    hb2dContour<double>& m_target;
};

} // namespace

// Writes only the first two diagonal entries; the others keep the values of a default-constructed
// matrix.
hbMatrix3x3<double> UniformScaling(double factor) {
    hbMatrix3x3<double> scaling;
    scaling[0][0] = factor;
    scaling[1][1] = factor;
    return scaling;
}

hb2dContour<double> ReversedContour(const hb2dContour<double>& contour) {
    std::vector<GeometryPointer> members;
    for (const GeometryPointer& member : contour) {
        // A fresh visitor for each member keeps one result from being carried over to the next.
        Reverser reverser;
        member->Accept(reverser);
        members.push_back(reverser.result);
    }
    hb2dContour<double> reversed;
    // Reversing the members alone would break the chain. A to B, B to C must become C to B, B to
    // A, so the order is turned round as well.
    for (auto it = members.rbegin(); it != members.rend(); ++it)
        reversed.AddGeometry(*it);
    return reversed;
}

bool IsCounterClockwise(const hb2dContour<double>& contour) {
    hb2dPolyLine<double> polygon;
    Polygonize(contour, polygon, kOrientationChordTolerance);
    // A zero area counts as counter-clockwise, so OrientedCounterClockwise returns a flat contour
    // in its given direction.
    return GetPolyLineSignedArea(polygon) >= 0;
}

hb2dContour<double> OrientedCounterClockwise(const hb2dContour<double>& contour) {
    return IsCounterClockwise(contour) ? contour : ReversedContour(contour);
}

// Pieces keep the order of the input, and nothing is added where a part left of the axis was
// removed, so a closed contour that crosses the axis comes back with gaps.
hb2dContour<double> RightOfAxis(const hb2dContour<double>& contour) {
    hb2dContour<double> right;
    AxisClipper clipper(right);
    for (const GeometryPointer& member : contour)
        member->Accept(clipper);
    return right;
}

} // namespace cadcam
