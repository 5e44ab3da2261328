/*
 * Supplies the minimum-size test shared by the sawing tool constructors.
 */
#include "tools/sawing/hbSawingToolChecks.h"

namespace cadcam::sawingchecks {

// The negated comparison also refuses a value that is not a number.
void CheckPositive(double value, int32_t code) {
    if (!(value > 1e-12))
        throw hbcadcamException(code);
}

} // namespace cadcam::sawingchecks
