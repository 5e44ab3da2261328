#pragma once
// intersect::hbPlaneIntersector<T>: the point where three planes meet (T = float or double).
//
// A plane is a normal N and an offset d, the points p with N . p = d. The three planes meet in
// one point when det = N1 . (N2 x N3) is not zero; the point is then, by Cramer's rule,
// (d1 (N2 x N3) + d2 (N3 x N1) + d3 (N1 x N2)) / det. Planes whose normals are (nearly)
// linearly dependent (|det| <= epsilon: 1e-12 double, 1e-6 float; the normals are unit vectors,
// so det is the volume they span) meet in a line, a plane or nowhere, and give no point.
#include <type_traits>

#include "geometry/hbPlane.h"
#include "geometry/hbTPoint3d.h"

namespace intersect {

template <cadcam::hbCoordinate T>
class hbPlaneIntersector {
public:
    using Point = cadcam::hbTPoint3d<T>;
    using Plane = cadcam::hbPlane<T>;

    // The tolerance of the determinant test.
    static constexpr T epsilon = std::is_same_v<T, float> ? T(1e-6) : T(1e-12);

    // True and the point when the three planes meet in one point; false, point untouched,
    // when |det| <= epsilon.
    static bool TryIntersectThreePlanes(const Point& n1, const T& d1, const Point& n2, const T& d2, const Point& n3,
                                        const T& d3, Point& point);

    // Sets point to (0, 0, 0), then to the point where the planes meet, and returns it. Planes
    // that give no point raise misc::hbException code 0
    // "intersect::hbPlaneIntersector<double>::IntersectThreePlanes: failed" (<float> in the float
    // form); point is then (0, 0, 0).
    static const Point& IntersectThreePlanes(Point& point, const Plane& plane1, const Plane& plane2,
                                             const Plane& plane3);
};

extern template class hbPlaneIntersector<float>;
extern template class hbPlaneIntersector<double>;

} // namespace intersect
