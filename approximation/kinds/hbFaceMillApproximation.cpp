/*
 * Computes the half profile of a face mill that widens upwards: flat bottom, optional corner arc,
 * sloped flank, then a vertical side up to the tool length. The diameter gives the end of the
 * flat, while kind parameter 2 gives the radius where the flank stops. Build validates the radius
 * and the angle before it creates geometry, and the constructor checks the contours afterwards.
 */
#include "approximation/kinds/hbFaceMillApproximation.h"

#include "foundation/hbException.h"
#include "foundation/hbNumberText.h"
#include "geometry/hbMathKernels.h"
#include "geometry/planar/hb2dArc.h"

namespace cadcam {

hbFaceMillApproximation<double>::hbFaceMillApproximation(const hbFaceMill& tool, const double& tolerance,
                                                         const double& profileTolerance)
    : hbTypedRevolvedApproximation<hbFaceMill>(tool, tolerance, profileTolerance) {
    Build();
    CheckBuiltProfile(L"cadcam::hbFaceMillApproximation<double>");
}

void hbFaceMillApproximation<double>::Build() {
    const double pt = profileTolerance;
    const double r = typedTool.GetKindParameter1Ref();
    const double Du = typedTool.GetKindParameter2Ref();
    const double A = typedTool.GetKindParameter3Ref();
    const double R = typedTool.GetDiameter() * 0.5 - pt;
    if (!(R > 1e-12))
        throw misc::hbException(0, L"profile tolerance larger than toolRadius");
    // At 0 degrees the tangent used for the flank would be unbounded; the negated test refuses NaN
    // as well.
    if (!(A > 0))
        throw misc::hbException(0, L"cadcam::hbFaceMillApproximation<double>::Build: the flank angle must be above 0 "
                                   L"degrees, it is " +
                                       misc::ToString(A, 6).GetText());
    double c = r - pt;
    if (c < 0)
        c = 0;
    const double Ru = Du * 0.5 - pt;
    const double u = (90 - A) * 0.017453292519943295;

    hb2dContour<double> profile;
    const PointPointer P1 = MakePoint(0, pt);
    const PointPointer P2 = MakePoint(R, pt);
    AppendGeometry(profile, MakeLine(P1, P2));
    PointPointer P3;
    if (c > 1e-12) {
        // The centre stands directly above P2, so the arc leaves the bottom line tangentially and
        // adds its width outside R.
        AppendGeometry(profile, GeometryPointer(new hb2dArc<double>(hbTPoint2d<double>(R, r), c, 270, 90 - A)));
        P3 = MakePoint(R + c * FastSin(u), pt + c * (1 - FastCos(u)));
    } else {
        P3 = MakePoint(R, pt);
        AppendGeometry(profile, MakeLine(P2, P3));
    }
    const hbTPoint2d<double> p3 = P3->GetPoint();
    // The flank starts where the arc ends, so its height counts from p3. With D = 50, r = 1, Du =
    // 60, A = 45 and pt = 0, P3 is (25.707, 0.293) and P4 is (30, 4.586).
    const PointPointer P4 = MakePoint(Ru, p3.y + FastTan(u) * (Ru - p3.x));
    AppendGeometry(profile, MakeLine(P3, P4));
    AppendGeometry(profile, MakeLine(P4, MakePoint(Ru, typedTool.GetToolLength())));
    SplitProfile(profile, typedTool.GetCuttingLength(), cuttingPartContour, nonCuttingPartContour);
}

} // namespace cadcam
