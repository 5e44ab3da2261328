/*
 * Checks the blending of two orientations and the angle function with its special cases. Slerp has
 * three regimes: near or beyond the ends it returns the given quaternion, for close orientations
 * it blends linearly and normalizes, and otherwise it turns at constant speed. The cases sit on
 * both sides of these borders, and Nlerp serves as the contrast to the spherical result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "OverlayTestSupport.h"
#include "overlays/hbkOrientationInterpolation.h"

using namespace overlaytest;
using CalvexUtil::GetHalfRotationAngle;
using CalvexUtil::NlerpOrientation;
using CalvexUtil::SlerpOrientation;

namespace {

hbkQuaternion Scaled(const hbkQuaternion& q, float s) { return {s * q.w, s * q.x, s * q.y, s * q.z}; }
hbkQuaternion Sum(const hbkQuaternion& a, const hbkQuaternion& b) { return {a.w + b.w, a.x + b.x, a.y + b.y, a.z + b.z}; }

} // namespace

TEST(SlerpOrientation, EqualOrientationsAreExactAtEveryParameter) {
    const hbkQuaternion q = AboutAxis(33.0f, {1, 2, -0.5f});
    // The parameters include values right beside 0 and 1 as well as interior ones, where weights
    // that do not sum exactly to 1 would change the last bits.
    for (float t : {0.0f, 1e-7f, 0.1f, 0.37f, 0.5f, 0.9f, 0.9999995f, 1.0f}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(SlerpOrientation(q, q, t), q);
    }
}

TEST(SlerpOrientation, EndsAreTheGivenQuaternionsUnchanged) {
    const hbkQuaternion q0 = AboutAxis(10.0f, {0, 0, 1});
    // Opposite sign: the interior would negate it, the end returns it as given.
    const hbkQuaternion q1 = Scaled(AboutAxis(120.0f, {1, 0, 0}), -1.0f);
    // Parameters within about 1e-6 of an end, or outside 0 to 1, give that end without
    // extrapolation.
    EXPECT_EQ(SlerpOrientation(q0, q1, 1e-6f), q0);
    EXPECT_EQ(SlerpOrientation(q0, q1, -0.5f), q0);
    EXPECT_EQ(SlerpOrientation(q0, q1, 0.999999f), q1);
    EXPECT_EQ(SlerpOrientation(q0, q1, 1.5f), q1);
}

TEST(SlerpOrientation, CloseOrientationsBlendLinearlyFarOnesSpherically) {
    struct Case {
        const char* name;
        float degrees;  // rotation between the two orientations
        bool linear;
    };
    // A dot product of 0.98481 is a rotation of about 20 degrees.
    const Case cases[] = {{"5 degrees", 5, true}, {"19 degrees", 19, true}, {"21 degrees", 21, false},
                          {"90 degrees", 90, false}, {"170 degrees", 170, false}};
    const hbkQuaternion q0 = AboutAxis(25.0f, {0.2f, 1, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Multiplying from the left makes the angle between the two exactly the case's angle,
        // whatever q0 is. The dot product is the cosine of half of it: 0.9863 for 19 degrees and
        // 0.9833 for 21, on either side of the limit.
        const hbkQuaternion q1 = AboutAxis(c.degrees, {0, 0, 1}) * q0;
        const float t = 0.25f;
        const hbkQuaternion result = SlerpOrientation(q0, q1, t);
        if (c.linear) {
            hbkQuaternion blend = Sum(Scaled(q0, 1 - t), Scaled(q1, t));
            blend = Scaled(blend, 1.0f / blend.Length());
            ExpectQuaternionNear(result, blend, 2e-7f);
        } else {
            // Spherical: a constant angular speed, so t of the way is t of the angle.
            EXPECT_NEAR(RotationAngleBetween(q0, result), t * c.degrees, 2e-3f);
            EXPECT_NEAR(result.Length(), 1.0f, 1e-6f);
        }
    }
    // The linear blend of 90 degrees at t = 0.25 would lag: 21.6 instead of 22.5 degrees.
    const hbkQuaternion q1 = AboutAxis(90.0f, {0, 0, 1}) * q0;
    EXPECT_GT(RotationAngleBetween(q0, SlerpOrientation(q0, q1, 0.25f)),
              RotationAngleBetween(q0, NlerpOrientation(q0, q1, 0.25f)) + 0.5f);
}

TEST(SlerpOrientation, NegativeDotProductTakesTheShorterWay) {
    const hbkQuaternion q0 = AboutAxis(0.0f, {0, 0, 1});
    // 10 degrees takes the linear branch and 100 the spherical one, so the sign handling is
    // checked in both.
    for (float degrees : {10.0f, 100.0f}) {
        SCOPED_TRACE(degrees);
        const hbkQuaternion q1 = AboutAxis(degrees, {0, 0, 1});
        const hbkQuaternion negated = Scaled(q1, -1.0f);
        const hbkQuaternion viaNegated = SlerpOrientation(q0, negated, 0.5f);
        // The same rotation as with q1 itself, half of the short angle, not of 360 - angle.
        ExpectQuaternionNear(viaNegated, SlerpOrientation(q0, q1, 0.5f), 1e-6f);
        EXPECT_NEAR(RotationAngleBetween(q0, viaNegated), degrees / 2, 2e-3f);
    }
}

TEST(NlerpOrientation, OppositeQuaternionsAtTheMiddleStepAside) {
    const hbkQuaternion q = AboutAxis(40.0f, {1, 1, 0});
    // A plain blend gives 0.5 q - 0.5 q = 0, and normalizing that would divide by zero. The wide
    // tolerance leaves room for a small shift away from q.
    const hbkQuaternion result = NlerpOrientation(q, Scaled(q, -1.0f), 0.5f);
    EXPECT_TRUE(std::isfinite(result.w));
    ExpectSameRotation(result, q, 1e-3f);
    EXPECT_NEAR(result.Length(), 1.0f, 1e-5f);
}

TEST(GetHalfRotationAngle, SpecialCasesAndGeneralAngle) {
    struct Case {
        const char* name;
        float y, x, expected;
    };
    const float pi = 3.14159265f;
    // The first value is the vector part and the second the scalar part. The order matches
    // std::atan2, but two zeros give -pi / 2 here where atan2 gives 0.
    const Case cases[] = {
        {"scalar zero, vector positive", 1, 0, pi / 2},
        {"scalar zero, vector zero", 0, 0, -pi / 2},
        {"scalar tiny, vector negative", -1, 1e-13f, -pi / 2},
        {"vector zero, scalar positive", 0, 0.5f, 0},
        {"vector zero, scalar negative", 1e-13f, -1, pi},
        {"general", 1, 1, pi / 4},
        {"general obtuse", 1, -1, 3 * pi / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(GetHalfRotationAngle(c.y, c.x), c.expected, 1e-6f);
    }
}
