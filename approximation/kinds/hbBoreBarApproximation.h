#pragma once
// cadcam::hbBoreBarApproximation<double>: the half profile of a boring bar: diameter D, corner
// radius Rc (kind parameter 1), side angle W in degrees (kind parameter 2), the side's lean
// towards the axis measured from the vertical.
//
// With p the profile tolerance: r = D / 2 - p, q = max(Rc - p, 0). Elements: the bottom line
// (0, p) to (r - q, p); when q > 1e-12 the corner arc about (r - q, Rc), radius q, from 270
// degrees sweeping W + 90 to Pa = (r - (1 - cos W) q, (1 + sin W) q + p), else Pa = (r, p); the
// side up to P3 = (Pa.x - tan W (Lc - Pa.y), Lc); the line up to (P3.x, tool length); split at
// Lc. The shoulder is not read.
//
// Errors: r <= 1e-12 (or not a number) raises misc::hbException code 0 "profile tolerance
// larger than toolRadius" before anything is built; a sweep outside [-360, 360] the arc's
// range error; a side that crosses the axis the check after the build.
#include "approximation/hbTypedRevolvedApproximation.h"
#include "tools/revolved/hbBoreBar.h"

namespace cadcam {

template <class T>
class hbBoreBarApproximation;

template <>
class hbBoreBarApproximation<double> : public hbTypedRevolvedApproximation<hbBoreBar> {
public:
    // Builds the arbor and holder contours, then the two part contours. Errors leave the
    // constructor.
    hbBoreBarApproximation(const hbBoreBar& tool, const double& tolerance, const double& profileTolerance);

protected:
    void Build() override;
};

} // namespace cadcam
