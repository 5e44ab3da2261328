#pragma once
// cadcam::hbCtrDrillApproximation<double>: the half profile of a centre drill: diameter D, tip
// angle T1 and second-cone angle T2 in degrees (kind parameters 1 and 2, full included
// angles), pilot diameter Dp (kind parameter 3) and the height H that places the top of the
// pilot's side (kind parameter 4).
//
// With p the profile tolerance: r = D / 2 - p, m = Dp / 2 - p, b1 = 90 - T1 / 2,
// b2 = 90 - T2 / 2, h = H - p, t = tan b1 * m. Four lines: the tip cone from (0, p) to
// P1 = (m, t) (no + p), the pilot side to P2 = (m, h - t), the second cone to
// P3 = (r, tan b2 * (r - m) + h - t), the body side to (r, tool length); split at the cutting
// length. The shoulder is not read. Folded profiles (h - t < t, m >= r, a tool length below P3)
// are built as the formulas give them.
//
// Errors: r <= 1e-12 (or not a number) raises misc::hbException code 0 "profile tolerance
// larger than toolRadius" before anything is built; a line that crosses the axis (a pilot
// radius m < 0) the check after the build.
#include "approximation/hbTypedRevolvedApproximation.h"
#include "tools/revolved/hbCtrDrill.h"

namespace cadcam {

template <class T>
class hbCtrDrillApproximation;

template <>
class hbCtrDrillApproximation<double> : public hbTypedRevolvedApproximation<hbCtrDrill> {
public:
    // Builds the arbor and holder contours, then the two part contours. Errors leave the
    // constructor.
    hbCtrDrillApproximation(const hbCtrDrill& tool, const double& tolerance, const double& profileTolerance);

protected:
    void Build() override;
};

} // namespace cadcam
