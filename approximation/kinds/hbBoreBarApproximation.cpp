/*
 * Builds the half profile of a boring bar from the axis outwards and then up to the tool length,
 * and splits it at the cutting length. Each element starts at the point where the one before it
 * ends, so the corner's computed end must agree with its arc.
 */
#include "approximation/kinds/hbBoreBarApproximation.h"

#include "foundation/hbException.h"
#include "geometry/hbMathKernels.h"
#include "geometry/planar/hb2dArc.h"

namespace cadcam {

hbBoreBarApproximation<double>::hbBoreBarApproximation(const hbBoreBar& tool, const double& tolerance,
                                                       const double& profileTolerance)
    : hbTypedRevolvedApproximation<hbBoreBar>(tool, tolerance, profileTolerance) {
    Build();
    CheckBuiltProfile(L"cadcam::hbBoreBarApproximation<double>");
}

void hbBoreBarApproximation<double>::Build() {
    const double p = profileTolerance;
    const double r = typedTool.GetDiameter() * 0.5 - p;
    const double Rc = typedTool.GetKindParameter1Ref();
    const double W = typedTool.GetKindParameter2Ref();
    const double Lc = typedTool.GetCuttingLength();
    // A tolerance larger than the corner radius would make q negative; at 0 the corner is simply
    // sharp.
    double q = Rc - p;
    if (q < 0)
        q = 0;
    if (!(r > 1e-12))
        throw misc::hbException(0, L"profile tolerance larger than toolRadius");
    // The arc takes its angles in degrees, the trigonometric functions below take radians.
    const double w = W * 0.017453292519943295;

    hb2dContour<double> profile;
    const PointPointer P0 = MakePoint(0, p);
    const PointPointer P1 = MakePoint(r - q, p);
    AppendGeometry(profile, MakeLine(P0, P1));
    PointPointer Pa;
    if (q > 1e-12) {
        AppendGeometry(profile, GeometryPointer(new hb2dArc<double>(hbTPoint2d<double>(r - q, Rc), q, 270, W + 90)));
        // The arc's end, at 270 + W + 90 degrees, worked out directly. With r = 10, Rc = 2, p = 0
        // and W = 0 it is (10, 2).
        Pa = MakePoint(r - (1 - FastCos(w)) * q, (1 + FastSin(w)) * q + p);
    } else {
        Pa = MakePoint(r, p);
    }
    const hbTPoint2d<double> a = Pa->GetPoint();
    // The side moves towards the axis by tan W for each unit of height: at W = 45 and a height of
    // 10 above Pa, x drops by 10.
    const PointPointer P3 = MakePoint(a.x - FastTan(w) * (Lc - a.y), Lc);
    AppendGeometry(profile, MakeLine(Pa, P3));
    AppendGeometry(profile, MakeLine(P3, MakePoint(P3->GetPoint().x, typedTool.GetToolLength())));
    SplitProfile(profile, Lc, cuttingPartContour, nonCuttingPartContour);
}

} // namespace cadcam
