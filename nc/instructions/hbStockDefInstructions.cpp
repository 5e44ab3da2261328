/*
 * Tests a cube or cylinder stock for completeness by looking for NaN, the start value of each
 * field; it judges no sizes, so a zero radius or zero axis passes.
 */
#include "nc/instructions/hbStockDefInstructions.h"

#include <cmath>

namespace CalvexUtil {

bool hbCubeStockDefInstruction::IsValid() const {
    for (float value : {bottomLeftX, bottomLeftY, bottomLeftZ, upperRightX, upperRightY, upperRightZ}) {
        if (std::isnan(value)) {
            return false;
        }
    }
    return true;
}

bool hbCylinderStockDefInstruction::IsValid() const {
    for (float value : {height, radius, positionX, positionY, positionZ, axisX, axisY, axisZ}) {
        if (std::isnan(value)) {
            return false;
        }
    }
    return true;
}

} // namespace CalvexUtil
