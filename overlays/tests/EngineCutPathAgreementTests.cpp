// What the engine cuts is what the path display draws: the engine's poses of five-axis, arc,
// arc sweep and thread moves against the display's interpolators and thread polygonization
// (float against double: within float rounding).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/hbkArcMove.h"
#include "engine/hbkOrientedMove.h"
#include "engine/hbkThreadMove.h"
#include "overlays/hbkArcCutInterpolator.h"
#include "overlays/hbkArcSweepCutInterpolator.h"
#include "overlays/hbkCutInterpolator.h"
#include "overlays/hbkThreadMovePolygonization.h"

namespace {

calvex::hbkToolPose EnginePose(const hbkMovePose& p) {
    return {{p.position[0], p.position[1], p.position[2]},
            {p.orientation[0], p.orientation[1], p.orientation[2], p.orientation[3]}};
}

// The same position within 2e-4 mm, the same tool axis within 2e-5.
void ExpectSamePose(const hbkMovePose& drawn, const calvex::hbkToolPose& cut, const std::string& what) {
    const calvex::hbkToolPose d = EnginePose(drawn);
    EXPECT_LE(calvex::Length(d.position - cut.position), 2e-4) << what;
    EXPECT_LE(calvex::Length(calvex::ToolAxis(d.orientation) - calvex::ToolAxis(cut.orientation)), 2e-5) << what;
}

hbkMovePose Pose(float x, float y, float z, const hbkVector3& axis, float roll) {
    return CalvexUtil::MakeMovePose({x, y, z}, hbkQuaternion::FromDirectionAndAngle(axis, roll));
}

const std::vector<float> kParameters = {0.05f, 0.25f, 0.5f, 0.7f, 0.95f};

TEST(EngineCutPathAgreement, FiveAxisMovesFollowTheLinearInterpolator) {
    const std::vector<std::pair<hbkMovePose, hbkMovePose>> moves = {
        {Pose(0, 0, 0, {0, 0, 1}, 0), Pose(10, 2, -1, {0.3f, 0, 0.95394f}, 0)},         // linear blend
        {Pose(0, 0, 0, {0.5f, 0, 0.86603f}, 30), Pose(-4, 3, 2, {-0.5f, 0.5f, 0.70711f}, -20)}, // spherical
    };
    for (const auto& [start, end] : moves) {
        const CalvexUtil::hbkLinearCutInterpolator drawn(start, end);
        const calvex::hbkOrientedMove cut{EnginePose(start), EnginePose(end)};
        for (float t : kParameters) {
            ExpectSamePose(drawn.Interpolate(t), cut.At(t), "t " + std::to_string(t));
        }
    }
}

TEST(EngineCutPathAgreement, ArcsFollowTheArcInterpolator) {
    const hbkMovePose start = Pose(15, 5, 0, {0, 0, 1}, 0), end = Pose(5, 17, 4, {0.2f, 0, 0.9798f}, 10);
    for (const cadcam::hbTPoint3d<float>& normal : {cadcam::hbTPoint3d<float>(0, 0, 2), cadcam::hbTPoint3d<float>(0, 0.1f, -1)}) {
        const CalvexUtil::hbkArcCutInterpolator drawn(start, end, {5, 5, 0}, normal);
        const calvex::hbkArcMove cut =
            calvex::hbkArcMove::Arc(EnginePose(start), EnginePose(end), {5, 5, 0}, {normal.x, normal.y, normal.z});
        for (float t : kParameters) {
            ExpectSamePose(drawn.Interpolate(t), cut.At(t), "t " + std::to_string(t));
        }
    }
}

TEST(EngineCutPathAgreement, ArcSweepsFollowTheArcSweepInterpolator) {
    const hbkMovePose start = Pose(10, 0, 1, {0.1f, 0, 0.99499f}, 0);
    for (float sweep : {90.0f, -135.0f, 720.0f}) {
        const CalvexUtil::hbkArcSweepCutInterpolator drawn(start, sweep, {0, 0, 0}, {0, 0, 3}, -2, 1.5f, true);
        const calvex::hbkArcMove cut = calvex::hbkArcMove::Sweep(EnginePose(start), sweep, {0, 0, 0}, {0, 0, 3}, -2, 1.5);
        for (float t : kParameters) {
            ExpectSamePose(drawn.Interpolate(t), cut.At(t), "sweep " + std::to_string(sweep) + " t " + std::to_string(t));
        }
    }
}

TEST(EngineCutPathAgreement, ThreadMovesFollowTheThreadPolygonization) {
    // The display samples a thread from its spindle angles; the engine derives them from pitch
    // and offset: with the angles 2 pi (x - offset) / pitch at both ends, every sampled
    // stock-frame pose lies on the engine's path at the parameter of its angle.
    const float pitch = 1.5f, offset = 0.25f, x0 = 1, x1 = 4;
    const hbkMovePose start = Pose(x0, 0, 6, {0, 0, 1}, 0), end = Pose(x1, 0, 6, {0, 0, 1}, 0);
    const float a0 = 2 * 3.14159265f * (x0 - offset) / pitch, a1 = 2 * 3.14159265f * (x1 - offset) / pitch;
    std::vector<hbkSpindlePathPoint> points;
    CalvexUtil::PolygonizeMove(hbkPolygonizationLimits(5, 90), CalvexUtil::GetPosition(start),
                               CalvexUtil::GetOrientation(start), a0, CalvexUtil::GetPosition(end),
                               CalvexUtil::GetOrientation(end), a1, points);
    ASSERT_GT(points.size(), 4u);
    const calvex::hbkThreadMove cut(EnginePose(start), EnginePose(end), pitch, offset);
    for (const hbkSpindlePathPoint& p : points) {
        const double t = (GetSpindleAngleRadians(p) - a0) / (a1 - a0);
        ExpectSamePose(p.stockPose, cut.At(t), "angle " + std::to_string(p.spindleAngle));
    }
}

} // namespace
