/*
 * Checks how a move between two poses and two spindle angles is cut into path points that stay
 * within a largest tilt and a largest spindle turn per step. Move angles go in as radians and come
 * back in the points as degrees, so the cases are written in degrees and converted in one helper.
 * Each point holds the tool pose twice, in the machine frame and turned back into the stock frame,
 * and the tests compare the two. The rest covers points that repeat the last one and the exact
 * text of the errors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "OverlayTestSupport.h"
#include "overlays/hbkThreadMovePolygonization.h"

using namespace overlaytest;
using CalvexUtil::AppendPathPoint;
using CalvexUtil::PolygonizeMove;

namespace {

const float radiansPerDegree = 3.14159265f / 180;
// At most 5 degrees of tilt and 90 degrees of spindle turn per step. The point counts and shares
// expected below follow from these two numbers, so changing either one changes the expected lists.
const hbkPolygonizationLimits limits(5, 90);

std::vector<hbkSpindlePathPoint> Polygonize(const hbkVector3& p0, const hbkQuaternion& q0, float a0Degrees,
                                            const hbkVector3& p1, const hbkQuaternion& q1, float a1Degrees) {
    // The list starts empty for each call, so the first point is the start of the move and nothing
    // from an earlier path can swallow it as a repeat.
    std::vector<hbkSpindlePathPoint> points;
    PolygonizeMove(limits, p0, q0, a0Degrees * radiansPerDegree, p1, q1, a1Degrees * radiansPerDegree, points);
    return points;
}

// Every point's stock-frame pose is its machine pose turned back by its spindle angle about X.
void ExpectStockFrameConsistent(const std::vector<hbkSpindlePathPoint>& points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        // The point's angle is in degrees, as AboutAxis expects, so it goes in unconverted.
        const hbkQuaternion back = AboutAxis(-points[i].spindleAngle, {1, 0, 0});
        ExpectVectorNear(Pos(points[i].stockPose), back.RotateVector(Pos(points[i].machinePose)), 1e-5f);
        ExpectSameRotation(Ori(points[i].stockPose), back * Ori(points[i].machinePose), 1e-6f);
        EXPECT_FALSE(points[i].flag);
    }
}

} // namespace

TEST(PolygonizationLimits, TakesDegreesAndKeepsTheSpindleStepInRadians) {
    EXPECT_EQ(limits.GetMaxOrientationStep(), 5.0f);
    EXPECT_NEAR(limits.GetMaxSpindleStep(), 3.14159265f / 2, 1e-7f);
    // Zero is refused as well as negative values, since a step of no size would never reach the
    // end.
    EXPECT_EQ(ErrorOf([] { hbkPolygonizationLimits(0, 90); }),
              Error(0, L"hbkPolygonizationLimits: the largest orientation change of one step must be a positive number "
                       L"of degrees, not 0.000000"));
    EXPECT_EQ(ErrorOf([] { hbkPolygonizationLimits(5, -1); }),
              Error(0, L"hbkPolygonizationLimits: the largest spindle-angle change of one step must be a positive "
                       L"number of degrees, not -1.000000"));
}

TEST(SpindlePathPoint, AngleInDegreesReadBackInRadians) {
    hbkSpindlePathPoint point;
    point.spindleAngle = 180;
    EXPECT_NEAR(GetSpindleAngleRadians(point), 3.14159265f, 1e-6f);
}

TEST(SpindlePathPoint, StockFrameIsTheMachinePoseTurnedBackAboutX) {
    hbkSpindlePathPoint point;
    point.spindleAngle = 90;
    const hbkQuaternion tilt = AboutAxis(20, {0, 1, 0});
    CalvexUtil::SetSpindlePathPose(point, MakeMovePose({3, 1, 0}, tilt));
    ExpectPoseEq(point.machinePose, MakeMovePose({3, 1, 0}, tilt));
    // A quarter turn back about X takes +y to -z.
    ExpectVectorNear(Pos(point.stockPose), {3, 0, -1});
    // The turn back stands on the left because it is applied after the tilt; the other order would
    // give a different rotation.
    ExpectQuaternionNear(Ori(point.stockPose), AboutAxis(-90, {1, 0, 0}) * tilt);
}

TEST(PolygonizeMove, SpindleTurnIsSteppedByTheSpindleLimit) {
    struct Case {
        const char* name;
        float endAngle;
        std::vector<float> angles;
    };
    // 200 degrees gives two full steps of 90 and a rest of 20, and a negative turn steps the same
    // way downwards. Exactly 90 must not leave an extra step of no length.
    const Case cases[] = {
        {"200 degrees", 200, {0, 90, 180, 200}},
        {"-200 degrees", -200, {0, -90, -180, -200}},
        {"exactly 90 degrees: the end in one more step", 90, {0, 90}},
        {"below the limit: one step", 45, {0, 45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const hbkVector3 p0(10, 0, 5), p1(30, 0, 5);
        const std::vector<hbkSpindlePathPoint> points = Polygonize(p0, {}, 0, p1, {}, c.endAngle);
        ASSERT_EQ(points.size(), c.angles.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(points[i].spindleAngle, c.angles[i], 2e-4f);
            // Position blended by the share of the spindle turn.
            ExpectVectorNear(Pos(points[i].machinePose), p0 + (c.angles[i] / c.endAngle) * (p1 - p0), 2e-5f);
            ExpectQuaternionNear(Ori(points[i].machinePose), hbkQuaternion());
        }
        // The last point has to equal the end position exactly, without the tolerance allowed for
        // the blended points.
        EXPECT_EQ(Pos(points.back().machinePose), p1);
        ExpectStockFrameConsistent(points);
    }
}

TEST(PolygonizeMove, TiltIsSteppedByTheOrientationLimit) {
    const hbkQuaternion q1 = AboutAxis(12, {0, 1, 0});
    const hbkVector3 p0(0, 0, 10), p1(12, 0, 10);
    const std::vector<hbkSpindlePathPoint> points = Polygonize(p0, {}, 0, p1, q1, 30);
    ASSERT_EQ(points.size(), 4u);
    // The 12 degree tilt is cut at 5 and 10 degrees, while the 30 degree spindle turn alone would
    // fit in one step. Position and spindle angle follow the tilt's share: at 5/12 the spindle
    // stands at 12.5 degrees and x is 5.
    const float shares[] = {0, 5.0f / 12, 10.0f / 12, 1};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(points[i].spindleAngle, 30 * shares[i], 1e-4f);
        ExpectVectorNear(Pos(points[i].machinePose), p0 + shares[i] * (p1 - p0), 1e-5f);
        ExpectSameRotation(Ori(points[i].machinePose), AboutAxis(12 * shares[i], {0, 1, 0}), 1e-6f);
    }
    ExpectStockFrameConsistent(points);
}

TEST(PolygonizeMove, UnchangedSpindleGivesStartAndEndWhateverTheTilt) {
    // At 5 degrees a step this tilt would need eight steps, yet with equal spindle angles only the
    // two ends are expected.
    const hbkQuaternion q1 = AboutAxis(40, {1, 1, 0});
    const std::vector<hbkSpindlePathPoint> points = Polygonize({0, 0, 0}, {}, 25, {5, 5, 5}, q1, 25);
    ASSERT_EQ(points.size(), 2u);
    ExpectPoseEq(points[1].machinePose, MakeMovePose({5, 5, 5}, q1));
    EXPECT_NEAR(points[1].spindleAngle, 25, 1e-5f);
}

TEST(PolygonizeMove, TheOtherSignOfTheEndOrientationGivesTheSamePath) {
    const hbkQuaternion q1 = AboutAxis(17, {0, 0, 1}) * AboutAxis(8, {1, 0, 0});
    // A quaternion and its negative describe the same rotation. Blending towards the negated one
    // without regard to sign would take the long way round and give other points.
    const hbkQuaternion negated(-q1.w, -q1.x, -q1.y, -q1.z);
    const std::vector<hbkSpindlePathPoint> a = Polygonize({1, 2, 3}, {}, 10, {4, 5, 6}, q1, 150);
    const std::vector<hbkSpindlePathPoint> b = Polygonize({1, 2, 3}, {}, 10, {4, 5, 6}, negated, 150);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        ExpectPathPointEq(a[i], b[i]);
    }
    // The combined tilt is about 18.8 degrees, so four steps and five points. The 140 degree
    // spindle turn alone would give only three, so this shows that the tilt was really stepped.
    EXPECT_GT(a.size(), 4u);
}

TEST(PolygonizeMove, RepeatedPointsAreLeftOut) {
    // Start and end the same: the end repeats the start.
    EXPECT_EQ(Polygonize({1, 1, 1}, {}, 30, {1, 1, 1}, {}, 30).size(), 1u);
    hbkSpindlePathPoint point;
    point.spindleAngle = 10;
    CalvexUtil::SetSpindlePathPose(point, MakeMovePose({1, 2, 3}, AboutAxis(5, {0, 1, 0})));
    std::vector<hbkSpindlePathPoint> output;
    AppendPathPoint(point, output);
    AppendPathPoint(point, output);
    EXPECT_EQ(output.size(), 1u);
    hbkSpindlePathPoint nearlySame = point;
    // A difference of 5e-7 in one orientation component still counts as the same point; the 2e-6
    // in the table below does not.
    nearlySame.stockPose.orientation[1] += 5e-7f;
    AppendPathPoint(nearlySame, output);
    EXPECT_EQ(output.size(), 1u);
    struct Case {
        const char* name;
        void (*change)(hbkSpindlePathPoint&);
    };
    const Case differences[] = {
        {"position", [](hbkSpindlePathPoint& p) { p.stockPose.position[2] += 1e-6f; }},
        {"orientation", [](hbkSpindlePathPoint& p) { p.stockPose.orientation[0] -= 2e-6f; }},
        {"spindle angle", [](hbkSpindlePathPoint& p) { p.spindleAngle += 1e-4f; }},
        {"flag", [](hbkSpindlePathPoint& p) { p.flag = true; }},
    };
    for (const Case& c : differences) {
        SCOPED_TRACE(c.name);
        // The list already holds the original, so a size of two means the changed point was kept.
        // Each case changes one field only, which shows that this field alone is enough to tell
        // points apart.
        std::vector<hbkSpindlePathPoint> list{point};
        hbkSpindlePathPoint other = point;
        c.change(other);
        AppendPathPoint(other, list);
        EXPECT_EQ(list.size(), 2u);
    }
}

TEST(PolygonizeMove, ErrorsSayWhy) {
    std::vector<hbkSpindlePathPoint> points;
    EXPECT_EQ(ErrorOf([&] { PolygonizeMove(limits, {}, {}, std::nanf(""), {}, {}, 0, points); }),
              Error(0, L"CalvexUtil::PolygonizeMove: the start spindle angle must be a finite number of radians, not nan"));
    // -3e38 marks a move without spindle angle; callers must not step towards it.
    const Error tooFar = ErrorOf([&] { PolygonizeMove(limits, {}, {}, 0, {}, {}, -3e38f, points); });
    // The angle is finite, so it is the number of steps that refuses it. The text is matched in
    // two pieces, leaving open how the size of the turn is printed between them.
    EXPECT_EQ(tooFar.first, 0);
    EXPECT_NE(tooFar.second.find(L"CalvexUtil::AppendSpindleSteps: a step of "), std::wstring::npos) << tooFar.second;
    EXPECT_NE(tooFar.second.find(L" degrees would need more than 16777216 steps"), std::wstring::npos);
    // AppendSpindleSteps goes on from the last point in the list, so the list must be empty to
    // reach this error; the calls above share it and may have added points.
    points.clear();
    EXPECT_EQ(ErrorOf([&] { CalvexUtil::AppendSpindleSteps(limits, {}, {}, 1, points); }),
              Error(0, L"CalvexUtil::AppendSpindleSteps: there is no point to step from"));
}
