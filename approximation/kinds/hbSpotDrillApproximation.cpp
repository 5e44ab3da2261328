/*
 * Builds the half outline of a pointed drill: a cone flank from the axis to the full radius, then
 * a straight side up to the tool length. The constructor runs Build(), which splits this outline
 * at the cutting length, and then checks the two contours.
 */
#include "approximation/kinds/hbSpotDrillApproximation.h"

#include "foundation/hbException.h"
#include "geometry/hbMathKernels.h"

namespace cadcam {

hbSpotDrillApproximation<double>::hbSpotDrillApproximation(const hbSpotDrill& tool, const double& tolerance,
                                                           const double& profileTolerance)
    : hbTypedRevolvedApproximation<hbSpotDrill>(tool, tolerance, profileTolerance) {
    Build();
    CheckBuiltProfile(L"cadcam::hbSpotDrillApproximation<double>");
}

void hbSpotDrillApproximation<double>::Build() {
    const double p = profileTolerance;
    const double r = typedTool.GetDiameter() * 0.5 - p;
    if (!(r > 1e-12))
        throw misc::hbException(0, L"profile tolerance larger than toolRadius");
    // The flank's angle above the horizontal. A 90 degree tip gives 45 degrees, so with D = 10 and
    // p = 0 the flank ends at (5, 5).
    const double a = 90 - typedTool.GetKindParameter1Ref() * 0.5;
    const double tanA = FastTan(a * 0.017453292519943295);

    hb2dContour<double> profile;
    const PointPointer P0 = MakePoint(0, p);
    const PointPointer P1 = MakePoint(r, tanA * r);
    const PointPointer P2 = MakePoint(r, typedTool.GetToolLength());
    AppendGeometry(profile, MakeLine(P0, P1));
    AppendGeometry(profile, MakeLine(P1, P2));
    SplitProfile(profile, typedTool.GetCuttingLength(), cuttingPartContour, nonCuttingPartContour);
}

} // namespace cadcam
