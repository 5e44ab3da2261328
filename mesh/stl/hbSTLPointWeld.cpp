#include "mesh/stl/hbSTLPointWeld.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "mesh/hbTolerantPointGrid.h"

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

// The tolerance of the grid, which joins differences of at most its tolerance: the largest
// double below t, so that it joins exactly the differences below t.
double GridTolerance(double tolerance) {
    if (std::isnan(tolerance))
        return tolerance;
    return tolerance > 0 ? std::nextafter(tolerance, 0.0) : 0.0;
}

} // namespace

template <hbCoordinate T>
void WeldSTLPoints(std::vector<hbTPoint3d<T>>& points,
                   std::vector<typename hbContainerMeshDefines<T>::Triangle>& triangles, T tolerance) {
    constexpr uint32_t kEmpty = UINT32_MAX;
    const std::size_t cornerCount = points.size();
    std::vector<hbTPoint3d<T>> kept;
    kept.reserve(triangles.size());
    hbTolerantPointGrid grid(GridTolerance(double(tolerance)));
    grid.Reserve(triangles.size());

    // Exact duplicates: slot -> the first corner with these coordinates, whose vertex index is
    // already final. A repeated corner would get the same answer from the grid, since points
    // kept later have larger ids and the earliest match wins.
    std::size_t slotCount = 16;
    while (slotCount < 2 * cornerCount)
        slotCount *= 2;
    std::vector<uint32_t> slots(slotCount, kEmpty);
    const std::size_t mask = slotCount - 1;

    for (std::size_t corner = 0; corner < cornerCount; ++corner) {
        const hbTPoint3d<T>& point = points[corner];
        uint32_t& vertex = triangles[corner / 3].vertexIndices[corner % 3];
        std::size_t slot = static_cast<std::size_t>(HashOf(point)) & mask;
        while (slots[slot] != kEmpty && !AreBitwiseEqual(points[slots[slot]], point))
            slot = (slot + 1) & mask;
        if (slots[slot] != kEmpty) {
            vertex = triangles[slots[slot] / 3].vertexIndices[slots[slot] % 3];
            continue;
        }
        slots[slot] = static_cast<uint32_t>(corner);
        const hbTPoint3d<double> query(point);
        uint32_t match = grid.FindSmallestIdWithin(query);
        if (match == hbTolerantPointGrid::npos) {
            match = static_cast<uint32_t>(kept.size());
            kept.push_back(point);
            grid.Insert(query, match);
        }
        vertex = match;
    }
    points.swap(kept);
}

template void WeldSTLPoints(std::vector<hbTPoint3d<float>>&, std::vector<hbContainerMeshDefines<float>::Triangle>&,
                            float);
template void WeldSTLPoints(std::vector<hbTPoint3d<double>>&, std::vector<hbContainerMeshDefines<double>::Triangle>&,
                            double);

} // namespace cadcam
