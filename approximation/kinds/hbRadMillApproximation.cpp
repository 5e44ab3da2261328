/*
 * Builds the half outline of a cutter whose lower corner is a concave fillet, so the profile
 * widens going up. Build() draws the flat bottom, the fillet and a vertical side up to the tool
 * length, then splits the outline at the cutting length; the shoulder is not used.
 */
#include "approximation/kinds/hbRadMillApproximation.h"

#include "foundation/hbException.h"
#include "geometry/planar/hb2dArc.h"

namespace cadcam {

hbRadMillApproximation<double>::hbRadMillApproximation(const hbRadMill& tool, const double& tolerance,
                                                       const double& profileTolerance)
    : hbTypedRevolvedApproximation<hbRadMill>(tool, tolerance, profileTolerance) {
    Build();
    CheckBuiltProfile(L"cadcam::hbRadMillApproximation<double>");
}

void hbRadMillApproximation<double>::Build() {
    const double pt = profileTolerance;
    const double r = typedTool.GetKindParameter1Ref();
    const double R = typedTool.GetDiameter() * 0.5 - pt;
    double c = r - pt;
    // A corner radius below the tolerance becomes a sharp corner, and P3 stays at (R, pt).
    if (c < 0)
        c = 0;
    if (!(R > 1e-12))
        throw misc::hbException(0, L"profile tolerance larger than toolRadius");
    hb2dContour<double> profile;
    const PointPointer P1 = MakePoint(0, pt);
    PointPointer P3 = MakePoint(R, pt);
    AppendGeometry(profile, MakeLine(P1, P3));
    // With R = 5, c = 2 and pt = 0 the arc about (7, 0) runs from (5, 0) to (7, 2).
    if (c > 1e-12) {
        // Concave: the centre lies outside the tool, the arc runs clockwise.
        AppendGeometry(profile, GeometryPointer(new hb2dArc<double>(hbTPoint2d<double>(R + c, pt), c, 180, -90)));
        P3 = MakePoint(R + c, pt + c);
    }
    AppendGeometry(profile, MakeLine(P3, MakePoint(P3->GetPoint().x, typedTool.GetToolLength())));
    SplitProfile(profile, typedTool.GetCuttingLength(), cuttingPartContour, nonCuttingPartContour);
}

} // namespace cadcam
