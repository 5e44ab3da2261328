/*
 * Holds a path point in two frames: the machine pose as given, and the pose seen from the stock,
 * turned back by the spindle angle. SetSpindlePathPose reads the angle already stored in the
 * point, so the angle has to be set first. AppendPathPoint then builds the path, judging repeats
 * by the stock pose and not by the machine pose.
 */
#include "overlays/hbkSpindlePathPoint.h"

#include <cmath>

#include "foundation/hbException.h"
#include "foundation/hbNumberText.h"

namespace {

void CheckLimit(float degrees, const wchar_t* what) {
    // The negated comparison also refuses NaN, for which a plain degrees <= 0 would be false.
    if (!(degrees > 0.0f) || std::isinf(degrees)) {
        throw misc::hbException(0, misc::hbString(L"hbkPolygonizationLimits: the largest ") + what +
                                       L" of one step must be a positive number of degrees, not " +
                                       misc::ToString(degrees, 0));
    }
}

} // namespace

hbkPolygonizationLimits::hbkPolygonizationLimits(float maxOrientation, float maxSpindle)
    : maxOrientationStep(maxOrientation), maxSpindleStep(maxSpindle * CalvexUtil::hbkRadiansPerDegree) {
    CheckLimit(maxOrientation, L"orientation change");
    CheckLimit(maxSpindle, L"spindle-angle change");
}

float GetSpindleAngleRadians(const hbkSpindlePathPoint& point) {
    return point.spindleAngle * CalvexUtil::hbkRadiansPerDegree;
}

namespace CalvexUtil {

void SetSpindlePathPose(hbkSpindlePathPoint& point, const hbkMovePose& machinePose) {
    point.machinePose = machinePose;
    const hbkQuaternion x = hbkQuaternion::FromAxisAngle(point.spindleAngle, {1.0f, 0.0f, 0.0f});
    // The conjugate of a unit quaternion is its inverse. At 90 degrees the machine position (0, 1,
    // 0) becomes (0, 0, -1) in the stock frame.
    const hbkQuaternion inverse(x.w, -x.x, -x.y, -x.z);
    point.stockPose =
        MakeMovePose(inverse.RotateVector(GetPosition(machinePose)), inverse * GetOrientation(machinePose));
}

void AppendPathPoint(const hbkSpindlePathPoint& point, std::vector<hbkSpindlePathPoint>& output) {
    if (!output.empty()) {
        const hbkSpindlePathPoint& last = output.back();
        const hbkQuaternion a = GetOrientation(last.stockPose);
        const hbkQuaternion b = GetOrientation(point.stockPose);
        // The spindle angle is compared as well, so a point one whole turn further on is kept even
        // where the tool is back at the same place on the stock.
        const bool repeated = GetPosition(last.stockPose) == GetPosition(point.stockPose) && std::fabs(a.w - b.w) < 1e-6f &&
                              std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f &&
                              std::fabs(a.z - b.z) < 1e-6f &&
                              std::fabs(GetSpindleAngleRadians(last) - GetSpindleAngleRadians(point)) < 1e-6f &&
                              last.flag == point.flag;
        if (repeated) {
            return;
        }
    }
    output.push_back(point);
}

} // namespace CalvexUtil
