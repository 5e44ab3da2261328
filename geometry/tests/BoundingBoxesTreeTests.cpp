/*
 * Builds bounding box trees over small sets of geometry and compares the node boxes and the leaves
 * a query reaches with hand-worked or brute-force answers. Collector is the functor that Traverse
 * drives: it supplies the query box, notes the position of each leaf handed to it and tells the
 * traversal when to stop. Query wraps this in one call starting at node 1, the root. The tree has
 * to be built before it is queried, since an unbuilt tree reaches nothing.
 */
#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>
#include <random>
#include <string>
#include <vector>

#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hb2dPolyLine.h"
#include "geometry/planar/hbBoundingBoxesTree.h"
#include "geometry/tests/PlanarTestSupport.h"

namespace {

using namespace planar_test;
using cadcam::hb2dBoundingBox;
using cadcam::hb2dGeometry;
using Box = hb2dBoundingBox<double>;
using SharedTree = cadcam::hbBoundingBoxesTree<hb2dGeometry<double>, boost::shared_ptr>;
using AutoTree = cadcam::hbBoundingBoxesTree<hb2dGeometry<double>, misc::hbAutoPointer>;
using SharedLeaf = boost::shared_ptr<hb2dGeometry<double>>;

// The corners may come in any order: the random test passes a second point below the first, and
// BoxesMeet needs min and max sorted.
Box MakeBox(P a, P b) {
    Box box;
    box.SetFromPoints(a, b);
    return box;
}

// Records the leaves reached, by their position in the leaf vector; stops after `limit` leaves.
template <class Tree>
class Collector : public Tree::hbBoundingBoxTreeTraverserFunctor {
public:
    // The default limit can't be reached by the count of leaves, so the traversal then runs to its
    // end.
    Collector(const Tree& t, Box query, std::size_t limit = SIZE_MAX) : tree(t), box(query), maxLeaves(limit) {}

    // Traverse passes the leaf pointer and not its position, so the position is found by comparing
    // addresses. This works for both pointer types, and a geometry held twice would be recorded at
    // both positions.
    void Process(const typename Tree::LeafPointer& leaf) override {
        const auto& leaves = tree.GetLeaves();
        for (std::size_t i = 0; i < leaves.size(); ++i) {
            if (leaves[i].get() == leaf.get()) {
                reached.push_back(i);
            }
        }
    }
    Box GetQueryBox() const override { return box; }
    // With a limit of 0 this is true before the first leaf, so nothing may be reached.
    bool IsDone() const override { return reached.size() >= maxLeaves; }

