#pragma once
// cadcam::hbNearLeafPairs: the pairs of leaves of a built hbBoundingBoxesTree whose boxes come
// near each other, found by one joint descent of the tree with itself.
//
// Several callers traverse a tree once per leaf, with that leaf's box (grown by a margin) as
// the query, and handle only the leaves of higher index than the querying one. Each traversal
// starts at the root, so every one pays for the upper levels again. The joint descent visits a
// pair of nodes only when their boxes come near each other, and hands every near pair of
// leaves out once.
//
// For every index i this gives the candidates: the positions of the leaves of higher index
// whose boxes lie near leaf i's box, ascending. The candidates are a superset of the leaves
// the traversal of leaf i with its box grown by the margin reaches (of higher index): a pair is
// kept when one of the two boxes grown by the margin (rounded as hb2dBoundingBox::Inflate
// rounds) meets the other. A caller that tests each candidate with `Meets` against its own
// query box and handles the candidates in this order therefore handles exactly the leaves, in
// exactly the order, that the traversals would hand it.
//
// Cost: the joint descent is O(n + pairs of near nodes); the candidates are sorted by a count
// per index. Memory: one position per near pair of leaves.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "geometry/hb2dBoundingBox.h"
#include "geometry/hbBoundingBoxEmptyValue.h"

namespace cadcam {

class hbNearLeafPairs {
public:
    using Box = hb2dBoundingBox<double>;

    // nodes: a built tree's node array (hbBoundingBoxesTree::GetNodeBoxes: size a power of two
    // a >= 2, leaf p at a / 2 + p); indexOf[p]: the index of the leaf at position p, a
    // permutation of 0 .. n - 1 with n <= a / 2; margin >= 0.
    hbNearLeafPairs(const std::vector<Box>& nodes, const std::vector<std::size_t>& indexOf, double margin);

    // The positions of the leaves of higher index than i that lie near leaf i, ascending.
    std::span<const std::uint32_t> Candidates(std::size_t i) const {
        return {positions.data() + offsets[i], positions.data() + offsets[i + 1]};
    }

    // What the traversal of the tree from its root with this functor (the query of leaf i)
    // hands the functor of the leaves of higher index than i: every candidate that meets the
    // functor's query box, in ascending position. The functor's IsDone is asked before each
    // leaf. nodes and leaves: the tree's GetNodeBoxes and GetLeaves.
    template <class Leaves, class Functor>
    void HandCandidates(std::size_t i, const std::vector<Box>& nodes, const Leaves& leaves, Functor& functor) const {
        const Box query = functor.GetQueryBox();
        const std::size_t firstLeaf = nodes.size() / 2;
        for (const std::uint32_t p : Candidates(i)) {
            if (functor.IsDone()) {
                return;
            }
            if (Meets(nodes[firstLeaf + p], query)) {
                functor.Process(leaves[p]);
            }
        }
    }

    // The tree's own test of a node's box against a query box: the box is not the empty box and
    // meets the query box, borders included, without a tolerance.
    static bool Meets(const Box& box, const Box& query) {
        constexpr double e = hbBoundingBoxEmptyValue<double>;
        if (box.min.x == e && box.min.y == e && box.max.x == -e && box.max.y == -e) {
            return false;
        }
        return !(query.min.x > box.max.x || query.min.y > box.max.y || box.min.x > query.max.x ||
                 box.min.y > query.max.y);
    }

private:
    std::vector<std::size_t> offsets;       // candidates of index i: offsets[i] .. offsets[i + 1]
    std::vector<std::uint32_t> positions;   // by index, then position
};

} // namespace cadcam
