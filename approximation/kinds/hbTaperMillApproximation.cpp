/*
 * Builds the half outline of a cutter whose side leans outwards going up, with an optional rounded
 * lower corner. Build() draws the bottom, the corner and the flank, lets AddShoulder go on from
 * the flank's top and splits the outline at the cutting length. Negative radii are clamped to 0
 * instead of raising an error.
 */
#include "approximation/kinds/hbTaperMillApproximation.h"

#include "geometry/hbMathKernels.h"
#include "geometry/planar/hb2dArc.h"

namespace cadcam {

hbTaperMillApproximation<double>::hbTaperMillApproximation(const hbTaperMill& tool, const double& tolerance,
                                                           const double& profileTolerance)
    : hbTypedRevolvedApproximation<hbTaperMill>(tool, tolerance, profileTolerance) {
    Build();
    CheckBuiltProfile(L"cadcam::hbTaperMillApproximation<double>");
}

void hbTaperMillApproximation<double>::Build() {
    const double p = profileTolerance;
    const double c = typedTool.GetKindParameter1();
    const double beta = typedTool.GetKindParameter2();
    double R = typedTool.GetDiameter() * 0.5 - p;
    if (R < 0)
        R = 0;
    double rho = c - p;
    if (rho < 0)
        rho = 0;
    const double o = (90 - beta) * 0.017453292519943295;
    const double sinO = FastSin(o);
    const double cosO = FastCos(o);
    const double tanO = FastTan(o);

    hb2dContour<double> profile;
    const PointPointer P0 = MakePoint(0, p);
    const PointPointer P1 = MakePoint(R - rho, p);
    AppendGeometry(profile, MakeLine(P0, P1));
    PointPointer P2;
    if (rho > 1e-12) {
        // Here c equals p + rho, so the arc starts at (R - rho, p), the end of the bottom line.
        AppendGeometry(profile, GeometryPointer(new hb2dArc<double>(hbTPoint2d<double>(R - rho, c), rho, 270, 90 - beta)));
        P2 = MakePoint(R + (sinO - 1) * rho, p + (1 - cosO) * rho);
    } else {
        // With rho at most 1e-12, P1 and P2 all but coincide.
        P2 = MakePoint(R, p);
        AppendGeometry(profile, MakeLine(P1, P2));
    }
    const double H = typedTool.HasShoulder() ? typedTool.GetCuttingLength() : typedTool.GetToolLength();
    // The flank's line extended down to height 0. With R = 10, rho = 2, beta = 45 and p = 0, P2 is
    // (9.414, 0.586) and X0 is 8.828.
    const double X0 = sinO * rho + (R - rho) - (1 - cosO) * rho / tanO;
    const PointPointer P3 = MakePoint(X0 + H / tanO, H);
    AppendGeometry(profile, MakeLine(P2, P3));
    AppendGeometry(profile, AddShoulder(P3, typedTool));
    SplitProfile(profile, typedTool.GetCuttingLength(), cuttingPartContour, nonCuttingPartContour);
}

} // namespace cadcam
