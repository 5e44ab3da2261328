#include <gtest/gtest.h>

#include <algorithm>
#include <boost/shared_ptr.hpp>
#include <numeric>
#include <random>
#include <stdexcept>
#include <vector>

#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hbBoundingBoxesTree.h"
#include "geometry/planar/hbNearLeafPairs.h"
#include "geometry/tests/PlanarTestSupport.h"

namespace {

using planar_test::P;
using Box = cadcam::hb2dBoundingBox<double>;
using Leaf = boost::shared_ptr<cadcam::hb2dGeometry<double>>;
using Tree = cadcam::hbBoundingBoxesTree<cadcam::hb2dGeometry<double>, boost::shared_ptr>;

// Records the positions of the leaves handed to it whose index is higher than its own, as the
// per-leaf traversals of the offsetter's steps do.
class Recorder : public Tree::hbBoundingBoxTreeTraverserFunctor {
public:
    Recorder(const Tree& t, const std::vector<std::size_t>& indexOfPosition, std::size_t ownIndex, Box query)
        : tree(t), indexOf(indexOfPosition), own(ownIndex), box(query) {}

    void Process(const Tree::LeafPointer& leaf) override {
        const auto& leaves = tree.GetLeaves();
        const auto at = std::find_if(leaves.begin(), leaves.end(), [&](const Leaf& l) { return l.get() == leaf.get(); });
        const auto position = static_cast<std::size_t>(at - leaves.begin());
        if (indexOf[position] > own) {
            reached.push_back(position);
        }
    }
    Box GetQueryBox() const override { return box; }

    std::vector<std::size_t> reached;

private:
    const Tree& tree;
    const std::vector<std::size_t>& indexOf;
    std::size_t own;
    Box box;
};

struct Layout {
    std::vector<Leaf> leaves;  // by position
    std::vector<Box> boxes;    // by index
    std::vector<std::size_t> indexOf;
};

// Random segments (some points, some axis-parallel), laid out in a shuffled order; some boxes
// lie exactly `gap` right of an earlier one, so that the margin decides whether they meet.
Layout RandomLayout(std::mt19937& random, std::size_t count, double gap) {
    std::uniform_real_distribution<double> coordinate(-50.0, 50.0);
    std::uniform_real_distribution<double> extent(0.0, 8.0);
    std::vector<std::pair<P, P>> segments;
    for (std::size_t i = 0; i < count; ++i) {
        P a(coordinate(random), coordinate(random));
        if (i % 6 == 5 && i > 0) {
            const auto& [u, v] = segments[i / 2];
            a = P(std::max(u.x, v.x) + gap, std::min(u.y, v.y));
        }
        const P b = i % 4 == 0 ? a : (i % 4 == 1 ? P(a.x + extent(random), a.y) : P(a.x + extent(random), a.y + extent(random)));
        segments.emplace_back(a, b);
    }
    Layout layout;
    layout.indexOf.resize(count);
    std::iota(layout.indexOf.begin(), layout.indexOf.end(), std::size_t{0});
    std::shuffle(layout.indexOf.begin(), layout.indexOf.end(), random);
    for (const std::size_t index : layout.indexOf) {
        layout.leaves.push_back(Leaf(new cadcam::hb2dLine<double>(segments[index].first, segments[index].second)));
    }
    for (const auto& [a, b] : segments) {
        Box box;
        box.SetFromPoints(a, b);
        layout.boxes.push_back(box);
    }
    return layout;
}

// For every index, the candidates that pass the query box are the leaves (of higher index) and
// the order that the tree's own traversal with that query box gives.
TEST(NearLeafPairs, HandsWhatEachLeafsTraversalHands) {
    std::mt19937 random(7041);
    for (const std::size_t count : {1u, 2u, 5u, 33u, 300u}) {
        for (const double margin : {0.0, 1e-9, 0.25}) {
            for (const double gap : {0.0, margin, 2 * margin + 1e-3}) {
                const Layout layout = RandomLayout(random, count, gap);
                Tree tree(layout.leaves);
                tree.Build();
                const cadcam::hbNearLeafPairs near(tree.GetNodeBoxes(), layout.indexOf, margin);
                for (std::size_t i = 0; i < count; ++i) {
                    Box query = layout.boxes[i];
                    query.Inflate(margin, margin);
                    Recorder traversal(tree, layout.indexOf, i, query);
                    tree.Traverse(1, traversal);
                    Recorder joint(tree, layout.indexOf, i, query);
                    near.HandCandidates(i, tree.GetNodeBoxes(), tree.GetLeaves(), joint);
                    EXPECT_EQ(joint.reached, traversal.reached)
                        << count << " leaves, margin " << margin << ", gap " << gap << ", index " << i;
                }
            }
        }
    }
}

// Candidates are sorted positions of higher index, and each near pair is listed once.
TEST(NearLeafPairs, CandidatesAreAscendingPositionsOfHigherIndex) {
    std::mt19937 random(99);
    const Layout layout = RandomLayout(random, 120, 0.0);
    Tree tree(layout.leaves);
    tree.Build();
    const cadcam::hbNearLeafPairs near(tree.GetNodeBoxes(), layout.indexOf, 0.5);
    std::size_t listed = 0;
    for (std::size_t i = 0; i < layout.indexOf.size(); ++i) {
        const auto candidates = near.Candidates(i);
        EXPECT_TRUE(std::is_sorted(candidates.begin(), candidates.end()));
        EXPECT_EQ(std::adjacent_find(candidates.begin(), candidates.end()), candidates.end());
        for (const std::uint32_t p : candidates) {
            EXPECT_GT(layout.indexOf[p], i);
        }
        listed += candidates.size();
    }
    EXPECT_GT(listed, 0u);
}

TEST(NearLeafPairs, RefusesLeavesTheNodeArrayCannotHold) {
    const std::vector<Box> nodes(4);
    EXPECT_THROW(cadcam::hbNearLeafPairs(nodes, {0, 1, 2}, 0.0), std::invalid_argument);
    EXPECT_THROW(cadcam::hbNearLeafPairs({}, {}, 0.0), std::invalid_argument);
    EXPECT_THROW(cadcam::hbNearLeafPairs(nodes, {0, 1}, -1.0), std::invalid_argument);
    const cadcam::hbNearLeafPairs none(nodes, {}, 0.0);
    SUCCEED();
}

} // namespace
