/*
 * Folds the geometry list from left to right into a second list. An arc is tested against the last
 * element already written, not against its original neighbour, so a run of arcs shrinks step by
 * step into one. The test fits a circle through sample points of both arcs, checks the samples and
 * the outer ends against it, then derives the sweep and builds the joined arc between the original
 * outer ends. The finished list is swapped in only after the whole pass.
 */
#include "contour/hb2dArcMerger.h"

#include <algorithm>
#include <cmath>

#include "foundation/hbException.h"
#include "foundation/hbMeasures.h"
#include "geometry/construction/hbCircleThroughPoints.h"
#include "geometry/evaluation/hbPointFromParameter.h"
#include "geometry/hbAngles2d.h"
#include "geometry/planar/hb2dArcOrLineVisitor.h"
#include "geometry/construction/hbGeometryUtils.h"

namespace cadcam {

namespace {

using Vector = hbTPoint2d<double>;

constexpr double relativeRadiusTolerance = 1e-12;
constexpr double angleTolerance = 1e-12;
constexpr double largestSweepDifference = 30;

// The larger of radius + max(|centre x|, |centre y|) over both arcs, at least 1.
double CoordinateScale(const hb2dArc<double>& a, const hb2dArc<double>& b) {
    // Starting at 1 keeps the allowed difference from vanishing for tiny arcs near the origin. A
    // centre at (300, -400) with radius 50 gives 450, so the two end radii may differ by 4.5e-10.
    double scale = 1;
    for (const hb2dArc<double>* arc : {&a, &b}) {
        const Vector& c = arc->GetCentre();
        scale = std::max(scale, arc->GetRadius() + std::max(std::abs(c.x), std::abs(c.y)));
    }
    return scale;
}

} // namespace

void hb2dArcMerger::MergeArcs(std::vector<GeometryPointer>& geometries, double tolerance) {
    std::vector<GeometryPointer> merged;
    merged.reserve(geometries.size());
    for (const GeometryPointer& geometry : geometries) {
        if (merged.empty()) {
            merged.push_back(geometry);
            continue;
        }
        hb2dArcOrLineConstVisitor<double> kind;
        geometry->Accept(kind);
        // Refers to the object held by merged.back(), so it must not be used once that pointer is
        // replaced, which may release the object.
        const hb2dGeometry<double>& last = *merged.back();
        hb2dArc<double> arc;
        // The order of the conditions matters: the cast to an arc is valid only after IsArc has
        // accepted the last element.
        if (kind.GetArc() == nullptr || !hbGeometryUtils::IsArc(last) ||
            !IsPossibleToMergeArcs(static_cast<const hb2dArc<double>&>(last), *kind.GetArc(), tolerance, arc)) {
            merged.push_back(geometry);
            continue;
        }
        if (!(arc.GetStartPoint() == last.GetStartPoint())) {
            throw misc::hbException(0, L"cadcam::hb2dArcMerger::MergeArcs: Wrong start point.");
        }
        if (!(arc.GetEndPoint() == geometry->GetEndPoint())) {
            throw misc::hbException(0, L"cadcam::hb2dArcMerger::MergeArcs: Wrong end point.");
        }
        // The joined arc is the partner for the next element: three arcs of 30 degrees become 60,
        // then 90.
        merged.back() = GeometryPointer(new hb2dArc<double>(arc));
    }
    geometries.swap(merged);
}

bool hb2dArcMerger::IsPossibleToMergeArcs(const hb2dArc<double>& first, const hb2dArc<double>& second,
                                          double tolerance, hb2dArc<double>& merged) {
    const double firstSweep = first.GetSweepAngle();
    const double secondSweep = second.GetSweepAngle();
    // A sweep of exactly 0 counts as counterclockwise here.
    if ((firstSweep >= 0) != (secondSweep >= 0)) {
        return false;
    }
    // The fifth sample lies midway between the facing ends, so a gap or a step between the arcs is
    // measured against the circle too.
    const Points samples = {
        hbGeometryEvaluator::GetPointFromParameter(first, 0.3),
        hbGeometryEvaluator::GetPointFromParameter(first, 0.6),
        hbGeometryEvaluator::GetPointFromParameter(second, 0.3),
        hbGeometryEvaluator::GetPointFromParameter(second, 0.6),
        (second.GetStartPoint() + first.GetEndPoint()) / 2.0,
    };
    const Vector S = first.GetStartPoint();
    const Vector E = second.GetEndPoint();
    // A circle through S, E and a sample needs two distinct fixed points, so a closed loop borrows
    // a sample as the second one.
    const Vector F = S == E ? GetFartherPoint(S, samples) : E;
    const std::optional<Vector> centre = AverageCircumcentre(samples, S, F);
    if (!centre) {
        return false;
    }
    const Vector Z = *centre;
    const double J = Distance(S, Z);
    for (const Vector& sample : samples) {
        // Written as a negated <= so that a NaN distance also refuses the merge.
        if (!(std::abs(Distance(sample, Z) - J) <= tolerance)) {
            return false;
        }
    }
    const double K = Distance(E, Z);
    if (std::abs(J - K) > CoordinateScale(first, second) * relativeRadiusTolerance) {
        return false;
    }
    const double clockwiseAngle = measures::NormalizeToPeriod(GetAngleBetweenVectors2d(S - Z, E - Z), 360.0);
    const bool clockwise = firstSweep < 0;
    // For a counterclockwise quarter turn the clockwise angle from S to E is 270, giving 360 - 270
    // = 90; a clockwise arc between the same points gets -270.
    double sweep = clockwise ? -clockwiseAngle : 360 - clockwiseAngle;
    // When S and E coincide, the angle between them cannot tell a full turn from none. A clockwise
    // loop comes out as 0 and would fail the next check by 360 degrees.
    if (std::abs(sweep) <= angleTolerance && std::abs(std::abs(firstSweep + secondSweep) - 360) <= angleTolerance) {
        sweep = clockwise ? -360 : 360;
    }
    // Angles repeat after 360 degrees, so overlapping arcs show up here: two sweeps of 200 sum to
    // 400 but yield 40 from the end points, a difference of 360, and are refused.
    if (std::abs(sweep - (firstSweep + secondSweep)) > largestSweepDifference) {
        return false;
    }
    try {
        merged = hb2dArc<double>(Z, (J + K) / 2, GetDirectionAngle2d(S - Z), sweep, S, E);
    } catch (const misc::hbException& e) {
        throw misc::hbException(0, L"cadcam::hb2dArcMerger::IsPossibleToMergeArcs: Can't create arc.", &e);
    }
    return true;
}

hbTPoint2d<double> hb2dArcMerger::GetFartherPoint(const hbTPoint2d<double>& reference, const Points& points) {
    if (points.empty()) {
        throw misc::hbException(0, L"cadcam::hb2dArcMerger::GetFartherPoint: Points container must not be empty.");
    }
    const Vector* farthest = &points.front();
    for (const Vector& point : points) {
        if (SquaredDistance(reference, point) >= SquaredDistance(reference, *farthest)) {
            farthest = &point;
        }
    }
    return *farthest;
}

std::optional<hbTPoint2d<double>> hb2dArcMerger::AverageCircumcentre(const Points& points, const hbTPoint2d<double>& a,
                                                                     const hbTPoint2d<double>& b) {
    Vector sum;
    int count = 0;
    for (const Vector& point : points) {
        Vector centre;
        double radius = 0;
        if (CircumcircleOfTriangle(a, b, point, centre, radius)) {
            sum += centre;
            ++count;
        }
    }
    // Without a usable triangle there is no circle to fit, and the caller refuses the merge.
    if (count == 0) {
        return std::nullopt;
    }
    // Divides by the number of centres found, not by the number of points, because collinear
    // samples add nothing to the sum.
    return sum / static_cast<double>(count);
}

} // namespace cadcam
