#pragma once
// cadcam::hbSplitGeometries: cuts a set of lines, arcs and points so that the pieces meet only
// at their end points.
//
// Every line and arc is cut at every split point that lies on it: the ends of all members, the
// axis-extreme points of all arcs (multiples of 90 degrees), the point members and every point
// where two members meet (crossings, touchings, the ends and the middle of collinear overlaps).
// All split points pass through one merging point set (hbUniquePointsSet, tolerance x), so
// pieces that meet carry bit-identical end coordinates, and every arc piece stays inside the
// box of its two end points (arcs are refitted, or replaced by a line when they are almost
// straight: length over chord within 1e-8 of 1).
//
// The tolerance x is absolute (length units, positive). A split point counts as lying on a
// geometry within scale * 2^-52 + sqrt(2) x (scale: hbScaleCalculator). Members of length at
// most x whose ends are equal are skipped; pieces of length at most 10 x that are lines are
// kept once per orientation. Pieces run in the direction of their member; a member running
// towards -x (or straight down) gives its pieces from its end towards its start.
//
// Errors (misc::hbException, code 0, "cadcam::hbSplitGeometries::<operation>: " and the text):
// "Failed to calculate subgeometry." when no line or arc runs through a piece's end points and
// middle, "FitArcInBoundingBoxOfEndpoints failed." when an arc cannot be refitted into the box
// of its end points. A contour, polyline or closed contour among the members raises "Not
// implemented"; an empty member pointer "Accessing HB_NULL pointer". The input is never
// changed. Cost: pairs of members are intersected only when their boxes meet (bounding-box
// tree), each pair once; split points come from ordered range queries of the point set.
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <vector>

#include "geometry/intersection/hbIntersectionPoint.h"
#include "geometry/planar/hb2dGeometryVisitorParam.h"
#include "geometry/planar/hbBoundingBoxesTree.h"
#include "geometry/planar/hbUniquePointsSet.h"

namespace cadcam {

// A geometry with its position in the input: the leaves of the intersection tree.
template <class T, template <class> class P>
class hb2dGeometryWithIndex;

template <>
class hb2dGeometryWithIndex<double, boost::shared_ptr> {
public:
    hb2dGeometryWithIndex(const boost::shared_ptr<hb2dGeometry<double>>& held, uint64_t position)
        : geometry(held), index(position) {}

    // The held geometry's box.
    const hb2dBoundingBox<double>& GetBoundingBox() const { return geometry->GetBoundingBox(); }

    boost::shared_ptr<hb2dGeometry<double>> geometry;
    uint64_t index;
};

namespace hbSplitGeometries {

using SharedGeometry = boost::shared_ptr<hb2dGeometry<double>>;
using SharedGeometries = std::vector<SharedGeometry>;
using Leaf = hb2dGeometryWithIndex<double, boost::shared_ptr>;
using Tree = hbBoundingBoxesTree<Leaf, boost::shared_ptr>;

// A split point found on one member, with its parameter there.
struct ParameterPoint {
    double parameter = 0;
    hbTPoint2d<double> point;
};
// One list per input member.
using RecordLists = std::vector<std::vector<ParameterPoint>>;

// Cuts the input (see the top of the file); points receives every merged split point, ordered
// by y, then x. Pieces are listed member by member, in input order.
SharedGeometries SplitAtMutualIntersections(const SharedGeometries& input, double tolerance,
                                            std::vector<hbTPoint2d<double>>& points);

// Fills the empty set with the split points of the input and finalizes it; the set merges
// with its own tolerance, which the caller made equal to the given one.
void CollectSplitPoints(hbUniquePointsSet<double>& set, const SharedGeometries& input, double tolerance);
// The pieces of every member, from a finalized set.
SharedGeometries SplitEachGeometry(const SharedGeometries& input, const hbUniquePointsSet<double>& set,
                                   double tolerance);
// The pieces of one line or arc between the set's points that lie on it, in parameter order.
SharedGeometries SplitGeometryWithPoints(const SharedGeometry& geometry, const hbUniquePointsSet<double>& set,
                                         double tolerance);
// A line or an arc with the arc's end points whose box is that of its end points: the centre is
// moved along the chord's perpendicular bisector until no axis extreme lies between the ends.
// A line is returned as it is.
SharedGeometry FitArcInBoundingBoxOfEndpoints(const SharedGeometry& arc);
// False for a line; for an arc, its length over its chord lies within 1e-8 of 1 (a zero chord:
// its length is 0).
bool IsAlmostStraight(const hb2dGeometry<double>& geometry);

// The traverser that intersects its own leaf with every later leaf whose box meets its own
// (grown by the margin), recording the meeting points in the lists of both.
template <class T, template <class> class P>
class GeometriesIntersector;

template <>
class GeometriesIntersector<double, boost::shared_ptr> : public Tree::hbBoundingBoxTreeTraverserFunctor {
public:
    GeometriesIntersector(const Leaf* ownLeaf, RecordLists* lists, double margin);
    // The same with the members' scales (hbScaleCalculator::GetGeometryScale) computed once by
    // the caller, one per leaf index; not owned, must outlive the intersector.
    GeometriesIntersector(const Leaf* ownLeaf, RecordLists* lists, double margin, const std::vector<double>* scales);

    void Process(const Tree::LeafPointer& leaf) override;
    hb2dBoundingBox<double> GetQueryBox() const override { return box; }
    bool IsDone() const override { return false; }

    // Adds, for two members that meet, the ends of each lying inside the other (within 1e-10
    // of the extent); for two overlapping lines only the middle of the overlap instead.
    void AddOverlapMiddles(hbIntersectionList& records, const hb2dGeometry<double>& a,
                           const hb2dGeometry<double>& b) const;
    // The same with the scales of a and b given.
    void AddOverlapMiddles(hbIntersectionList& records, const hb2dGeometry<double>& a, const hb2dGeometry<double>& b,
                           double scaleA, double scaleB) const;

private:
    const Leaf* own;
    RecordLists* records;
    hb2dBoundingBox<double> box;
    const std::vector<double>* scales = nullptr;
};

// The points at which an arc, a line or a point is cut in any case: a line's ends, the point
// itself, an arc's ends and its points at the multiples of 90 degrees within its angle range
// (ends included). Other kinds raise "Not implemented".
template <class T>
class ExtremumPointsVisitor;

template <>
class ExtremumPointsVisitor<double> : public hb2dGeometryConstVisitorParam<double> {
public:
    ExtremumPointsVisitor() : hb2dGeometryConstVisitorParam<double>(&RaiseNotImplemented) {}

    using hb2dGeometryConstVisitorParam<double>::Visit;
    void Visit(const hb2dArc<double>& arc) override;
    void Visit(const hb2dLine<double>& line) override;
    void Visit(const hb2dPoint<double>& point) override;

    const std::vector<hbTPoint2d<double>>& GetPoints() const { return points; }

private:
    std::vector<hbTPoint2d<double>> points;
};

} // namespace hbSplitGeometries

} // namespace cadcam
