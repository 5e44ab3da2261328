#pragma once
// cadcam::hbBoundingBoxesTree<Leaf, Pointer>: a static binary tree of axis-aligned boxes over
// a fixed vector of leaves, queried with a traverser functor.
//
// Leaf is any type with `GetBoundingBox()` giving an hb2dBoundingBox<double> (a planar
// geometry, a geometry with its index, a cutter); Pointer is the single-parameter pointer kind
// that holds the leaves (misc::hbAutoPointer or boost::shared_ptr).
//
// Layout: the tree is one array of a boxes, a the smallest power of two that is at least 2 and
// at least twice the leaf count n. Node 1 is the root, node k has the children 2k and 2k + 1,
// leaf i is node a/2 + i. Node 0 and the unused leaf nodes a/2 + n .. a - 1 keep the empty
// box; an inner node's box is the union of its children's boxes. A leaf's box is read once,
// by Build: a leaf that changes afterwards leaves its box stale.
//
// Traversal hands the functor every leaf whose box overlaps the functor's query box (borders
// included, no tolerance), in ascending leaf order. The query box is asked once per traversal
// and must not change during it. A subtree whose box is empty or misses the query box is
// skipped whole; the functor's IsDone is asked before every node, so a functor can end the
// traversal early. Nothing is locked: a built tree may be traversed by several
// threads at once, each with its own functor. An empty leaf pointer raises "Accessing HB_NULL
// pointer" (misc::hbException, code 0) when Build reads its box.
#include <cstddef>
#include <vector>

#include "foundation/hbThrow.h"
#include "geometry/hb2dBoundingBox.h"

namespace cadcam {

template <class Leaf, template <class> class Pointer>
class hbBoundingBoxesTree {
public:
    using LeafPointer = Pointer<Leaf>;
    using Box = hb2dBoundingBox<double>;

    // The query of one traversal: the box to search and what to do with each leaf reached.
    class hbBoundingBoxTreeTraverserFunctor {
    public:
        // Called with every leaf whose box overlaps the query box, in ascending leaf order.
        virtual void Process(const LeafPointer& leaf) = 0;
        // The box to search; asked at every node reached.
        virtual Box GetQueryBox() const = 0;
        // True ends the traversal before the next node; never by default.
        virtual bool IsDone() const { return false; }
        virtual ~hbBoundingBoxTreeTraverserFunctor() = default;
    };

    // Copies the leaf pointers (sharing the leaves); no boxes until Build.
    explicit hbBoundingBoxesTree(const std::vector<LeafPointer>& treeLeaves) : leaves(treeLeaves) {}

    // Sizes the node array and fills the boxes from the leaves. Called once, after
    // construction; O(n).
    void Build() {
        std::size_t size = 2;
        while (size < 2 * leaves.size()) {
            size *= 2;
        }
        boxes.assign(size, Box());
        const std::size_t firstLeaf = size / 2;
        for (std::size_t i = 0; i < leaves.size(); ++i) {
            if (!leaves[i]) {
                misc::ThrowNullPointerAccess();
            }
            boxes[firstLeaf + i] = leaves[i]->GetBoundingBox();
        }
        for (std::size_t k = firstLeaf - 1; k >= 1; --k) {
            boxes[k] = boxes[2 * k];
            if (boxes[2 * k + 1].IsInitialized()) {
                boxes[k].Unite(boxes[2 * k + 1]);
            }
        }
    }

    // Hands the functor the leaves below node whose boxes overlap its query box; callers start
    // at node 1. Before Build nothing is reached. Recurses only into left children (depth
    // log2 a); right children continue the loop.
    void Traverse(std::size_t node, hbBoundingBoxTreeTraverserFunctor& functor) const {
        const Box query = functor.GetQueryBox();
        Descend(node, functor, query);
    }

    const std::vector<LeafPointer>& GetLeaves() const { return leaves; }
    // The node array as built: size a, node k at index k (empty before Build).
    const std::vector<Box>& GetNodeBoxes() const { return boxes; }

private:
    // Whether a node's box is initialised and overlaps the query box at tolerance 0: the tests
    // of hb2dBoundingBox::IsInitialized and IsOverlapping, written out so that the descent,
    // which makes them at every node, can inline them.
    static bool Meets(const Box& box, const Box& query) {
        constexpr double e = hbBoundingBoxEmptyValue<double>;
        if (box.min.x == e && box.min.y == e && box.max.x == -e && box.max.y == -e) {
            return false;
        }
        return !(query.min.x > box.max.x || query.min.y > box.max.y || box.min.x > query.max.x ||
                 box.min.y > query.max.y);
    }

    void Descend(std::size_t node, hbBoundingBoxTreeTraverserFunctor& functor, const Box& query) const {
        const std::size_t size = boxes.size();
        const std::size_t firstLeaf = size / 2;
        std::size_t k = node;
        while (k < size) {
            if (functor.IsDone()) {
                return;
            }
            if (!Meets(boxes[k], query)) {
                return;
            }
            if (k >= firstLeaf) {
                const std::size_t leaf = k - firstLeaf;
                if (leaf < leaves.size()) {
                    functor.Process(leaves[leaf]);
                }
                return;
            }
            Descend(2 * k, functor, query);
            k = 2 * k + 1;
        }
    }

    std::vector<LeafPointer> leaves;
    std::vector<Box> boxes;
};

} // namespace cadcam
