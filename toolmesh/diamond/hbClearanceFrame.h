#pragma once
// The clearance surface of an optic-diamond tool (T = float or double): the flank below the
// cutting edge, a cone (conical flank) or a tilted cylinder (cylindrical flank), and the
// operations the diamond body is built with.
//
// Tool frame: the tip at the origin, the tool along +z, the rake face facing +x, the shank
// behind it towards -x, y across the tool. Angles in radians, lengths in the tool's unit.
//
// hbClearanceFrame<T>: centre O, unit axis A, unit reference direction V (perpendicular to A),
// radius Rc, slope sigma, cosine kappa. The surface is the set of points whose distance from
// the line through O along A is sigma t + Rc, t the signed coordinate along A from O. With the
// radial direction r(phi) = cos phi V + sin phi (A x V) (A x V = (0, 1, 0) for both flank
// shapes), phi = 0 is the flank's lowest line and phi > 0 turns towards +y.
//   Evaluate(phi, X, G, M, u): the point X = O + (Rc - u / kappa) r(phi) on the surface moved
//   inward by u, the generator direction G = A + sigma r(phi) and the outward normal
//   M = r(phi) - sigma A (neither normalised).
//
// BuildClearanceFrame(R, conical, gamma, beta, frame, P): nose radius R, clearance angle gamma,
// rake angle beta; e = cos beta (conical) or cos(gamma + beta) (cylindrical); the nose centre
// P = O = (-R sin beta / e, 0, R cos beta / e), which lies in the rake plane through the tip.
//   conical:     A = (1, 0, 0), V = (0, 0, -1), Rc = tan gamma P.x + R, sigma = tan gamma,
//                kappa = cos gamma: a cone of half angle gamma about the line y = 0, z = P.z;
//   cylindrical: A = (cos gamma, 0, -sin gamma), V = (-sin gamma, 0, -cos gamma), Rc = R,
//                sigma = 0, kappa = 1: a cylinder of radius R whose axis is tilted by gamma.
// Both pass through the tip. The caller keeps e away from 0 (|angles| below 90 degrees).
//
// BuildClearanceQuadric(Q, frame, gamma, conical, u): the 4x4 matrix Q (row-major) with
// (p, 1)^T Q (p, 1) = 0 exactly on the surface moved inward by u (Rr = Rc - u / cos gamma
// conical, Rc - u cylindrical): Q = Tr^T Rot^T Qc Rot Tr, Qc the local form
// y^2 + z^2 - (sigma x + Rr)^2, Tr the translation by -O, Rot the rotation that turns A into
// (1, 0, 0) (the identity for the cone, -gamma about y for the cylinder).
//
// IntersectLineQuadric(Q, q, p, point): the line p + t q meets the quadric where
// a t^2 + b t + c = 0 (a = q^T Q q, b = p^T Q q + q^T Q p, c = p^T Q p, p taken as (p, 1) and q
// as (q, 0)); true and the point of the root t = -b / 2a - sqrt(b^2 / 4a^2 - c / a) (for a > 0
// the smaller parameter) when that root is real. False, point untouched, when there is none,
// when a = 0 (a line along a generator: no division by zero) and when the point is not finite.
#include "geometry/hbMatrix4x4.h"
#include "geometry/hbTPoint3d.h"

namespace cadcam {

template <hbCoordinate T>
struct hbClearanceFrame {
    hbTPoint3d<T> centre{0, 0, 0};
    hbTPoint3d<T> axis{1, 0, 0};
    hbTPoint3d<T> reference{0, 0, -1};
    T radius = 0;
    T slope = 0;
    T cosine = 1;

    void Evaluate(T phi, hbTPoint3d<T>& point, hbTPoint3d<T>& generator, hbTPoint3d<T>& normal, T u) const;
};

template <hbCoordinate T>
void BuildClearanceFrame(T noseRadius, bool conical, T clearanceAngle, T rakeAngle, hbClearanceFrame<T>& frame,
                         hbTPoint3d<T>& noseCentre);

template <hbCoordinate T>
void BuildClearanceQuadric(hbMatrix4x4<T>& quadric, const hbClearanceFrame<T>& frame, T clearanceAngle, bool conical,
                           T u);

template <hbCoordinate T>
bool IntersectLineQuadric(const hbMatrix4x4<T>& quadric, const hbTPoint3d<T>& direction, const hbTPoint3d<T>& origin,
                          hbTPoint3d<T>& point);

extern template struct hbClearanceFrame<float>;
extern template struct hbClearanceFrame<double>;
extern template void BuildClearanceFrame(float, bool, float, float, hbClearanceFrame<float>&, hbTPoint3d<float>&);
extern template void BuildClearanceFrame(double, bool, double, double, hbClearanceFrame<double>&, hbTPoint3d<double>&);
extern template void BuildClearanceQuadric(hbMatrix4x4<float>&, const hbClearanceFrame<float>&, float, bool, float);
extern template void BuildClearanceQuadric(hbMatrix4x4<double>&, const hbClearanceFrame<double>&, double, bool, double);
extern template bool IntersectLineQuadric(const hbMatrix4x4<float>&, const hbTPoint3d<float>&,
                                          const hbTPoint3d<float>&, hbTPoint3d<float>&);
extern template bool IntersectLineQuadric(const hbMatrix4x4<double>&, const hbTPoint3d<double>&,
                                          const hbTPoint3d<double>&, hbTPoint3d<double>&);

} // namespace cadcam
