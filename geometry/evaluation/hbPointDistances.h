#pragma once
// Squared distances of two points, under the names the distance code uses.
#include "geometry/hbTPoint2d.h"
#include "geometry/hbTPoint3d.h"

namespace cadcam {

// (b.x - a.x)^2 + (b.y - a.y)^2.
inline double SquaredDistance2d(const hbTPoint2d<double>& a, const hbTPoint2d<double>& b) {
    return SquaredDistance(a, b);
}

// The sum of the three squared component differences, in T.
template <hbCoordinate T>
T SquaredDistance3d(const hbTPoint3d<T>& a, const hbTPoint3d<T>& b) {
    return SquaredDistance(a, b);
}

} // namespace cadcam
