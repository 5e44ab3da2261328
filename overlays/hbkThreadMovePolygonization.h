#pragma once
// CalvexUtil::PolygonizeMove: a thread move, during which the stock turns about the machine's
// X axis by the spindle angle, as path points (hbkSpindlePathPoint) small enough to simulate
// and draw as straight moves: at most limits.GetMaxOrientationStep() degrees of tool tilt and
// limits.GetMaxSpindleStep() radians of spindle rotation per step. Spindle angles in radians.
//
// 1. The output is cleared; the first point is the start (machine pose (p0, q0), angle a0).
// 2. q1 is negated when its dot product with q0 is negative (the shorter way).
// 3. qr = q1 q0* (normalised); theta = its rotation angle in degrees, in [0, 180].
// 4. theta below the orientation limit + 0.001, or a1 == a0 exactly: AppendSpindleSteps to the
//    end and stop (so a move without spindle change gives only its start and end point).
// 5. Else with f = limit / theta, for s = f, 2f, ... while s <= 1: the pose turned by s theta
//    about qr's axis from q0, the position and angle blended by s from the start's, each reached
//    by AppendSpindleSteps; a step beyond 1 goes to the end instead, and the walk stops once s
//    is no longer below 1.
//
// CalvexUtil::AppendSpindleSteps(limits, p, q, a, output): from the output's last point P to
// (p, q, a): one point when the angle changes by less than the spindle limit; otherwise points
// at the angles a0 + i beta (towards a) and finally a, each at s = (its angle change) / (the
// whole change), with position P + s (p - P) and orientation SlerpOrientation(P, q, s).
//
// Errors (misc::hbException, code 0): spindle angles that are not finite, an empty output for
// AppendSpindleSteps, and steps that would exceed 2^24 points (a spindle change or tilt too
// large for the limits). Cost: one point per step.
#include <vector>

#include "overlays/hbkSpindlePathPoint.h"

namespace CalvexUtil {

void PolygonizeMove(const hbkPolygonizationLimits& limits, const hbkVector3& startPosition,
                    const hbkQuaternion& startOrientation, float startAngle, const hbkVector3& endPosition,
                    const hbkQuaternion& endOrientation, float endAngle, std::vector<hbkSpindlePathPoint>& output);

void AppendSpindleSteps(const hbkPolygonizationLimits& limits, const hbkVector3& position,
                        const hbkQuaternion& orientation, float angle, std::vector<hbkSpindlePathPoint>& output);

} // namespace CalvexUtil
