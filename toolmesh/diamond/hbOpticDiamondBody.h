#pragma once
// The bounding planes of an optic-diamond body (T = float or double): the cutting part below
// the split plane (rake face, tip, nose) and the non-cutting part above it (the shank), each a
// convex polyhedron, in the tool frame of toolmesh/diamond/hbClearanceFrame.h. The curved nose and
// flank are approximated by tangent planes of the clearance surface at sampled angles, so the
// facets lie outside the exact surface; every face is moved into the body by the profile
// tolerance u first.
//
// hbOpticDiamondBodyValues<T>: the numbers of one body (lengths in the tool's unit, angles in
// radians). CheckOpticDiamondBodyValues refuses, with misc::hbException code 0 and a message
// that names the values (angles in degrees), numbers that give no body: a value that is not a
// finite number; a nose radius, half shank width or half shank thickness not greater than u
// (the moved faces would cross); an edge half angle outside [0, 180] degrees; a rake or
// clearance angle whose cosine is not positive, and for a cylindrical flank a sum of the two
// whose cosine is not positive (the nose centre divides by these cosines).
//
// BuildDiamondBodyPlanes<T>: the plane lists (after the check):
//  - non-cutting: front, back, top, side at -y, flank at -theta, then flank at +theta and side
//    at +y (both sides) or the side face (first or mirrored side), then the split plane
//    flipped;
//  - cutting: split plane, back, rake face, side at -y, flank at -theta, then as above;
//  - then, for every nose angle in ascending order, the tangent plane of the clearance surface
//    at that angle, appended to both lists.
// Nose angles: n angles evenly from -theta to theta, n odd and at least 3; the step between
// them at most 3 degrees and at most 2 acos(1 - tolerance / radius), the sampling radius being
// the larger of the flank's half width at the back plane and the half width of the rake face's
// section of the clearance surface. A tolerance or radius that is not positive gives the 3
// degree step (the chord formula would give a step of 0 and no bound on n); the step is never
// below 1 degree, so n stays below 362 and the cubic cost of meshing stays bounded. With a side
// face two more angles join when they lie strictly inside (-theta, theta): the angle at which
// the edge of rake face and side face meets the flank, and the angle at which the side face
// meets the flank at the back plane; then the angles are sorted.
// Errors of the side-face angles: corner planes that do not meet raise
// "intersect::hbPlaneIntersector<T>::IntersectThreePlanes: failed" (for example an edge half
// angle of 0 with a side face); an edge point on the flank axis raises hbcadcamException 2189.
#include <vector>

#include "geometry/hbPlane.h"

namespace cadcam {

template <hbCoordinate T>
struct hbOpticDiamondBodyValues {
    T tolerance = 0;          // chord tolerance of the nose sampling
    T profileTolerance = 0;   // u: how far every face moves into the body
    T noseRadius = 0;         // R
    T edgeHalfAngle = 0;      // theta: the edge spans -theta .. theta
    T toolLength = 0;         // L: height of the top face
    T shankWidth = 0;         // W: extent in y, centred on y = 0
    T shankThickness = 0;     // H: extent in x behind the nose centre
    bool conical = false;     // conical flank, else cylindrical
    T clearanceAngle = 0;     // gamma
    T rakeAngle = 0;          // beta: the rake face's normal is (cos beta, 0, sin beta)
    bool hasSideFace = false; // first or mirrored side
};

template <hbCoordinate T>
struct hbDiamondBodyPlanes {
    std::vector<hbPlane<T>> nonCutting;
    std::vector<hbPlane<T>> cutting;
    hbPlane<T> split;
    std::vector<T> noseAngles; // ascending, radians
    T samplingRadius = 0;      // the radius the nose step was chosen for
};

template <hbCoordinate T>
void CheckOpticDiamondBodyValues(const hbOpticDiamondBodyValues<T>& values);

template <hbCoordinate T>
hbDiamondBodyPlanes<T> BuildDiamondBodyPlanes(const hbOpticDiamondBodyValues<T>& values);

extern template void CheckOpticDiamondBodyValues(const hbOpticDiamondBodyValues<float>&);
extern template void CheckOpticDiamondBodyValues(const hbOpticDiamondBodyValues<double>&);
extern template hbDiamondBodyPlanes<float> BuildDiamondBodyPlanes(const hbOpticDiamondBodyValues<float>&);
extern template hbDiamondBodyPlanes<double> BuildDiamondBodyPlanes(const hbOpticDiamondBodyValues<double>&);

} // namespace cadcam
