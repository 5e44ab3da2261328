#include "geometry/planar/hbRightRayCounter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>

#include "foundation/hbException.h"
#include "foundation/hbThrow.h"
#include "geometry/planar/hbRightRayIntersection.h"
#include "geometry/planar/hbScaleCalculator.h"

namespace cadcam {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

using IndexPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using IndexBox = bg::model::box<IndexPoint>;
using Entry = std::pair<IndexBox, std::size_t>;
using Point = hbTPoint2d<double>;

// The ends of a geometry ordered as CountRightRayLeaf orders them: by y, ties by x.
std::pair<Point, Point> LowerUpper(const hb2dGeometry<double>& geometry) {
    Point lower = geometry.GetStartPoint();
    Point upper = geometry.GetEndPoint();
    if (upper.y < lower.y || (upper.y == lower.y && upper.x < lower.x)) {
        std::swap(lower, upper);
    }
    return {lower, upper};
}

bool Holds(const hb2dBoundingBox<double>& box, const Point& p) {
    return box.min.x <= p.x && p.x <= box.max.x && box.min.y <= p.y && p.y <= box.max.y;
}

// A Fenwick tree of counts over ranks 0 .. n - 1.
class Fenwick {
public:
    explicit Fenwick(std::size_t n) : sums(n + 1, 0) {}
    void Add(std::size_t rank, int64_t value) {
        for (std::size_t i = rank + 1; i < sums.size(); i += i & (~i + 1)) {
            sums[i] += value;
        }
    }
    // The sum over ranks below `rank`.
    int64_t Below(std::size_t rank) const {
        int64_t sum = 0;
        for (std::size_t i = rank; i > 0; i -= i & (~i + 1)) {
            sum += sums[i];
        }
        return sum;
    }

private:
    std::vector<int64_t> sums;
};

} // namespace

struct hbRightRayCounter::Index {
    bgi::rtree<Entry, bgi::rstar<16>> rtree;
    std::vector<std::size_t> odd;  // geometries always counted one by one
    bool swept = false;            // false: every geometry is counted one by one
};

namespace {

std::vector<const hb2dGeometry<double>*> Pointed(const hbRightRayCounter::SharedGeometries& pointers) {
    std::vector<const hb2dGeometry<double>*> pointed;
    pointed.reserve(pointers.size());
    for (const auto& pointer : pointers) {
        if (!pointer) {
            misc::ThrowNullPointerAccess();
        }
        pointed.push_back(pointer.get());
    }
    return pointed;
}

} // namespace

hbRightRayCounter::hbRightRayCounter(const SharedGeometries& geometryList, const std::vector<Point>& queryPoints,
                                     double rayTolerance)
    : hbRightRayCounter(Pointed(geometryList), queryPoints, rayTolerance) {}

