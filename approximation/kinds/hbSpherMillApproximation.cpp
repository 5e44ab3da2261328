/*
 * Builds the half outline of a ball-nosed cutter: a quarter arc from the axis to the full radius,
 * then whatever AddShoulder puts above it, split at the cutting length.
 */
#include "approximation/kinds/hbSpherMillApproximation.h"

#include "foundation/hbException.h"
#include "geometry/planar/hb2dArc.h"

namespace cadcam {

hbSpherMillApproximation<double>::hbSpherMillApproximation(const hbSpherMill& tool, const double& tolerance,
                                                           const double& profileTolerance)
    : hbTypedRevolvedApproximation<hbSpherMill>(tool, tolerance, profileTolerance) {
    Build();
    CheckBuiltProfile(L"cadcam::hbSpherMillApproximation<double>");
}

void hbSpherMillApproximation<double>::Build() {
    const double pt = profileTolerance;
    const double R = typedTool.GetDiameter() * 0.5 - pt;
    // The centre height is not reduced by the tolerance; only the radius is. With D = 10, corner
    // radius 5 and pt = 0.1 the arc runs from (0, 0.1) to (4.9, 5).
    const double Rb = typedTool.GetCornerRadius();
    if (!(R > 1e-12))
        throw misc::hbException(0, L"profile tolerance larger than toolRadius or cornerRadius");
    hb2dContour<double> profile;
    AppendGeometry(profile, GeometryPointer(new hb2dArc<double>(hbTPoint2d<double>(0, Rb), R, 270, 90)));
    AppendGeometry(profile, AddShoulder(MakePoint(R, Rb), typedTool));
    SplitProfile(profile, typedTool.GetCuttingLength(), cuttingPartContour, nonCuttingPartContour);
}

} // namespace cadcam
