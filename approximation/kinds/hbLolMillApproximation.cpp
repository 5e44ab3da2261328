/*
 * Builds the half outline of a ball-ended cutter on a narrower neck and cuts it into a cutting and
 * a non-cutting contour. The constructor hands the tool to the base class, runs Build() and then
 * checks the result. Build() draws the ball and lets AddShoulder continue from the point where the
 * neck leaves it. For a tool with a shoulder, AddShoulder comes back into this class through
 * ExtendToCuttingLength.
 */
#include "approximation/kinds/hbLolMillApproximation.h"

#include <algorithm>
#include <cmath>

#include "foundation/hbException.h"
#include "geometry/hbMathKernels.h"
#include "geometry/planar/hb2dArc.h"

namespace cadcam {

hbLolMillApproximation<double>::hbLolMillApproximation(const hbLolMill& tool, const double& tolerance,
                                                       const double& profileTolerance)
    : hbTypedRevolvedApproximation<hbLolMill>(tool, tolerance, profileTolerance) {
    // Called here because a virtual call made in the base constructor would not reach this
    // override.
    Build();
    CheckBuiltProfile(L"cadcam::hbLolMillApproximation<double>");
}

void hbLolMillApproximation<double>::Build() {
    const double p = profileTolerance;
    const double D = typedTool.GetDiameter();
    const double R = D * 0.5 - p;
    if (!(R > 1e-12))
        throw misc::hbException(0, L"profile tolerance larger than toolRadius");
    const double q = typedTool.GetKindParameter1() * 0.5 - p;
    // A neck up to 1e-6 wider than the ball is a neck as wide as the ball.
    const double phi = std::asin(std::clamp(q / R, -1.0, 1.0));

    hb2dContour<double> profile;
    AppendGeometry(profile, GeometryPointer(new hb2dArc<double>(hbTPoint2d<double>(0, D * 0.5), R, 270,
                                                                (3.141592653589793 - phi) * 57.29577951308232)));
    // With D = 10, neck 6 and p = 0: R = 5, q = 3, the cosine is -0.8, so P1 = (3, 9), exactly
    // where the arc ends.
    const PointPointer P1 = MakePoint(q, (1 - FastCos(3.141592653589793 - phi)) * R + p);
    AppendGeometry(profile, AddShoulder(P1, typedTool));
    SplitProfile(profile, typedTool.GetCuttingLength(), cuttingPartContour, nonCuttingPartContour);
}

hbLolMillApproximation<double>::PointPointer
hbLolMillApproximation<double>::ExtendToCuttingLength(const ContourPointer& contour, const PointPointer& p,
                                                      const hbTypedRevolvedTool& tool) const {
    const hbTPoint2d<double> P = p->GetPoint();
    const auto& shoulder = tool.GetShoulderDefinition();
    const double dx = shoulder.GetShoulderDiameter() * 0.5 - profileTolerance - P.x;
    const double dy = shoulder.GetShoulderBaseLength() - P.y;
    if (P.y > dy)
        return p;
    const double Lc = tool.GetCuttingLength();
    // From P = (3, 9) with dx = 3, dy = 20 and Lc = 19, Q is (4.5, 19).
    const PointPointer Q = MakePoint(P.x + (Lc - P.y) * dx / dy, Lc);
    AppendGeometry(*contour, MakeLine(p, Q));
    return Q;
}

} // namespace cadcam
