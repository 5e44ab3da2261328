#pragma once
// cadcam::hbTaperMillApproximation<double>: the half profile of a tapered end mill: diameter D,
// corner radius c (kind parameter 1, the effective radius of its type), taper angle beta in
// degrees (kind parameter 2), the flank's lean away from the axis going up.
//
// With p the profile tolerance: R = max(D / 2 - p, 0), rho = max(c - p, 0), o = (90 - beta)
// degrees in radians. Elements: the bottom line (0, p) to (R - rho, p); when rho > 1e-12 the
// corner arc about (R - rho, c), radius rho, from 270 degrees sweeping 90 - beta to
// P2 = (R + (sin o - 1) rho, p + (1 - cos o) rho), else P2 = (R, p); the flank up to
// P3 = (X0 + H / tan o, H), X0 = sin(o) rho + R - rho - (1 - cos o) rho / tan o, H the tool
// length, or the cutting length when the tool has a shoulder; AddShoulder from P3; split at the
// cutting length. No guard of its own: the tool model keeps beta in [0.1, 89].
#include "approximation/hbTypedRevolvedApproximation.h"
#include "tools/revolved/hbTaperMill.h"

namespace cadcam {

template <class T>
class hbTaperMillApproximation;

template <>
class hbTaperMillApproximation<double> : public hbTypedRevolvedApproximation<hbTaperMill> {
public:
    // Builds the arbor and holder contours, then the two part contours. Errors leave the
    // constructor.
    hbTaperMillApproximation(const hbTaperMill& tool, const double& tolerance, const double& profileTolerance);

protected:
    void Build() override;
};

} // namespace cadcam
