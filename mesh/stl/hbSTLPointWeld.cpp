#include "mesh/stl/hbSTLPointWeld.h"

#include <bit>
#include <cmath>
#include <type_traits>

namespace cadcam {
namespace {

template <hbCoordinate T>
using BitsOf = std::conditional_t<std::is_same_v<T, float>, uint32_t, uint64_t>;

template <hbCoordinate T>
bool AreBitwiseEqual(const hbTPoint3d<T>& a, const hbTPoint3d<T>& b) {
    using Bits = BitsOf<T>;
    return std::bit_cast<Bits>(a.x) == std::bit_cast<Bits>(b.x) && std::bit_cast<Bits>(a.y) == std::bit_cast<Bits>(b.y) &&
           std::bit_cast<Bits>(a.z) == std::bit_cast<Bits>(b.z);
}

template <hbCoordinate T>
uint64_t HashOf(const hbTPoint3d<T>& p) {
    using Bits = BitsOf<T>;
    uint64_t h = 0x9e3779b97f4a7c15ULL;
    for (T value : {p.x, p.y, p.z}) {
        h ^= uint64_t(std::bit_cast<Bits>(value));
        h *= 0xbf58476d1ce4e5b9ULL;
        h ^= h >> 29;
    }
    return h;
}

constexpr uint32_t kEmpty = UINT32_MAX;
// 16384 entries stay within the second-level cache; the corners shared by neighbouring
// triangles come back long before their entries are overwritten.
constexpr std::size_t kCacheSize = std::size_t{1} << 14;

// The tolerance of the grid, which joins differences of at most its tolerance: the largest
// double below t, so that it joins exactly the differences below t.
double GridTolerance(double tolerance) {
    if (std::isnan(tolerance))
        return tolerance;
    return tolerance > 0 ? std::nextafter(tolerance, 0.0) : 0.0;
}

} // namespace

template <hbCoordinate T>
hbSTLPointWeld<T>::hbSTLPointWeld(T tolerance, std::size_t expectedPoints)
    : m_grid(GridTolerance(double(tolerance))), m_cache(kCacheSize, CacheEntry{Point(), kEmpty}) {
    m_grid.Reserve(expectedPoints);
}

template <hbCoordinate T>
uint32_t hbSTLPointWeld<T>::Add(const Point& corner, std::vector<Point>& kept) {
    // The cache is only a shortcut: a repeated corner would get the same answer from the grid,
    // since points kept later have larger ids and the earliest match wins; a corner whose entry
    // was overwritten simply asks the grid again.
    CacheEntry& entry = m_cache[static_cast<std::size_t>(HashOf(corner)) & (kCacheSize - 1)];
    if (entry.vertex != kEmpty && AreBitwiseEqual(entry.point, corner))
        return entry.vertex;
    const hbTPoint3d<double> query(corner);
    uint32_t match = m_grid.FindSmallestIdWithin(query);
    if (match == hbTolerantPointGrid::npos) {
        match = static_cast<uint32_t>(kept.size());
        kept.push_back(corner);
        m_grid.Insert(query, match);
    }
    entry.point = corner;
    entry.vertex = match;
    return match;
}

template <hbCoordinate T>
void WeldSTLPoints(std::vector<hbTPoint3d<T>>& points,
                   std::vector<typename hbContainerMeshDefines<T>::Triangle>& triangles, T tolerance) {
    hbSTLPointWeld<T> weld(tolerance, points.size() / 6 + 16);
    std::vector<hbTPoint3d<T>> kept;
    kept.reserve(triangles.size());
    for (std::size_t corner = 0; corner < points.size(); ++corner)
        triangles[corner / 3].vertexIndices[corner % 3] = weld.Add(points[corner], kept);
    points.swap(kept);
}

template class hbSTLPointWeld<float>;
template class hbSTLPointWeld<double>;
template void WeldSTLPoints(std::vector<hbTPoint3d<float>>&, std::vector<hbContainerMeshDefines<float>::Triangle>&,
                            float);
template void WeldSTLPoints(std::vector<hbTPoint3d<double>>&, std::vector<hbContainerMeshDefines<double>::Triangle>&,
                            double);

} // namespace cadcam
