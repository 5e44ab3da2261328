/*
 * Checks an interpolator that carries a pose along an arc given by start, end, centre and plane
 * normal. Tables of hand-computed cases fix the sweep angle, length and middle point, and further
 * tests cover even motion, orientation and behaviour under a rotation of the whole case. The last
 * test pins the error texts for a degenerate normal and for ends on the axis. The interpolator is
 * built from poses first and then asked for points by a parameter t from 0 to 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "OverlayTestSupport.h"
#include "overlays/hbkArcCutInterpolator.h"
#include "overlays/hbkOrientationInterpolation.h"

using namespace overlaytest;
using CalvexUtil::hbkArcCutInterpolator;

namespace {

const float s45 = std::sqrt(0.5f);
const float pi = 3.14159265f;

} // namespace

TEST(ArcCutInterpolator, SweepDirectionLengthAndPointsOfTheTable) {
    struct Case {
        const char* name;
        hbkVector3 start, end, centre, normal;
        float sweepDegrees;
        float length;
        hbkVector3 middle;  // position at t = 0.5
    };
    // The length combines the sweep at the mean radius with the rise. The spiral from radius 1 to
    // 2 gives pi/2 * 1.5, about 2.356, and the helix rising by 2 gives sqrt((pi/2)^2 + 2^2), about
    // 2.543. A radius change alone adds nothing, so the case without sweep has length 0 although
    // its ends are 1 apart. In the half circle, a turn about +y takes +x to -z, hence the middle
    // at z = -1.
    const Case cases[] = {
        {"quarter counter-clockwise about +z", {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 1}, 90, pi / 2, {s45, s45, 0}},
        {"the same ends about -z go the other way round", {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, -1}, 270,
         3 * pi / 2, {-s45, -s45, 0}},
        {"normal length does not matter", {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 7}, 90, pi / 2, {s45, s45, 0}},
        {"start and end in one direction: no sweep", {1, 0, 0}, {2, 0, 0}, {0, 0, 0}, {0, 0, 1}, 0, 0, {1.5f, 0, 0}},
        {"spiral: the radius blends", {1, 0, 0}, {0, 2, 0}, {0, 0, 0}, {0, 0, 1}, 90, pi / 2 * 1.5f,
         {1.5f * s45, 1.5f * s45, 0}},
        {"helix: rises along the normal", {1, 0, 0}, {0, 1, 2}, {0, 0, 0}, {0, 0, 1}, 90,
         std::sqrt(pi * pi / 4 + 4), {s45, s45, 1}},
        {"half circle in the x-z plane about a shifted centre", {11, 5, 0}, {9, 5, 0}, {10, 5, 0}, {0, 1, 0}, 180, pi,
         {10, 5, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const hbkArcCutInterpolator arc(Pose(c.start), Pose(c.end), c.centre, c.normal);
        EXPECT_NEAR(arc.GetSweepAngle(), c.sweepDegrees, 1e-4f);
        EXPECT_NEAR(arc.GetLength(), c.length, 1e-5f);
        ExpectVectorNear(Pos(arc.Interpolate(0.5f)), c.middle, 2e-6f);
        // The ends are compared exactly, not within a tolerance: the interpolator has to return
        // the given positions without rounding from the sine and cosine.
        EXPECT_EQ(Pos(arc.Interpolate(0)), c.start);
        EXPECT_EQ(Pos(arc.Interpolate(1)), c.end);
    }
}

TEST(ArcCutInterpolator, LengthUsesTheWorldHeightWhateverThePlane) {
    // An arc in the x-z plane whose end is higher in world z: the z difference counts as a rise
    // although it lies in the arc's plane.
    const hbkArcCutInterpolator arc(Pose({1, 0, 0}), Pose({0, 0, 1}), {0, 0, 0}, {0, -1, 0});
    EXPECT_NEAR(arc.GetSweepAngle(), 90, 1e-4f);
    // The quarter arc alone would be pi/2, about 1.571; the world z difference of 1 raises it to
    // about 1.862.
    EXPECT_NEAR(arc.GetLength(), std::sqrt(pi * pi / 4 + 1), 1e-5f);
}

TEST(ArcCutInterpolator, PointsStayOnTheCircleAndAdvanceEvenly) {
    const hbkArcCutInterpolator arc(Pose({3, 0, 1}), Pose({0, -3, 1}), {0, 0, 1}, {0, 0, 1});
    EXPECT_NEAR(arc.GetSweepAngle(), 270, 1e-4f);
    for (int i = 1; i < 10; ++i) {
        const float t = i / 10.0f;
        SCOPED_TRACE(t);
        const hbkVector3 p = Pos(arc.Interpolate(t));
        EXPECT_NEAR(std::hypot(p.x, p.y), 3, 1e-5f);
        EXPECT_NEAR(p.z, 1, 1e-6f);
        const float angle = std::atan2(p.y, p.x) * 180 / pi;
        // atan2 gives angles from -180 to 180, so they are shifted into 0 to 360 first. At t = 0.8
        // the point is at 216 degrees, which atan2 reports as -144.
        EXPECT_NEAR(std::fmod(angle + 360, 360), 270 * t, 1e-3f);
    }
}

TEST(ArcCutInterpolator, OrientationFollowsTheSlerpEndsExact) {
    const hbkMovePose start = Pose({1, 0, 0}, AboutAxis(10, {1, 0, 0}));
    const hbkMovePose end = Pose({0, 1, 0}, AboutAxis(80, {0, 1, 0}));
    const hbkArcCutInterpolator arc(start, end, {0, 0, 0}, {0, 0, 1});
    ExpectPoseEq(arc.Interpolate(0), start);
    ExpectPoseEq(arc.Interpolate(1), end);
    // Exact equality holds only while the arc takes its orientation from the same slerp with an
    // unchanged t.
    EXPECT_EQ(Ori(arc.Interpolate(0.3f)), CalvexUtil::SlerpOrientation(Ori(start), Ori(end), 0.3f));
}

TEST(ArcCutInterpolator, RotatingTheWholeCaseRotatesEveryPoint) {
    const hbkQuaternion r = GeneralRotation();
    const hbkVector3 start(4, 1, 0.5f), end(-2, 3, 2.5f), centre(1, 1, 0), normal(0.1f, -0.2f, 1);
    const hbkArcCutInterpolator arc(Pose(start), Pose(end), centre, normal);
    const hbkArcCutInterpolator turned(Pose(r.RotateVector(start)), Pose(r.RotateVector(end)), r.RotateVector(centre),
                                       r.RotateVector(normal));
    // The lengths are left out of this comparison because they depend on the world height, which a
    // general rotation changes.
    EXPECT_NEAR(turned.GetSweepAngle(), arc.GetSweepAngle(), 1e-3f);
    for (float t : {0.1f, 0.25f, 0.5f, 0.8f, 0.99f}) {
        SCOPED_TRACE(t);
        ExpectVectorNear(Pos(turned.Interpolate(t)), r.RotateVector(Pos(arc.Interpolate(t))), 1e-5f);
    }
}

TEST(ArcCutInterpolator, ErrorsSayWhy) {
    const std::wstring onAxis = L"Can't simulate arcmove with endpoint on rotation-axis!";
    struct Case {
        const char* name;
        hbkVector3 start, end, normal;
        Error expected;
    };
    // Both limits are small distances, not exact zeros: a normal of length 1e-7 counts as zero,
    // and a start 5e-7 from the axis counts as on it whatever its height. The constructor itself
    // raises these errors, before a point is asked for.
    const Case cases[] = {
        {"zero normal", {1, 0, 0}, {0, 1, 0}, {0, 0, 0},
         {0, L"CirclePlaneNormal must not be zero in hbkSelectiveArcCutInterpolator::hbkSelectiveArcCutInterpolator()!"}},
        {"normal of length 1e-7", {1, 0, 0}, {0, 1, 0}, {0, 0, 1e-7f},
         {0, L"CirclePlaneNormal must not be zero in hbkSelectiveArcCutInterpolator::hbkSelectiveArcCutInterpolator()!"}},
        {"start at the centre", {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, onAxis}},
        {"end on the axis above the centre", {1, 0, 0}, {0, 0, 5}, {0, 0, 1}, {0, onAxis}},
        {"start within 1e-6 of the axis", {5e-7f, 0, 3}, {0, 1, 0}, {0, 0, 1}, {0, onAxis}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorOf([&] { hbkArcCutInterpolator(Pose(c.start), Pose(c.end), {0, 0, 0}, c.normal); }),
                  c.expected);
    }
}
