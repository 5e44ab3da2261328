/*
 * Computes the half profile of a centre drill from four straight lines: tip cone, pilot side,
 * second cone and body side. Build turns both included angles into slopes above the horizontal,
 * places the points from the axis outwards and splits the result at the cutting length.
 */
#include "approximation/kinds/hbCtrDrillApproximation.h"

#include "foundation/hbException.h"
#include "geometry/hbMathKernels.h"

namespace cadcam {

hbCtrDrillApproximation<double>::hbCtrDrillApproximation(const hbCtrDrill& tool, const double& tolerance,
                                                         const double& profileTolerance)
    : hbTypedRevolvedApproximation<hbCtrDrill>(tool, tolerance, profileTolerance) {
    Build();
    CheckBuiltProfile(L"cadcam::hbCtrDrillApproximation<double>");
}

void hbCtrDrillApproximation<double>::Build() {
    const double p = profileTolerance;
    const double r = typedTool.GetDiameter() * 0.5 - p;
    if (!(r > 1e-12))
        throw misc::hbException(0, L"profile tolerance larger than toolRadius");
    const double T1 = typedTool.GetKindParameter1Ref();
    const double T2 = typedTool.GetKindParameter2Ref();
    const double Dp = typedTool.GetKindParameter3Ref();
    const double H = typedTool.GetKindParameter4();
    const double m = Dp * 0.5 - p;
    // Half the included angle is measured from the axis, so its complement is the slope: 120
    // degrees gives 30, and 180 gives 0, a flat tip.
    const double b1 = 90 - T1 * 0.5;
    const double b2 = 90 - T2 * 0.5;
    const double h = H - p;
    const double t = FastTan(b1 * 0.017453292519943295) * m;

    hb2dContour<double> profile;
    const PointPointer P0 = MakePoint(0, p);
    const PointPointer P1 = MakePoint(m, t);
    const PointPointer P2 = MakePoint(m, h - t);
    // The second cone climbs from P2 over the width r - m. With D = 10, Dp = 4, T1 = 120, T2 = 60,
    // H = 6 and p = 0, t is 1.155, P2 lies at height 4.845 and P3 at 10.042.
    const PointPointer P3 = MakePoint(r, FastTan(b2 * 0.017453292519943295) * (r - m) + (h - t));
    const PointPointer P4 = MakePoint(r, typedTool.GetToolLength());
    AppendGeometry(profile, MakeLine(P0, P1));
    AppendGeometry(profile, MakeLine(P1, P2));
    AppendGeometry(profile, MakeLine(P2, P3));
    AppendGeometry(profile, MakeLine(P3, P4));
    SplitProfile(profile, typedTool.GetCuttingLength(), cuttingPartContour, nonCuttingPartContour);
}

} // namespace cadcam
