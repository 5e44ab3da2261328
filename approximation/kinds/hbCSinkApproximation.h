#pragma once
// cadcam::hbCSinkApproximation<double>: the half profile of a countersink, the profile of
// hbCountersinkProfileApproximation.h.
#include "approximation/kinds/hbCountersinkProfileApproximation.h"
#include "tools/revolved/hbCSink.h"

namespace cadcam {

template <class T>
class hbCSinkApproximation;

template <>
class hbCSinkApproximation<double> : public hbCountersinkProfileApproximation<hbCSink> {
public:
    // Builds the arbor and holder contours, then the two part contours. Errors leave the
    // constructor.
    hbCSinkApproximation(const hbCSink& tool, const double& tolerance, const double& profileTolerance);
};

} // namespace cadcam