    std::vector<std::size_t> reached;

private:
    // Held by reference, so the tree must outlive the collector; in Query the collector is a local
    // and this holds.
    const Tree& tree;
    Box box;
    std::size_t maxLeaves;
};

template <class Tree>
std::vector<std::size_t> Query(const Tree& tree, Box query, std::size_t limit = SIZE_MAX) {
    Collector<Tree> collector(tree, query, limit);
    tree.Traverse(1, collector);
    return collector.reached;
}

// Closed boxes share a point, written out independently of the library's overlap test.
bool BoxesMeet(const Box& a, const Box& b) {
    // The comparisons include equality, so boxes that only touch do meet: x ranges 0 to 1 and 1 to
    // 2 pass because 1 <= 1.
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

SharedLeaf SharedLine(P a, P b) { return SharedLeaf(new cadcam::hb2dLine<double>(a, b)); }

TEST(BoundingBoxesTree, NoLeavesGiveTwoEmptyNodes) {
    SharedTree tree({});
    tree.Build();
    // Even without leaves there are two entries, so that the root at index 1 can be read.
    ASSERT_EQ(tree.GetNodeBoxes().size(), 2u);
    EXPECT_FALSE(tree.GetNodeBoxes()[1].IsInitialized());
    EXPECT_TRUE(Query(tree, MakeBox({-1e300, -1e300}, {1e300, 1e300})).empty());
}

TEST(BoundingBoxesTree, ThreeLeavesSitAtNodesFourToSix) {
    const Box third = MakeBox({5, 5}, {6, 7});
    SharedTree tree({SharedLine({0, 0}, {1, 1}), SharedLine({2, 0}, {3, 1}), SharedLine({5, 5}, {6, 7})});
    tree.Build();
    const auto& boxes = tree.GetNodeBoxes();
    // Three leaves are rounded up to four leaf slots, which gives 8 entries with the leaves from
    // index 4 on. Node n covers nodes 2n and 2n+1: node 2 joins 4 and 5, node 3 joins 6 and the
    // empty 7 and so equals box 6, and node 1 joins 2 and 3. Entry 0 stays empty.
    ASSERT_EQ(boxes.size(), 8u);
    EXPECT_FALSE(boxes[0].IsInitialized());
    EXPECT_EQ(boxes[4], MakeBox({0, 0}, {1, 1}));
    EXPECT_EQ(boxes[5], MakeBox({2, 0}, {3, 1}));
    EXPECT_EQ(boxes[6], third);
    EXPECT_FALSE(boxes[7].IsInitialized());
    EXPECT_EQ(boxes[3], third);
    EXPECT_EQ(boxes[2], MakeBox({0, 0}, {3, 1}));
    EXPECT_EQ(boxes[1], MakeBox({0, 0}, {6, 7}));
}

TEST(BoundingBoxesTree, NodeCountIsPowerOfTwoAtLeastTwiceTheLeaves) {
    struct Case {
        std::size_t leaves;
        std::size_t nodes;
    };
    // The leaf count is rounded up to a power of two and doubled: 5 becomes 8 and then 16, while 8
    // needs no rounding and also gives 16. With one leaf the root is itself the leaf slot.
    for (const Case c : {Case{1, 2}, Case{2, 4}, Case{4, 8}, Case{5, 16}, Case{8, 16}, Case{9, 32}}) {
        std::vector<SharedLeaf> leaves;
        for (std::size_t i = 0; i < c.leaves; ++i) {
            leaves.push_back(SharedLine({double(i), 0}, {double(i) + 0.5, 1}));
        }
        SharedTree tree(leaves);
        tree.Build();
        EXPECT_EQ(tree.GetNodeBoxes().size(), c.nodes) << c.leaves << " leaves";
        // The last leaf starts at leaves - 1 and is 0.5 wide, so for 5 leaves the root ends at x =
        // 4.5.
        EXPECT_EQ(tree.GetNodeBoxes()[1], MakeBox({0, 0}, {double(c.leaves) - 0.5, 1})) << c.leaves << " leaves";
    }
}

TEST(BoundingBoxesTree, QueriesMatchBruteForceOnRandomBoxes) {
    // The fixed seed repeats the same boxes on each run, so a failing query can be reproduced from
    // its number.
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> coordinate(-100.0, 100.0);
    std::uniform_real_distribution<double> extent(0.0, 15.0);
    for (std::size_t leafCount : {1u, 7u, 64u, 200u}) {
        std::vector<SharedLeaf> leaves;
        std::vector<Box> leafBoxes;
        for (std::size_t i = 0; i < leafCount; ++i) {
            const P a(coordinate(random), coordinate(random));
            // Some leaves are points or axis-parallel segments: degenerate boxes.
            const P b = i % 5 == 0 ? a : (i % 5 == 1 ? P(a.x + extent(random), a.y) : P(a.x + extent(random), a.y - extent(random)));
            leaves.push_back(SharedLine(a, b));
            leafBoxes.push_back(MakeBox(a, b));
        }
        SharedTree tree(leaves);
        tree.Build();
        for (int q = 0; q < 300; ++q) {
            const P a(coordinate(random), coordinate(random));
            // Each fourth query is a single point, which must still hit a box that contains it.
            Box query = MakeBox(a, q % 4 == 0 ? a : P(a.x + 3 * extent(random), a.y + 3 * extent(random)));
            if (q % 7 == 0) {
                // Touch a leaf's box exactly along its right edge.
                const Box& leafBox = leafBoxes[q % leafCount];
                query = MakeBox({leafBox.max.x, leafBox.min.y}, {leafBox.max.x + 1, leafBox.max.y});
            }
            std::vector<std::size_t> expected;
            for (std::size_t i = 0; i < leafCount; ++i) {
                if (BoxesMeet(leafBoxes[i], query)) {
                    expected.push_back(i);
                }
            }
            // The vectors are compared in order, so leaves must also be reached by rising position
            // and none twice.
            EXPECT_EQ(Query(tree, query), expected) << leafCount << " leaves, query " << q;
        }
    }
}

TEST(BoundingBoxesTree, QueryTouchingAnEdgeReachesTheLeaf) {
    SharedTree tree({SharedLine({0, 0}, {1, 1}), SharedLine({3, 0}, {4, 1})});
    tree.Build();
    EXPECT_EQ(Query(tree, MakeBox({1, 0.5}, {2, 3})), std::vector<std::size_t>{0});
    EXPECT_EQ(Query(tree, MakeBox({1, 1}, {1, 1})), std::vector<std::size_t>{0});
    // This query fits in the gap between x = 1 and x = 3 and misses both leaves by 1e-7, so the
    // overlap test may not widen boxes by that much.
    EXPECT_TRUE(Query(tree, MakeBox({1.0000001, 0}, {2.9999999, 1})).empty());
}

TEST(BoundingBoxesTree, IsDoneEndsTheTraversal) {
    std::vector<SharedLeaf> leaves;
    for (int i = 0; i < 10; ++i) {
        leaves.push_back(SharedLine({double(i), 0}, {double(i), 1}));
    }
    SharedTree tree(leaves);
    tree.Build();
    const Box everything = MakeBox({-1, -1}, {20, 2});
    EXPECT_TRUE(Query(tree, everything, 0).empty());
    // All ten leaves match, so only IsDone can end the traversal after the third.
    EXPECT_EQ(Query(tree, everything, 3), (std::vector<std::size_t>{0, 1, 2}));
}

TEST(BoundingBoxesTree, EmptyBoxesAreNeverReached) {
    // A polyline without points has an empty box. It keeps position 0 in the leaf vector, so the
    // line is reported as 1.
    SharedTree tree({SharedLeaf(new cadcam::hb2dPolyLine<double>()), SharedLine({0, 0}, {1, 1})});
    tree.Build();
    EXPECT_EQ(Query(tree, MakeBox({-1e307, -1e307}, {1e307, 1e307})), std::vector<std::size_t>{1});
    // A query box that was never set meets nothing, not even the initialized leaf.
    EXPECT_TRUE(Query(tree, Box()).empty());
}

TEST(BoundingBoxesTree, NothingIsReachedBeforeBuild) {
    SharedTree tree({SharedLine({0, 0}, {1, 1})});
    // The query equals the leaf's own box, so the empty result can only come from the missing
    // Build.
    EXPECT_TRUE(Query(tree, MakeBox({0, 0}, {1, 1})).empty());
}

TEST(BoundingBoxesTree, AutoPointerLeavesAndTheirNullLeaf) {
    AutoTree tree({Line({0, 0}, {1, 1}), Arc({5, 5}, 1, 0, 90)});
    tree.Build();
    EXPECT_EQ(Query(tree, MakeBox({5.5, 5.5}, {7, 7})), std::vector<std::size_t>{1});

    // The constructor accepts the null leaf; the error is raised when Build needs its box.
    AutoTree broken({Line({0, 0}, {1, 1}), Pointer()});
    EXPECT_EQ(ErrorOf([&] { broken.Build(); }), (Error{0, L"Accessing HB_NULL pointer"}));
}

} // namespace
