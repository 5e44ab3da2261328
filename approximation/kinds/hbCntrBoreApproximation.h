#pragma once
// cadcam::hbCntrBoreApproximation<double>: the half profile of a counterbore: diameter D.
//
// With p the profile tolerance: r = D / 2 - p. Elements: the flat bottom from (0, p) to (r, p),
// the side up to (r, tool length); split at the cutting length. The shoulder is not read.
//
// Errors: r <= 1e-12 (or not a number) raises misc::hbException code 0 "profile tolerance
// larger than toolRadius or cornerRadius" (this kind's wording) before anything is built.
#include "approximation/hbTypedRevolvedApproximation.h"
#include "tools/revolved/hbCntrBore.h"

namespace cadcam {

template <class T>
class hbCntrBoreApproximation;

template <>
class hbCntrBoreApproximation<double> : public hbTypedRevolvedApproximation<hbCntrBore> {
public:
    // Builds the arbor and holder contours, then the two part contours. Errors leave the
    // constructor.
    hbCntrBoreApproximation(const hbCntrBore& tool, const double& tolerance, const double& profileTolerance);

protected:
    void Build() override;
};

} // namespace cadcam
