#include "nc/instructions/hbLatheToolDefInstructions.h"

namespace CalvexUtil {

hbNCProfileContour& hbGenericLatheToolDefInstruction::SetCuttingPart(const hbNCToolPart& part) {
    cuttingPart = part;
    return cuttingPart.contour;
}

hbNCProfileContour& hbGenericLatheToolDefInstruction::SetHolderPart(const hbNCToolPart& part) {
    holderPart = part;
    return holderPart.contour;
}

hbNCProfileContour& hbGenericLatheToolDefInstruction::SetArborPart(const hbNCToolPart& part) {
    arborPart = part;
    return arborPart.contour;
}

} // namespace CalvexUtil
