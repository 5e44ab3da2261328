/*
 * Builds the half profile of a barrel mill, whose barrel centre height is not given but has to be
 * derived from the kind parameters before the fillet and the shared barrel profile can be
 * computed.
 */
#include "approximation/kinds/hbBarrelMillApproximation.h"

#include <cmath>

#include "foundation/hbException.h"

namespace cadcam {

hbBarrelMillApproximation<double>::hbBarrelMillApproximation(const hbBarrelMill& tool, const double& tolerance,
                                                             const double& profileTolerance)
    : hbBarrelProfileApproximation<hbBarrelMill>(tool, tolerance, profileTolerance) {
    Build();
    CheckBuiltProfile(L"cadcam::hbBarrelMillApproximation<double>");
}

void hbBarrelMillApproximation<double>::Build() {
    const double p = profileTolerance;
    const double K1 = typedTool.GetKindParameter1();
    const double K2 = typedTool.GetKindParameter2();
    const double K3 = typedTool.GetKindParameter3();
    const double K4 = typedTool.GetKindParameter4();
    const double K5 = typedTool.GetKindParameter5();
    const double A = typedTool.GetDiameter() * 0.5 - p;
    if (!(A > 1e-12))
        throw misc::hbException(0, L"profile tolerance larger than toolRadius");
    const double Ru = K1 * 2 * 0.5 - p;
    const double rf = K4 - p;
    const double rb = K3 - p;
    // Pythagoras on the unpulled barrel circle: K3 is the hypotenuse and K3 + K1 - K2 the
    // horizontal leg. With K1 = 5, K2 = 6 and K3 = 5 the leg is 4 and the radicand 25 - 16 = 9; K5
    // = 20 then gives E = 20 - 3 = 17.
    const double radicand = K3 * K3 - (K3 + K1 - K2) * (K3 + K1 - K2);
    // Stops a negative value or a NaN before the square root. Zero passes and gives E = K5.
    if (!(radicand >= 0))
        throw misc::hbException(0, L"cadcam::hbBarrelMillApproximation<double>::Build: the barrel circle (profile "
                                   L"radius, kind parameter 3) cannot reach the upper radius (kind parameter 1) "
                                   L"from its centre at the maximum radius (kind parameter 2)");
    const double E = K5 - std::sqrt(radicand);
    BuildFromFillet(CalculateBarrelMillFillet(A, rb, rf, E), rf, rb, Ru);
}

} // namespace cadcam
