#pragma once
// The corner fillet of a barrel mill: the circle of radius r that touches the bottom line
// y = 0 and, from inside, the barrel circle of radius R. The fillet centre lies at height r,
// at distance R - r from the barrel centre, on the side of larger x.
//
// CalculateBarrelMillFillet (maxRadius m, profileRadius R, cornerRadius r, centerHeight h): the
// barrel centre is (m - R, h), so that the barrel's widest point lies at x = m. With
// d = (r - h) / (R - r) the sine of the direction from the barrel centre to the fillet centre
// and e = sqrt(1 - d^2): fillet centre (a, r) with a = (R - r) e - (R - m), bottom point (a, 0),
// barrel point (R e - (R - m), R d + h). hbcadcamException 2294 "Error computing fillet
// parameters for a hbBarrelMill tool" when |R - r| <= 1e-12, when d >= 0.999999999999 (the
// fillet centre as high as the barrel allows), or when d < -1 or is not a number (the barrel
// circle does not come down to the fillet: no fillet exists).
//
// CalculateBarrelAdvancedMillFillet (profileRadius P, cornerRadius Q, centerHeight H,
// centerRadialPosition S): the barrel centre is (S, H). With g = P - Q: fillet centre (e, Q),
// e = sqrt(g^2 - (H - Q)^2) + S, bottom point (e, 0), barrel point
// ((e - S) Q / g + e, H - (H - Q) P / g). hbcadcamException 2295 "Error computing fillet
// parameters for a hbBarrelAdvancedMill tool" when H > P + 1e-12 (the barrel circle does not
// reach down to the bottom line), when g^2 - (H - Q)^2 is negative or not a number (no circle
// of radius Q at height Q touches the barrel), or when |g| <= 1e-12.
#include "geometry/hbTPoint2d.h"

namespace cadcam {

struct hbBarrelFilletParameters {
    hbTPoint2d<double> filletCenter;
    hbTPoint2d<double> barrelCenter;
    hbTPoint2d<double> bottomPoint;
    hbTPoint2d<double> barrelPoint;
};

hbBarrelFilletParameters CalculateBarrelMillFillet(const double& maxRadius, const double& profileRadius,
                                                   const double& cornerRadius, const double& centerHeight);

hbBarrelFilletParameters CalculateBarrelAdvancedMillFillet(const double& profileRadius, const double& cornerRadius,
                                                           const double& centerHeight,
                                                           const double& centerRadialPosition);

} // namespace cadcam
