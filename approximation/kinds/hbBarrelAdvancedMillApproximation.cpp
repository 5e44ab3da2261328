/*
 * Builds the half profile of an advanced barrel mill by pulling its radii in by the profile
 * tolerance and handing them, with the fillet computed from them, to the shared barrel profile.
 */
#include "approximation/kinds/hbBarrelAdvancedMillApproximation.h"

#include "foundation/hbException.h"

namespace cadcam {

hbBarrelAdvancedMillApproximation<double>::hbBarrelAdvancedMillApproximation(const hbBarrelAdvancedMill& tool,
                                                                             const double& tolerance,
                                                                             const double& profileTolerance)
    : hbBarrelProfileApproximation<hbBarrelAdvancedMill>(tool, tolerance, profileTolerance) {
    Build();
    CheckBuiltProfile(L"cadcam::hbBarrelAdvancedMillApproximation<double>");
}

void hbBarrelAdvancedMillApproximation<double>::Build() {
    const double p = profileTolerance;
    const double A = typedTool.GetDiameter() * 0.5 - p;
    // The negated comparison also catches a NaN. A serves this check only, since the barrel centre
    // comes from the kind parameters.
    if (!(A > 1e-12))
        throw misc::hbException(0, L"profile tolerance larger than toolRadius");
    // Kind parameter 4 is a diameter: 12 with p = 0.1 gives Ru = 12 * 0.5 - 0.1 = 5.9.
    const double Ru = typedTool.GetKindParameter4Ref() * 0.5 - p;
    const double rf = typedTool.GetKindParameter2Ref() - p;
    const double rb = typedTool.GetKindParameter1Ref() - p;
    BuildFromFillet(CalculateBarrelAdvancedMillFillet(rb, rf, typedTool.GetKindParameter6Ref(),
                                                      typedTool.GetKindParameter7Ref()),
                    rf, rb, Ru);
}

} // namespace cadcam
