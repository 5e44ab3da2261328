#include "tools/revolved/hbTypedRevolvedChecks.h"

namespace cadcam::revolvedchecks {

void CheckCornerRadius(double cornerRadius) {
    if (!(cornerRadius >= -1e-6))
        throw hbcadcamException(2163);
}

void CheckRadiusFitsDiameter(double cornerRadius, double diameter) {
    if (!(2 * cornerRadius - 1e-6 <= diameter))
        throw hbcadcamException(2117);
}

void CheckRange(double value, double low, double high, int32_t code) {
    if (!(value >= low && value <= high))
        throw hbcadcamException(code);
}

void CheckPositive(double value, int32_t code) {
    if (!(value > 1e-12))
        throw hbcadcamException(code);
}

} // namespace cadcam::revolvedchecks
