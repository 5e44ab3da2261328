/*
 * Turns one move record, together with the one before it, into the points the tool-path display
 * draws. For a curved move the caller checks IsCircularType, gets the signed normal from
 * ArcPlaneNormal and hands it to PolygonizeArcMove. A thread move takes two stages:
 * PolygonizeThreadMove gives coarse path points, then PolygonizeThreadStep splits each pair of
 * neighbours into rotary poses. No state is kept here; results go into containers the caller owns.
 */
#include "view/hbToolPathGeometry.h"

#include <algorithm>
#include <cmath>

#include "geometry/hbkQuaternion.h"
#include "overlays/hbkArcCutPolygonalization.h"
#include "overlays/hbkArcSweepCutInterpolator.h"
#include "overlays/hbkMovePoseAccess.h"
#include "overlays/hbkRotaryMovePolygonization.h"
#include "overlays/hbkStepCount.h"
#include "overlays/hbkThreadMovePolygonization.h"
#include "overlays/hbkUnitVector.h"

namespace CalvexUtil {

namespace {

constexpr float kArcStepDegrees = 3.0f;
constexpr float kRotaryStepDegrees = 3.0f;
constexpr float kMaxOrientationStepDegrees = 5.0f;
constexpr float kMaxSpindleStepDegrees = 90.0f;
constexpr double kDegreesPerRadian = 57.29577951308232;

} // namespace

bool IsCircularType(hbNCMoveRecordType type) {
    switch (type) {
    case hbNCMoveRecordType::ClockwiseCircular:
    case hbNCMoveRecordType::CounterClockwiseCircular:
    case hbNCMoveRecordType::ClockwiseArcSweep:
    case hbNCMoveRecordType::CounterClockwiseArcSweep: return true;
    default: return false;
    }
}

hbkVector3 ArcPlaneNormal(const hbNCMoveRecord& move) {
    const bool noArcNormal = move.arcNormal.x == 0 && move.arcNormal.y == 0 && move.arcNormal.z == 0;
    hbkVector3 normal = UnitVector(noArcNormal ? move.orientation : move.arcNormal);
    // The turning direction travels in the sign of the normal: a clockwise move about (0, 0, 1) is
    // handed on as a turn about (0, 0, -1).
    if (move.type == hbNCMoveRecordType::ClockwiseCircular || move.type == hbNCMoveRecordType::ClockwiseArcSweep)
        normal = hbkVector3(-normal.x, -normal.y, -normal.z);
    return normal;
}

namespace {

bool IsArcSweepType(hbNCMoveRecordType type) {
    return type == hbNCMoveRecordType::ClockwiseArcSweep || type == hbNCMoveRecordType::CounterClockwiseArcSweep;
}

// The arc sweep as the document cuts it (its interpolator from the previous position), in
// equal steps of at most 3 degrees of the sweep, ending at the move's own end.
void PolygonizeArcSweepMove(const hbNCMoveRecord& previous, const hbNCMoveRecord& move, const hbkVector3& axis,
                            cadcam::hb3dPolyLine<float>& polyline) {
    auto& points = polyline.GetPoints();
    points.clear();
    // A sweep of -100 degrees gives 34 steps of about 2.94 degrees; a zero sweep still gives one,
    // so the division by count below is defined.
    const int32_t steps = std::max<int32_t>(
        1, StepCount(std::fabs(move.sweepAngle), kArcStepDegrees, kArcStepDegrees, L"PolygonizeArcMove"));
    // The orientation does not move the path; the identity stands in for it.
    const hbkArcSweepCutInterpolator sweep(MakeMovePose(previous.position, hbkQuaternion()), move.sweepAngle,
                                           move.arcCenter, axis, move.heightChange, move.radiusChange, false);
    points.reserve(static_cast<std::size_t>(steps) + 1);
    points.push_back(previous.position);
    const auto append = [&points](const hbkVector3& p) {
        // The negated test also keeps a point whose distance is NaN. The limit is a squared
        // length, 1e-6 times 1e-6.
        if (!(cadcam::SquaredDistance(points.back(), p) <= 1e-12f))
            points.push_back(p);
    };
    const float count = static_cast<float>(steps);
    for (int32_t i = 1; i < steps; ++i)
        append(GetPosition(sweep.Interpolate(static_cast<float>(i) / count)));
    // The end comes from the record, not the interpolator, so rounding in the sweep opens no gap
    // to the next move, which starts from this same position.
    append(move.position);
}

} // namespace

void PolygonizeArcMove(const hbNCMoveRecord& previous, const hbNCMoveRecord& move, const hbkVector3& normal,
                       cadcam::hb3dPolyLine<float>& polyline) {
    // Everything that is not an arc sweep is taken as circular, so the move's type must have
    // passed IsCircularType.
    if (IsArcSweepType(move.type)) {
        PolygonizeArcSweepMove(previous, move, normal, polyline);
        return;
    }
    hbkArcCutPolygonalization::Polygonize(previous.position, move.position, move.arcCenter, normal, kArcStepDegrees,
                                          polyline);
}

hbkQuaternion MovePoseOrientation(const hbNCMoveRecord& move) {
    return hbkQuaternion::FromDirectionAndAngle(UnitVector(move.orientation), move.rollAngle);
}

void PolygonizeThreadMove(const hbNCMoveRecord& previous, const hbNCMoveRecord& move,
                          std::vector<hbkSpindlePathPoint>& points) {
    // Coarse spindle steps suffice for the lines, since PolygonizeThreadStep refines them: 90
    // degrees become steps of 3. The points form draws these path points directly, so the limits
    // also set the spacing of its dots.
    const hbkPolygonizationLimits limits(kMaxOrientationStepDegrees, kMaxSpindleStepDegrees);
    PolygonizeMove(limits, previous.position, MovePoseOrientation(previous), previous.spindle, move.position,
                   MovePoseOrientation(move), move.spindle, points);
}

void PolygonizeThreadStep(const hbkSpindlePathPoint& a, const hbkSpindlePathPoint& b, int32_t turningRotaryAxis,
                          std::vector<hbkMovePose>& poses) {
    poses.clear();
    const auto degrees = [](const hbkSpindlePathPoint& point) {
        // Multiplied in double and narrowed last; pi / 2 radians becomes 90.
        return static_cast<float>(GetSpindleAngleRadians(point) * kDegreesPerRadian);
    };
    PolygonizeRotaryMove(GetPosition(a.stockPose), GetPosition(b.stockPose), GetOrientation(a.stockPose),
                         GetOrientation(b.stockPose), turningRotaryAxis, degrees(a), degrees(b), kRotaryStepDegrees,
                         poses);
}

} // namespace CalvexUtil
