/*
 * Fills the table of planes that bound the diamond body, each from an outward normal and a point
 * on it. Shank and rake planes follow from the dimensions and the nose centre, while the flank
 * planes come from evaluating the clearance frame at both ends of the edge. The frame and nose
 * centre must therefore be built from the same angles beforehand.
 */
#include "toolmesh/diamond/hbDiamondPlanes.h"

#include "geometry/hbMathKernels.h"

namespace cadcam {

template <hbCoordinate T>
void BuildDiamondPlanes(T edgeHalfAngle, T toolLength, T shankWidth, T shankThickness, T rakeAngle,
                        T clearanceAngle, bool hasSideFace, const hbClearanceFrame<T>& frame,
                        const hbTPoint3d<T>& noseCentre, hbDiamondPlanes<T>& planes, T u) {
    using P = hbTPoint3d<T>;
    const auto sin = [](T a) { return static_cast<T>(FastSin(static_cast<double>(a))); };
    const auto cos = [](T a) { return static_cast<T>(FastCos(static_cast<double>(a))); };
    const auto tan = [](T a) { return static_cast<T>(FastTan(static_cast<double>(a))); };
    const P& c = noseCentre;

    const P rake(cos(rakeAngle), 0, sin(rakeAngle));
    planes[hbDiamondRake] = BuildPlane(rake, c - u * rake);
    planes[hbDiamondFront] = BuildPlane(P(1, 0, 0), P(c.x - u, 0, 0));
    // Front and back both move inward, so the thickness left is shankThickness - 2u: 1.8 for 2 and
    // u = 0.1.
    planes[hbDiamondBack] = BuildPlane(P(-1, 0, 0), P(c.x - shankThickness + u, 0, 0));
    planes[hbDiamondSideMinusY] = BuildPlane(P(0, -1, 0), P(0, u - shankWidth / 2, 0));
    planes[hbDiamondSidePlusY] = BuildPlane(P(0, 1, 0), P(0, shankWidth / 2 - u, 0));
    planes[hbDiamondTop] = BuildPlane(P(0, 0, 1), P(0, 0, toolLength - u));
    // Putting x = c.x - u into the rake plane gives z = c.z - u (1 - cos) / sin. The half-angle
    // tangent equals that quotient and stays defined at rake angle 0.
    planes[hbDiamondSplit] = BuildPlane(P(0, 0, 1), P(0, 0, c.z - tan(rakeAngle / 2) * u));

    P x, g, m;
    frame.Evaluate(-edgeHalfAngle, x, g, m, u);
    planes[hbDiamondFlankMinus] = BuildPlane(m, x);
    // Uses x and g of the negative end, so it has to come before the second Evaluate overwrites
    // them.
    planes[hbDiamondFlankLine] = BuildPlane(P(g.z, 0, -g.x), x);
    frame.Evaluate(edgeHalfAngle, x, g, m, u);
    planes[hbDiamondFlankPlus] = BuildPlane(m, x);

    if (hasSideFace)
        planes[hbDiamondSideFace] = BuildPlane(P(-sin(clearanceAngle), cos(clearanceAngle), 0),
                                               P(u * sin(clearanceAngle), -u * cos(clearanceAngle), 0));
    else
        planes[hbDiamondSideFace] = BuildPlane(P(0, 1, 0), P(0, 0, 0));
}

template void BuildDiamondPlanes(float, float, float, float, float, float, bool, const hbClearanceFrame<float>&,
                                 const hbTPoint3d<float>&, hbDiamondPlanes<float>&, float);
template void BuildDiamondPlanes(double, double, double, double, double, double, bool,
                                 const hbClearanceFrame<double>&, const hbTPoint3d<double>&,
                                 hbDiamondPlanes<double>&, double);

} // namespace cadcam
