/*
 * Turns a list of half-spaces into a triangle mesh by way of their corner points. Planes are
 * intersected three at a time, corners outside another plane are discarded, the hull of the rest
 * supplies the faces, and faces in the split plane are left out. One absolute epsilon serves both
 * the inside test and the split test, so plane normals must have unit length for it to be a
 * distance.
 */
#include "toolmesh/diamond/hbConvexMeshFromPlanes.h"

#include <cmath>

#include "contour/hbWMAdapterConvexHull.h"
#include "toolmesh/diamond/hbPlaneIntersector.h"

namespace cadcam {
namespace {

template <hbCoordinate T>
bool IsInsideAll(const hbTPoint3d<T>& p, const std::vector<hbPlane<T>>& planes, T epsilon) {
    // The tolerance keeps a corner that rounding has put slightly outside one of its own planes. A
    // NaN distance fails the comparison and rejects the point.
    for (const hbPlane<T>& plane : planes)
        if (!(Dot(plane.normal, p) - plane.d <= epsilon))
            return false;
    return true;
}

} // namespace

template <hbCoordinate T>
misc::hbAutoPointer<hbTMesh<T>> BuildConvexMeshFromPlanes(const std::vector<hbPlane<T>>& planes,
                                                          const hbPlane<T>& splitPlane,
                                                          measures::hbUnitSystem units) {
    using Intersector = intersect::hbPlaneIntersector<T>;
    constexpr T epsilon = Intersector::epsilon;
    // A triple that repeats a plane has a determinant of (nearly) zero and gives no point, so
    // only triples of distinct planes are tried.
    std::vector<hbTPoint3d<T>> inside;
    const std::size_t k = planes.size();
    // Six planes of a cube give 20 triples: 12 contain a parallel pair and yield nothing, 8 yield
    // the corners. Fewer than three planes give no triple and so an empty mesh.
    for (std::size_t i = 0; i < k; ++i)
        for (std::size_t j = i + 1; j < k; ++j)
            for (std::size_t l = j + 1; l < k; ++l) {
                hbTPoint3d<T> p;
                if (Intersector::TryIntersectThreePlanes(planes[i].normal, planes[i].d, planes[j].normal, planes[j].d,
                                                         planes[l].normal, planes[l].d, p) &&
                    IsInsideAll(p, planes, epsilon))
                    inside.push_back(p);
            }

    typename hbTMesh<T>::PointVector hull;
    if (!inside.empty())
        WMAdapter::ConvexHull3(inside, hull, T(0));

    typename hbTMesh<T>::TriangleVector triangles;
    triangles.reserve(hull.size() / 3);
    const auto inSplitPlane = [&](const hbTPoint3d<T>& p) {
        return std::abs(Dot(splitPlane.normal, p) - splitPlane.d) <= epsilon;
    };
    // Adding 2 on the left keeps an empty hull from wrapping the unsigned size below zero.
    for (uint32_t t = 0; t + 2 < hull.size(); t += 3) {
        // All three corners must lie in the plane; a side face that only shares an edge with it
        // stays.
        if (inSplitPlane(hull[t]) && inSplitPlane(hull[t + 1]) && inSplitPlane(hull[t + 2]))
            continue;
        typename hbTMesh<T>::Triangle triangle;
        // The indices refer to the full hull vector, so skipping a triangle must not shift t.
        triangle.vertexIndices[0] = t;
        triangle.vertexIndices[1] = t + 1;
        triangle.vertexIndices[2] = t + 2;
        triangle.normal = hbTPoint3d<T>(0, 0, 0);
        triangles.push_back(triangle);
    }
    return misc::hbAutoPointer<hbTMesh<T>>(new hbTMesh<T>(hull, triangles, units));
}

template misc::hbAutoPointer<hbTMesh<float>> BuildConvexMeshFromPlanes(const std::vector<hbPlane<float>>&,
                                                                        const hbPlane<float>&,
                                                                        measures::hbUnitSystem);
template misc::hbAutoPointer<hbTMesh<double>> BuildConvexMeshFromPlanes(const std::vector<hbPlane<double>>&,
                                                                         const hbPlane<double>&,
                                                                         measures::hbUnitSystem);

} // namespace cadcam
