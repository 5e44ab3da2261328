#pragma once
// intersect::hb2dRectangleCutter<double>: the band of half-width x (the offset) along a line
// from S to E, the cutter that stands around a contour line.
//
// With d = E - S, L = |d|, the left unit normal n = (-d.y, d.x) / L: the band is the rectangle
// S + x n, E + x n, E - x n, S - x n (the polygon, in this order and closed, clockwise for
// x > 0). Its long sides are the left side (S + x n to E + x n) and the right side (S - x n to
// E - x n); the short ends are not sides.
//
// Boundary rule, with K = 1.0000000474974513e-15, h = d . (P - S), q = d x (P - S): P is inside
// when -L^2 K <= h <= L^2 + L^2 K and |q| <= |x| L + |x| L K. Points on the band's boundary,
// and within that relative slack outside it, are inside. A line equal to the left or the right
// side (exactly, either direction) lies on the boundary and is kept whole; no arc does.
// Intersection parameters are those with the polygon (hb2dPolygonBasedCutter).
//
// A zero-length line (S == E) has no normal: the constructor raises hbcadcamException 2189
// "Can't normalize null vector.", so that no cutter with an undefined box exists. The offset
// must be finite and not negative. Lengths in model units.
#include "contour/hb2dPolygonBasedCutter.h"
#include "geometry/planar/hb2dLine.h"

namespace intersect {

template <class T>
class hb2dRectangleCutter;

template <>
class hb2dRectangleCutter<double> : public hb2dPolygonBasedCutter<double> {
public:
    // Copies the line.
    hb2dRectangleCutter(const cadcam::hb2dLine<double>& line, double offset);

    void CalculateBoundingBox() override;
    bool IsLineOnBoundary(const cadcam::hb2dLine<double>& line) override;
    void BuildContour() override;
    bool IsPointInside(const cadcam::hbTPoint2d<double>& point) override;
    void BuildPolygon() override;
    // Apart when the probe's line ends, or its box corners, all lie beyond one side of the
    // inside test's band (left, right, before the start, after the end) by the slack.
    bool IsClearlyApart(const hbCutterProbe& probe) const override;
    // The line's box; reach the half-width with the inside test's relative slack K on both
    // axes of the band (across: x K, along: L K), rounded up.
    hbCutterSource GetSource() override;

    // The side lines, made on first call and kept.
    const misc::hbAutoPointer<cadcam::hb2dLine<double>>& GetLeftSide();
    const misc::hbAutoPointer<cadcam::hb2dLine<double>>& GetRightSide();

    double GetOffset() const { return offset; }
    const cadcam::hb2dLine<double>& GetLine() const { return line; }

private:
    // The line moved by distance along its left unit normal.
    cadcam::hb2dLine<double>* MakeMovedLine(double distance) const;

    double offset;
    cadcam::hb2dLine<double> line;
    misc::hbAutoPointer<cadcam::hb2dLine<double>> rightSide;
    misc::hbAutoPointer<cadcam::hb2dLine<double>> leftSide;
};

} // namespace intersect
