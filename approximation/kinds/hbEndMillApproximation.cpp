/*
 * Computes the half profile of a flat end mill: a bottom line with a sharp corner, then the
 * shoulder from that corner, split at the cutting length.
 */
#include "approximation/kinds/hbEndMillApproximation.h"

#include "foundation/hbException.h"

namespace cadcam {

hbEndMillApproximation<double>::hbEndMillApproximation(const hbEndMill& tool, const double& tolerance,
                                                       const double& profileTolerance)
    : hbTypedRevolvedApproximation<hbEndMill>(tool, tolerance, profileTolerance) {
    Build();
    CheckBuiltProfile(L"cadcam::hbEndMillApproximation<double>");
}

void hbEndMillApproximation<double>::Build() {
    const double pt = profileTolerance;
    // The tolerance pulls the side inwards and lifts the bottom by the same amount: D = 10 and pt
    // = 0.1 put the corner at (4.9, 0.1).
    const double R = typedTool.GetDiameter() * 0.5 - pt;
    if (!(R > 1e-12))
        throw misc::hbException(0, L"profile tolerance larger than toolRadius");
    hb2dContour<double> profile;
    const PointPointer P1 = MakePoint(0, pt);
    const PointPointer P2 = MakePoint(R, pt);
    AppendGeometry(profile, MakeLine(P1, P2));
    AppendGeometry(profile, AddShoulder(P2, typedTool));
    SplitProfile(profile, typedTool.GetCuttingLength(), cuttingPartContour, nonCuttingPartContour);
}

} // namespace cadcam
