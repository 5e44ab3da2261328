/*
 * Splits a contour into alternating runs of line-like members and of arcs, and rebuilds it from
 * the shortened runs. Two buffers, a polyline and a vector of arcs, collect the current run; a
 * member of the other kind first flushes the filled buffer into the result, so at most one of them
 * holds anything between members. Each flush empties its buffer, which the walk relies on to start
 * the next run.
 */
#include "contour/hbParallelSegmentsEliminator.h"

#include <cmath>
#include <string>

#include "contour/hb2dArcMerger.h"
#include "contour/hbPolyLineSimplification.h"
#include "foundation/hbException.h"
#include "geometry/evaluation/hbMinSquaredDistance.h"
#include "geometry/planar/hb2dGeometryVisitorParam.h"

namespace cadcam {

namespace {

// Tells lines and arcs apart; every other kind is remembered as neither.
class LineOrArc : public hb2dGeometryConstVisitorParam<double> {
public:
    using hb2dGeometryConstVisitorParam<double>::Visit;

    LineOrArc() : hb2dGeometryConstVisitorParam<double>([this](const hb2dGeometry<double>&) { other = true; }) {}

    void Visit(const hb2dArc<double>& visited) override { arc = &visited; }
    void Visit(const hb2dLine<double>&) override {}

    // Stays null for a line and for any other kind alike, so `other` has to be checked before a
    // null is read as a line.
    const hb2dArc<double>* arc = nullptr;
    bool other = false;
};

} // namespace

void hbParallelSegmentsEliminator::Eliminate(hb2dContour<double>& contour, double tolerance, bool keepStart) {
    if (contour.IsEmpty()) {
        return;
    }
    if (!contour.IsContinuous(0)) {
        throw misc::hbException(
            0, L"cadcam::hbParallelSegmentsEliminator::Eliminate: Can't eliminate non continuous contour.");
    }
    hb2dContour<double> result;
    hb2dPolyLine<double> polyLine;
    std::vector<GeometryPointer> arcs;
    std::size_t index = 0;
    for (const GeometryPointer& member : contour) {
        LineOrArc kind;
        member->Accept(kind);
        if (kind.other) {
            throw misc::hbException(0, L"cadcam::hbParallelSegmentsEliminator::Eliminate: Member " +
                                           std::to_wstring(index) + L" is neither a line nor an arc.");
        }
        ++index;
        // The distance between the ends matters because a polyline cannot hold a closed arc: a
        // full circle of radius 1e-8 has length 6.3e-8, flat at 1e-6, but its two equal ends would
        // add no segment and the circle would vanish.
        const bool asLine = kind.arc == nullptr ||
                            (IsArcFlat(*kind.arc, tolerance) &&
                             SquaredDistance(kind.arc->GetStartPoint(), kind.arc->GetEndPoint()) >
                                 hbSquaredDistanceTolerance);
        if (asLine) {
            FlushArcs(result, arcs, tolerance);
            // The member starts where the polyline's last point is, up to 1e-12 (a repeated
            // point is never appended), so only an empty polyline takes its start point.
            polyLine.AppendGeometryEnds(*member);
        } else {
            // A skipped repeated point can leave the polyline's end up to 1e-12 short of this
            // arc's start. Snapping it before the flush makes the new line end exactly where the
            // arc begins; after another arc the polyline is empty and nothing happens.
            CorrectPolylineLastPoint(polyLine, member->GetStartPoint());
            FlushPolyLine(result, polyLine, tolerance, keepStart);
            arcs.push_back(member);
        }
    }
    CorrectPolylineLastPoint(polyLine, contour.GetEndPoint());
    // The order of these two flushes does not affect the members' order, since at most one buffer
    // is filled here.
    FlushArcs(result, arcs, tolerance);
    FlushPolyLine(result, polyLine, tolerance, keepStart);
    if (result.IsEmpty()) {
        if (contour.IsZeroLength(hbLengthTolerance) || contour.IsClosed()) {
            return;
        }
        result.AddGeometry(GeometryPointer(new hb2dLine<double>(contour.GetStartPoint(), contour.GetEndPoint())));
    }
    contour = result;
}

void hbParallelSegmentsEliminator::CorrectPolylineLastPoint(hb2dPolyLine<double>& polyLine,
                                                            const hbTPoint2d<double>& point) {
    auto& points = polyLine.GetPoints();
    if (points.empty()) {
        return;
    }
    if (SquaredDistance(points.back(), point) > hbSquaredDistanceTolerance) {
        throw misc::hbException(0, L"cadcam::hbParallelSegmentsEliminator::CorrectPolylineLastPoint: Can't move "
                                   L"polyline end point that far.");
    }
    points.back() = point;
}

bool hbParallelSegmentsEliminator::IsArcFlat(const hb2dArc<double>& arc, double tolerance) {
    if (std::abs(arc.GetLength()) <= tolerance) {
        return true;
    }
    // No point of the arc lies farther from the chord than its middle, so one distance decides. At
    // radius 1 and tolerance 1e-6, a sweep of 0.002 rises 1 - cos(0.001), about 5e-7, and is flat;
    // a sweep of 0.004 rises about 2e-6 and is not.
    const hbTPoint2d<double> middle = arc.GetPointAtAngle(arc.GetStartAngle() + arc.GetSweepAngle() / 2);
    return hbMinSquaredDistance::PointToSegment(middle, arc.GetStartPoint(), arc.GetEndPoint()) <=
           tolerance * tolerance;
}

void hbParallelSegmentsEliminator::FlushArcs(hb2dContour<double>& result, std::vector<GeometryPointer>& arcs,
                                             double tolerance) {
    if (arcs.empty()) {
        return;
    }
    hb2dArcMerger::MergeArcs(arcs, tolerance);
    for (const GeometryPointer& arc : arcs) {
        result.AddGeometry(arc);
    }
    arcs.clear();
}

void hbParallelSegmentsEliminator::FlushPolyLine(hb2dContour<double>& result, hb2dPolyLine<double>& polyLine,
                                                 double tolerance, bool keepStart) {
    SimplifyPolyLineInPlace(polyLine, tolerance, keepStart);
    for (auto segment = polyLine.SegmentBegin(); segment != polyLine.SegmentEnd(); ++segment) {
        result.AddGeometry(GeometryPointer(new hb2dLine<double>(*segment)));
    }
    polyLine.GetPoints().clear();
}

} // namespace cadcam
