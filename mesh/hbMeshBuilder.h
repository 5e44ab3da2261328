#pragma once
// cadcam::hbMeshBuilder<T>: collects triangles one at a time into a point vector and a triangle
// vector of the mesh types, for a mesh to take over with WeldFrom (which welds the points).
//
// It does not weld: every accepted triangle brings three points of its own, so triangle i has
// the vertex indices 3i, 3i + 1, 3i + 2 in the order the triangles were added. A triangle is
// checked in this order:
//  1. Coincident corners: when a pair of corners (first-second, second-third, third-first)
//     differs by at most the tolerance on every axis (the limit included; differences taken in
//     double), the triangle is dropped.
//  2. Infinity: a coordinate of magnitude above 3e38 (float builder) or 1e308 (double builder),
//     either sign, raises misc::hbException 3514 "Operation failed because meshes have
//     infinity points"; triangles added before stay.
//  3. Vanishing area: when every component of (p3 - p2) x (p1 - p2), computed in T, is below
//     the square root of T's smallest normalised value in magnitude, the triangle is dropped.
// An accepted triangle keeps its given normal exactly, also a zero one or one that disagrees
// with the corners. Dropped triangles leave no trace. The tolerance is in the model's length
// unit; builders of the system use the default mesh tolerance (1e-6 float, 1e-12 double).
#include "foundation/hbAutoPointer.h"
#include "mesh/hbContainerMeshDefines.h"

namespace cadcam {

template <hbCoordinate T>
class hbMeshBuilder {
public:
    using Defines = hbContainerMeshDefines<T>;
    using Point = typename Defines::Point;
    using Normal = typename Defines::Normal;
    using Triangle = typename Defines::Triangle;
    using PointVector = typename Defines::PointVector;
    using TriangleVector = typename Defines::TriangleVector;

    // Coordinates of larger magnitude are refused as infinite.
    static constexpr T infinityLimit = std::is_same_v<T, float> ? T(3e38f) : T(1e308);
    // A cross product whose components are all smaller in magnitude spans no area:
    // sqrt(FLT_MIN) = 2^-63 for float, sqrt(DBL_MIN) = 2^-511 for double.
    static constexpr T areaLimit = std::is_same_v<T, float> ? T(0x1p-63f) : T(0x1p-511);

    explicit hbMeshBuilder(T tolerance);
    hbMeshBuilder(const hbMeshBuilder&) = delete;
    hbMeshBuilder& operator=(const hbMeshBuilder&) = delete;

    // Adds the triangle with the given normal, drops it, or raises 3514 (see above).
    void AddTriangleWithNormal(const Point& first, const Point& second, const Point& third, const Normal& normal);
    // AddTriangleWithNormal with the normal (third - second) x (first - second), not normalised.
    void AddTriangle(const Point& first, const Point& second, const Point& third);

    const PointVector& GetPoints() const { return *m_points; }
    const TriangleVector& GetTriangles() const { return *m_triangles; }
    T GetTolerance() const { return m_tolerance; }

private:
    misc::hbAutoPointer<TriangleVector> m_triangles;
    misc::hbAutoPointer<PointVector> m_points;
    T m_tolerance;
};

extern template class hbMeshBuilder<float>;
extern template class hbMeshBuilder<double>;

} // namespace cadcam
