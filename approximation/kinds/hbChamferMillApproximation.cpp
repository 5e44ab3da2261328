/*
 * Computes the half profile of a chamfer mill, pulled in by the profile tolerance: flat bottom,
 * optional corner arc, sloped flank, shoulder. The constructor runs Build itself, because a
 * virtual call from the base constructor would not reach this override, and only then checks the
 * contours Build filled. Consecutive elements share their end points, so the append order is the
 * order of the outline.
 */
#include "approximation/kinds/hbChamferMillApproximation.h"

#include "foundation/hbException.h"
#include "foundation/hbNumberText.h"
#include "geometry/hbMathKernels.h"
#include "geometry/planar/hb2dArc.h"

namespace cadcam {

hbChamferMillApproximation<double>::hbChamferMillApproximation(const hbChamferMill& tool, const double& tolerance,
                                                               const double& profileTolerance)
    : hbTypedRevolvedApproximation<hbChamferMill>(tool, tolerance, profileTolerance) {
    Build();
    CheckBuiltProfile(L"cadcam::hbChamferMillApproximation<double>");
}

void hbChamferMillApproximation<double>::Build() {
    const double pt = profileTolerance;
    const double r = typedTool.GetKindParameter1Ref();
    const double A = typedTool.GetKindParameter2();
    const double Du = typedTool.GetKindParameter4();
    // Written as a negation so that a NaN angle is refused too; at 0 the flank would be vertical
    // and its tangent unbounded.
    if (!(A > 0))
        throw misc::hbException(0, L"cadcam::hbChamferMillApproximation<double>::Build: the chamfer angle must be "
                                   L"above 0 degrees, it is " +
                                       misc::ToString(A, 6).GetText());
    double c = r - pt;
    if (c < 0)
        c = 0;
    const double Ru = Du * 0.5 - pt;
    const double u = (90 - A) * 0.017453292519943295;
    double Rc = typedTool.GetDiameter() * 0.5 - pt;
    // A tip radius used up by the tolerance becomes 0 instead of raising an error.
    if (Rc <= 1e-12)
        Rc = 0;
    // Distance from the sharp corner at Rc to each tangent point of the arc. With A = 45, r = 1, D
    // = 10 and pt = 0, s is 0.4142, so the arc runs from (4.5858, 0) to (5.2929, 0.2929).
    const double s = FastTan(u / 2) * c;

    hb2dContour<double> profile;
    const PointPointer P1 = MakePoint(0, pt);
    const PointPointer P2 = MakePoint(Rc - s, pt);
    AppendGeometry(profile, MakeLine(P1, P2));
    PointPointer P3;
    if (c > 1e-12) {
        P3 = MakePoint(Rc + FastCos(u) * s, pt + FastSin(u) * s);
        AppendGeometry(profile,
                       GeometryPointer(new hb2dArc<double>(hbTPoint2d<double>(P2->GetPoint().x, r), c, 270, 90 - A)));
    } else {
        P3 = MakePoint(Rc, pt);
        AppendGeometry(profile, MakeLine(P2, P3));
    }
    const PointPointer P4 = MakePoint(Ru, FastTan(u) * (Ru - Rc));
    AppendGeometry(profile, MakeLine(P3, P4));
    AppendGeometry(profile, AddShoulder(P4, typedTool));
    SplitProfile(profile, typedTool.GetCuttingLength(), cuttingPartContour, nonCuttingPartContour);
}

} // namespace cadcam
