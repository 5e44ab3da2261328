#pragma once
// CalvexUtil::PolygonizeRotaryMove: the step between two thread-move path points as poses on a
// curve about a coordinate axis through the origin (axisIndex 0 = X, 1 = Y, 2 = Z), for the
// tool-path display. Angles in degrees.
//
// With a the unit axis, heights h = a . p and radial parts d = p - h a of both positions (their
// lengths A and B are the radii; a radial part not longer than 1e-6 takes the other's direction),
// R the shortest rotation from d0's to d1's direction and G its angle (radians):
// K = ceil(max(|G|, |b1 - b0| pi / 180) / (stepDegrees pi / 180)). (p0, q0) is appended, then
// for M = 1 .. K - 1 with f = M / K the pose with orientation hbkQuaternion::Slerp(q0, q1, f)
// and position ((1 - f) h0 + f h1) a + R^f(d0 direction) ((1 - f) A + f B), then (p1, q1).
// Poses are appended; the output is not cleared. Cost O(K).
//
// Errors (misc::hbException, code 0): an axis index other than 0, 1, 2; a step angle that is
// not a positive number or that would need more than 2^24 steps. Nothing is appended then.
#include <cstdint>
#include <vector>

#include "overlays/hbkMovePoseAccess.h"

namespace CalvexUtil {

void PolygonizeRotaryMove(const hbkVector3& startPosition, const hbkVector3& endPosition,
                          const hbkQuaternion& startOrientation, const hbkQuaternion& endOrientation,
                          int32_t axisIndex, float startAngle, float endAngle, float stepDegrees,
                          std::vector<hbkMovePose>& output);

} // namespace CalvexUtil
