#pragma once
// cadcam::hbConvexTipMillApproximation<double>: the half profile of a convex-tip mill: diameter
// D, corner radius c (kind parameter 1), convex tip radius Rt (kind parameter 2), flatness
// radius (kind parameter 3, the flat at the centre of the end face).
//
// With p the profile tolerance: f = D / 2 - p, g = flatness radius f / (D / 2) (the flat scaled
// with the pulled radius), rc = c - p (not clamped), Rc = Rt - p, m = f - g - rc,
// S = sqrt((Rc - rc)^2 - m^2) (how far the corner centre lies below the tip circle's centre),
// delta = |DirectionAngle(S, m)|. Elements: the flat (0, 0) to (g, 0), which stays on y = 0;
// the tip arc about (g, Rt), radius Rc, from 270 degrees sweeping delta (it starts at (g, p));
// when rc > 1e-12 the corner arc about (f - rc, Rt - S), radius rc, from delta + 270 sweeping
// 90 - delta to Pside = (f, Rt - S); AddShoulder from Pside; split at the cutting length.
// Steps of more than 1e-12 between elements are bridged with lines (AppendBridged): at p > 0
// the profile rises by p at x = g after a flat, and with a corner radius below p the tip arc
// ends near, not at, Pside.
//
// Errors, before anything is built and in this order (misc::hbException code 0):
// g - 1e-12 > f - c "profile flathnes to large"; f <= 1e-12 (or not a number) "profile
// tolerance larger than toolRadius"; a corner circle that cannot touch the tip circle from
// inside ((Rc - rc)^2 < m^2, S not a number) a message naming the kind.
#include "approximation/hbTypedRevolvedApproximation.h"
#include "tools/revolved/hbConvexTipMill.h"

namespace cadcam {

template <class T>
class hbConvexTipMillApproximation;

template <>
class hbConvexTipMillApproximation<double> : public hbTypedRevolvedApproximation<hbConvexTipMill> {
public:
    // Builds the arbor and holder contours, then the two part contours. Errors leave the
    // constructor.
    hbConvexTipMillApproximation(const hbConvexTipMill& tool, const double& tolerance,
                                 const double& profileTolerance);

protected:
    void Build() override;
};

} // namespace cadcam
