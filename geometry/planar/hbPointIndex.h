#pragma once
// cadcam::hbPointIndex: a static index of plane points for box queries.
//
// Built once over a vector of points (an R-tree, bulk-loaded); answers which of those points
// lie in a box, borders included, as their indices into the vector, ascending. The answer
// depends only on the points and the box, never on the tree's layout, so a caller that walks
// the points in vector order gets the same walk as a scan of the whole vector that skips the
// points outside the box. Coordinates are compared exactly (no tolerance). Copies share the
// built index, which is never changed.
//
// Cost: building O(n log n); a query O(log n + k) for k points found, plus the sort of the k
// indices.
#include <cstddef>
#include <memory>
#include <vector>

#include "geometry/hb2dBoundingBox.h"
#include "geometry/hbTPoint2d.h"

namespace cadcam {

class hbPointIndex {
public:
    using Point = hbTPoint2d<double>;

    // An index of no points.
    hbPointIndex() = default;
    // Indexes the points (copied). NaN coordinates are not supported.
    explicit hbPointIndex(const std::vector<Point>& points);

    // The indices of the points p with box.min.x <= p.x <= box.max.x and box.min.y <= p.y <=
    // box.max.y, ascending. An empty or inverted box finds nothing.
    std::vector<std::size_t> IndicesInBox(const hb2dBoundingBox<double>& box) const;

    std::size_t GetSize() const;

private:
    struct Tree;
    std::shared_ptr<const Tree> tree;
};

} // namespace cadcam
