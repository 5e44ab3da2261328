#pragma once
// Parameter checks shared by the constructors of the typed revolved kinds.
// Every check rejects NaN. Lengths in the tool's units, angles in degrees.
#include <cstdint>
#include <initializer_list>

#include "foundation/hbException.h"
#include "foundation/hbcadcamException.h"

namespace cadcam::revolvedchecks {

// hbcadcamException 2163 "Invalid corner radius, it must be >= 0." below -1e-6
// or not finite.
void CheckCornerRadius(double cornerRadius);
// 2117 "Diameter must be at least twice the corner radius length." when twice
// the radius exceeds the diameter by more than 1e-6.
void CheckRadiusFitsDiameter(double cornerRadius, double diameter);
// hbcadcamException code unless low <= angle <= high.
void CheckRange(double value, double low, double high, int32_t code);
// hbcadcamException code unless value > 1e-12 and finite.
void CheckPositive(double value, int32_t code);

struct hbNamedValue {
    const char* name;
    double value;
};
// hbcadcamException 2141 "Invalid tool definition" with "the <name> is <value>, not a
// finite number" in its history for the first value that is infinite or not a number: a kind
// parameter that no other check bounds would otherwise reach the profile as it is.
void CheckFinite(std::initializer_list<hbNamedValue> values);

// Runs checks; any misc::hbException they raise becomes hbcadcamException
// wrapCode with the caught error in its history.
template <class Checks> void Guarded(int32_t wrapCode, Checks&& checks) {
    try {
        checks();
    } catch (const misc::hbException& e) {
        throw hbcadcamException(wrapCode, &e);
    }
}

} // namespace cadcam::revolvedchecks
