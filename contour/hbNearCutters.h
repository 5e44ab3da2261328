#pragma once
// intersect::hbNearCutters: the walk of a built cutter tree that hands a trimming functor only
// the cutters that can come near the trimmed geometry.
//
// The tree's own traversal hands every cutter whose box meets the query box (the geometry's
// box). Along a smooth polyline offset by a distance wide against its segments, the boxes of
// hundreds of bands (tilted rectangles, whose boxes are far larger than they are) and discs
// meet the box of each element of the raw offset, while only the few at the element's foot
// come near it; walking to all of them made the trimming grow as n^2 d.
//
// This walk keeps, for every node of the tree, the union of its cutters' source boxes and the
// largest reach (hb2dCutter::GetSource). An inner node is entered when its box meets the query
// box (the traversal's own test, so no cutter is handed that the traversal would not hand) and
// the probe's box comes within the reach plus a slack of its source box: at least the slack of
// IsClearlyApart, clearlyApartSlack (1 + reach + the largest absolute coordinate of the probe
// and of the source box). A cutter left out lies farther than that slack from every point of
// the geometry, so its visit would keep [0, 1] (the reasoning of IsClearlyApart), and the
// trimming's remaining intervals are those of the traversal bit for bit. A leaf is handed when
// its box meets the query box (its cutter's IsClearlyApart is the cheaper test there). The
// cutters reached are handed in ascending leaf order, as the traversal hands them; the
// functor's IsDone is asked before every node.
//
// Cost: building reads each cutter's source once, O(n); a walk visits the nodes near the
// geometry, O(log n) plus what lies near it, and allocates nothing. Where the cutters reach
// little beyond their sources the bound saves nothing, and by default the walk is then the
// tree's own traversal (Bound). The tree must be the one
// the walk was built from, unchanged; another tree raises misc::hbException code 0
// "intersect::hbNearCutters::Hand: the tree is not the one the walk was built from".
#include <vector>

#include "contour/hb2dCutter.h"
#include "foundation/hbAutoPointer.h"
#include "geometry/hb2dBoundingBox.h"
#include "geometry/planar/hbBoundingBoxesTree.h"

namespace intersect {

class hbNearCutters {
public:
    using CutterTree = cadcam::hbBoundingBoxesTree<hb2dCutter<double>, misc::hbAutoPointer>;
    using Functor = CutterTree::hbBoundingBoxTreeTraverserFunctor;

    // When the walk tests the bound: only where it pays (the cutters reach more than twenty
    // times their sources' mean extent; otherwise the walk is the tree's own traversal), or
    // always.
    enum class Bound { whenItPays, always };

    // Reads the sources of the built tree's cutters.
    explicit hbNearCutters(const CutterTree& tree, Bound bound = Bound::whenItPays);

    // Hands the functor the cutters of the tree that the walk reaches for a geometry with
    // this probe (see the top of the file).
    void Hand(const CutterTree& tree, const hbCutterProbe& probe, Functor& functor) const;

private:
    // The nodes of the tree, in its layout (only when the walk prunes).
    // Per node: the source box, the largest reach, and the reach with the slack of the node's
    // own magnitudes: reach + clearlyApartSlack (1 + reach + the largest absolute coordinate of
    // the source box). A node without cutters has reach -1 and is never pruned.
    struct Node {
        cadcam::hb2dBoundingBox<double> source;
        double reach = -1;
        double limit = 0;
    };
    std::vector<Node> nodes;
    // The tree's leaf and node counts when built.
    std::size_t leafCount = 0;
    std::size_t nodeCount = 0;
    // Whether the walk tests the bound at all (see the constructor).
    bool prune = false;
};

} // namespace intersect
