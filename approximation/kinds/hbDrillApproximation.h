#pragma once
// cadcam::hbDrillApproximation<double>: the half profile of a twist drill: diameter D, tip
// angle T in degrees (kind parameter 1, the full included angle).
//
// With p the profile tolerance: r = D / 2 - p, a = 90 - T / 2 (the flank's rise above the
// horizontal). Elements: the cone flank from (0, p) to P1 = (r, tan a * r + p), then AddShoulder
// from P1; split at the cutting length.
//
// Errors: r <= 1e-12 (or not a number) raises misc::hbException code 0 "profile tolerance
// larger than toolRadius" before anything is built. The tool model keeps T in [1, 180].
#include "approximation/hbTypedRevolvedApproximation.h"
#include "tools/revolved/hbDrill.h"

namespace cadcam {

template <class T>
class hbDrillApproximation;

template <>
class hbDrillApproximation<double> : public hbTypedRevolvedApproximation<hbDrill> {
public:
    // Builds the arbor and holder contours, then the two part contours. Errors leave the
    // constructor.
    hbDrillApproximation(const hbDrill& tool, const double& tolerance, const double& profileTolerance);

protected:
    void Build() override;
};

} // namespace cadcam
