#pragma once
// Counting the crossings of a horizontal ray with lines and arcs.
//
// The ray starts at the query point P = (px, py) and runs towards +x. A geometry is on the
// boundary when P lies within the tolerance t (absolute, length units) of it; otherwise it
// crosses the ray when its lower end lies strictly below py and its upper end at or above it
// (a vertex on the ray is counted for the geometry whose upper end it is, so a boundary
// passing through the vertex counts once, a local maximum twice, a local minimum never;
// horizontal geometries never count), and the crossing lies right of px + t. Arcs must be
// monotone in x and in y (split at their axis-extreme points, hbArcExtremumSplit.h): the
// crossing of an arc is taken on the half of its circle that the arc's middle lies on.
#include <algorithm>
#include <cstdint>

#include "foundation/hbAutoPointer.h"
#include "foundation/hbThrow.h"
#include "geometry/planar/hb2dGeometryVisitorParam.h"
#include "geometry/planar/hbBoundingBoxesTree.h"

namespace cadcam {

// The x at which a line or a monotone arc meets the horizontal line y = py. Other kinds raise
// misc::hbException code 0 "Not implemented".
template <class T>
class RightRayIntersectionCalculatorVisitor;

template <>
class RightRayIntersectionCalculatorVisitor<double> : public hb2dGeometryConstVisitorParam<double> {
public:
    explicit RightRayIntersectionCalculatorVisitor(const hbTPoint2d<double>& queryPoint)
        : hb2dGeometryConstVisitorParam<double>(&RaiseNotImplemented), point(queryPoint) {}

    using hb2dGeometryConstVisitorParam<double>::Visit;
    // xs + (py - ys) (xe - xs) / (ye - ys) along the line's own direction.
    void Visit(const hb2dLine<double>& line) override;
    // cx -+ sqrt(r^2 - (py - cy)^2) (0 when the root's argument is not positive): minus when
    // the arc's middle angle lies in [90, 270] degrees, plus otherwise.
    void Visit(const hb2dArc<double>& arc) override;

    double GetCrossingX() const { return crossingX; }

private:
    hbTPoint2d<double> point;
    double crossingX = 0.0;
};

// Adds one leaf geometry to the counters: onBoundary when the point lies on it within the
// tolerance, crossings when it crosses the ray right of the point (see the top of the file).
// The distance comes from hbMinSquaredDistance.
void CountRightRayLeaf(const hb2dGeometry<double>& geometry, const hbTPoint2d<double>& point, double tolerance,
                       uint64_t& crossings, uint64_t& onBoundary);

// The traverser that counts ray crossings in a bounding-box tree of geometries held by P
// (boost::shared_ptr or misc::hbAutoPointer). Its query box is the band of half-height
// tolerance around the ray, from 2 tolerance left of the point to x = 1e308; it never ends a
// traversal early. An empty leaf pointer raises "Accessing HB_NULL pointer".
template <class T, template <class> class P>
class RightRayIntersectionChecker;

template <template <class> class P>
class RightRayIntersectionChecker<double, P>
    : public hbBoundingBoxesTree<hb2dGeometry<double>, P>::hbBoundingBoxTreeTraverserFunctor {
public:
    using Tree = hbBoundingBoxesTree<hb2dGeometry<double>, P>;

    // The counters are written by Process and must outlive the checker.
    RightRayIntersectionChecker(const hbTPoint2d<double>& queryPoint, double rayTolerance, uint64_t& crossingCount,
                                uint64_t& onBoundaryCount)
        : point(queryPoint), tolerance(rayTolerance), crossings(&crossingCount), onBoundary(&onBoundaryCount) {
        const double left = point.x - 2 * tolerance;
        box.min = hbTPoint2d<double>(std::min(left, 1e308), point.y - tolerance);
        box.max = hbTPoint2d<double>(std::max(left, 1e308), point.y + tolerance);
    }

    void Process(const typename Tree::LeafPointer& leaf) override {
        if (!leaf) {
            misc::ThrowNullPointerAccess();
        }
        CountRightRayLeaf(*leaf, point, tolerance, *crossings, *onBoundary);
    }
    hb2dBoundingBox<double> GetQueryBox() const override { return box; }
    bool IsDone() const override { return false; }

private:
    hbTPoint2d<double> point;
    double tolerance;
    hb2dBoundingBox<double> box;
    uint64_t* crossings;
    uint64_t* onBoundary;
};

} // namespace cadcam
