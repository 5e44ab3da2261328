#pragma once
// cadcam::hbRightRayCounter: the right-ray counts of many points against one fixed set of
// lines and monotone arcs, each equal to what CountRightRayLeaf gives over the leaves that a
// bounding-box tree of the same geometries hands RightRayIntersectionChecker
// (hbIsInside<double>::CountRightRayIntersectionInTree): the crossings of the ray from the
// point towards +x, and the geometries within the tolerance of the point (see
// hbRightRayIntersection.h for the rules).
//
// Why: a ray along a row of many geometries (the teeth of a comb, the spikes of a star seen
// edge-on) crosses O(n) of them, so n rays counted one geometry at a time cost O(n^2). Here the
// geometries split, for a point P and its threshold X = Px + m, into
//  - far ones, whose box lies right of X: such a geometry is farther than the tolerance from P
//    and right of it, so CountRightRayLeaf counts it as a crossing exactly when its lower end
//    lies strictly below Py and its upper end at or above it; these are counted for all points
//    at once by a sweep over X with a Fenwick tree over the end points' y values, O(log n)
//    each;
//  - near ones, whose box meets the ray's band and starts at or left of X: found in an R-tree
//    (Boost.Geometry, bulk-loaded) and passed to CountRightRayLeaf one by one, when Count is
//    called.
// m = 2 tolerance + 1e-9 (1 + |Px| + |Py| + S), S the largest scale of the geometries (arcs as
// centre plus and minus radius): far above the rounding of the distance and crossing
// computations at those magnitudes, so the far rule and CountRightRayLeaf agree bit for bit.
// Geometries whose box does not hold both end points, or is not a proper box, are always
// counted as near ones.
//
// The near geometries are read when Count is called, so a geometry may be reversed between
// construction and Count (as MakeContourGraph does); nothing else of it may change.
//
// Cost: construction O((n + p) log(n + p)) for n geometries and p points; Count O(log n + k),
// k the near geometries of that point.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "geometry/hbTPoint2d.h"
#include "geometry/planar/hb2dGeometry.h"

namespace cadcam {

class hbRightRayCounter {
public:
    using Point = hbTPoint2d<double>;
    using SharedGeometries = std::vector<boost::shared_ptr<hb2dGeometry<double>>>;

    // The geometries (referred to, not copied or owned: they must outlive the counter) and the
    // query points (copied); tolerance is the boundary tolerance (absolute, length units). An
    // empty geometry pointer raises "Accessing HB_NULL pointer".
    hbRightRayCounter(const SharedGeometries& geometries, const std::vector<Point>& points, double tolerance);
    ~hbRightRayCounter();
    hbRightRayCounter(const hbRightRayCounter&) = delete;
    hbRightRayCounter& operator=(const hbRightRayCounter&) = delete;

    // The counts of point k (an index into the points given at construction; an index out of
    // range raises misc::hbException code 0 "cadcam::hbRightRayCounter::Count: point index
    // out of range."). A kind other than line or arc whose crossing must be computed raises
    // "Not implemented".
    void Count(std::size_t k, uint64_t& crossings, uint64_t& onBoundary) const;

private:
    struct Index;
    hbRightRayCounter(std::vector<const hb2dGeometry<double>*> geometries, const std::vector<Point>& points,
                      double tolerance);

    std::vector<const hb2dGeometry<double>*> geometries;
    std::vector<Point> points;
    double tolerance;
    std::vector<double> thresholds;   // X per point
    std::vector<uint64_t> farCounts;  // far crossings per point
    std::unique_ptr<Index> index;
};

} // namespace cadcam
