#pragma once
// The path points of a thread move: tool poses together with the spindle angle, the rotation
// of the stock about the machine's X axis.
//
// Units: move records and the polygonizer's arguments hold spindle angles in radians; a path
// point stores its angle in degrees (GetSpindleAngleRadians converts back).
//
// - hbkPolygonizationLimits: the largest orientation change of one step of a thread move
//   (degrees) and the largest spindle-angle change of one step (radians). The constructor
//   takes both in degrees; every caller builds (5, 90). Both must be positive numbers.
// - hbkSpindlePathPoint: the stock-frame pose (the machine pose rotated by minus the spindle
//   angle about X: what is simulated and drawn), the machine pose (as programmed), the spindle
//   angle in degrees and a flag that is always written false and only compared.
// - CalvexUtil::SetSpindlePathPose(point, machine pose): stores the machine pose and derives
//   the stock-frame pose from the point's spindle angle: with X the rotation by the angle
//   about (1, 0, 0), orientation X* q and position X*.RotateVector(p).
// - CalvexUtil::AppendPathPoint(point, output): appends unless the output's last point has the
//   same stock-frame position exactly, stock-frame orientation components each within 1e-6,
//   a spindle angle within 1e-6 radians and the same flag.
#include <vector>

#include "overlays/hbkAngleConstants.h"
#include "overlays/hbkMovePoseAccess.h"

class hbkPolygonizationLimits {
public:
    // maxOrientationStep and maxSpindleStep in degrees; not positive numbers (or infinite):
    // misc::hbException, code 0, naming the value.
    hbkPolygonizationLimits(float maxOrientationStep, float maxSpindleStep);

    float GetMaxOrientationStep() const { return maxOrientationStep; }  // degrees
    float GetMaxSpindleStep() const { return maxSpindleStep; }          // radians

private:
    float maxOrientationStep;
    float maxSpindleStep;
};

struct hbkSpindlePathPoint {
    hbkMovePose stockPose;
    hbkMovePose machinePose;
    float spindleAngle = 0;  // degrees
    bool flag = false;
};

// The point's spindle angle in radians (degrees times pi / 180).
float GetSpindleAngleRadians(const hbkSpindlePathPoint& point);

namespace CalvexUtil {

void SetSpindlePathPose(hbkSpindlePathPoint& point, const hbkMovePose& machinePose);
void AppendPathPoint(const hbkSpindlePathPoint& point, std::vector<hbkSpindlePathPoint>& output);

} // namespace CalvexUtil
