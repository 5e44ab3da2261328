#pragma once
// cadcam::hbTapRHApproximation<double>: the half profile of a right-hand tap, the profile of
// hbCountersinkProfileApproximation.h.
#include "approximation/kinds/hbCountersinkProfileApproximation.h"
#include "tools/revolved/hbTapRH.h"

namespace cadcam {

template <class T>
class hbTapRHApproximation;

template <>
class hbTapRHApproximation<double> : public hbCountersinkProfileApproximation<hbTapRH> {
public:
    // Builds the arbor and holder contours, then the two part contours. Errors leave the
    // constructor.
    hbTapRHApproximation(const hbTapRH& tool, const double& tolerance, const double& profileTolerance);
};

} // namespace cadcam
