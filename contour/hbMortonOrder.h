#pragma once
// cadcam::MortonOrder: an order of boxes that keeps boxes lying near each other near each
// other in the order, for building bounding-box trees.
//
// A bounding-box tree groups its leaves two by two in the order given; leaves that lie far
// apart in the plane but next to each other in that order give inner boxes that cover
// everything between them, and every query then visits most of the tree. The offset pieces
// of the contour offsetter come vertex by vertex in the order of the vertices' y, so pieces
// at the same height on opposite sides of a shape are neighbours. Sorting the leaves by the
// Morton code (bits of x and y interleaved) of their boxes' centres on a 2^16 x 2^16 grid
// over the union of the boxes keeps the tree's boxes small. Empty boxes go last. O(n log n).
#include <cstddef>
#include <vector>

#include "geometry/hb2dBoundingBox.h"

namespace cadcam {

// The positions 0 .. n - 1 of the boxes, sorted by the Morton code of their centres (ties by
// position).
std::vector<std::size_t> MortonOrder(const std::vector<hb2dBoundingBox<double>>& boxes);

} // namespace cadcam
