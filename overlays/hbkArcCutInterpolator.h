#pragma once
// CalvexUtil::hbkArcCutInterpolator: a circular move (a helix when the ends differ in height
// along the normal, a spiral when their radii differ) from the start pose to the end pose about
// the line through `centre` along the plane normal, turning counter-clockwise about the normal
// (right-hand rule). The frame, radii and sweep are those of hbkArcPlaneFrame.
//
// Interpolate(t): t == 0 and t == 1 give the stored poses exactly; otherwise the local point at
// angle t sweep, radius r0 + t (r1 - r0) and local height s.z + t (e.z - s.z), in model
// coordinates, with the orientation of SlerpOrientation.
//
// Length: 0 for a sweep of 0; else with rm = (r0 + r1) / 2 and h = the difference of the world
// z coordinates of end and start (whatever the plane of the arc),
// sweep rm sqrt(1 + (h / (sweep rm))^2).
//
// Errors (misc::hbException, code 0): a normal of squared length <= 1e-12, "CirclePlaneNormal
// must not be zero in hbkSelectiveArcCutInterpolator::hbkSelectiveArcCutInterpolator()!"; a
// start or end within 1e-6 of the rotation axis, "Can't simulate arcmove with endpoint on
// rotation-axis!".
#include "overlays/hbkArcPlaneFrame.h"
#include "overlays/hbkCutInterpolator.h"

namespace CalvexUtil {

class hbkArcCutInterpolator final : public hbkCutInterpolator {
public:
    hbkArcCutInterpolator(const hbkMovePose& start, const hbkMovePose& end, const cadcam::hbTPoint3d<float>& centre,
                          cadcam::hbTPoint3d<float> normal);

    hbkMovePose Interpolate(float t) const override;
    // The sweep in degrees, [0, 360): radians * 360 / 6.2831855.
    float GetSweepAngle() const;

private:
    hbkVector3 centre;
    hbkArcPlaneFrame arc;
};

} // namespace CalvexUtil
