/*
 * Collects triangles one at a time as a plain list, three new points for each, and filters out
 * degenerate ones on the way in. Shared corners are not looked for here; they are joined later,
 * when a mesh welds the builder's contents.
 */
#include "mesh/hbMeshBuilder.h"

#include <cmath>

#include "mesh/hbMeshErrors.h"
#include "mesh/hbPointOrders.h"
#include "mesh/hbTriangleNormals.h"

namespace cadcam {
namespace {

template <hbCoordinate T>
bool IsBeyondLimit(const hbTPoint3d<T>& p, T limit) {
    return std::fabs(p.x) > limit || std::fabs(p.y) > limit || std::fabs(p.z) > limit;
}

} // namespace

template <hbCoordinate T>
hbMeshBuilder<T>::hbMeshBuilder(T tolerance)
    : m_triangles(new TriangleVector), m_points(new PointVector), m_tolerance(tolerance) {}

template <hbCoordinate T>
void hbMeshBuilder<T>::AddTriangleWithNormal(const Point& first, const Point& second, const Point& third,
                                             const Normal& normal) {
    const double tolerance = m_tolerance;
    if (ArePointsWithinTolerance(first, second, tolerance) || ArePointsWithinTolerance(second, third, tolerance) ||
        ArePointsWithinTolerance(third, first, tolerance))
        return;
    // Comes after the closeness test, so a triangle with coinciding corners is dropped without an
    // error even when it lies beyond the limit.
    if (IsBeyondLimit(first, infinityLimit) || IsBeyondLimit(second, infinityLimit) ||
        IsBeyondLimit(third, infinityLimit))
        ThrowMeshInfinityPoints();
    const Point area = Cross(third - second, first - second);
    // The triangle is dropped only when all three components are small; a sliver with one larger
    // component is kept.
    if (std::fabs(area.x) < areaLimit && std::fabs(area.y) < areaLimit && std::fabs(area.z) < areaLimit)
        return;

    PointVector& points = *m_points;
    TriangleVector& triangles = *m_triangles;
    const std::size_t pointCount = points.size();
    try {
        points.push_back(first);
        points.push_back(second);
        points.push_back(third);
        // The first triangle gets indices 0, 1, 2 and the second 3, 4, 5.
        const uint32_t last = static_cast<uint32_t>(points.size() - 1);
        triangles.push_back(Triangle{{last - 2, last - 1, last}, normal});
    } catch (...) {
        points.resize(pointCount);  // keep three points per triangle
        throw;
    }
}

template <hbCoordinate T>
void hbMeshBuilder<T>::AddTriangle(const Point& first, const Point& second, const Point& third) {
    // The normal is computed before the filters run, and is simply discarded if the triangle is
    // dropped.
    AddTriangleWithNormal(first, second, third, ComputeTriangleNormal(first, second, third));
}

template class hbMeshBuilder<float>;
template class hbMeshBuilder<double>;

} // namespace cadcam
