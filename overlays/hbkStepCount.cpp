/*
 * Counts the steps needed to cover an amount, rounding up so that no step exceeds the limit: 1.0
 * in steps of 0.3 gives 4.
 */
#include "overlays/hbkStepCount.h"

#include <cmath>

#include "foundation/hbException.h"
#include "foundation/hbNumberText.h"

namespace CalvexUtil {

namespace {

constexpr float maxSteps = 16777216.0f;  // 2^24

} // namespace

int32_t StepCount(float amount, float step, float stepDegrees, const wchar_t* where) {
    if (!(step > 0.0f) || std::isinf(step)) {
        throw misc::hbException(0, misc::hbString(where) + L": the step angle must be a positive number of degrees, not " +
                                       misc::ToString(stepDegrees, 0));
    }
    const float count = std::ceil(amount / step);
    // Negated so that a NaN count is refused with the infinite and oversized ones; converting
    // those to int32_t would be undefined.
    if (!(count <= maxSteps)) {
        throw misc::hbException(0, misc::hbString(where) + L": a step of " + misc::ToString(stepDegrees, 0) +
                                       L" degrees would need more than 16777216 steps");
    }
    return static_cast<int32_t>(count);
}

} // namespace CalvexUtil
