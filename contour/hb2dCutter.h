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
#include <vector>

#include "geometry/hb2dBoundingBox.h"
#include "geometry/planar/hb2dGeometryVisitorParam.h"

namespace intersect {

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
