#include "view/hbToolPathGeometry.h"

#include "geometry/hbkQuaternion.h"
#include "overlays/hbkArcCutPolygonalization.h"
#include "overlays/hbkMovePoseAccess.h"
#include "overlays/hbkRotaryMovePolygonization.h"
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
    if (move.type == hbNCMoveRecordType::ClockwiseCircular || move.type == hbNCMoveRecordType::ClockwiseArcSweep)
        normal = hbkVector3(-normal.x, -normal.y, -normal.z);
    return normal;
}

void PolygonizeArcMove(const hbNCMoveRecord& previous, const hbNCMoveRecord& move, const hbkVector3& normal,
                       cadcam::hb3dPolyLine<float>& polyline) {
    hbkArcCutPolygonalization::Polygonize(previous.position, move.position, move.arcCenter, normal, kArcStepDegrees,
                                          polyline);
}

hbkQuaternion MovePoseOrientation(const hbNCMoveRecord& move) {
    return hbkQuaternion::FromDirectionAndAngle(UnitVector(move.orientation), move.rollAngle);
}

void PolygonizeThreadMove(const hbNCMoveRecord& previous, const hbNCMoveRecord& move,
                          std::vector<hbkSpindlePathPoint>& points) {
    const hbkPolygonizationLimits limits(kMaxOrientationStepDegrees, kMaxSpindleStepDegrees);
    PolygonizeMove(limits, previous.position, MovePoseOrientation(previous), previous.spindle, move.position,
                   MovePoseOrientation(move), move.spindle, points);
}

void PolygonizeThreadStep(const hbkSpindlePathPoint& a, const hbkSpindlePathPoint& b, int32_t turningRotaryAxis,
                          std::vector<hbkMovePose>& poses) {
    poses.clear();
    const auto degrees = [](const hbkSpindlePathPoint& point) {
        return static_cast<float>(GetSpindleAngleRadians(point) * kDegreesPerRadian);
    };
    PolygonizeRotaryMove(GetPosition(a.stockPose), GetPosition(b.stockPose), GetOrientation(a.stockPose),
                         GetOrientation(b.stockPose), turningRotaryAxis, degrees(a), degrees(b), kRotaryStepDegrees,
                         poses);
}

} // namespace CalvexUtil
