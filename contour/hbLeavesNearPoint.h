#pragma once
// cadcam::AnyLeafNearPoint: a search of a built bounding-box tree (hbBoundingBoxesTree's node
// array) for a leaf near a point, pruned by distance.
//
// The tree's own traversal visits every leaf whose box meets a query square. Asked whether
// anything lies within r of a point u, the square about u of half-side r holds, on a smooth
// input offset by r, every edge whose box lies within r in x and in y: a hundred or more at an
// offset wide against the edges, all of them visited and measured for each point asked. Here
// a node is entered only when its box meets the square (the traversal's test, so no leaf is
// reached that the traversal would not reach) and lies within reach of u (the Euclidean
// distance from u to the box, squared); the nearer child is entered first. A leaf whose box
// lies farther than r from u holds nothing within r, so a caller that passes r plus a slack
// covering the rounding of its own distance test gets the same answer as from the traversal,
// with the tree's boxes near the circle about u visited instead of those in the square.
//
// visit(leaf position) is called for the leaves reached (positions as in the tree's leaves)
// and returns true to end the search; the result is whether it did. No allocation: the nodes
// still to enter are kept on a fixed stack (the tree's depth is below 64).
#include <cstddef>
#include <vector>

#include "geometry/hb2dBoundingBox.h"
#include "geometry/hbTPoint2d.h"

namespace cadcam {

// The squared Euclidean distance from the point to the box (0 inside); an empty box (its
// min above its max) gives a huge value.
inline double SquaredDistanceToBox(const hbTPoint2d<double>& u, const hb2dBoundingBox<double>& box) {
    const double dx = u.x < box.min.x ? box.min.x - u.x : (u.x > box.max.x ? u.x - box.max.x : 0.0);
    const double dy = u.y < box.min.y ? box.min.y - u.y : (u.y > box.max.y ? u.y - box.max.y : 0.0);
    return dx * dx + dy * dy;
}

template <class Visit>
bool AnyLeafNearPoint(const std::vector<hb2dBoundingBox<double>>& nodes, std::size_t leafCount,
                      const hb2dBoundingBox<double>& square, const hbTPoint2d<double>& u, double reach,
                      Visit&& visit) {
    const std::size_t size = nodes.size();
    if (size < 2) {
        return false;
    }
    const std::size_t firstLeaf = size / 2;
    const double limit = reach * reach;
    const auto enters = [&](std::size_t k, double& squared) {
        const hb2dBoundingBox<double>& box = nodes[k];
        if (square.min.x > box.max.x || square.min.y > box.max.y || box.min.x > square.max.x ||
            box.min.y > square.max.y || box.min.x > box.max.x) {
            return false;
        }
        squared = SquaredDistanceToBox(u, box);
        return squared <= limit;
    };
    std::size_t stack[128];
    std::size_t top = 0;
    double ignored = 0;
    if (enters(1, ignored)) {
        stack[top++] = 1;
    }
    while (top > 0) {
        const std::size_t k = stack[--top];
        if (k >= firstLeaf) {
            const std::size_t leaf = k - firstLeaf;
            if (leaf < leafCount && visit(leaf)) {
                return true;
            }
            continue;
        }
        double left = 0;
        double right = 0;
        const bool enterLeft = enters(2 * k, left);
        const bool enterRight = enters(2 * k + 1, right);
        // The nearer child is entered first: pushed last.
        if (enterLeft && enterRight) {
            stack[top++] = left <= right ? 2 * k + 1 : 2 * k;
            stack[top++] = left <= right ? 2 * k : 2 * k + 1;
        } else if (enterLeft) {
            stack[top++] = 2 * k;
        } else if (enterRight) {
            stack[top++] = 2 * k + 1;
        }
    }
    return false;
}

} // namespace cadcam
