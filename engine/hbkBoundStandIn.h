#pragma once
// calvex::BoundStandsForRun: whether a bound's own cylinder piece (unwidened) lies within its
// tolerance of the run's swept solid along a ray, so that its interval on the ray may stand for
// the run's.
//
// The bound's tool stands on the chord of the pivot's path (within ap.chord of it) with the
// run's middle axis a; the move's axis a(t) lies within theta, the larger rotation of a half
// run, of it. A point at height h from the pivot and radius r of the one tool lies within
// r + h |(a(t) - a) . e| + h^2 theta^2 / (2 r) of the other's axis (e the radial direction of
// the point), and within r theta of its heights: only the side can move the ray's cut (the
// ends are not the cut's: the piece's count says so). The ray meets either tool only inside
// the slabs, where h and e . (a(t) - a) r (linear in the ray's and the tool's parameter) are
// largest at the stretch's ends and the move's: a(t) - a lies within the hull of 0 and the
// run's end axes less a (turnFrom, turnTo, in the bound's frame), widened by how far the axis's
// path strays (stray), and e tilts by at most theta between the two tools. A ray beside the
// direction the axis turns in meets the side where e is nearly square to a(t) - a.
//
// Most rays fail the test by far, so it is first made from the corners at the move's start
// alone with the divisions by inner replaced by products with a number below 1 / R (inner is at
// most R where the test gets to them): every operand is then at most the full test's, and
// rounding is monotone, so where that lower bound of the error exceeds the tolerance the full
// error does too (or the full test fails before it) and the answer is false without the full
// test's divisions and end corners.
#include <algorithm>
#include <cmath>

#include "engine/hbkMoveGroup.h"
#include "engine/hbkSweptSolidSpan.h"

namespace calvex {

// sweep: the ray in the bound's tool frame, its stretch inside the bound's slabs [sLo, sHi]; R
// the bound's cylinder's radius.
inline bool BoundStandsForRun(const hbkBoundAsPiece& ap, const hbkVec3& turnFrom, const hbkVec3& turnTo,
                              double stray, double R, const hbkSweepRay& sweep, double sLo, double sHi) {
    const double theta = std::max(ap.turnFirst, ap.turnSecond);
    // below 1 / R for R within (0, 2^900]: 1 / R is then a normal number, rounded up by at most
    // a relative 2^-53 twice
    const double belowInverse = (1 / R) * (1 - 0x1p-50);
    double hMax = 0, turned = 0;
    auto corner = [&](const hbkVec3& p) {
        hMax = std::max(hMax, std::fabs(p.z - ap.pivot));
        turned = std::max({turned, std::fabs(turnFrom.x * p.x + turnFrom.y * p.y),
                           std::fabs(turnTo.x * p.x + turnTo.y * p.y)});
    };
    // the corners at the move's start and end; at the start the point is o + s u (less 0 d, which
    // changes at most a zero's sign, and every term is taken by its magnitude)
    const hbkVec3 pLo = sweep.o + sLo * sweep.u, pHi = sweep.o + sHi * sweep.u;
    corner(pLo);
    corner(pHi);
    if (theta >= 0 && ap.chord >= 0 && R > 0 && R <= 0x1p900) {
        const double hLow = hMax + R * theta;
        const double alongLow = turned * belowInverse + stray + theta * theta;
        const double errorLow = hLow * alongLow + hLow * hLow * theta * theta * belowInverse + R * theta * theta / 2 +
                                ap.chord;
        if (alongLow >= 0 && errorLow > ap.tolerance) {
            return false;
        }
    }
    corner(pLo - sweep.d);
    corner(pHi - sweep.d);
    hMax += R * theta;
    // the side's points that matter lie within hMax theta + chord of the radius
    const double inner = R - hMax * theta - ap.chord;
    if (!(hMax < 1e6) || !(inner > R / 2)) {
        return false;
    }
    const double along = turned / inner + stray + theta * theta;
    const double error = hMax * along + hMax * hMax * theta * theta / inner + R * theta * theta / 2 + ap.chord;
    return error <= ap.tolerance;
}

} // namespace calvex
