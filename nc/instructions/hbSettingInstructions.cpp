/*
 * Checks the wire plane values and rejects the set at the first NaN; a zero normal passes.
 */
#include "nc/instructions/hbSettingInstructions.h"

#include <cmath>

namespace CalvexUtil {

bool hbWirePlanesInstruction::IsValid() const {
    for (float value : {normalX, normalY, normalZ, position1, position2}) {
        if (std::isnan(value)) {
            return false;
        }
    }
    return true;
}

} // namespace CalvexUtil
