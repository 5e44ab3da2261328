#pragma once
// Helpers shared by the overlay tests: error capture, near comparisons of vectors, quaternions
// and poses, and rotations of whole cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>

#include "foundation/hbException.h"
#include "overlays/hbkMovePoseAccess.h"
#include "overlays/hbkSpindlePathPoint.h"

inline void PrintTo(const hbkQuaternion& q, std::ostream* os) {
    *os << "(" << q.w << "; " << q.x << ", " << q.y << ", " << q.z << ")";
}

namespace cadcam {
inline void PrintTo(const hbTPoint3d<float>& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ", " << p.z << ")"; }
} // namespace cadcam

namespace overlaytest {

using Error = std::pair<int32_t, std::wstring>;
inline const Error noError{-1, L""};

// The code and message of the misc::hbException that action raises; noError when none.
inline Error ErrorOf(auto&& action) {
    try {
        action();
    } catch (const misc::hbException& e) {
        return {e.GetCode(), e.GetMessage().GetText()};
    }
    return noError;
}

inline void ExpectVectorNear(const hbkVector3& actual, const hbkVector3& expected, float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "y " << actual.y << " z " << actual.z;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "x " << actual.x << " z " << actual.z;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "x " << actual.x << " y " << actual.y;
}

inline void ExpectQuaternionNear(const hbkQuaternion& actual, const hbkQuaternion& expected, float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.w, expected.w, tolerance);
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Both quaternions describe the same rotation (q and -q are one rotation).
inline void ExpectSameRotation(const hbkQuaternion& actual, const hbkQuaternion& expected, float tolerance = 1e-6f) {
    const float d = actual.w * expected.w + actual.x * expected.x + actual.y * expected.y + actual.z * expected.z;
    ExpectQuaternionNear(d < 0 ? hbkQuaternion(-actual.w, -actual.x, -actual.y, -actual.z) : actual, expected,
                         tolerance);
}

// The angle in degrees of the rotation from q0 to q1 (unit quaternions).
inline float RotationAngleBetween(const hbkQuaternion& q0, const hbkQuaternion& q1) {
    const float d = std::fabs(q0.w * q1.w + q0.x * q1.x + q0.y * q1.y + q0.z * q1.z);
    return 2.0f * std::acos(std::min(d, 1.0f)) * 57.29578f;
}

inline hbkQuaternion AboutAxis(float degrees, const hbkVector3& axis) { return hbkQuaternion::FromAxisAngle(degrees, axis); }

using CalvexUtil::MakeMovePose;

inline hbkMovePose Pose(const hbkVector3& position, const hbkQuaternion& orientation = {}) {
    return MakeMovePose(position, orientation);
}
inline hbkVector3 Pos(const hbkMovePose& pose) { return CalvexUtil::GetPosition(pose); }
inline hbkQuaternion Ori(const hbkMovePose& pose) { return CalvexUtil::GetOrientation(pose); }

// All seven floats equal.
inline void ExpectPoseEq(const hbkMovePose& actual, const hbkMovePose& expected) {
    EXPECT_TRUE(CalvexUtil::AreMovePosesEqual(actual, expected))
        << "position " << ::testing::PrintToString(Pos(actual)) << " orientation "
        << ::testing::PrintToString(Ori(actual)) << ", expected " << ::testing::PrintToString(Pos(expected)) << " "
        << ::testing::PrintToString(Ori(expected));
}

inline void ExpectPathPointEq(const hbkSpindlePathPoint& actual, const hbkSpindlePathPoint& expected) {
    ExpectPoseEq(actual.stockPose, expected.stockPose);
    ExpectPoseEq(actual.machinePose, expected.machinePose);
    EXPECT_EQ(actual.spindleAngle, expected.spindleAngle);
    EXPECT_EQ(actual.flag, expected.flag);
}

// A rotation in general position for the "rotated case gives rotated result" checks.
inline hbkQuaternion GeneralRotation() { return hbkQuaternion::FromAxisAngle(37.0f, {0.3f, -0.8f, 0.52f}); }

} // namespace overlaytest