hbRightRayCounter::hbRightRayCounter(std::vector<const hb2dGeometry<double>*> geometryList,
                                     const std::vector<Point>& queryPoints, double rayTolerance)
    : geometries(std::move(geometryList)), points(queryPoints), tolerance(rayTolerance),
      index(std::make_unique<Index>()) {
    // The far rule needs a band of positive height around the ray; otherwise (a negative or
    // NaN tolerance) every geometry is counted one by one.
    if (!(tolerance >= 0.0)) {
        thresholds.assign(points.size(), 0.0);
        farCounts.assign(points.size(), 0);
        return;
    }
    index->swept = true;
    double scale = 0.0;
    std::vector<Entry> entries;
    std::vector<std::size_t> sweepable;  // geometries that may be far
    entries.reserve(geometries.size());
    sweepable.reserve(geometries.size());
    for (std::size_t i = 0; i < geometries.size(); ++i) {
        const hb2dGeometry<double>& geometry = *geometries[i];
        const hb2dBoundingBox<double>& box = geometry.GetBoundingBox();
        if (!box.IsInitialized()) {
            continue;  // a tree never hands it
        }
        if (!(box.min.x <= box.max.x && box.min.y <= box.max.y) || !Holds(box, geometry.GetStartPoint()) ||
            !Holds(box, geometry.GetEndPoint())) {
            index->odd.push_back(i);
            continue;
        }
        scale = std::max(scale, hbScaleCalculator<double>::GetGeometryScale(geometry));
        entries.emplace_back(IndexBox(IndexPoint(box.min.x, box.min.y), IndexPoint(box.max.x, box.max.y)), i);
        sweepable.push_back(i);
    }
    // The range constructor packs the tree (sort-tile-recursive), O(n log n).
    index->rtree = bgi::rtree<Entry, bgi::rstar<16>>(entries.begin(), entries.end());

    thresholds.resize(points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
        const Point& p = points[k];
        const double margin = 2 * tolerance + 1e-9 * (1 + std::abs(p.x) + std::abs(p.y) + scale);
        thresholds[k] = std::isfinite(p.x) && std::isfinite(p.y) ? p.x + margin : std::nan("");
    }

    // The far crossings: sweep the thresholds from the right, adding each geometry once the
    // threshold lies left of its box, as +1 at its lower end's y and -1 at its upper end's y;
    // the sum over the y values below Py is then the number of far geometries with
    // lower y < Py <= upper y.
    std::vector<double> ys;
    ys.reserve(2 * sweepable.size());
    std::vector<std::pair<std::size_t, std::size_t>> ranks(geometries.size());
    for (const std::size_t i : sweepable) {
        const auto [lower, upper] = LowerUpper(*geometries[i]);
        ys.push_back(lower.y);
        ys.push_back(upper.y);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    const auto rankOf = [&](double y) { return static_cast<std::size_t>(std::lower_bound(ys.begin(), ys.end(), y) - ys.begin()); };
    for (const std::size_t i : sweepable) {
        const auto [lower, upper] = LowerUpper(*geometries[i]);
        ranks[i] = {rankOf(lower.y), rankOf(upper.y)};
    }
    // The geometries by the left side of their boxes, rightmost first.
    std::vector<std::pair<double, std::size_t>> byLeft;
    byLeft.reserve(sweepable.size());
    for (const std::size_t i : sweepable) {
        byLeft.emplace_back(geometries[i]->GetBoundingBox().min.x, i);
    }
    std::sort(byLeft.begin(), byLeft.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // A NaN threshold (a point with a NaN or infinite coordinate) takes part in no sweep: such
    // a point is counted one geometry at a time.
    std::vector<std::pair<double, std::size_t>> order;
    order.reserve(points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (!std::isnan(thresholds[k])) {
            order.emplace_back(thresholds[k], k);
        }
    }
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    Fenwick fenwick(ys.size());
    farCounts.assign(points.size(), 0);
    std::size_t next = 0;
    for (const auto& [threshold, k] : order) {
        while (next < byLeft.size() && byLeft[next].first > threshold) {
            fenwick.Add(ranks[byLeft[next].second].first, 1);
            fenwick.Add(ranks[byLeft[next].second].second, -1);
            ++next;
        }
        farCounts[k] = static_cast<uint64_t>(fenwick.Below(rankOf(points[k].y)));
    }
}

hbRightRayCounter::~hbRightRayCounter() = default;

void hbRightRayCounter::Count(std::size_t k, uint64_t& crossings, uint64_t& onBoundary) const {
    if (k >= points.size()) {
        throw misc::hbException(0, L"cadcam::hbRightRayCounter::Count: point index out of range.");
    }
    crossings = 0;
    onBoundary = 0;
    // The band a tree traversal would search, cut off at the threshold.
    const RightRayIntersectionChecker<double, boost::shared_ptr> checker(points[k], tolerance, crossings,
                                                                         onBoundary);
    const hb2dBoundingBox<double> band = checker.GetQueryBox();
    const double x = thresholds[k];
    const auto countNear = [&](std::size_t i) {
        const hb2dGeometry<double>& geometry = *geometries[i];
        const hb2dBoundingBox<double>& box = geometry.GetBoundingBox();
        if (box.IsInitialized() && box.IsOverlapping(band, 0.0)) {
            CountRightRayLeaf(geometry, points[k], tolerance, crossings, onBoundary);
        }
    };
    if (!index->swept || std::isnan(x)) {
        for (std::size_t i = 0; i < geometries.size(); ++i) {
            countNear(i);
        }
        return;
    }
    // Every geometry that meets the band and starts at or left of x meets this box.
    index->rtree.query(bgi::intersects(IndexBox(IndexPoint(band.min.x, band.min.y),
                                                IndexPoint(std::max(x, band.min.x), band.max.y))),
                       boost::make_function_output_iterator([&](const Entry& hit) {
                           if (!(bg::get<bg::min_corner, 0>(hit.first) > x)) {
                               countNear(hit.second);
                           }
                       }));
    for (const std::size_t i : index->odd) {
        countNear(i);
    }
    crossings += farCounts[k];
}

} // namespace cadcam
