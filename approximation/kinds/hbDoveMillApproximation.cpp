/*
 * Computes the half profile of a dovetail cutter, widest near the bottom and narrowing upwards
 * along the flank. Build joins the bottom, an optional corner arc and the flank, and then
 * continues with the shoulder from the flank's top.
 */
#include "approximation/kinds/hbDoveMillApproximation.h"

#include "foundation/hbException.h"
#include "geometry/hbMathKernels.h"
#include "geometry/planar/hb2dArc.h"

namespace cadcam {

hbDoveMillApproximation<double>::hbDoveMillApproximation(const hbDoveMill& tool, const double& tolerance,
                                                         const double& profileTolerance)
    : hbTypedRevolvedApproximation<hbDoveMill>(tool, tolerance, profileTolerance) {
    Build();
    CheckBuiltProfile(L"cadcam::hbDoveMillApproximation<double>");
}

void hbDoveMillApproximation<double>::Build() {
    const double p = profileTolerance;
    const double c = typedTool.GetKindParameter1Ref();
    const double alpha = typedTool.GetKindParameter2Ref();
    const double Lc = typedTool.GetCuttingLength();
    const double R = typedTool.GetDiameter() * 0.5 - p;
    double rho = c - p;
    if (rho < 0)
        rho = 0;
    // The trigonometric kernels take radians while the arc takes its sweep in degrees, so both t
    // and alpha stay in use.
    const double t = alpha * 0.017453292519943295;
    if (!(R > 1e-12))
        throw misc::hbException(0, L"profile tolerance larger than toolRadius");
    const double sinT = FastSin(t);
    const double cosT = FastCos(t);

    hb2dContour<double> profile;
    const PointPointer P0 = MakePoint(0, p);
    const PointPointer P1 = MakePoint(R - rho, p);
    AppendGeometry(profile, MakeLine(P0, P1));
    PointPointer P2;
    if (rho > 1e-12) {
        // The sweep passes the horizontal by alpha, since only there does the arc's tangent lean
        // inwards as much as the flank.
        AppendGeometry(profile, GeometryPointer(new hb2dArc<double>(hbTPoint2d<double>(R - rho, c), rho, 270, alpha + 90)));
        P2 = MakePoint(R + (cosT - 1) * rho, p + (sinT + 1) * rho);
    } else {
        P2 = MakePoint(R, p);
        AppendGeometry(profile, MakeLine(P1, P2));
    }
    // With D = 20, c = 1, alpha = 15, Lc = 10 and p = 0, P2 is (9.966, 1.259) and the flank moves
    // in by 2.342 to x = 7.624. Its top lies at Lc, the height of the split, so the cut falls on
    // the joint with the shoulder.
    const PointPointer P3 = MakePoint(R + (cosT - 1) * rho - FastTan(t) * (Lc - (sinT + 1) * rho), Lc);
    AppendGeometry(profile, MakeLine(P2, P3));
    AppendGeometry(profile, AddShoulder(P3, typedTool));
    SplitProfile(profile, Lc, cuttingPartContour, nonCuttingPartContour);
}

} // namespace cadcam
