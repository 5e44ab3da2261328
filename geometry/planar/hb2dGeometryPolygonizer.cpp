/*
 * Flattens a geometry into points by double dispatch: Polygonize empties the target, and the
 * geometry's Accept calls the Visit for its kind. Contours pass each member back through the same
 * visitor, so nested contours, arcs and points all write to one shared target. The target's last
 * point is the state that links consecutive members, since duplicates are judged against it alone.
 * Closing a contour is a separate step after its members have been written, and it works only on
 * the points that belong to that contour.
 */
#include "geometry/planar/hb2dGeometryPolygonizer.h"

#include <cmath>
#include <limits>

#include "foundation/hbException.h"
#include "foundation/hbcadcamException.h"
#include "geometry/hbMathKernels.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dClosedContour.h"
#include "geometry/planar/hb2dFreeFormCurve.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hb2dPoint.h"

namespace cadcam {

namespace {

constexpr double radiansPerDegree = 0.017453292519943295;
// 67,108,864 points of two doubles: 1 GiB.
constexpr uint64_t maximumArcSegments = 0x4000000;
constexpr uint32_t curvePointCount = 50;
constexpr int32_t cannotClose = 2216;

} // namespace

hb2dGeometryPolygonizer<double>::hb2dGeometryPolygonizer(hb2dPolyLine<double>& polyLine, double chordTolerance)
    : target(&polyLine), tolerance(chordTolerance) {}

// Example: tolerance 0.01 and radius 1 give q = 0.01 and a chord angle of 2 acos(0.99) = 0.2831,
// so a sweep of 90 degrees (1.5708) needs ceil(5.55) = 6 chords.
uint64_t hb2dGeometryPolygonizer<double>::CalcArcSegmentCount(double chordTolerance, double radius, double sweepDegrees) {
    double q = chordTolerance / radius;
    // The negated test also catches NaN, for example from 0 / 0.
    if (!(q > 0)) {
        q = 0;
    }
    if (q > 1) {
        q = 1;
    }
    // Half the angle that one chord of sagitta `tolerance` subtends.
    const double h = ClampedAcos(1 - q, 1e-10);
    double a = 2 * h;
    if (std::abs(a) < 1e-12) {
        a = 1e-12;
    }
    const double count = std::abs(std::ceil(sweepDegrees * radiansPerDegree / a));
    // The limit is 2^64. Converting a larger double or a NaN to uint64_t is undefined in C++, so
    // the test is negated and comes before the cast.
    if (!(count < 18446744073709551616.0)) {
        return std::numeric_limits<uint64_t>::max();
    }
    const uint64_t n = static_cast<uint64_t>(count);
    // A sweep of 0 counts as one chord, because CompileArc divides the sweep by this number.
    return n == 0 ? 1 : n;
}

void hb2dGeometryPolygonizer<double>::AppendUnlessCoincident(const hbTPoint2d<double>& point) {
    auto& points = target->GetPoints();
    if (points.empty() || !ArePointsCoincident(point, points.back())) {
        points.push_back(point);
    }
}

void hb2dGeometryPolygonizer<double>::Visit(const hb2dFreeFormCurve<double>& curve) {
    hb2dPolyLine<double> approximation;
    curve.GetApproximatingPolyLine(approximation, curvePointCount);
    target->AppendPolyLine(approximation);
}

void hb2dGeometryPolygonizer<double>::Visit(const hb2dPolyLine<double>& polyLine) {
    target->AppendPolyLine(polyLine);
}

// Closing is decided by comparing the contour's end points, not by its type, so both contour kinds
// take the same path.
void hb2dGeometryPolygonizer<double>::Visit(const hb2dClosedContour<double>& contour) {
    CompileContour(contour);
}

void hb2dGeometryPolygonizer<double>::Visit(const hb2dContour<double>& contour) {
    CompileContour(contour);
}

void hb2dGeometryPolygonizer<double>::Visit(const hb2dArc<double>& arc) {
    CompileArc(arc);
}

void hb2dGeometryPolygonizer<double>::Visit(const hb2dLine<double>& line) {
    target->AppendGeometryEnds(line);
}

void hb2dGeometryPolygonizer<double>::Visit(const hb2dPoint<double>& point) {
    AppendUnlessCoincident(point.GetPoint());
}

void hb2dGeometryPolygonizer<double>::CompileArc(const hb2dArc<double>& arc) {
    const double r = arc.GetRadius();
    // Handled before the segment count, which divides by the radius.
    if (std::abs(r) < hbLengthTolerance) {
        AppendUnlessCoincident(arc.GetCentre());
        return;
    }
    const double a0 = arc.GetStartAngle();
    const double w = arc.GetSweepAngle();
    const uint64_t n = CalcArcSegmentCount(tolerance, r, std::abs(w));
    // Tested before this arc adds a point; points of earlier contour members stay in the target.
    if (n > maximumArcSegments) {
        throw misc::hbException(0, L"cadcam::hb2dGeometryPolygonizer<double>::CompileArc: Polygonized arc size exceeded 1Gb "
                                   L"memory.Polygonization tolerance is too small");
    }
    AppendUnlessCoincident(arc.GetStartPoint());
    // The step carries the sign of the sweep: -90 degrees in 6 chords gives -15, so the angles run
    // down from a0.
    const double step = (w < 0 ? -1.0 : 1.0) * std::abs(w) / static_cast<double>(n);
    for (uint64_t i = 1; i < n; ++i) {
        AppendUnlessCoincident(arc.GetPointAtAngle(a0 + static_cast<double>(i) * step));
    }
    // Taken from the arc and not from a0 + n * step, so rounding in the angles cannot shift the
    // joint to the next member.
    AppendUnlessCoincident(arc.GetEndPoint());
}

void hb2dGeometryPolygonizer<double>::CompileContour(const hb2dContour<double>& contour) {
    auto& points = target->GetPoints();
    if (!contour.IsEmpty() && contour.IsZeroLength()) {
        AppendUnlessCoincident(contour.GetStartPoint());
        return;
    }
    // An index and not an iterator, because the members' appends may reallocate the vector.
    const std::size_t before = points.size();
    for (const auto& member : contour) {
        member->Accept(*this);
    }
    if (contour.IsZeroLength(0)) {
        return; // a contour without members
    }
    if (contour.GetStartPoint() != contour.GetEndPoint()) {
        return;
    }
    // The contour's own run of points starts at its first point, which is the last point
    // before the run when the contour's start coincided with it.
    std::size_t runStart = before;
    if (before > 0 && ArePointsCoincident(points[before - 1], contour.GetStartPoint())) {
        runStart = before - 1;
    }
    // At least one pair of neighbours must differ; a run of equal points would otherwise be popped
    // down to the error below.
    bool positiveLength = false;
    for (std::size_t i = runStart + 1; i < points.size() && !positiveLength; ++i) {
        positiveLength = points[i] != points[i - 1];
    }
    // The order matters: points[runStart] is read only once the loop has shown that the run holds
    // two points.
    if (!positiveLength || points[runStart] == points.back()) {
        return;
    }
    const hbTPoint2d<double> first = points[runStart];
    // Example: a run A, B, C, A' with A' 5e-13 from A loses A' and then gets A again, ending as A,
    // B, C, A.
    while (ArePointsCoincident(first, points.back())) {
        points.pop_back();
        if (points.size() - runStart < 2) {
            throw hbcadcamException(cannotClose);
        }
    }
    points.push_back(first);
}

// The geometry must not be polyLine itself, whose points are cleared before the visit. If a member
// throws, the points appended until then remain.
void Polygonize(const hb2dGeometry<double>& geometry, hb2dPolyLine<double>& polyLine, double tolerance) {
    polyLine.GetPoints().clear();
    hb2dGeometryPolygonizer<double> polygonizer(polyLine, tolerance);
    geometry.Accept(polygonizer);
}

} // namespace cadcam
