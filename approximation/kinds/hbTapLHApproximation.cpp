/*
 * Runs the Build() inherited from the shared countersink profile for a left-hand tap, then checks
 * the contours it filled.
 */
#include "approximation/kinds/hbTapLHApproximation.h"

namespace cadcam {

hbTapLHApproximation<double>::hbTapLHApproximation(const hbTapLH& tool, const double& tolerance,
                                                   const double& profileTolerance)
    : hbCountersinkProfileApproximation<hbTapLH>(tool, tolerance, profileTolerance) {
    Build();
    CheckBuiltProfile(L"cadcam::hbTapLHApproximation<double>");
}

} // namespace cadcam
