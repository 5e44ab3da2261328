/*
 * Builds the half outline of a straight cutter with a chamfered lower edge. The constructor runs
 * Build(), which chains bottom, chamfer and side, lets AddShoulder go on from the top of the side,
 * splits the outline at the cutting length, and leaves the result to CheckBuiltProfile.
 */
#include "approximation/kinds/hbReamerApproximation.h"

#include "foundation/hbException.h"

namespace cadcam {

hbReamerApproximation<double>::hbReamerApproximation(const hbReamer& tool, const double& tolerance,
                                                     const double& profileTolerance)
    : hbTypedRevolvedApproximation<hbReamer>(tool, tolerance, profileTolerance) {
    Build();
    CheckBuiltProfile(L"cadcam::hbReamerApproximation<double>");
}

void hbReamerApproximation<double>::Build() {
    const double p = profileTolerance;
    const double r = typedTool.GetDiameter() * 0.5 - p;
    // Written as a negated comparison so that a NaN radius raises the error too.
    if (!(r > 1e-12))
        throw misc::hbException(0, L"profile tolerance larger than toolRadius");
    const double k = typedTool.GetKindParameter1();
    const double Lc = typedTool.GetCuttingLength();

    hb2dContour<double> profile;
    const PointPointer P0 = MakePoint(0, p);
    // With D = 10, k = 0.2 and p = 0 the chamfer runs from (4, 0) to (5, 1).
    const PointPointer P1 = MakePoint((1 - k) * r, p);
    const PointPointer P2 = MakePoint(r, k * r);
    const PointPointer P3 = MakePoint(r, Lc);
    AppendGeometry(profile, MakeLine(P0, P1));
    AppendGeometry(profile, MakeLine(P1, P2));
    AppendGeometry(profile, MakeLine(P2, P3));
    AppendGeometry(profile, AddShoulder(P3, typedTool));
    SplitProfile(profile, Lc, cuttingPartContour, nonCuttingPartContour);
}

} // namespace cadcam
