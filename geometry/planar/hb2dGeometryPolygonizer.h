#pragma once
// cadcam::hb2dGeometryPolygonizer<double>: turns any planar geometry into the points of a
// polyline. Lengths in the model's unit.
//
// A const visitor that appends to a target polyline (not owned; it must outlive the visitor):
// points and lines as they are, arcs as chords whose sagitta stays within `tolerance`,
// polylines and contours member by member. Appending "unless it coincides" skips a point whose
// squared distance to the target's last point is at most 1e-24, so the joint of consecutive
// members appears once, and a joint gap larger than 1e-12 is bridged by a straight segment.
//
// Arcs: n = CalcArcSegmentCount(tolerance, radius, |sweep|) chords; start point, n - 1 inner
// points at equal angle steps, end point (the arc's own end points, exactly). More than
// 0x4000000 chords raise misc::hbException code 0 before any point is appended. An arc whose
// radius is below 1e-12 gives its centre.
//
// Contours: a contour whose total length is at most 1e-12 gives only its start point. A
// contour whose start point equals its end point exactly is closed in the target: its own run
// of points ends on an exact copy of the run's first point (trailing points within 1e-12 of it
// are dropped first). Only the contour's own points take part, so a closed contour nested in
// a larger contour does not reach back to the points of the members before it.
#include <cstdint>

#include "geometry/planar/hb2dGeometryVisitor.h"
#include "geometry/planar/hb2dPolyLine.h"

namespace cadcam {

template <hbCoordinate T>
class hb2dGeometryPolygonizer;

template <>
class hb2dGeometryPolygonizer<double> : public hb2dGeometryConstVisitor<double> {
public:
    // No check of the tolerance here; a tolerance of 0 fails on the first arc of any sweep
    // above about 0.0038 degrees.
    hb2dGeometryPolygonizer(hb2dPolyLine<double>& target, double tolerance);
    ~hb2dGeometryPolygonizer() override = default;

    // Asks the curve for 50 points and appends them as AppendPolyLine does.
    void Visit(const hb2dFreeFormCurve<double>& curve) override;
    void Visit(const hb2dPolyLine<double>& polyLine) override;
    void Visit(const hb2dClosedContour<double>& contour) override;
    void Visit(const hb2dContour<double>& contour) override;
    void Visit(const hb2dArc<double>& arc) override;
    void Visit(const hb2dLine<double>& line) override;
    void Visit(const hb2dPoint<double>& point) override;

    // The number of chords of sagitta at most tolerance that cover an arc of the radius and
    // the sweep (degrees, >= 0): ceil(sweep / (2 acos(1 - tolerance / radius))), at least 1;
    // the chord angle is at least 1e-12 radians. A tolerance of at least the radius gives
    // chords of 180 degrees. A result too large for 64 bits (or a NaN input) gives the
    // largest 64-bit value.
    static uint64_t CalcArcSegmentCount(double tolerance, double radius, double sweepDegrees);

private:
    void AppendUnlessCoincident(const hbTPoint2d<double>& point);
    void CompileArc(const hb2dArc<double>& arc);
    void CompileContour(const hb2dContour<double>& contour);

    hb2dPolyLine<double>* target;
    double tolerance;
};

// Empties the polyline's points (its box is not touched) and fills it with the points of the
// geometry at the chord tolerance.
void Polygonize(const hb2dGeometry<double>& geometry, hb2dPolyLine<double>& polyLine, double tolerance);

} // namespace cadcam
