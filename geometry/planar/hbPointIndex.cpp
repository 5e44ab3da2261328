#include "geometry/planar/hbPointIndex.h"

#include <algorithm>
#include <utility>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>

namespace cadcam {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

using IndexPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using IndexBox = bg::model::box<IndexPoint>;
using Entry = std::pair<IndexPoint, std::size_t>;

} // namespace

struct hbPointIndex::Tree {
    bgi::rtree<Entry, bgi::rstar<16>> rtree;
    std::size_t size = 0;
};

hbPointIndex::hbPointIndex(const std::vector<Point>& points) {
    std::vector<Entry> entries;
    entries.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        entries.emplace_back(IndexPoint(points[i].x, points[i].y), i);
    }
    auto built = std::make_shared<Tree>();
    // The range constructor packs the tree (sort-tile-recursive), O(n log n).
    built->rtree = bgi::rtree<Entry, bgi::rstar<16>>(entries.begin(), entries.end());
    built->size = points.size();
    tree = std::move(built);
}

std::vector<std::size_t> hbPointIndex::IndicesInBox(const hb2dBoundingBox<double>& box) const {
    std::vector<std::size_t> found;
    if (!tree || !(box.min.x <= box.max.x && box.min.y <= box.max.y)) {
        return found;
    }
    // The hits go straight into the answer (no list of entries in between), each re-checked
    // with the plain comparisons of the contract.
    const auto keep = [&](const Entry& hit) {
        const double x = bg::get<0>(hit.first);
        const double y = bg::get<1>(hit.first);
        if (box.min.x <= x && x <= box.max.x && box.min.y <= y && y <= box.max.y) {
            if (found.capacity() == 0) {
                found.reserve(8);  // one allocation for the usual few points
            }
            found.push_back(hit.second);
        }
    };
    tree->rtree.query(bgi::intersects(IndexBox(IndexPoint(box.min.x, box.min.y), IndexPoint(box.max.x, box.max.y))),
                      boost::make_function_output_iterator(keep));
    std::sort(found.begin(), found.end());
    return found;
}

std::size_t hbPointIndex::GetSize() const { return tree ? tree->size : 0; }

} // namespace cadcam
