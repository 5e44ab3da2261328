/*
 * Runs the Build() inherited from the shared countersink profile for a right-hand tap, then checks
 * the contours it filled.
 */
#include "approximation/kinds/hbTapRHApproximation.h"

namespace cadcam {

hbTapRHApproximation<double>::hbTapRHApproximation(const hbTapRH& tool, const double& tolerance,
                                                   const double& profileTolerance)
    : hbCountersinkProfileApproximation<hbTapRH>(tool, tolerance, profileTolerance) {
    Build();
    CheckBuiltProfile(L"cadcam::hbTapRHApproximation<double>");
}

} // namespace cadcam
