#include "overlays/hbkArcPlaneFrame.h"

#include <cmath>

#include "foundation/hbException.h"
#include "geometry/hbMathKernels.h"

namespace CalvexUtil {

hbkArcPlaneFrame hbkArcPlaneFrame::Make(const hbkVector3& start, const hbkVector3& end, const hbkVector3& centre,
                                        const hbkVector3& negatedUnitNormal) {
    hbkArcPlaneFrame f;
    f.frame = hbkQuaternion::FromDirectionAndAngle(negatedUnitNormal, 0.0f);
    const hbkQuaternion inverse(f.frame.w, -f.frame.x, -f.frame.y, -f.frame.z);
    f.localStart = inverse.RotateVector(start - centre);
    f.localEnd = inverse.RotateVector(end - centre);
    const hbkVector3& s = f.localStart;
    const hbkVector3& e = f.localEnd;
    f.startRadius = std::sqrt(s.x * s.x + s.y * s.y);
    f.endRadius = std::sqrt(e.x * e.x + e.y * e.y);
    // Written so that a NaN radius is refused too.
    if (!(std::fabs(f.startRadius) > 1e-6f) || !(std::fabs(f.endRadius) > 1e-6f)) {
        throw misc::hbException(0, L"Can't simulate arcmove with endpoint on rotation-axis!");
    }
    f.startDirX = s.x / f.startRadius;
    f.startDirY = s.y / f.startRadius;
    const float endDirX = e.x / f.endRadius;
    const float endDirY = e.y / f.endRadius;
    const float angle = ClampedAcosF(f.startDirX * endDirX + f.startDirY * endDirY, 1e-10f);
    // Directions the arc cosine cannot tell apart keep the sweep 0: the sign of their cross
    // product is rounding noise, and a full circle would be wrong.
    const bool otherWayRound = endDirX * f.startDirY - endDirY * f.startDirX < 0.0f;
    f.sweep = otherWayRound && angle != 0.0f ? hbkTwoPiF - angle : angle;
    return f;
}

hbkVector3 hbkArcPlaneFrame::LocalPoint(float a, float r, float z) const {
    const hbSinCosF sc = FastSinCosF(a);
    return {r * (startDirX * sc.cosine + startDirY * sc.sine), r * (startDirY * sc.cosine - startDirX * sc.sine), z};
}

} // namespace CalvexUtil
