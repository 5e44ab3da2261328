/*
 * Supplies just the constructor, which runs the inherited countersink Build and then checks the
 * finished contours under this class's name.
 */
#include "approximation/kinds/hbCSinkApproximation.h"

namespace cadcam {

hbCSinkApproximation<double>::hbCSinkApproximation(const hbCSink& tool, const double& tolerance,
                                                   const double& profileTolerance)
    : hbCountersinkProfileApproximation<hbCSink>(tool, tolerance, profileTolerance) {
    Build();
    CheckBuiltProfile(L"cadcam::hbCSinkApproximation<double>");
}

} // namespace cadcam
