/*
 * Computes the half profile of a counterbore as a flat bottom and a straight side, which
 * SplitProfile then divides at the cutting length into the two contours that the constructor
 * checks.
 */
#include "approximation/kinds/hbCntrBoreApproximation.h"

#include "foundation/hbException.h"

namespace cadcam {

hbCntrBoreApproximation<double>::hbCntrBoreApproximation(const hbCntrBore& tool, const double& tolerance,
                                                         const double& profileTolerance)
    : hbTypedRevolvedApproximation<hbCntrBore>(tool, tolerance, profileTolerance) {
    Build();
    CheckBuiltProfile(L"cadcam::hbCntrBoreApproximation<double>");
}

void hbCntrBoreApproximation<double>::Build() {
    const double p = profileTolerance;
    const double r = typedTool.GetDiameter() * 0.5 - p;
    // The negated test also stops a NaN radius, which would pass a plain r <= 1e-12. A diameter of
    // 10 with p = 0.1 gives r = 4.9.
    if (!(r > 1e-12))
        throw misc::hbException(0, L"profile tolerance larger than toolRadius or cornerRadius");

    hb2dContour<double> profile;
    const PointPointer P0 = MakePoint(0, p);
    const PointPointer P1 = MakePoint(r, p);
    const PointPointer P2 = MakePoint(r, typedTool.GetToolLength());
    AppendGeometry(profile, MakeLine(P0, P1));
    AppendGeometry(profile, MakeLine(P1, P2));
    SplitProfile(profile, typedTool.GetCuttingLength(), cuttingPartContour, nonCuttingPartContour);
}

} // namespace cadcam
