/*
 * Holds the parameter checks that revolved tool constructors run, each throwing a coded exception
 * at the first bad value. The comparisons are negated acceptance tests, so NaN, which compares
 * false, fails them.
 */
#include "tools/revolved/hbTypedRevolvedChecks.h"

#include <cmath>
#include <string>

namespace cadcam::revolvedchecks {

void CheckCornerRadius(double cornerRadius) {
    // Rounding noise such as -5e-7 is accepted; isfinite is needed because positive infinity
    // passes the first comparison.
    if (!(cornerRadius >= -1e-6) || !std::isfinite(cornerRadius))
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
    if (!(value > 1e-12) || !std::isfinite(value))
        throw hbcadcamException(code);
}

void CheckFinite(std::initializer_list<hbNamedValue> values) {
    for (const hbNamedValue& v : values) {
        if (std::isfinite(v.value))
            continue;
        // An infinite value named width gives the text "the width is inf, not a finite number".
        const misc::hbException cause(0, misc::hbString(std::string("the ") + v.name + " is " +
                                                        std::to_string(v.value) + ", not a finite number"));
        throw hbcadcamException(2141, &cause);
    }
}

} // namespace cadcam::revolvedchecks
