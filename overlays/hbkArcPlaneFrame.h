#pragma once
// CalvexUtil::hbkArcPlaneFrame: the local frame of a circular move, shared by the arc cut
// interpolator and the arc polygonization.
//
// The frame's z axis is the negated unit plane normal n' = -n / |n|; `frame` is
// hbkQuaternion::FromDirectionAndAngle(n', 0), the rotation turning +Z onto n'. The start and
// end, taken relative to the centre and turned into the frame, are `localStart` and `localEnd`;
// their distances from the rotation axis are the radii. The arc turns counter-clockwise about
// the given normal (clockwise about the frame's z) by `sweep` radians in [0, 2 pi); a start and
// end in the same direction from the axis give a sweep of 0, never a full circle.
//
// The local point at angle a, radius r and local height z is
//   (r (u.x cos a + u.y sin a), r (u.y cos a - u.x sin a), z),  u = unit start direction,
// and its model position is frame.RotateVector(local) + centre.
#include "geometry/hbkQuaternion.h"
#include "geometry/hbkVectorFunctions.h"
#include "overlays/hbkAngleConstants.h"

namespace CalvexUtil {

struct hbkArcPlaneFrame {
    hbkQuaternion frame;
    float startRadius = 0;
    float endRadius = 0;
    hbkVector3 localStart;
    hbkVector3 localEnd;
    float sweep = 0;        // radians, [0, 2 pi)
    float startDirX = 0;    // unit start direction in the frame's x, y plane
    float startDirY = 0;

    // Builds the frame. negatedUnitNormal is n' (the caller checks and normalises n). A start
    // or end within 1e-6 of the rotation axis raises misc::hbException, code 0, "Can't
    // simulate arcmove with endpoint on rotation-axis!".
    static hbkArcPlaneFrame Make(const hbkVector3& start, const hbkVector3& end, const hbkVector3& centre,
                                 const hbkVector3& negatedUnitNormal);

    // The local point at angle a (radians), radius r and local height z (see above).
    hbkVector3 LocalPoint(float a, float r, float z) const;
};

} // namespace CalvexUtil
