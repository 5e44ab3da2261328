#pragma once
// cadcam::hb2dOverlapSegmentsFinder: where lines and arcs of one set run along each other.
//
// For every geometry of the set, Find returns the parameter intervals (0 at its start point,
// 1 at its end point; ascending, disjoint pairs) that no other geometry of the set overlaps: a
// stretch shared by two geometries is removed from both. The contour offsetter runs it on the
// offsets of its graph's edges, where two offset pieces lying on top of each other cancel out.
//
// Two geometries A (lower index) and B overlap by the four end-point projections: each end
// point of B within the tolerance t of A (its nearest point on A at a parameter in [0, 1])
// gives a pair (parameter on A, 0 or 1), each end point of A within t of B a pair (0 or 1,
// parameter on B). With at least two pairs, A loses [smin, smax] and B loses [umin, umax], the
// spans of the pairs' parameters on each, when they have positive length. When A or B is an
// arc, A's point at (smin + smax) / 2 must lie within t of B as well; else nothing is removed
// (an arc and its chord share their ends but do not overlap). t is absolute, in length units.
//
// Candidate pairs come from a bounding-box tree over the geometries (boxes that touch count,
// the tolerance is not added), each unordered pair once, from its lower index. The leaves are
// laid out in Morton order (hbMortonOrder.h); the answer does not depend on the layout, since
// removals from one list leave the same remnants in any order. The input is never changed. Errors of the
// distance and evaluation routines (a zero-length geometry, a kind other than line or arc) pass
// through and no result is returned.
#include <cstdint>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "contour/hbParameterIntervals.h"
#include "foundation/hbAutoPointer.h"
#include "geometry/planar/hbBoundingBoxesTree.h"
#include "geometry/splitting/hbSplitGeometries.h"

namespace cadcam {

class hb2dOverlapSegmentsFinder {
public:
    using SharedGeometry = boost::shared_ptr<hb2dGeometry<double>>;
    using Leaf = hb2dGeometryWithIndex<double, boost::shared_ptr>;
    using Tree = hbBoundingBoxesTree<Leaf, misc::hbAutoPointer>;

    // The intervals to keep of every geometry, in input order; the whole geometry is [0, 1].
    // Fewer than two geometries give an empty vector (no list at all). Cost: the tree's
    // descent per geometry plus five point distances per pair whose boxes meet.
    static std::vector<hbParameterIntervals> Find(const std::vector<SharedGeometry>& geometries, double tolerance);

    // Removes every interval [a, b] of removed (those with a >= b are skipped) from the list,
    // in place: an interval [c, d] of the list with a > c + x and d > b + x (the first one) is
    // split into [c, a] and [b, d]; otherwise every interval [d, f] that [a, b] meets
    // (a < f and d < b) keeps [d, a] when a > d + x and [b, f] when f > b + x. With x = 0 every
    // remnant of positive length stays.
    static void RemoveInterval(hbParameterIntervals& list, const hbParameterIntervals& removed, double x);

    // The tree functor that compares its query geometry (index i) with every leaf of higher
    // index whose box meets the query geometry's box, and removes the overlaps from both
    // lists of the result.
    template <class T, template <class> class P>
    class GeometriesOverlapCheckerFunctor;
};

template <>
class hb2dOverlapSegmentsFinder::GeometriesOverlapCheckerFunctor<double, boost::shared_ptr>
    : public hb2dOverlapSegmentsFinder::Tree::hbBoundingBoxTreeTraverserFunctor {
public:
    // The query geometry and the result are not owned and must outlive the functor; result
    // holds one list per geometry of the tree.
    GeometriesOverlapCheckerFunctor(const hb2dGeometry<double>* query, uint64_t queryIndex,
                                    std::vector<hbParameterIntervals>* result, double tolerance)
        : geometry(query), index(queryIndex), intervals(result), tolerance(tolerance) {}
    ~GeometriesOverlapCheckerFunctor() override = default;

    void Process(const Tree::LeafPointer& leaf) override;
    hb2dBoundingBox<double> GetQueryBox() const override { return geometry->GetBoundingBox(); }
    bool IsDone() const override { return false; }

private:
    const hb2dGeometry<double>* geometry;
    uint64_t index;
    std::vector<hbParameterIntervals>* intervals;
    double tolerance;
};

} // namespace cadcam
