/*
 * Checks how a rotary move about a model axis is broken into poses that are appended to a vector:
 * height, radius and turn angle change evenly along the move while the orientation is slerped.
 * Place builds points from a height and two cross coordinates, so one set of expected numbers
 * serves X, Y and Z. Further tests fix the number of steps, the treatment of a point on the axis,
 * and the errors for a bad axis index or step angle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "OverlayTestSupport.h"
#include "overlays/hbkRotaryMovePolygonization.h"

using namespace overlaytest;
using CalvexUtil::PolygonizeRotaryMove;

namespace {

hbkVector3 Axis(int index) { return {index == 0 ? 1.0f : 0.0f, index == 1 ? 1.0f : 0.0f, index == 2 ? 1.0f : 0.0f}; }

// Coordinates (height along the axis, u, v) turned into model coordinates for axis index k,
// with (axis, u, v) a right-handed frame.
hbkVector3 Place(int k, float height, float u, float v) {
    hbkVector3 p;
    // The indices wrap modulo 3: for k = 1 the height goes to y, u to z and v to x.
    float* c[3] = {&p.x, &p.y, &p.z};
    *c[k] = height;
    *c[(k + 1) % 3] = u;
    *c[(k + 2) % 3] = v;
    return p;
}

} // namespace

TEST(PolygonizeRotaryMove, QuarterTurnAboutEachAxisStaysOnTheCylinder) {
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const hbkVector3 p0 = Place(k, 5, 10, 0), p1 = Place(k, 8, 0, 10);
        const hbkQuaternion q0 = AboutAxis(0, {0, 0, 1}), q1 = AboutAxis(90, Axis(k));
        std::vector<hbkMovePose> poses;
        // 90 degrees in steps of at most 4: 23 steps.
        PolygonizeRotaryMove(p0, p1, q0, q1, k, 0, 90, 4, poses);
        // 90 / 4 = 22.5 is rounded up to 23 steps, and the start pose adds one.
        ASSERT_EQ(poses.size(), 24u);
        ExpectPoseEq(poses.front(), MakeMovePose(p0, q0));
        ExpectPoseEq(poses.back(), MakeMovePose(p1, q1));
        for (std::size_t m = 1; m + 1 < poses.size(); ++m) {
            SCOPED_TRACE(m);
            const float f = m / 23.0f;
            const float angle = 90 * f * 3.14159265f / 180;
            ExpectVectorNear(Pos(poses[m]), Place(k, 5 + 3 * f, 10 * std::cos(angle), 10 * std::sin(angle)), 2e-5f);
            ExpectQuaternionNear(Ori(poses[m]), hbkQuaternion::Slerp(q0, q1, f), 0);
        }
    }
}

TEST(PolygonizeRotaryMove, StepCountFromTheLargerOfTurnAndSpindleChange) {
    struct Case {
        const char* name;
        hbkVector3 p0, p1;
        float b0, b1;
        std::size_t poses;
    };
    // The larger change divided by the step of 3 and rounded up gives the steps, and the start
    // adds one pose: 31 / 3 gives 11 steps and 12 poses, and -59 counts as 59 and gives 20 and 21.
    // A move without any change still takes one step.
    const Case cases[] = {
        {"no turn, spindle 31 degrees", {0, 10, 0}, {0, 10, 0}, 0, 31, 12},
        {"turn 61 degrees, spindle -30", {0, 10, 0}, {0, 4.848096f, 8.746197f}, 0, -30, 22},
        {"turn 30 degrees, spindle -59", {0, 10, 0}, {0, 8.660254f, 5}, 100, 41, 21},
        {"nothing changes: start and end", {0, 10, 0}, {0, 10, 0}, 7, 7, 2},
        {"both on the axis: along the axis", {1, 0, 0}, {4, 0, 0}, 0, 10, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<hbkMovePose> poses;
        PolygonizeRotaryMove(c.p0, c.p1, {}, {}, 0, c.b0, c.b1, 3, poses);
        ASSERT_EQ(poses.size(), c.poses);
        // Start and end have the same radius in each case, so every pose between them must keep it
        // too.
        const float r0 = std::hypot(c.p0.y, c.p0.z);
        for (std::size_t m = 0; m < poses.size(); ++m) {
            EXPECT_NEAR(std::hypot(Pos(poses[m]).y, Pos(poses[m]).z), r0, 2e-5f) << m;
        }
    }
}

TEST(PolygonizeRotaryMove, ARadiusOfZeroTakesTheOtherDirection) {
    // From the axis out to radius 4: the radius grows along the end's direction.
    std::vector<hbkMovePose> poses;
    // The start has no direction of its own. Were it taken as angle 0 (+Y), the move would turn by
    // 90 degrees and need 30 steps; with the end's direction (+Z) only the spindle's 6 degrees
    // count, giving 2 steps and a middle at height 1, radius 2.
    PolygonizeRotaryMove({0, 0, 0}, {2, 0, 4}, {}, {}, 0, 0, 6, 3, poses);
    ASSERT_EQ(poses.size(), 3u);
    ExpectVectorNear(Pos(poses[1]), {1, 0, 2}, 1e-6f);
}

TEST(PolygonizeRotaryMove, AppendsToWhatIsThere) {
    std::vector<hbkMovePose> poses(2);
    // Nothing changes here, so just start and end are added, at indices 2 and 3 behind the two
    // poses already there.
    PolygonizeRotaryMove({0, 1, 0}, {0, 1, 0}, {}, {}, 2, 0, 0, 3, poses);
    ASSERT_EQ(poses.size(), 4u);
    EXPECT_EQ(Pos(poses[2]), hbkVector3(0, 1, 0));
}

TEST(PolygonizeRotaryMove, ErrorsSayWhyAndAppendNothing) {
    std::vector<hbkMovePose> poses;
    EXPECT_EQ(ErrorOf([&] { PolygonizeRotaryMove({0, 1, 0}, {0, 0, 1}, {}, {}, 3, 0, 90, 3, poses); }),
              Error(0, L"CalvexUtil::PolygonizeRotaryMove: the axis index must be 0 (X), 1 (Y) or 2 (Z), not 3"));
    EXPECT_EQ(ErrorOf([&] { PolygonizeRotaryMove({0, 1, 0}, {0, 0, 1}, {}, {}, -1, 0, 90, 3, poses); }).first, 0);
    EXPECT_EQ(ErrorOf([&] { PolygonizeRotaryMove({0, 1, 0}, {0, 0, 1}, {}, {}, 0, 0, 90, 0, poses); }),
              Error(0, L"CalvexUtil::PolygonizeRotaryMove: the step angle must be a positive number of degrees, not "
                       L"0.000000"));
    EXPECT_TRUE(poses.empty());
}
