#pragma once
// calvex::hbkOrientedMove: a straight move along which the tool's orientation changes (a
// five-axis move). The reference point runs linearly from start to end; the orientation
// follows BlendOrientation (hbkToolPose.h), as the tool-path display draws the move.
//
// Bounds for hbkFixedAxisSplit.h: the tool axis turns by at most the rotation angle between
// the two orientations (5 % added for the uneven speed of the linear blend below 20 degrees);
// the path does not curve.
#include "engine/hbkFixedAxisSplit.h"
#include "engine/hbkToolPose.h"

namespace calvex {

struct hbkOrientedMove {
    hbkToolPose start; // orientations unit quaternions
    hbkToolPose end;

    hbkToolPose At(double t) const {
        if (t == 0.0) {
            return start;
        }
        if (t == 1.0) {
            return end;
        }
        return {start.position + t * (end.position - start.position),
                BlendOrientation(start.orientation, end.orientation, t)};
    }

    hbkPathBounds Bounds() const { return {1.05 * RotationAngle(start.orientation, end.orientation), 0.0, 0.0}; }
};

} // namespace calvex
