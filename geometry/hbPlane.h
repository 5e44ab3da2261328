#pragma once
// cadcam::hbPlane<T>: the plane of the points x with normal . x = d; T float or double.
//
// The normal has unit length when the plane comes from BuildPlane. As a bounding plane of a
// solid it stands for the half-space normal . x <= d (the normal points out of the material).
#include "geometry/hbTPoint3d.h"

namespace cadcam {

template <hbCoordinate T>
struct hbPlane {
    hbTPoint3d<T> normal{0, 0, 1};
    T d = 0;
};

// The plane through point with the direction of normal: normal / |normal|, d = unit normal .
// point. |normal| is computed in double for both types (for float from the float sum of
// squares). A length of at most 1e-12 (double) or 1e-6 (float) raises misc::hbException code 0
// "Can't build plane.".
template <hbCoordinate T>
hbPlane<T> BuildPlane(const hbTPoint3d<T>& normal, const hbTPoint3d<T>& point);

extern template hbPlane<float> BuildPlane(const hbTPoint3d<float>&, const hbTPoint3d<float>&);
extern template hbPlane<double> BuildPlane(const hbTPoint3d<double>&, const hbTPoint3d<double>&);

} // namespace cadcam
