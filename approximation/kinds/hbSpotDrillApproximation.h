#pragma once
// cadcam::hbSpotDrillApproximation<double>: the half profile of a spot drill: diameter D, tip
// angle T in degrees (kind parameter 1, the full included angle).
//
// With p the profile tolerance: r = D / 2 - p, a = 90 - T / 2. Elements: the cone flank from
// (0, p) to P1 = (r, tan a * r) (no + p: the flank's top lies on the tool's true cone), then the
// straight side up to (r, tool length); split at the cutting length. The shoulder is not read.
//
// Errors: r <= 1e-12 (or not a number) raises misc::hbException code 0 "profile tolerance
// larger than toolRadius" before anything is built. The tool model keeps T in [1, 180].
#include "approximation/hbTypedRevolvedApproximation.h"
#include "tools/revolved/hbSpotDrill.h"

namespace cadcam {

template <class T>
class hbSpotDrillApproximation;

template <>
class hbSpotDrillApproximation<double> : public hbTypedRevolvedApproximation<hbSpotDrill> {
public:
    // Builds the arbor and holder contours, then the two part contours. Errors leave the
    // constructor.
    hbSpotDrillApproximation(const hbSpotDrill& tool, const double& tolerance, const double& profileTolerance);

protected:
    void Build() override;
};

} // namespace cadcam
