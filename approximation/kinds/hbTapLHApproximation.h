#pragma once
// cadcam::hbTapLHApproximation<double>: the half profile of a left-hand tap, the profile of
// hbCountersinkProfileApproximation.h.
#include "approximation/kinds/hbCountersinkProfileApproximation.h"
#include "tools/revolved/hbTapLH.h"

namespace cadcam {

template <class T>
class hbTapLHApproximation;

template <>
class hbTapLHApproximation<double> : public hbCountersinkProfileApproximation<hbTapLH> {
public:
    // Builds the arbor and holder contours, then the two part contours. Errors leave the
    // constructor.
    hbTapLHApproximation(const hbTapLH& tool, const double& tolerance, const double& profileTolerance);
};

} // namespace cadcam
