#pragma once
// cadcam::BuildDiamondPlanes<T>: the eleven bounding planes of an optic-diamond body
// (T = float or double), in the tool frame of toolmesh/diamond/hbClearanceFrame.h.
//
// Every plane bounds the half-space n . p <= d (normal out of the material) and is moved into
// the body by the profile tolerance u. Angles in radians: theta the edge half angle, beta the
// rake angle, gamma the clearance angle; L tool length, W shank width, H shank thickness; P the
// nose centre.
//   P0  front        normal (1, 0, 0) through (P.x - u, 0, 0)
//   P1  back         normal (-1, 0, 0) through (P.x - H + u, 0, 0)
//   P2  side at -y   normal (0, -1, 0) through (0, u - W/2, 0)
//   P3  side at +y   normal (0, 1, 0) through (0, W/2 - u, 0)
//   P4  top          normal (0, 0, 1) through (0, 0, L - u)
//   P5  rake face    normal (cos beta, 0, sin beta) through P - u (cos beta, 0, sin beta)
//   P6  split plane  normal (0, 0, 1) through (0, 0, P.z - tan(beta / 2) u), the height where
//                    front and rake face meet: the cutting part lies below, the shank above
//   P7  the plane of the flank line at -theta and the y direction: normal (G.z, 0, -G.x),
//                    G = G(-theta), through X(-theta)
//   P8  flank at -theta: the tangent plane M(-theta) through X(-theta)
//   P9  flank at +theta: the tangent plane M(theta) through X(theta)
//   P10 side face    with a side face: normal (-sin gamma, cos gamma, 0) through
//                    (u sin gamma, -u cos gamma, 0), the vertical plane through the z axis
//                    turned by gamma, material at -y; without one (0, 1, 0) through the origin
// Errors: a normal of (nearly) no length raises BuildPlane's "Can't build plane.".
#include <array>

#include "geometry/hbPlane.h"
#include "toolmesh/diamond/hbClearanceFrame.h"

namespace cadcam {

template <hbCoordinate T>
using hbDiamondPlanes = std::array<hbPlane<T>, 11>;

// The planes by name, as indices into hbDiamondPlanes.
enum hbDiamondPlane : std::size_t {
    hbDiamondFront = 0,
    hbDiamondBack = 1,
    hbDiamondSideMinusY = 2,
    hbDiamondSidePlusY = 3,
    hbDiamondTop = 4,
    hbDiamondRake = 5,
    hbDiamondSplit = 6,
    hbDiamondFlankLine = 7,
    hbDiamondFlankMinus = 8,
    hbDiamondFlankPlus = 9,
    hbDiamondSideFace = 10,
};

template <hbCoordinate T>
void BuildDiamondPlanes(T edgeHalfAngle, T toolLength, T shankWidth, T shankThickness, T rakeAngle,
                        T clearanceAngle, bool hasSideFace, const hbClearanceFrame<T>& frame,
                        const hbTPoint3d<T>& noseCentre, hbDiamondPlanes<T>& planes, T u);

extern template void BuildDiamondPlanes(float, float, float, float, float, float, bool,
                                        const hbClearanceFrame<float>&, const hbTPoint3d<float>&,
                                        hbDiamondPlanes<float>&, float);
extern template void BuildDiamondPlanes(double, double, double, double, double, double, bool,
                                        const hbClearanceFrame<double>&, const hbTPoint3d<double>&,
                                        hbDiamondPlanes<double>&, double);

} // namespace cadcam
