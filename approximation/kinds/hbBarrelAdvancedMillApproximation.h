#pragma once
// cadcam::hbBarrelAdvancedMillApproximation<double>: the half profile of an advanced barrel
// mill: diameter D, profile radius K1 (the barrel circle's radius), corner radius K2 (the
// fillet), upper diameter K4 (the barrel's diameter at the top of the flutes), the barrel
// circle's centre height K6 and radial position K7; the other parameters and the three
// definitions are not read.
//
// With p the profile tolerance: A = D / 2 - p, Ru = K4 / 2 - p, rf = K2 - p, rb = K1 - p; the
// fillet is CalculateBarrelAdvancedMillFillet (rb, rf, K6, K7), the barrel centre (K7, K6)
// unpulled. The profile is hbBarrelProfileApproximation's.
//
// Errors: A <= 1e-12 (or not a number) raises misc::hbException code 0 "profile tolerance
// larger than toolRadius" before anything else; the fillet computation's 2295.
#include "approximation/kinds/hbBarrelProfileApproximation.h"
#include "tools/revolved/hbBarrelAdvancedMill.h"

namespace cadcam {

template <class T>
class hbBarrelAdvancedMillApproximation;

template <>
class hbBarrelAdvancedMillApproximation<double> : public hbBarrelProfileApproximation<hbBarrelAdvancedMill> {
public:
    // Builds the arbor and holder contours, then the two part contours. Errors leave the
    // constructor.
    hbBarrelAdvancedMillApproximation(const hbBarrelAdvancedMill& tool, const double& tolerance,
                                      const double& profileTolerance);

protected:
    void Build() override;
};

} // namespace cadcam
