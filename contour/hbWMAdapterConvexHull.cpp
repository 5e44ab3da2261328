/*
 * Computes a hull through Wild Magic and returns it as loose triangles. The input is checked and
 * copied for the library, the index triples that come back are sorted, and each index is turned
 * back into an input point. The output is cleared first and filled last, so a refused coordinate
 * or an early return leaves it empty.
 */
#include "contour/hbWMAdapterConvexHull.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <Wm5ConvexHull3.h>

#include "foundation/hbException.h"

namespace WMAdapter {

namespace {

// The smallest relative tolerance of the dimension test: a few units of the type's rounding.
template <cadcam::hbCoordinate T>
constexpr T dimensionTolerance = std::is_same_v<T, float> ? T(1e-6f) : T(1e-12);

template <cadcam::hbCoordinate T>
void CheckFinite(const std::vector<cadcam::hbTPoint3d<T>>& points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        const cadcam::hbTPoint3d<T>& p = points[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            throw misc::hbException(0, L"WMAdapter::ConvexHull3: Point " + std::to_wstring(i) +
                                           L" has a coordinate that is not a finite number.");
        }
    }
}

bool HasRepeatedIndex(const hbTriangleIndices& t) { return t[0] == t[1] || t[1] == t[2] || t[2] == t[0]; }

} // namespace

// std::array compares element by element, so {0, 5, 9} comes before {0, 6, 1}, and both come
// before {1, 2, 3}.
bool TriangleIndicesLess(const hbTriangleIndices& a, const hbTriangleIndices& b) {
    return a < b;
}

template <cadcam::hbCoordinate T>
void ConvexHull3(const std::vector<cadcam::hbTPoint3d<T>>& points, std::vector<cadcam::hbTPoint3d<T>>& corners,
                 T epsilon) {
    // corners must not be the same vector as points, since this clear would empty the input.
    corners.clear();
    CheckFinite(points);
    if (points.size() < 4) {
        return;
    }
    // The copy keeps the order of the input, so an index returned by the hull also addresses
    // points.
    std::vector<Wm5::Vector3<T>> vertices;
    vertices.reserve(points.size());
    for (const cadcam::hbTPoint3d<T>& p : points) {
        vertices.emplace_back(p.x, p.y, p.z);
    }
    // The vertices stay ours (owner flag off); the library only reads them.
    const Wm5::ConvexHull3<T> hull(static_cast<int>(vertices.size()), vertices.data(),
                                   std::max(epsilon, dimensionTolerance<T>), false, Wm5::Query::QT_INT64);
    if (hull.GetDimension() != 3) {
        return;
    }
    // Triangle t takes three consecutive entries: t = 2 reads entries 6, 7 and 8.
    const int* indices = hull.GetIndices();
    std::vector<hbTriangleIndices> triangles(static_cast<std::size_t>(hull.GetNumSimplices()));
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        triangles[t] = {indices[3 * t], indices[3 * t + 1], indices[3 * t + 2]};
        // One repeated index gives up the whole hull, not just that triangle; corners is still
        // empty here.
        if (HasRepeatedIndex(triangles[t])) {
            return;
        }
    }
    // Sorting moves whole triangles and leaves the order inside each triple alone, which preserves
    // their orientation.
    std::sort(triangles.begin(), triangles.end(), TriangleIndicesLess);
    corners.reserve(3 * triangles.size());
    for (const hbTriangleIndices& t : triangles) {
        for (const int32_t index : t) {
            corners.push_back(points[static_cast<std::size_t>(index)]);
        }
    }
}

// The template body is visible only here and the header declares these instances extern, so a
// further coordinate type needs a line in both places.
template void ConvexHull3<float>(const std::vector<cadcam::hbTPoint3d<float>>&, std::vector<cadcam::hbTPoint3d<float>>&,
                                 float);
template void ConvexHull3<double>(const std::vector<cadcam::hbTPoint3d<double>>&,
                                  std::vector<cadcam::hbTPoint3d<double>>&, double);

} // namespace WMAdapter
