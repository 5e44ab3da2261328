#pragma once
// cadcam::hbSlotMillApproximation<double>: the half profiles of a slot mill, a disc of the
// cutting diameter D and the cutting length Lc as its thickness, with a corner radius r (kind
// parameter 1) on both edges, carried on a neck (the shoulder: diameter Ds, base length Lb).
// The two part contours are drawn directly, not split from one profile; lines are kept even
// when they have zero length.
//
// With pt the profile tolerance: R = D / 2 - pt, t = max(r - pt, 0), h = Lc - 2 pt - 2 t,
// Rs = Ds / 2 - pt, Hs = Lb - Lc - 2 pt.
// Cutting part: from (0, pt) out to (R - t, pt), the arc about (R - t, pt + t) up to
// (R, pt + t) when t > 0, up by h to the top of the straight side when h > 0, the arc about
// (R - t, top) to (R - t, top + t) when t > 0, and back to the axis at that height.
// Non-cutting part: empty when Hs <= pt; otherwise the block (0, Lc - pt), (Rs, Lc - pt),
// (Rs, Lc - pt + Hs), (0, Lc - pt + Hs).
//
// Errors: R < 0 (or not a number) raises misc::hbException code 0 "profile tolerance larger
// than toolRadius" before the cutting part is built; a neck wider than the disc (Rs > R) raises
// misc::hbException code 0 "Tool shoulder wider than it's cutting part!" before the non-cutting
// part is built.
#include "approximation/hbTypedRevolvedApproximation.h"
#include "tools/revolved/hbSlotMill.h"

namespace cadcam {

template <class T>
class hbSlotMillApproximation;

template <>
class hbSlotMillApproximation<double> : public hbTypedRevolvedApproximation<hbSlotMill> {
public:
    // Builds the arbor and holder contours, then the cutting and the non-cutting part. Errors
    // leave the constructor.
    hbSlotMillApproximation(const hbSlotMill& tool, const double& tolerance, const double& profileTolerance);

protected:
    // The two builders, in this order.
    void Build() override;

    // Appends the disc's half profile to the cutting-part contour.
    void BuildCuttingPartContour();
    // Appends the neck block to the non-cutting-part contour.
    void BuildNonCuttingPartContour();
};

} // namespace cadcam
