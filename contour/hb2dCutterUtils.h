#pragma once
// intersect::hb2dCutterUtils<double>: making cutters for contours, and trimming a contour with
// them (the trimming step of the polygon offsetter).
//
// Trimming: every element (line or arc) of the contour is cut by every cutter of the tree
// whose box meets the element's box, except those that a cheap test finds clearly apart from
// it (hb2dCutter::IsClearlyApart: such a cutter would keep the element whole) and, for a line
// or an arc of positive length, those in subtrees that the walk of hbNearCutters.h finds
// farther than their reach from it (they too would keep it whole); what remains
// is the set of parameters that lie outside all those cutters (the intersection of their kept
// intervals, so the order of the cutters does not matter), rebuilt as new lines and arcs in
// parameter order. Stretches of at most
// 1e-12 in parameter are not built; pieces of length at most (|max| + |min| + 1) 1e-12 (max,
// min the corners of the trimmed contour's box, |.| the distance from the origin; model units)
// are dropped.
//
// The cutters of one tree carry per-visit state (hb2dCutter.h): one thread at a time. Errors
// are misc::hbException: "Not implemented" for an element no cutter can visit (when its box
// meets a cutter's) and for an element the factory has no cutter for, "Accessing HB_NULL
// pointer" for an empty element pointer, "intersect::hb2dCutterUtils<double>::
// TrimContourWithCutters: contour is not continuous" for a piece that is not; errors of the
// cutters, the evaluator and the three-point arc pass through. A contour being trimmed is left
// as it was when an error ends the trimming.
#include <vector>

#include "contour/hb2dCutter.h"
#include "contour/hbNearCutters.h"
#include "foundation/hbAutoPointer.h"
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hbBoundingBoxesTree.h"

namespace intersect {

template <class T>
class hb2dCutterUtils;

template <>
class hb2dCutterUtils<double> {
public:
    using CutterPointer = misc::hbAutoPointer<hb2dCutter<double>>;
    using Cutters = std::vector<CutterPointer>;
    using CutterTree = cadcam::hbBoundingBoxesTree<hb2dCutter<double>, misc::hbAutoPointer>;
    using GeometryPointer = misc::hbAutoPointer<cadcam::hb2dGeometry<double>>;

    // The traverser of the trimming of one geometry: restricts the remaining intervals
    // ([0, 1] at construction) to the kept intervals of every cutter it is handed; done when
    // nothing remains. The query box is the geometry's box. The geometry is not owned.
    class TrimFunctor : public CutterTree::hbBoundingBoxTreeTraverserFunctor {
    public:
        explicit TrimFunctor(const cadcam::hb2dGeometry<double>& trimmed);

        // A cutter that is clearly apart from a line or an arc of positive length (the
        // cutter's IsClearlyApart) would keep [0, 1] and is skipped; otherwise the geometry
        // accepts the cutter, then the remaining intervals are intersected with the cutter's
        // kept intervals (tolerance 0).
        void Process(const CutterPointer& cutter) override;
        cadcam::hb2dBoundingBox<double> GetQueryBox() const override { return box; }
        bool IsDone() const override { return remaining.empty(); }

        const std::vector<double>& GetRemainingIntervals() const { return remaining; }
        // The geometry's probe; null for a geometry without one (MakeProbe).
        const hbCutterProbe* GetProbe() const { return probed ? &probe : nullptr; }

    private:
        const cadcam::hb2dGeometry<double>* geometry;
        std::vector<double> remaining;
        cadcam::hb2dBoundingBox<double> box;
        hbCutterProbe probe;
        // Whether probe holds the geometry's probe (a line or an arc of positive length).
        bool probed;
    };

    // Fills the probe of a line or an arc of positive length (hb2dCutter.h) and returns true;
    // false, the probe untouched, for any other geometry.
    static bool MakeProbe(const cadcam::hb2dGeometry<double>& geometry, hbCutterProbe& probe);

    // One hb2dCircleCutter of radius offset per point, in order.
    static Cutters CreateCircleCutters(const std::vector<cadcam::hbTPoint2d<double>>& points, double offset);
    // Discs at the start point of every element, contour by contour, and at each contour's
    // end point: a closed contour of n elements gives n + 1 discs, its first vertex twice. An
    // empty contour raises hbcadcamException 2229 (it has no end point).
    static Cutters CreateVertexCutters(const std::vector<cadcam::hb2dContour<double>>& contours, double offset);
    // One cutter per element, in order, from hb2dCutterFactory.
    static Cutters CreateGeometryCutters(const cadcam::hb2dContour<double>& contour, double offset);
    // The lists of the contours, concatenated in order.
    static Cutters CreateGeometryCutters(const std::vector<cadcam::hb2dContour<double>>& contours, double offset);

    // Replaces the contour's elements by their pieces outside all cutters of the built tree,
    // element by element in order; the pieces are new geometries. The cutters near each
    // element are found by the walk of hbNearCutters, built once per call (O(n)).
    static void TrimContourWithCutters(cadcam::hb2dContour<double>& contour, const CutterTree& tree);

    // A new contour of the stretches of the geometry given by the interval list, in order;
    // pairs whose ends are within 1e-12 of each other are skipped.
    static cadcam::hb2dContour<double> MakeContourFromIntervals(const cadcam::hb2dGeometry<double>& geometry,
                                                                const std::vector<double>& intervals);
    // The stretch of the line or arc between parameters t0 < t1 (hb2dSubGeometryCalculator).
    static GeometryPointer GetSubGeometry(const cadcam::hb2dGeometry<double>& geometry, double t0, double t1);

private:
    // The pieces of one line or arc outside all cutters of the tree, in parameter order.
    static cadcam::hb2dContour<double> TrimGeometryWithCutters(const cadcam::hb2dGeometry<double>& geometry,
                                                               const CutterTree& tree, const hbNearCutters& near);
};

} // namespace intersect
