/*
 * Checks an interpolator that turns a start pose about an axis by a signed sweep in degrees, while
 * height and radius change evenly along the way. No end pose is given, so the expected points are
 * worked out from the sweep, the height change and the radius change. The tests cover sweeps
 * beyond a full turn, both rules for the radius used in the length, rotation of the whole case,
 * and errors. A null axis is reported on construction, a start on the axis only on interpolation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "OverlayTestSupport.h"
#include "overlays/hbkArcSweepCutInterpolator.h"

using namespace overlaytest;
using CalvexUtil::hbkArcSweepCutInterpolator;

namespace {

const float pi = 3.14159265f;
const hbkVector3 origin(0, 0, 0);
const hbkVector3 zAxis(0, 0, 1);

} // namespace

TEST(ArcSweepCutInterpolator, TurnsTheStartAboutTheAxis) {
    struct Case {
        const char* name;
        float sweep;
        float t;
        hbkVector3 expected;
    };
    // The angle at t is sweep * t and is not reduced to one turn beforehand: 720 at 0.25 is 180
    // degrees and -450 at 0.2 is -90. Reducing 720 to 0 first would leave the tool standing still.
    const Case cases[] = {
        {"quarter turn at the end", 90, 1, {0, 1, 0}},
        {"negative sweep turns clockwise", -90, 1, {0, -1, 0}},
        {"720 degrees half way is a full turn", 720, 0.5f, {1, 0, 0}},
        {"720 degrees a quarter of the way is half a turn", 720, 0.25f, {-1, 0, 0}},
        {"a sweep of 0 stays", 0, 0.5f, {1, 0, 0}},
        {"-450 degrees at 0.2 is a quarter turn clockwise", -450, 0.2f, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const hbkArcSweepCutInterpolator sweep(Pose({1, 0, 0}), c.sweep, origin, zAxis, 0, 0, false);
        ExpectVectorNear(Pos(sweep.Interpolate(c.t)), c.expected, 2e-6f);
    }
}

TEST(ArcSweepCutInterpolator, HeightAndRadiusChangeBlendAlongTheMove) {
    // About an axis through (1, 1, 5) along +y, starting 2 away along +z and 3 up the axis.
    const hbkMovePose start = Pose({1, 4, 7}, AboutAxis(30, {1, 0, 0}));
    const hbkArcSweepCutInterpolator sweep(start, 180, {1, 1, 5}, {0, 2, 0}, 4, 1, false);
    // Half way: a quarter turn about +y takes +z to +x; radius 2 + 0.5, height 3 + 2.
    const hbkMovePose half = sweep.Interpolate(0.5f);
    ExpectVectorNear(Pos(half), {3.5f, 6, 5}, 2e-6f);
    EXPECT_EQ(Ori(half), Ori(start));
    const hbkMovePose end = sweep.Interpolate(1);
    // The half turn takes +z to -z: the radius is 2 + 1 = 3, giving z = 5 - 3 = 2, and the height
    // is 3 + 4 = 7, giving y = 1 + 7 = 8. The axis has length 2, which must not scale the height.
    ExpectVectorNear(Pos(end), {1, 8, 2}, 2e-6f);
    EXPECT_EQ(Ori(end), Ori(start));
    ExpectPoseEq(sweep.Interpolate(0), start);
    // Only the start pose is kept; the end pose stays the initial one.
    ExpectPoseEq(sweep.GetEndPose(), hbkMovePose());
}

TEST(ArcSweepCutInterpolator, LengthByTheRadiusRule) {
    struct Case {
        const char* name;
        hbkVector3 start;
        float sweep, dh, dr;
        bool radiusFromAxis;
        float length;
    };
    const float quarter = pi / 2;
    // The start (3, 0, 4) is 5 from the centre but 3 from the axis. With the flag off the radius
    // is 5 + 2 / 2 = 6, with it on 3 + 2 = 5, each times 2 pi for the full turn.
    const Case cases[] = {
        {"unit circle, quarter", {1, 0, 0}, 90, 0, 0, false, quarter},
        {"rising quarter", {1, 0, 0}, 90, 2, 0, false, std::sqrt(quarter * quarter + 4)},
        {"negative sweep gives a negative length", {1, 0, 0}, -90, 0, 0, false, -quarter},
        {"distance from the centre, half the radius change", {3, 0, 4}, 360, 0, 2, false, 2 * pi * 6},
        {"distance from the axis, the whole radius change", {3, 0, 4}, 360, 0, 2, true, 2 * pi * 5},
        {"no sweep: the height change alone", {1, 0, 0}, 0, -3, 0, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const hbkArcSweepCutInterpolator sweep(Pose(c.start), c.sweep, origin, zAxis, c.dh, c.dr, c.radiusFromAxis);
        EXPECT_NEAR(sweep.GetLength(), c.length, 2e-5f);
    }
}

TEST(ArcSweepCutInterpolator, RotatingTheWholeCaseRotatesEveryPoint) {
    const hbkQuaternion r = GeneralRotation();
    const hbkVector3 start(3, -1, 2), centre(0.5f, 0.5f, -1), axis(0.2f, 0.3f, 1);
    const hbkArcSweepCutInterpolator sweep(Pose(start), 250, centre, axis, 1.5f, -0.5f, false);
    const hbkArcSweepCutInterpolator turned(Pose(r.RotateVector(start)), 250, r.RotateVector(centre),
                                            r.RotateVector(axis), 1.5f, -0.5f, false);
    // Lengths can be compared here because the height change is passed in as a number along the
    // axis, not read from world z.
    EXPECT_NEAR(turned.GetLength(), sweep.GetLength(), 1e-4f);
    // Includes t = 1, since the end is computed like the points before it.
    for (float t : {0.1f, 0.5f, 0.9f, 1.0f}) {
        SCOPED_TRACE(t);
        ExpectVectorNear(Pos(turned.Interpolate(t)), r.RotateVector(Pos(sweep.Interpolate(t))), 1e-5f);
    }
}

TEST(ArcSweepCutInterpolator, ErrorsSayWhy) {
    const Error nullVector{2189, L"Can't normalize null vector."};
    // Both settings of the radius flag are tried, so neither way of measuring the radius may
    // accept a zero axis.
    EXPECT_EQ(ErrorOf([] { hbkArcSweepCutInterpolator(Pose({1, 0, 0}), 90, origin, origin, 0, 0, false); }), nullVector);
    EXPECT_EQ(ErrorOf([] { hbkArcSweepCutInterpolator(Pose({1, 0, 0}), 90, origin, origin, 0, 0, true); }), nullVector);
    // A start on the axis is only found when a pose is asked for; t = 0 still gives the start.
    const hbkArcSweepCutInterpolator onAxis(Pose({0, 0, 3}), 90, origin, zAxis, 0, 0, false);
    ExpectPoseEq(onAxis.Interpolate(0), Pose({0, 0, 3}));
    EXPECT_EQ(ErrorOf([&] { onAxis.Interpolate(0.5f); }),
              Error(0, L"Arc sweep cut center and start point must be different."));
}
