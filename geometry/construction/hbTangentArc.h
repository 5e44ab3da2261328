#pragma once
// The arc creator: the arc that joins two lines, starting at the end point E of the first line
// L1 and ending at the start point S of the second line L2, tangent to L1 where it leaves E.
// d1 and d2 are the directions (end - start) of L1 and L2. Lengths are in model units, the
// fixed tolerances absolute (1e-12 on cross and dot products, 1e-24 on squared distances).
//
// The centre is the caller's when one is given; otherwise it is the meeting point of the
// normals of L1 at E and of L2 at S, or for parallel lines the midpoint of E and S when S lies
// across from E (|d1 . (S - E)| <= 1e-12). Errors are misc::hbException code 0:
//  - "Arc creator - the center cannot be computed" (parallel lines with S not across from E);
//  - "Arc creator - computed radii are different" (the centre is not equally far from both
//    lines within the tolerance);
//  - "Arc creator - calculated and given radii are different";
//  - the arc constructor's error when E and S are not equally far from a given centre.
// CreateArcFromEndPointsAndRadius checks the centre and the connecting arc against a requested
// radius, and without allowClockwise reverses a clockwise arc (sweep below -1e-12) so that it
// runs counterclockwise from S to E.
// No operation leaves a partly built arc behind: the result is filled only at the end.
#include "foundation/hbAutoPointer.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hb2dPoint.h"

namespace cadcam {

using hb2dPointPointer = misc::hbAutoPointer<hb2dPoint<double>>;
using hb2dArcPointer = misc::hbAutoPointer<hb2dArc<double>>;

// The centre of the circle tangent to direction d1 at P and to direction d2 at Q; none (an
// empty pointer) for parallel directions when Q is not across from P.
hb2dPointPointer GetTangentCircleCenter(const hb2dPoint<double>& d1, const hb2dPoint<double>& d2,
                                        const hb2dPoint<double>& P, const hb2dPoint<double>& Q);

// The given centre when it is not empty (shared, not copied); otherwise the tangent circle's
// centre for E and S, raising "Arc creator - the center cannot be computed" when there is none.
hb2dPointPointer GetArcCenter(const hb2dPointPointer& centre, const hb2dLine<double>& line1,
                              const hb2dLine<double>& line2);

// The arc about the centre (given, or computed as by GetArcCenter) from E to S, turning the
// way L1 runs at E: clockwise exactly when d1 x (E - centre) > 0. None when E and S coincide
// (squared distance at most 1e-24).
hb2dArcPointer CreateConnectingArc(const hb2dLine<double>& line1, const hb2dLine<double>& line2,
                                   const hb2dPointPointer& centre);

// Raises "Arc creator - computed radii are different" when the distances from the centre to
// the two lines, as segments, differ by more than tolerance.
void CheckArcRadii(const hb2dLine<double>& line1, const hb2dLine<double>& line2, const hb2dPoint<double>& centre,
                   double tolerance);

// The centre (given, or computed as by GetArcCenter) is checked with CheckArcRadii; then the
// connecting arc is built (none when E and S coincide), its radius must equal the requested
// one within tolerance, and without allowClockwise a clockwise arc is reversed.
hb2dArcPointer CreateArcFromEndPointsAndRadius(const hb2dLine<double>& line1, const hb2dLine<double>& line2,
                                               double radius, double tolerance, const hb2dPointPointer& centre,
                                               bool allowClockwise);

} // namespace cadcam
