/*
 * Checks that a linear move returns its stored poses at 0 and 1 and blends position and
 * orientation separately between them. Positions are compared with hand-computed points,
 * orientations with SlerpOrientation called on the same two ends.
 */
#include <gtest/gtest.h>

#include "OverlayTestSupport.h"
#include "overlays/hbkCutInterpolator.h"
#include "overlays/hbkOrientationInterpolation.h"

using namespace overlaytest;
using CalvexUtil::hbkLinearCutInterpolator;

// Values such as 0.1 and -3.3 are not exact in binary, so computing start + 1 * (end - start)
// could miss the end by a rounding step.
TEST(LinearCutInterpolator, EndsAreTheStoredPosesExactly) {
    const hbkMovePose start = Pose({0.1f, -3.3f, 7}, AboutAxis(13, {1, 1, 0}));
    const hbkMovePose end = Pose({12.7f, 4.1f, -0.3f}, AboutAxis(71, {0, 1, 1}));
    const hbkLinearCutInterpolator move(start, end);
    ExpectPoseEq(move.Interpolate(0), start);
    ExpectPoseEq(move.Interpolate(1), end);
    ExpectPoseEq(move.GetStartPose(), start);
    ExpectPoseEq(move.GetEndPose(), end);
}

TEST(LinearCutInterpolator, PositionRunsLinearlyOrientationFollowsTheSlerp) {
    const hbkMovePose start = Pose({1, 2, 3}, AboutAxis(0, {0, 0, 1}));
    const hbkMovePose end = Pose({4, 6, 3}, AboutAxis(60, {1, 0, 0}));
    const hbkLinearCutInterpolator move(start, end);
    // The ends differ by (3, 4, 0), which gives length 5.
    EXPECT_FLOAT_EQ(move.GetLength(), 5.0f);
    for (float t : {0.2f, 0.5f, 0.75f}) {
        SCOPED_TRACE(t);
        const hbkMovePose pose = move.Interpolate(t);
        ExpectVectorNear(Pos(pose), {1 + 3 * t, 2 + 4 * t, 3});
        EXPECT_EQ(Ori(pose), CalvexUtil::SlerpOrientation(Ori(start), Ori(end), t));
        EXPECT_NEAR(RotationAngleBetween(Ori(start), Ori(pose)), 60 * t, 2e-3f);
    }
}

TEST(LinearCutInterpolator, AMoveInPlaceHasLengthZeroAndTurnsOnly) {
    // With no distance to divide by, the half-way pose must still turn by 15 of the 30 degrees.
    const hbkLinearCutInterpolator move(Pose({5, 5, 5}), Pose({5, 5, 5}, AboutAxis(30, {0, 1, 0})));
    EXPECT_EQ(move.GetLength(), 0.0f);
    EXPECT_EQ(Pos(move.Interpolate(0.5f)), hbkVector3(5, 5, 5));
    EXPECT_NEAR(RotationAngleBetween(hbkQuaternion(), Ori(move.Interpolate(0.5f))), 15, 2e-3f);
}
