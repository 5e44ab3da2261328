#pragma once
// cadcam::hbReamerApproximation<double>: the half profile of a reamer: diameter D and the
// share k of the radius taken by the lower chamfer (kind parameter 1; at 1 the chamfer starts
// on the axis).
//
// With p the profile tolerance: r = D / 2 - p. Elements: the bottom from (0, p) to
// ((1 - k) r, p), the chamfer to (r, k r) (no + p), the side to P3 = (r, Lc), then AddShoulder
// from P3; split at the cutting length. Vanishing lines are dropped (k = 1: no bottom; k = 0 and
// p = 0: no chamfer); with k = 0 and p > 0 the chamfer is a vertical line p long running down to
// (r, 0), as the formulas give it.
//
// Errors: r <= 1e-12 (or not a number) raises misc::hbException code 0 "profile tolerance
// larger than toolRadius" before anything is built. The tool model keeps k in [0, 1].
#include "approximation/hbTypedRevolvedApproximation.h"
#include "tools/revolved/hbReamer.h"

namespace cadcam {

template <class T>
class hbReamerApproximation;

template <>
class hbReamerApproximation<double> : public hbTypedRevolvedApproximation<hbReamer> {
public:
    // Builds the arbor and holder contours, then the two part contours. Errors leave the
    // constructor.
    hbReamerApproximation(const hbReamer& tool, const double& tolerance, const double& profileTolerance);

protected:
    void Build() override;
};

} // namespace cadcam
