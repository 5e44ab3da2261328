#pragma once
// intersect::hb2dArcStripCutter<double>: the annular strip of half-width x (the offset) along an
// arc, the cutter that stands around a contour arc.
//
// The arc has centre c, radius r, and start angle s and signed sweep w as seen along its
// direction (degrees). The outer arc is the arc moved away from the centre by x (radius
// r + x), the inner arc the arc moved towards it (radius r - x); when x >= r - 1e-12 the inner
// arc is the arc of radius 0 at the centre (both built by OffsetArc, so their centres may
// differ from c in the last bits). The caps are the lines from the inner arc's start to the
// outer arc's start and from the inner end to the outer end.
//
// Boundary rule, absolute tolerance 1e-12 (lengths and degrees): P is inside when its
// direction from c lies within the angular span [lo, lo + |w|] of the arc (lo = s + min(w, 0)
// brought into [0, 360)), its distance from the outer arc's centre is at most the outer radius
// and its distance from the inner arc's centre is at least the inner radius, each within the
// tolerance. Boundary points are inside. An arc with exactly the centre and radius of the inner
// or the outer arc, and a line equal to a cap (either direction), lie on the boundary and are
// kept whole.
//
// The outline contour holds the inner arc, the end cap, the outer arc and the start cap's line
// from the inner start to the outer start, in this order; it is not a closed loop and serves
// the box and the boundary tests. Intersection parameters come from the inner arc, the outer
// arc, the start cap and the end cap, in this order; an inner arc of radius 0 is a single
// point, which the caps meet too, and is not intersected itself. Lengths in model units; the
// offset must be finite and not negative; errors of OffsetArc pass through the constructor.
#include "contour/hb2dGeometryInflatedCutter.h"
#include "geometry/planar/hb2dArc.h"

namespace intersect {

template <class T>
class hb2dArcStripCutter;

template <>
class hb2dArcStripCutter<double> : public hb2dGeometryInflatedCutter<double> {
public:
    // Copies the arc.
    hb2dArcStripCutter(const cadcam::hb2dArc<double>& arc, double offset);

    void CalculateBoundingBox() override;
    bool IsArcOnBoundary(const cadcam::hb2dArc<double>& arc) override;
    bool IsLineOnBoundary(const cadcam::hb2dLine<double>& line) override;
    void BuildContour() override;
    std::vector<double> GetArcIntersectionParameters(const cadcam::hb2dArc<double>& arc) override;
    std::vector<double> GetLineIntersectionParameters(const cadcam::hb2dLine<double>& line) override;
    bool IsPointInside(const cadcam::hbTPoint2d<double>& point) override;

    double GetOffset() const { return offset; }
    const cadcam::hb2dArc<double>& GetArc() const { return arc; }
    const cadcam::hb2dArc<double>& GetInnerArc() const { return innerArc; }
    const cadcam::hb2dArc<double>& GetOuterArc() const { return outerArc; }

private:
    cadcam::hb2dLine<double> GetStartCap() const;
    cadcam::hb2dLine<double> GetEndCap() const;

    double offset;
    cadcam::hb2dArc<double> arc;
    cadcam::hb2dArc<double> innerArc;
    cadcam::hb2dArc<double> outerArc;
};

} // namespace intersect
