/*
 * Computes the half profile of a twist drill: one cone flank from the axis to the pulled radius,
 * followed by the shoulder, the whole split at the cutting length.
 */
#include "approximation/kinds/hbDrillApproximation.h"

#include "foundation/hbException.h"
#include "geometry/hbMathKernels.h"

namespace cadcam {

hbDrillApproximation<double>::hbDrillApproximation(const hbDrill& tool, const double& tolerance,
                                                   const double& profileTolerance)
    : hbTypedRevolvedApproximation<hbDrill>(tool, tolerance, profileTolerance) {
    Build();
    CheckBuiltProfile(L"cadcam::hbDrillApproximation<double>");
}

void hbDrillApproximation<double>::Build() {
    const double p = profileTolerance;
    const double r = typedTool.GetDiameter() * 0.5 - p;
    if (!(r > 1e-12))
        throw misc::hbException(0, L"profile tolerance larger than toolRadius");
    // The slope is the complement of half the tip angle. For T = 118, a is 31 degrees, and with D
    // = 10 and p = 0 the cone reaches a height of 3.004; T = 180 gives a flat end.
    const double a = 90 - typedTool.GetKindParameter1Ref() * 0.5;
    const double tanA = FastTan(a * 0.017453292519943295);

    hb2dContour<double> profile;
    const PointPointer P0 = MakePoint(0, p);
    const PointPointer P1 = MakePoint(r, tanA * r + p);
    AppendGeometry(profile, MakeLine(P0, P1));
    AppendGeometry(profile, AddShoulder(P1, typedTool));
    SplitProfile(profile, typedTool.GetCuttingLength(), cuttingPartContour, nonCuttingPartContour);
}

} // namespace cadcam
