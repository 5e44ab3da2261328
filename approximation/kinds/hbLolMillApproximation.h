#pragma once
// cadcam::hbLolMillApproximation<double>: the half profile of a lollipop mill: a ball of the
// tool's diameter D at the tip on a neck of diameter n (kind parameter 1); with a shoulder the
// neck widens as one cone to the shoulder.
//
// With p the profile tolerance: R = D / 2 - p, q = n / 2 - p, phi = asin(q / R) (q / R held in
// [-1, 1]: the tool model lets the neck exceed the ball by 1e-6). Elements: the ball arc about
// (0, D / 2), radius R, from 270 degrees sweeping (pi - phi) in degrees, from (0, p) over the
// equator to P1 = (q, (1 - cos(pi - phi)) R + p), where the neck leaves it; AddShoulder from P1;
// split at the cutting length.
//
// ExtendToCuttingLength (the step AddShoulder takes first when the tool has a shoulder) follows
// the neck cone instead of rising vertically: with dx = Ds / 2 - p - P.x and dy = Lb - P.y
// (shoulder diameter Ds, base length Lb), a point P higher than dy is returned as it is;
// otherwise the line from P to Q = (P.x + (Lc - P.y) dx / dy, Lc), on the line towards
// (Ds / 2 - p, Lb), is appended and Q returned.
//
// Errors: R <= 1e-12 (or not a number) raises misc::hbException code 0 "profile tolerance
// larger than toolRadius" before anything is built.
#include "approximation/hbTypedRevolvedApproximation.h"
#include "tools/revolved/hbLolMill.h"

namespace cadcam {

template <class T>
class hbLolMillApproximation;

template <>
class hbLolMillApproximation<double> : public hbTypedRevolvedApproximation<hbLolMill> {
public:
    // Builds the arbor and holder contours, then the two part contours. Errors leave the
    // constructor.
    hbLolMillApproximation(const hbLolMill& tool, const double& tolerance, const double& profileTolerance);

protected:
    PointPointer ExtendToCuttingLength(const ContourPointer& contour, const PointPointer& p,
                                       const hbTypedRevolvedTool& tool) const override;
    void Build() override;
};

} // namespace cadcam
