#pragma once
// cadcam::GeometriesDistChecker<double, boost::shared_ptr>: the bounding-box-tree functor that
// tells whether a point u lies closer than the offset distance x to an input geometry other
// than the origin of an offset piece.
//
// The tree's leaves are the offset graph's generating geometries (lines and arcs) with their
// indices. For each leaf g with index k that the traversal reaches:
//  1. k is the record's generating index: ignored (the piece lies exactly x from it);
//  2. the record is a junction arc about vertex V and g has an end point exactly at V: a line
//     is ignored; an arc counts as too close only when u lies strictly closer than x - margin
//     to the arc's other end point; nothing else is tested for this leaf;
//  3. otherwise too close when the distance from u to g is at most x + margin.
// Distances are absolute, in length units; the margin is 5.75 times the graph's scale times
// 2^-52. The query box is u's box grown by x + margin on every side, so subtrees farther away
// are never visited, and the traversal stops at the first leaf found too close. The point,
// the record and the vertices are not owned and must outlive the checker. A leaf holding a
// kind other than line or arc raises misc::hbException code 0 "Not implemented" when rule 2
// applies to it; an empty leaf pointer raises "Accessing HB_NULL pointer".
#include <vector>

#include <boost/shared_ptr.hpp>

#include "contour/hb2dOffsetGeometry.h"
#include "geometry/splitting/hbSplitGeometries.h"

namespace cadcam {

template <class T, template <class> class P>
class GeometriesDistChecker;

template <>
class GeometriesDistChecker<double, boost::shared_ptr>
    : public hbSplitGeometries::Tree::hbBoundingBoxTreeTraverserFunctor {
public:
    using Tree = hbSplitGeometries::Tree;

    GeometriesDistChecker(const hbTPoint2d<double>* point, const hb2dOffsetGeometry* record, double distance,
                          double margin, const std::vector<hbTPoint2d<double>>* points);
    ~GeometriesDistChecker() override = default;

    void Process(const Tree::LeafPointer& leaf) override;
    hb2dBoundingBox<double> GetQueryBox() const override { return queryBox; }
    bool IsDone() const override { return found; }

    // Whether some leaf reached so far lies too close.
    bool IsFound() const { return found; }

private:
    // Whether the geometry (a line or an arc) certainly lies farther than distance + margin
    // from the point, so that its distance need not be computed.
    bool ClearlyFarther(const hb2dGeometry<double>& geometry) const;

    const hbTPoint2d<double>* point;
    const hb2dOffsetGeometry* record;
    double distance;
    double margin;
    hb2dBoundingBox<double> queryBox;
    const std::vector<hbTPoint2d<double>>* points;
    bool found = false;
};

} // namespace cadcam
