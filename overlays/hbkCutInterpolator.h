#pragma once
// CalvexUtil::hbkCutInterpolator: the tool pose along one simulated move at a parameter t from
// 0 (start) to 1 (end), and the length of the move in model units. The document cuts a move
// into partial moves of a given step length with it, and the path display draws with the same
// interpolators, so cut and drawing agree.
//
// Interpolators are small value objects built on the stack for one move; Interpolate allocates
// nothing. They are never deleted through the base (its destructor is protected and not
// virtual). Both poses of the base start at the origin with the identity orientation.
//
// CalvexUtil::hbkLinearCutInterpolator: a straight move. Interpolate(0) and Interpolate(1) give
// the stored poses exactly; in between the position runs linearly and the orientation follows
// SlerpOrientation. The length is the distance between the two positions.
#include "overlays/hbkMovePoseAccess.h"

namespace CalvexUtil {

class hbkCutInterpolator {
public:
    // The pose at t; callers pass t in [0, 1].
    virtual hbkMovePose Interpolate(float t) const = 0;

    const hbkMovePose& GetStartPose() const { return startPose; }
    const hbkMovePose& GetEndPose() const { return endPose; }
    // The length of the move in model units (signed for an arc sweep with a negative sweep).
    float GetLength() const { return length; }

protected:
    hbkCutInterpolator() = default;
    hbkCutInterpolator(const hbkCutInterpolator&) = default;
    hbkCutInterpolator& operator=(const hbkCutInterpolator&) = default;
    ~hbkCutInterpolator() = default;

    hbkMovePose startPose;
    hbkMovePose endPose;
    float length = 0;
};

class hbkLinearCutInterpolator final : public hbkCutInterpolator {
public:
    hbkLinearCutInterpolator(const hbkMovePose& start, const hbkMovePose& end);

    hbkMovePose Interpolate(float t) const override;
};

} // namespace CalvexUtil
