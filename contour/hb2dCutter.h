#pragma once
// intersect::hb2dCutter<double>: a planar region standing around one contour element at a fixed
// distance (the offset), used to cut away the parts of other lines and arcs that lie inside it.
//
// A cutter is a const visitor of the planar geometry family. When a line or an arc accepts it,
// the cutter stores the parameter intervals of that geometry that lie outside it, its kept
// intervals: a parameter interval list (hbParameterIntervals.h), rewritten by every visit.
// Which boundary points count as inside is the concrete cutter's own rule; a geometry that
// lies exactly on the cutter's boundary is kept whole. Points, polylines, contours, closed
// contours and free-form curves raise misc::hbException code 0 "Not implemented".
//
// State: the box is computed on the first GetBoundingBox and kept; the kept intervals belong
// to the last visit. A cutter is therefore used by one thread at a time, and a tree of cutters
// (cadcam::hbBoundingBoxesTree<hb2dCutter<double>, misc::hbAutoPointer>) likewise. Cutters are
// made with new and held by misc::hbAutoPointer<hb2dCutter<double>>.
//
// Before a visit, IsClearlyApart can tell from a probe of the geometry (its box, and a line's
// two end points) that the geometry lies wholly outside the cutter: the visit would keep
// [0, 1], and the trimming skips it. A cutter that cannot tell answers false and is visited.
//
// GetSource tells where the region lies: within the reach of the source box (a disc within its
// radius of its centre, a band within its half-width of its line). The trimming's walk of the
// cutter tree uses it to leave out whole subtrees whose cutters all lie far from a geometry.
#include <vector>

#include "geometry/hb2dBoundingBox.h"
#include "geometry/hbTPoint2d.h"
#include "geometry/planar/hb2dGeometryVisitorParam.h"

namespace intersect {

// What the test before a visit knows of a line or an arc of positive length: its box and
// largest absolute coordinate, and for a line its end points (the line is their chord; an arc
// is known only to lie within its box).
struct hbCutterProbe {
    cadcam::hb2dBoundingBox<double> box;
    cadcam::hbTPoint2d<double> start;
    cadcam::hbTPoint2d<double> end;
    bool isLine = false;
    double magnitude = 0;
};

// Every point the cutter's inside test takes for inside lies within reach (length units, not
// negative) of some point of box. Any cutter lies within its own box: box = the cutter's box,
// reach 0.
struct hbCutterSource {
    cadcam::hb2dBoundingBox<double> box;
    double reach = 0;
};

// The slack of IsClearlyApart, relative to 1 + the offset + the largest absolute coordinate:
// far above the rounding of points and products (about 1e-15 of them), far below any distance
// that matters.
constexpr double clearlyApartSlack = 1e-9;

template <class T>
class hb2dCutter;

template <>
class hb2dCutter<double> : public cadcam::hb2dGeometryConstVisitorParam<double> {
public:
    using cadcam::hb2dGeometryConstVisitorParam<double>::Visit;
    // Recompute the kept intervals for the visited geometry.
    void Visit(const cadcam::hb2dArc<double>& arc) override = 0;
    void Visit(const cadcam::hb2dLine<double>& line) override = 0;
    ~hb2dCutter() override = default;

    // Computes the box and marks it valid.
    virtual void CalculateBoundingBox() = 0;

    // True only when every point of the probed geometry lies outside the cutter's inside test
    // by more than a slack of 1e-9 (1 + offset + the largest absolute coordinate of the cutter
    // and the probe), which covers the rounding of the visit's points and of this test: a
    // visit would then keep [0, 1]. False when the cutter cannot tell (the default).
    virtual bool IsClearlyApart(const hbCutterProbe&) const { return false; }

    // Where the region lies (hbCutterSource); by default its own box with reach 0.
    virtual hbCutterSource GetSource() { return {GetBoundingBox(), 0.0}; }

    // The cutter's box, computed on first use (the leaf box of the cutter tree).
    const cadcam::hb2dBoundingBox<double>& GetBoundingBox() {
        if (!boundingBoxValid) {
            CalculateBoundingBox();
        }
        return boundingBox;
    }

    // The intervals of the last visited geometry that lie outside the cutter; empty before the
    // first visit.
    const std::vector<double>& GetKeptIntervals() const { return keptIntervals; }

protected:
    hb2dCutter() : cadcam::hb2dGeometryConstVisitorParam<double>(&RaiseNotImplemented) {}
    hb2dCutter(const hb2dCutter&) = delete;
    hb2dCutter& operator=(const hb2dCutter&) = delete;

    bool boundingBoxValid = false;
    cadcam::hb2dBoundingBox<double> boundingBox;
    std::vector<double> keptIntervals;
};

} // namespace intersect
