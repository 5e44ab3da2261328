#pragma once
// CalvexUtil::hbkArcSweepCutInterpolator: an arc sweep move, the start turned about the axis
// line through `centre` by a sweep angle in degrees (right-handed about the axis as given; a
// negative sweep turns clockwise, sweeps beyond 360 degrees turn more than once) while its
// distance from the axis grows by the radius change and its height along the axis by the
// height change. The orientation stays the start orientation; only the start pose is stored
// (the end pose of the base keeps the origin and the identity).
//
// Length, with r and the radius term chosen by radiusFromAxis:
//   true:  r = distance of the start from the axis line, radius term r + radiusChange;
//   false: r = |start - centre|, radius term r + radiusChange / 2 (what the document passes);
// L = 2 pi (radius term) sweep / 360 (signed like the sweep) and length = sqrt((dh / L)^2 + 1) L.
// A negative sweep gives a negative length; callers deriving a step count take its magnitude.
// An arc length L of exactly 0 gives |heightChange| (the formula has no value there).
//
// Interpolate(t): t == 0 gives the start pose exactly. Otherwise a = t sweep reduced into
// [0, 360) (exactly 0 becomes 360, a full turn), n = axis / |axis|, d = start - centre,
// h = n . d, radial v = d - h n, r = |v|: the position is
//   centre + rotate(FromAxisAngle(a, n), v (r + t radiusChange) / r) + n (h + t heightChange).
//
// Errors: an axis of exactly (0, 0, 0) raises hbcadcamException 2189 ("Can't normalize null
// vector.") in the constructor; a start on the axis (r exactly 0) raises misc::hbException,
// code 0, "Arc sweep cut center and start point must be different." from Interpolate.
#include "overlays/hbkCutInterpolator.h"

namespace CalvexUtil {

class hbkArcSweepCutInterpolator final : public hbkCutInterpolator {
public:
    // sweepAngle in degrees; heightChange and radiusChange in model units over the whole move.
    hbkArcSweepCutInterpolator(const hbkMovePose& start, float sweepAngle, const cadcam::hbTPoint3d<float>& centre,
                               const cadcam::hbTPoint3d<float>& axis, float heightChange, float radiusChange,
                               bool radiusFromAxis);

    hbkMovePose Interpolate(float t) const override;

private:
    hbkVector3 centre;
    float sweepAngle;
    float heightChange;
    float radiusChange;
    hbkVector3 axis;
};

} // namespace CalvexUtil
