/*
 * Solves for the point common to three planes with cross products as cofactors, in one form that
 * reports failure by its return value and another that calls it and throws instead.
 */
#include "toolmesh/diamond/hbPlaneIntersector.h"

#include <cmath>

#include "foundation/hbException.h"

namespace intersect {

template <cadcam::hbCoordinate T>
bool hbPlaneIntersector<T>::TryIntersectThreePlanes(const Point& n1, const T& d1, const Point& n2, const T& d2,
                                                    const Point& n3, const T& d3, Point& point) {
    // For normals along x, y and z with offsets 1, 2 and 3, det is 1 and the point is (1, 2, 3).
    const Point c23 = Cross(n2, n3);
    const T det = Dot(n1, c23);
    // Two parallel planes give det = 0 and leave here, before the division.
    if (std::abs(det) <= epsilon)
        return false;
    // The cyclic order matters: n1 x n3 would flip the sign of the d2 term.
    const Point c31 = Cross(n3, n1);
    const Point c12 = Cross(n1, n2);
    point = Point((d1 * c23.x + d2 * c31.x + d3 * c12.x) / det, (d1 * c23.y + d2 * c31.y + d3 * c12.y) / det,
                  (d1 * c23.z + d2 * c31.z + d3 * c12.z) / det);
    return true;
}

template <cadcam::hbCoordinate T>
const typename hbPlaneIntersector<T>::Point& hbPlaneIntersector<T>::IntersectThreePlanes(Point& point,
                                                                                         const Plane& plane1,
                                                                                         const Plane& plane2,
                                                                                         const Plane& plane3) {
    // Because point is cleared before the planes are read, it must not refer to the normal of one
    // of them.
    point = Point(0, 0, 0);
    if (!TryIntersectThreePlanes(plane1.normal, plane1.d, plane2.normal, plane2.d, plane3.normal, plane3.d, point))
        throw misc::hbException(0, std::is_same_v<T, float>
                                       ? L"intersect::hbPlaneIntersector<float>::IntersectThreePlanes: failed"
                                       : L"intersect::hbPlaneIntersector<double>::IntersectThreePlanes: failed");
    return point;
}

template class hbPlaneIntersector<float>;
template class hbPlaneIntersector<double>;

} // namespace intersect
