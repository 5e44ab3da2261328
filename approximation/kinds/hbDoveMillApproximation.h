#pragma once
// cadcam::hbDoveMillApproximation<double>: the half profile of a dovetail cutter: diameter D,
// corner radius c (kind parameter 1), dovetail angle alpha in degrees (kind parameter 2), the
// flank's lean towards the axis going up.
//
// With p the profile tolerance: R = D / 2 - p, rho = max(c - p, 0), t = alpha in radians.
// Elements: the bottom line (0, p) to (R - rho, p); when rho > 1e-12 the corner arc about
// (R - rho, c), radius rho, from 270 degrees sweeping alpha + 90 to
// P2 = (R + (cos t - 1) rho, p + (sin t + 1) rho), else P2 = (R, p); the flank up to
// P3 = (R + (cos t - 1) rho - tan t (Lc - (sin t + 1) rho), Lc) (the tool's own neck formula on
// the pulled values, p tan t inside the arc's tangent); AddShoulder from P3; split at Lc.
//
// Errors: R <= 1e-12 (or not a number) raises misc::hbException code 0 "profile tolerance
// larger than toolRadius" before anything is built; a sweep outside [-360, 360] the arc's
// range error; a flank that crosses the axis the check after the build.
#include "approximation/hbTypedRevolvedApproximation.h"
#include "tools/revolved/hbDoveMill.h"

namespace cadcam {

template <class T>
class hbDoveMillApproximation;

template <>
class hbDoveMillApproximation<double> : public hbTypedRevolvedApproximation<hbDoveMill> {
public:
    // Builds the arbor and holder contours, then the two part contours. Errors leave the
    // constructor.
    hbDoveMillApproximation(const hbDoveMill& tool, const double& tolerance, const double& profileTolerance);

protected:
    void Build() override;
};

} // namespace cadcam
