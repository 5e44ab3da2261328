#include "contour/hbNearCutters.h"

#include <algorithm>
#include <cmath>

#include "foundation/hbException.h"
#include "geometry/hbBoundingBoxEmptyValue.h"

namespace intersect {

namespace {

using Box = cadcam::hb2dBoundingBox<double>;

// The tree's node test: the box is not the empty box and meets the query box (borders
// included, no tolerance).
bool Meets(const Box& box, const Box& query) {
    constexpr double e = cadcam::hbBoundingBoxEmptyValue<double>;
    if (box.min.x == e && box.min.y == e && box.max.x == -e && box.max.y == -e) {
        return false;
    }
    return !(query.min.x > box.max.x || query.min.y > box.max.y || box.min.x > query.max.x ||
             box.min.y > query.max.y);
}

double LargestAbs(const Box& box) {
    return std::max({std::abs(box.min.x), std::abs(box.min.y), std::abs(box.max.x), std::abs(box.max.y)});
}

} // namespace

hbNearCutters::hbNearCutters(const CutterTree& tree, Bound bound)
    : leafCount(tree.GetLeaves().size()), nodeCount(tree.GetNodeBoxes().size()) {
    if (nodeCount < 2 || leafCount == 0) {
        return;
    }
    const std::size_t firstLeaf = nodeCount / 2;
    const auto& leaves = tree.GetLeaves();
    std::vector<hbCutterSource> sources;
    sources.reserve(leaves.size());
    double extents = 0;
    double reach = 0;
    for (const auto& leaf : leaves) {
        sources.push_back(leaf->GetSource());
        const Box& box = sources.back().box;
        extents += box.max.x - box.min.x + box.max.y - box.min.y;
        reach = std::max(reach, sources.back().reach);
    }
    // The bound pays only when the cutters reach far beyond their sources: on a polyline offset
    // by less than a few segment lengths the boxes hold little more than the cutters, the
    // tree's own test prunes nearly as much, and the bound costs more than it saves (a
    // twentieth of the trimming at 1,000 vertices). Below a reach of twenty times the sources'
    // mean extent (width plus height) the walk is the tree's own traversal.
    prune = bound == Bound::always || reach > 20 * extents / static_cast<double>(leaves.size());
    if (!prune) {
        return;
    }
    nodes.assign(nodeCount, Node());
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        nodes[firstLeaf + i].source = sources[i].box;
        nodes[firstLeaf + i].reach = sources[i].reach;
    }
    for (std::size_t k = firstLeaf - 1; k >= 1; --k) {
        const Node& left = nodes[2 * k];
        const Node& right = nodes[2 * k + 1];
        Node& node = nodes[k];
        if (left.reach < 0 || right.reach < 0) {
            node = left.reach < 0 ? right : left;
        } else {
            node.source = left.source;
            node.source.Unite(right.source);
            node.reach = std::max(left.reach, right.reach);
        }
    }
    for (Node& node : nodes) {
        if (node.reach >= 0) {
            node.limit = node.reach + clearlyApartSlack * (1 + node.reach + LargestAbs(node.source));
        }
    }
}

void hbNearCutters::Hand(const CutterTree& tree, const hbCutterProbe& probe, Functor& functor) const {
    const std::vector<Box>& boxes = tree.GetNodeBoxes();
    const auto& leaves = tree.GetLeaves();
    if (boxes.size() != nodeCount || leaves.size() != leafCount) {
        throw misc::hbException(0, L"intersect::hbNearCutters::Hand: the tree is not the one the walk was built from");
    }
    if (!prune) {
        tree.Traverse(1, functor);
        return;
    }
    const std::size_t size = boxes.size();
    if (size < 2) {
        return;
    }
    const std::size_t firstLeaf = size / 2;
    const Box query = functor.GetQueryBox();
    const Box& p = probe.box;
    // Whether the probe's box comes within the node's limit plus the slack of the probe's
    // magnitude: at least the reach plus the slack of the larger magnitude, so a node left out
    // lies farther than that from the probe.
    const double probeSlack = clearlyApartSlack * probe.magnitude;
    const auto near = [&](const Node& node) {
        if (node.reach < 0) {
            return true;
        }
        const Box& source = node.source;
        const double dx = std::max(0.0, std::max(source.min.x - p.max.x, p.min.x - source.max.x));
        const double dy = std::max(0.0, std::max(source.min.y - p.max.y, p.min.y - source.max.y));
        const double limit = node.limit + probeSlack;
        return dx * dx + dy * dy <= limit * limit;
    };
    // Left children are popped first, so the leaves come in ascending order; the tree's depth
    // is below 64, so at most one pending right sibling per level stays on the stack.
    std::size_t stack[128];
    std::size_t top = 0;
    stack[top++] = 1;
    while (top > 0) {
        if (functor.IsDone()) {
            return;
        }
        const std::size_t k = stack[--top];
        // A leaf's cutter makes its own cheaper test (IsClearlyApart) before a visit.
        if (!Meets(boxes[k], query) || (k < firstLeaf && !near(nodes[k]))) {
            continue;
        }
        if (k >= firstLeaf) {
            const std::size_t leaf = k - firstLeaf;
            if (leaf < leaves.size()) {
                functor.Process(leaves[leaf]);
            }
            continue;
        }
        stack[top++] = 2 * k + 1;
        stack[top++] = 2 * k;
    }
}

} // namespace intersect
