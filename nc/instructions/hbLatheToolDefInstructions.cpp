/*
 * Stores the three parts of a generic lathe tool and finds them by kind, with the switch in
 * EditPart serving both const and changing access. No naming order is kept here.
 */
#include "nc/instructions/hbLatheToolDefInstructions.h"

#include "foundation/hbException.h"
#include "foundation/hbNumberText.h"

namespace CalvexUtil {

hbNCProfileContour& hbGenericLatheToolDefInstruction::SetCuttingPart(const hbNCToolPart& part) {
    cuttingPart = part;
    // Refers to the member, not to the argument, so elements added through it stay in this
    // instruction; setting the part again overwrites them.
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

const hbNCToolPart& hbGenericLatheToolDefInstruction::GetPart(hbNCToolPartKind kind) const {
    // The cast is sound because EditPart only selects a member and writes nothing.
    return const_cast<hbGenericLatheToolDefInstruction*>(this)->EditPart(kind);
}

hbNCToolPart& hbGenericLatheToolDefInstruction::EditPart(hbNCToolPartKind kind) {
    switch (kind) {
    case hbNCToolPartKind::Cutting: return cuttingPart;
    case hbNCToolPartKind::Holder: return holderPart;
    case hbNCToolPartKind::Arbor: return arborPart;
    // Both leave the switch for the throw below, as does a value outside the enumeration.
    case hbNCToolPartKind::Noncutting:
    case hbNCToolPartKind::Shaft: break;
    }
    throw misc::hbException(0, L"A generic lathe tool has no tool part of kind " +
                                   misc::ToString(static_cast<uint32_t>(kind)));
}

} // namespace CalvexUtil
