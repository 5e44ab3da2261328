#pragma once
// CalvexUtil::StepCount: the number of steps of a polygonization, ceil(amount / step) for a
// non-negative amount (radians) and a step in radians converted from stepDegrees.
//
// A step that is not a positive number, or a count above 2^24 (beyond which float step
// fractions stop being exact and the output would hold tens of millions of points), raises
// misc::hbException, code 0, naming the caller `where` and the step in degrees.
#include <cstdint>

namespace CalvexUtil {

int32_t StepCount(float amount, float step, float stepDegrees, const wchar_t* where);

} // namespace CalvexUtil
