/*
 * Merges nearly equal coordinates axis by axis and then answers lookups on the merged points.
 * Insert only collects; Finalize derives the representatives, the ordered point list and the index
 * from the collected points, in that order, because each is built from the one before. Find and
 * GetPointsInBox depend on that list staying sorted by the exact order of PointLess{0.0}. All
 * errors go through ThrowPointSetError, which does not return.
 */
#include "geometry/planar/hbUniquePointsSet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/hbException.h"
#include "geometry/planar/hbWhereText.h"
#include "geometry/predicates/hbPointLocationInBox.h"

namespace cadcam {

namespace {

[[noreturn]] void ThrowPointSetError(const wchar_t* operation, const wchar_t* text) {
    throw misc::hbException(0, WhereText<double>(L"hbUniquePointsSet", operation) + text);
}

// Sorts the values and keeps, of every run within tolerance of its first value, that first
// value.
void KeepRepresentatives(std::vector<double>& values, double tolerance) {
    std::sort(values.begin(), values.end());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Comparing with the last kept value, not the previous one, stops a chain of close values
        // from collapsing into one. With tolerance 1, the values 0, 0.8, 1.5 keep 0 and 1.5. Since
        // kept never exceeds i, the in-place write cannot overwrite an unread value.
        if (i == 0 || std::abs(values[kept - 1] - values[i]) > tolerance) {
            values[kept++] = values[i];
        }
    }
    values.resize(kept);
}

} // namespace

bool hbUniquePointsSet<double>::PointLess::operator()(const Point& a, const Point& b) const {
    // With tolerance 0.1, (5, 0.05) and (1, 0) count as one row, so x decides and (1, 0) comes
    // first.
    if (std::abs(a.y - b.y) <= tolerance) {
        return a.x < b.x - tolerance;
    }
    return a.y < b.y - tolerance;
}

hbUniquePointsSet<double>::hbUniquePointsSet(double mergeTolerance) : tolerance(mergeTolerance) {}

void hbUniquePointsSet<double>::Insert(const Point& point) {
    if (finalized) {
        ThrowPointSetError(L"Insert", L"The set is already finalized and you can't add any more points.");
    }
    points.push_back(point);
}

void hbUniquePointsSet<double>::Finalize() {
    // Everything is rebuilt from points, which stays untouched, so a second call produces the same
    // result.
    xValues.clear();
    yValues.clear();
    xValues.reserve(points.size());
    yValues.reserve(points.size());
    for (const Point& p : points) {
        xValues.push_back(p.x);
        yValues.push_back(p.y);
    }
    // Both axes must be reduced before the UnifyValue calls below, which search these arrays.
    KeepRepresentatives(xValues, tolerance);
    KeepRepresentatives(yValues, tolerance);
    // The merged points in the order (y, then x), each once: a stable sort keeps equal points
    // in insertion order and unique keeps the first of each run, the point a set would keep.
    ordered.clear();
    ordered.reserve(points.size());
    for (const Point& p : points) {
        ordered.emplace_back(UnifyValue(p.x, xValues), UnifyValue(p.y, yValues));
    }
    // Merged coordinates are exact copies of representatives, so a zero tolerance suffices here. A
    // non-zero one would not give a consistent order for sorting, because closeness is not
    // transitive.
    const PointLess less{0.0};
    std::stable_sort(ordered.begin(), ordered.end(), less);
    ordered.erase(std::unique(ordered.begin(), ordered.end(),
                              [&](const Point& a, const Point& b) { return !less(a, b) && !less(b, a); }),
                  ordered.end());
    // The index yields positions in ordered, so it is built only after sorting and erasing have
    // fixed them.
    index = hbPointIndex(ordered);
    // Set last, so an exception during a first Finalize leaves the set in its collecting phase.
    finalized = true;
}

void hbUniquePointsSet<double>::ValidateFinalization() const {
    if (!finalized) {
        ThrowPointSetError(L"ValidateFinalization", L"The set isn't finalized. You can't use find before finalizing");
    }
}

double hbUniquePointsSet<double>::UnifyValue(double value, const std::vector<double>& sortedValues) const {
    // upper_bound finds the first greater value, so its predecessor is the last one not above
    // value. Only that one is tried, because a representative is the smallest of its run. With 0
    // and 1.5 kept at tolerance 1, 0.8 maps to 0.
    auto after = std::upper_bound(sortedValues.begin(), sortedValues.end(), value);
    if (after != sortedValues.begin() && std::abs(*(after - 1) - value) <= tolerance) {
        return *(after - 1);
    }
    ThrowPointSetError(L"UnifyValue", L"not existing value in unique array");
}

hbUniquePointsSet<double>::Point hbUniquePointsSet<double>::Find(const Point& point) const {
    ValidateFinalization();
    const Point key(UnifyValue(point.x, xValues), UnifyValue(point.y, yValues));
    const PointLess less{0.0};
    const auto found = std::lower_bound(ordered.begin(), ordered.end(), key, less);
    // lower_bound may stop at a larger point, so equality needs the second test. With (0, 0) and
    // (5, 5) stored, (0, 5) has a representative on each axis but is rejected here.
    if (found == ordered.end() || less(key, *found)) {
        ThrowPointSetError(L"Find", L"a point near the provided point doesn't appear in the set.");
    }
    return *found;
}

std::vector<hbUniquePointsSet<double>::Point> hbUniquePointsSet<double>::GetPointsInBox(
    const hb2dBoundingBox<double>& box) const {
    ValidateFinalization();
    std::vector<Point> inside;
    if (PointLess{0.0}(box.max, box.min)) {
        return inside;  // an empty or inverted box holds nothing
    }
    // Ascending indices into the ordered points keep the set's order (by y, then x).
    for (const std::size_t i : index.IndicesInBox(box)) {
        if (GetPointLocationInBox(ordered[i], box, 0.0) == hbLocationInside) {
            inside.push_back(ordered[i]);
        }
    }
    return inside;
}

std::vector<hbUniquePointsSet<double>::Point> hbUniquePointsSet<double>::GetPoints() const {
    // Reusing the box query keeps its order and its strict borders, so coordinates must lie
    // strictly between -1e308 and 1e308.
    hb2dBoundingBox<double> everything;
    everything.min = Point(-1e308, -1e308);
    everything.max = Point(1e308, 1e308);
    return GetPointsInBox(everything);
}

} // namespace cadcam
