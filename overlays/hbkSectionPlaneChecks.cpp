/*
 * Tests floats for NaN and infinity and throws misc::hbException with a message built from the
 * operation and the role of the value, so a caller that checks before it writes keeps its state
 * when the input is bad.
 */
#include "overlays/hbkSectionPlaneChecks.h"

#include <cmath>
#include <string>

#include "foundation/hbException.h"

namespace CalvexUtil {

void CheckFiniteSectionVector(const cadcam::hbTPoint3d<float>& v, const wchar_t* operation, const wchar_t* what) {
    // A zero vector passes, because only finiteness is tested and not length.
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
        throw misc::hbException(0, std::wstring(operation) + L": the " + what + L" (" + std::to_wstring(v.x) + L", " +
                                       std::to_wstring(v.y) + L", " + std::to_wstring(v.z) +
                                       L") has a coordinate that is not a finite number");
}

void CheckFiniteSectionValue(float value, const wchar_t* operation, const wchar_t* what) {
    if (!std::isfinite(value))
        throw misc::hbException(0, std::wstring(operation) + L": the " + what + L" " + std::to_wstring(value) +
                                       L" is not a finite number");
}

} // namespace CalvexUtil
