#pragma once
// Placing planar geometry by a 2D affine transformation: copies of lines, arcs, polylines and
// contours transformed by a cadcam::hbMatrix3x3<double>.
//
// Only the first two rows of the matrix are used: x' = m00 x + m01 y + m02,
// y' = m10 x + m11 y + m12. Arcs are rebuilt from their transformed centre and end points
// through the arc constructor that checks the end points against the computed ones, so a
// transformation must keep circles circles: rotations, translations, uniform scalings and
// mirrorings (a matrix with m10 m01 > m00 m11 reverses the arc's sense). A non-uniform scaling
// of an arc raises "cadcam::hb2dArc<double>::hb2dArc: Arc end points are in conflict with other
// data."; lines and polylines take any affine transformation.
//
// Points, closed contours and free-form curves as members raise misc::hbException code 0 "Not
// implemented"; an empty member pointer raises "Accessing HB_NULL pointer". The partly built
// result is discarded with the exception. The given geometry is never changed.
#include "geometry/hbMatrix3x3.h"
#include "geometry/planar/hb2dGeometryVisitorParam.h"

namespace cadcam {

// Chord tolerance with which transformed polylines are rebuilt (the single-precision 0.01).
inline constexpr double hbTransformPolyLineChordTolerance = static_cast<double>(0.01f);

hbTPoint2d<double> TransformPoint2d(const hbTPoint2d<double>& point, const hbMatrix3x3<double>& matrix);
// Both end points transformed.
hb2dLine<double> TransformLine(const hb2dLine<double>& line, const hbMatrix3x3<double>& matrix);
// Centre and end points (as seen along the arc's direction) transformed; radius and start
// angle from the transformed start point; the signed sweep kept, negated by a mirroring.
hb2dArc<double> TransformArc(const hb2dArc<double>& arc, const hbMatrix3x3<double>& matrix);
// The polyline's segments transformed, rebuilt as a polyline whose consecutive points are
// more than 1e-12 apart. A polyline of one point raises "Not implemented"; an empty one gives
// an empty polyline.
hb2dPolyLine<double> TransformPolyLine(const hb2dPolyLine<double>& polyLine, const hbMatrix3x3<double>& matrix);
// A new plain contour of transformed copies of the members, in member order; a nested contour
// becomes one transformed nested contour. The given contour may be a closed contour.
hb2dContour<double> TransformContour(const hb2dContour<double>& contour, const hbMatrix3x3<double>& matrix);

template <hbCoordinate T>
class hb2dContourTransformationVisitor;

// Appends a transformed copy of each visited geometry to the output contour (not owned; it must
// outlive the visitor).
template <>
class hb2dContourTransformationVisitor<double> : public hb2dGeometryConstVisitor<double> {
public:
    hb2dContourTransformationVisitor(hb2dContour<double>& output, const hbMatrix3x3<double>& matrix)
        : output(&output), matrix(matrix) {}

    void Visit(const hb2dFreeFormCurve<double>& curve) override;
    void Visit(const hb2dPolyLine<double>& polyLine) override;
    void Visit(const hb2dClosedContour<double>& contour) override;
    void Visit(const hb2dContour<double>& contour) override;
    void Visit(const hb2dArc<double>& arc) override;
    void Visit(const hb2dLine<double>& line) override;
    void Visit(const hb2dPoint<double>& point) override;

private:
    hb2dContour<double>* output;
    hbMatrix3x3<double> matrix;
};

} // namespace cadcam
