/*
 * Builds the half profile of a bull mill: the bottom line, the corner, and the shoulder from the
 * point E where the corner ends, split at the cutting length. Both branches set E, so the shoulder
 * continues the chain with or without a corner arc.
 */
#include "approximation/kinds/hbBullMillApproximation.h"

#include "foundation/hbException.h"
#include "geometry/planar/hb2dArc.h"

namespace cadcam {

hbBullMillApproximation<double>::hbBullMillApproximation(const hbBullMill& tool, const double& tolerance,
                                                         const double& profileTolerance)
    : hbTypedRevolvedApproximation<hbBullMill>(tool, tolerance, profileTolerance) {
    Build();
    CheckBuiltProfile(L"cadcam::hbBullMillApproximation<double>");
}

void hbBullMillApproximation<double>::Build() {
    const double pt = profileTolerance;
    const double r = typedTool.GetKindParameter1Ref();
    const double R = typedTool.GetDiameter() * 0.5 - pt;
    double c = r - pt;
    // Without the clamp, a tolerance above the corner radius would put P2 outside R.
    if (c < 0)
        c = 0;
    if (!(R > 1e-12))
        throw misc::hbException(0, L"profile tolerance larger than toolRadius");
    hb2dContour<double> profile;
    const PointPointer P1 = MakePoint(0, pt);
    const PointPointer P2 = MakePoint(R - c, pt);
    AppendGeometry(profile, MakeLine(P1, P2));
    PointPointer E;
    if (c > 1e-12) {
        // The centre's height is r, not c, so that the arc starts on the bottom line. Diameter 10,
        // r = 2 and pt = 0.5 give R = 4.5 and c = 1.5: the arc about (3, 2) runs from (3, 0.5) to
        // (4.5, 2), which is E.
        AppendGeometry(profile, GeometryPointer(new hb2dArc<double>(hbTPoint2d<double>(R - c, r), c, 270, 90)));
        E = MakePoint(R, r);
    } else {
        // Within 1e-12 of P2: nothing is added, the profile is an end mill's.
        E = MakePoint(R, pt);
        AppendGeometry(profile, MakeLine(P2, E));
    }
    AppendGeometry(profile, AddShoulder(E, typedTool));
    SplitProfile(profile, typedTool.GetCuttingLength(), cuttingPartContour, nonCuttingPartContour);
}

} // namespace cadcam
