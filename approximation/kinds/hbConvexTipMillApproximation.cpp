/*
 * Computes the half profile of a mill whose end face bulges: a central flat, a large tip arc, a
 * small corner arc tangent to it, then the shoulder. Build refuses impossible proportions first,
 * solves the position of the corner circle, and appends the elements from the axis outwards. Both
 * arcs depend on the same S and delta, so a change to either value moves the joint between them.
 */
#include "approximation/kinds/hbConvexTipMillApproximation.h"

#include <cmath>

#include "approximation/hbDirectionAngle.h"
#include "foundation/hbException.h"
#include "geometry/planar/hb2dArc.h"

namespace cadcam {

hbConvexTipMillApproximation<double>::hbConvexTipMillApproximation(const hbConvexTipMill& tool,
                                                                   const double& tolerance,
                                                                   const double& profileTolerance)
    : hbTypedRevolvedApproximation<hbConvexTipMill>(tool, tolerance, profileTolerance) {
    Build();
    CheckBuiltProfile(L"cadcam::hbConvexTipMillApproximation<double>");
}

void hbConvexTipMillApproximation<double>::Build() {
    const double p = profileTolerance;
    const double D = typedTool.GetDiameter();
    const double c = typedTool.GetKindParameter1();
    const double Rt = typedTool.GetKindParameter2();
    const double f = D * 0.5 - p;
    // The flat shrinks in proportion to the radius: D = 10, p = 0.1 and a flatness radius of 1
    // give g = 0.98.
    const double g = typedTool.GetKindParameter3() * f / (D * 0.5);
    // Left signed on purpose of the geometry below: Rc - rc stays equal to Rt - c whatever p is,
    // which clamping would break.
    const double rc = c - p;
    const double Rc = Rt - p;
    if (g - 1e-12 > f - c)
        throw misc::hbException(0, L"profile flathnes to large");
    if (!(f > 1e-12))
        throw misc::hbException(0, L"profile tolerance larger than toolRadius");
    const double m = f - g - rc;
    // Pythagoras on the two arc centres, which lie Rc - rc apart when the circles touch from
    // inside and m apart horizontally. With D = 10, c = 1, Rt = 10, no flat and p = 0, m is 4 and
    // S is sqrt(81 - 16) = 8.062.
    const double radicand = (Rc - rc) * (Rc - rc) - m * m;
    if (!(radicand >= 0))
        throw misc::hbException(0, L"cadcam::hbConvexTipMillApproximation<double>::Build: the corner circle cannot "
                                   L"touch the tip circle from inside (the tip radius is too small for the tool "
                                   L"radius, the corner radius and the flat)");
    const double S = std::sqrt(radicand);
    const double delta = std::fabs(DirectionAngle(S, m));

    hb2dContour<double> profile;
    AppendGeometry(profile, MakeLine(MakePoint(0, 0), MakePoint(g, 0)));
    AppendBridged(profile, GeometryPointer(new hb2dArc<double>(hbTPoint2d<double>(g, Rt), Rc, 270, delta)));
    if (rc > 1e-12)
        AppendBridged(profile, GeometryPointer(new hb2dArc<double>(hbTPoint2d<double>(f - rc, Rt - S), rc,
                                                                   delta + 270, 360 - (delta + 270))));
    // The corner arc ends at 360 degrees, level with its centre, so the shoulder starts at that
    // centre's height.
    AppendBridged(profile, AddShoulder(MakePoint(f, Rt - S), typedTool));
    SplitProfile(profile, typedTool.GetCuttingLength(), cuttingPartContour, nonCuttingPartContour);
}

} // namespace cadcam
