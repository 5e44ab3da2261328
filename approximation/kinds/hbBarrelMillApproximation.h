#pragma once
// cadcam::hbBarrelMillApproximation<double>: the half profile of a barrel mill: diameter D,
// upper radius K1 (the barrel's radius at the top of the flutes), K2 (the barrel's maximum
// radius in the tool's definition of the centre height), profile radius K3 (the barrel
// circle's radius), corner radius K4 (the fillet), K5 (the height at which the barrel circle
// reaches the upper radius); K6 is not read.
//
// With p the profile tolerance: A = D / 2 - p, Ru = K1 - p, rf = K4 - p, rb = K3 - p, and the
// barrel centre height E = K5 - sqrt(K3^2 - (K3 + K1 - K2)^2) (unpulled: the height at which the
// tool's barrel circle, centred at x = K2 - K3, passes through (K1, K5)). The fillet is
// CalculateBarrelMillFillet (A, rb, rf, E): the barrel centre's x is taken from the diameter,
// A - rb = D / 2 - K3, its height from K2. The profile is hbBarrelProfileApproximation's.
//
// Errors: A <= 1e-12 (or not a number) raises misc::hbException code 0 "profile tolerance
// larger than toolRadius" before anything else; a barrel circle that cannot pass through
// (K1, K5) (|K3 + K1 - K2| > |K3|) raises misc::hbException code 0 naming the kind; the fillet
// computation's 2294.
#include "approximation/kinds/hbBarrelProfileApproximation.h"
#include "tools/revolved/hbBarrelMill.h"

namespace cadcam {

template <class T>
class hbBarrelMillApproximation;

template <>
class hbBarrelMillApproximation<double> : public hbBarrelProfileApproximation<hbBarrelMill> {
public:
    // Builds the arbor and holder contours, then the two part contours. Errors leave the
    // constructor.
    hbBarrelMillApproximation(const hbBarrelMill& tool, const double& tolerance, const double& profileTolerance);

protected:
    void Build() override;
};

} // namespace cadcam
